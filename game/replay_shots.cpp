// Pictures of a stage at chosen moments, taken while it is recorded and again while its replay
// plays, to prove that the replay draws what the stage drew, pixel for pixel.
// SPDX-License-Identifier: MIT
#include "game/replay_shots.h"

#include "common/game_lock.h"
#include "kernel/kernel.h"
#include "kernel/main_app.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace Gamespace
{

namespace
{

// The number at the front of text, which it then leaves; false when none.
bool TakeNumber(std::string_view& text, std::uint32_t& value)
{
    // The target type is unsigned 32-bit, so a leading sign or space, or a number too large for
    // it, fails the conversion. Parsing stops at the first non-digit: "0001234-inputs" gives 1234
    // and leaves "-inputs".
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end == text.data())
    {
        return false;
    }
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return true;
}

// Consumes word only when text begins with it exactly; on failure text is left as it was.
bool TakeWord(std::string_view& text, std::string_view word)
{
    if (!text.starts_with(word))
    {
        return false;
    }
    text.remove_prefix(word.size());
    return true;
}

} // namespace

std::string ShotFileName(const ShotMoment& moment)
{
    char name[64];
    // The padding sets a minimum width only, so larger numbers widen the name rather than being
    // cut: tick 1234 with 42 inputs gives "tick-0001234-inputs-0042.png". Two full 32-bit values
    // need 37 characters, which fits the 64-character buffer.
    std::snprintf(name, sizeof name, "tick-%07u-inputs-%04u.png", moment.tick, moment.inputs);
    return name;
}

std::optional<ShotMoment> ParseShotFileName(const std::string& name)
{
    std::string_view text = name;
    ShotMoment moment;
    // Padding is not checked, so "tick-5-inputs-3.png" also parses. The text after the second
    // number must be exactly ".png" and nothing more.
    if (TakeWord(text, "tick-") && TakeNumber(text, moment.tick) && TakeWord(text, "-inputs-") &&
        TakeNumber(text, moment.inputs) && text == ".png")
    {
        return moment;
    }
    return std::nullopt;
}

std::vector<ShotMoment> ShotMomentsIn(const std::string& folder)
{
    std::vector<ShotMoment> moments;
    std::error_code error;
    // The error_code overload does not throw: a missing or unreadable folder yields no entries,
    // and an empty list comes back. Names that do not parse are skipped.
    for (const auto& item : std::filesystem::directory_iterator(folder, error))
    {
        if (const std::optional<ShotMoment> moment =
                ParseShotFileName(item.path().filename().string()))
        {
            moments.push_back(*moment);
        }
    }
    // The defaulted comparison orders moments by tick first, then by inputs.
    std::sort(moments.begin(), moments.end());
    return moments;
}

ReplayShotSettings ReplayShotSettingsFromEnvironment()
{
    ReplayShotSettings settings;
    // An empty value counts as unset, and the settings stay off.
    const char* folder = std::getenv("ZADI_REPLAY_SHOTS");
    if (folder == nullptr || *folder == '\0')
    {
        return settings;
    }
    settings.folder = folder;
    const char* at = std::getenv("ZADI_REPLAY_SHOTS_AT");
    if (at == nullptr || *at == '\0')
    {
        return settings;
    }
    std::string_view text = at;
    std::uint32_t interval = 0;
    std::error_code error;
    // "200" sets a 200-tick interval. "0", "12x" and "-5" fall through to the folder test, and if
    // that fails only a message is printed and the default interval remains.
    if (TakeNumber(text, interval) && text.empty() && interval > 0)
    {
        settings.interval = interval;
    }
    else if (std::filesystem::is_directory(at, error))
    {
        // The error_code overload reports false on error, so an unreadable path ends in the
        // message branch.
        settings.moments = ShotMomentsIn(at);
    }
    else
    {
        std::fprintf(
            stderr,
            "ZADI_REPLAY_SHOTS_AT=%s is neither a positive number of ticks nor a folder; a "
            "picture is taken every %u ticks\n",
            at, settings.interval);
    }
    return settings;
}

ReplayShots::ReplayShots() = default;

void ReplayShots::Configure(ReplayShotSettings newSettings)
{
    ZADI_REQUIRE_GAME_LOCK();
    settings = std::move(newSettings);
    // The sorted order lets OnPlaybackPoint walk the list once with a single index.
    std::sort(settings.moments.begin(), settings.moments.end());
    if (settings.interval == 0)
    {
        // A zero interval is replaced because OnLiveUpdate divides by it and OnPlaybackPoint takes
        // a remainder by it.
        settings.interval = kReplayShotDefaultInterval;
    }
    if (IsOn())
    {
        std::error_code error;
        // A failure is only reported. Later captures into the folder then fail in Take, which
        // counts nothing.
        std::filesystem::create_directories(settings.folder, error);
        if (error)
        {
            std::fprintf(stderr, "The picture folder %s cannot be made: %s\n",
                         settings.folder.c_str(), error.message().c_str());
        }
    }
    taken = 0;
    missed = 0;
    OnStageStarting();
}

void ReplayShots::OnStageStarting()
{
    ZADI_REQUIRE_GAME_LOCK();
    nextDueTick = 0;
    nextMoment = 0;
    lastTaken.reset();
}

void ReplayShots::OnLiveUpdate(const ShotMoment& now)
{
    ZADI_REQUIRE_GAME_LOCK();
    if (!IsOn() || now.tick < nextDueTick)
    {
        return;
    }
    Take(now);
    // Rounds up to the next multiple of the interval. With an interval of 200, an update at tick
    // 437 takes a picture and sets the next due tick to 600, so a late update never causes two
    // pictures in one interval.
    nextDueTick = (now.tick / settings.interval + 1) * settings.interval;
}

void ReplayShots::OnPlaybackPoint(const ShotMoment& now, bool moreDue)
{
    ZADI_REQUIRE_GAME_LOCK();
    if (!IsOn())
    {
        return;
    }
    if (settings.moments.empty())
    {
        // Without a list, a picture is taken only once no more inputs are due at this tick, and
        // only on an exact multiple of the interval. lastTaken stops a repeated call at the same
        // moment from taking it twice.
        if (!moreDue && now.tick % settings.interval == 0 && lastTaken != now)
        {
            Take(now);
        }
        return;
    }
    // A listed moment this playback passed by never comes again.
    for (; nextMoment < settings.moments.size() && settings.moments[nextMoment] < now; ++nextMoment)
    {
        ++missed;
        std::fprintf(stderr, "The replay passed %s without taking it\n",
                     ShotFileName(settings.moments[nextMoment]).c_str());
    }
    // A match needs both the tick and the input count to equal the listed moment.
    if (nextMoment < settings.moments.size() && settings.moments[nextMoment] == now)
    {
        ++nextMoment;
        Take(now);
    }
}

void ReplayShots::Take(const ShotMoment& moment)
{
    KernelLibrary::MainApp* app = KernelLibrary::GetMainApp();
    const std::string path =
        (std::filesystem::path(settings.folder) / ShotFileName(moment)).string();
    // With no application, or a failed capture, the counts and lastTaken stay unchanged.
    if (app != nullptr && app->CaptureFrame(path))
    {
        ++taken;
        lastTaken = moment;
    }
}

} // namespace Gamespace
