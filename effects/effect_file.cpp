// Effect description files: reading through the package layer and parsing.
// SPDX-License-Identifier: MIT
#include "effects/effect_file.h"

#include "framework/pak/pak_interface.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

namespace EffectLibrary
{

namespace
{

constexpr std::string_view kAnimationMarker = "[animation]";
constexpr std::string_view kEffectMarker = "[effect]";
constexpr std::string_view kFrameMarker = "[frame]";
constexpr std::size_t kChunkBytes = 512;
constexpr long kInt16Max = 32767;

enum class Quoted
{
    No,
    Yes,
};

// The value of the first occurrence of key in piece: from right after the
// key (after the opening quote of a quoted key) to the first '"', NUL or
// carriage return, or to the end of the piece. Absent when the key is
// missing or its value is empty.
std::optional<std::string_view> FindValue(std::string_view piece, std::string_view key,
                                          Quoted quoted)
{
    const std::size_t at = piece.find(key);
    if (at == std::string_view::npos)
    {
        return std::nullopt;
    }
    const std::size_t start = at + key.size() + (quoted == Quoted::Yes ? 1 : 0);
    if (start >= piece.size())
    {
        return std::nullopt;
    }
    std::size_t end = start;
    while (end < piece.size() && piece[end] != '"' && piece[end] != '\0' && piece[end] != '\r')
    {
        ++end;
    }
    if (end == start)
    {
        return std::nullopt;
    }
    return piece.substr(start, end - start);
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// A decimal number at the start of the value (leading blanks and a sign
// allowed), ending at the first character that is not a digit; kept within
// -32768..32767. Absent when there is no digit.
std::optional<long> ParseNumber(std::string_view value)
{
    std::size_t i = 0;
    while (i < value.size() && IsBlank(value[i]))
    {
        ++i;
    }
    bool negative = false;
    if (i < value.size() && (value[i] == '+' || value[i] == '-'))
    {
        negative = value[i] == '-';
        ++i;
    }
    long magnitude = 0;
    bool anyDigit = false;
    while (i < value.size() && value[i] >= '0' && value[i] <= '9')
    {
        anyDigit = true;
        magnitude = std::min(magnitude * 10 + (value[i] - '0'), kInt16Max + 1);
        ++i;
    }
    if (!anyDigit)
    {
        return std::nullopt;
    }
    return negative ? -magnitude : std::min(magnitude, kInt16Max);
}

std::optional<long> FindNumber(std::string_view piece, std::string_view key)
{
    const std::optional<std::string_view> value = FindValue(piece, key, Quoted::No);
    return value ? ParseNumber(*value) : std::nullopt;
}

// A time in ms: absent when missing, not a number, 0 or negative.
std::int16_t FindTime(std::string_view piece)
{
    const std::optional<long> time = FindNumber(piece, "time=");
    return time && *time > 0 ? static_cast<std::int16_t>(*time) : std::int16_t{-1};
}

std::string Quote(std::string_view text)
{
    return "\"" + std::string(text) + "\"";
}

// Reads the frames of one section into the animation; the problem when one
// is damaged, else empty.
std::string ParseFrames(std::string_view section, const std::string& headerImage,
                        EffectAnimation& animation)
{
    std::size_t at = section.find(kFrameMarker);
    int number = 1;
    while (at != std::string_view::npos)
    {
        const std::size_t next = section.find(kFrameMarker, at + kFrameMarker.size());
        const std::string_view frameText =
            section.substr(at, (next == std::string_view::npos ? section.size() : next) - at);
        const std::string where = "frame " + std::to_string(number);

        EffectFrame& frame = animation.frames.emplace_back();
        const std::optional<long> index = FindNumber(frameText, "index=");
        if (!index)
        {
            return where + " has no index=";
        }
        frame.index = static_cast<std::int16_t>(*index);
        frame.timeMs = FindTime(frameText);
        if (frame.timeMs < 0)
        {
            frame.timeMs = animation.defaultTimeMs;
        }
        if (frame.timeMs < 0)
        {
            return where + " has no time= and its effect gives none";
        }
        const std::optional<std::string_view> image = FindValue(frameText, "image=", Quoted::Yes);
        frame.imagePath = image ? std::string(*image) : headerImage;
        if (frame.imagePath.empty())
        {
            return where + " has no image=";
        }
        at = next;
        ++number;
    }
    return {};
}

// Reads one "[effect]" section into the animation; the problem when it is
// damaged, else empty.
std::string ParseSection(std::string_view section, const std::string& headerImage,
                         EffectAnimation& animation)
{
    const std::optional<std::string_view> name = FindValue(section, "[effect]=", Quoted::Yes);
    if (!name)
    {
        return "has no name";
    }
    animation.name = std::string(*name);
    const std::optional<std::string_view> autoHide = FindValue(section, "autohide=", Quoted::No);
    animation.autoHide = autoHide && autoHide->front() == '1';
    // The first time= of the whole section, its frames included: a section
    // without its own takes its first frame's time.
    animation.defaultTimeMs = FindTime(section);
    if (section.find(kFrameMarker) == std::string_view::npos)
    {
        return {};
    }
    return ParseFrames(section, headerImage, animation);
}

EffectFileResult Refuse(std::string problem)
{
    EffectFileResult result;
    result.problem = std::move(problem);
    return result;
}

} // namespace

EffectFileResult ParseEffectText(std::string_view text)
{
    const std::size_t firstEffect = text.find(kEffectMarker);
    if (text.find(kAnimationMarker) == std::string_view::npos)
    {
        return Refuse("no \"[animation]\" marker");
    }
    if (firstEffect == std::string_view::npos)
    {
        return Refuse("no \"[effect]\" section");
    }

    EffectFileResult result;
    EffectDescription& description = result.description;
    const std::string_view header = text.substr(0, firstEffect);
    const std::optional<std::string_view> image = FindValue(header, "image=", Quoted::Yes);
    if (!image)
    {
        return Refuse("the header has no image=");
    }
    description.imagePath = std::string(*image);
    const std::optional<long> height = FindNumber(header, "frame_h=");
    if (!height)
    {
        return Refuse("the header has no frame_h=");
    }
    const std::optional<long> width = FindNumber(header, "frame_w=");
    if (!width)
    {
        return Refuse("the header has no frame_w=");
    }
    description.frameHeight = static_cast<std::int16_t>(std::max(*height, 0L));
    description.frameWidth = static_cast<std::int16_t>(std::max(*width, 0L));

    std::size_t at = firstEffect;
    while (at != std::string_view::npos)
    {
        const std::size_t next = text.find(kEffectMarker, at + kEffectMarker.size());
        const std::string_view section =
            text.substr(at, (next == std::string_view::npos ? text.size() : next) - at);
        EffectAnimation& animation = description.animations.emplace_back();
        const std::string problem = ParseSection(section, description.imagePath, animation);
        if (!problem.empty())
        {
            const std::size_t number = description.animations.size();
            std::string where = "effect " + std::to_string(number);
            if (!animation.name.empty())
            {
                where += " " + Quote(animation.name);
            }
            if (number == 1)
            {
                return Refuse(where + " " + problem);
            }
            animation.playable = false;
            result.problem = where + " " + problem + "; reading stopped there";
            break;
        }
        at = next;
    }
    result.loaded = true;
    return result;
}

EffectFileResult ReadEffectFile(const std::string& name)
{
    // Read-only, so that an installed game in a folder players cannot write works.
    const Lumo::PakFilePtr file(Lumo::PakFOpen(name.c_str(), "rb"));
    if (file == nullptr)
    {
        return Refuse("cannot open " + Quote(name));
    }
    // Taken in chunks, each as text up to its first NUL byte.
    std::string text;
    std::array<char, kChunkBytes> chunk{};
    std::size_t total = 0;
    for (;;)
    {
        const std::size_t got = Lumo::PakFRead(chunk.data(), 1, chunk.size(), file.get());
        total += got;
        if (total > kMaxEffectFileBytes)
        {
            return Refuse(Quote(name) + " is longer than " + std::to_string(kMaxEffectFileBytes) +
                          " bytes");
        }
        const void* nul = std::memchr(chunk.data(), '\0', got);
        const std::size_t textBytes =
            nul == nullptr ? got
                           : static_cast<std::size_t>(static_cast<const char*>(nul) - chunk.data());
        text.append(chunk.data(), textBytes);
        if (got < chunk.size())
        {
            break;
        }
    }
    return ParseEffectText(text);
}

} // namespace EffectLibrary
