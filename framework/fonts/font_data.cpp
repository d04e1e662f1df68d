// A parsed font descriptor: the font commands and the layers they build.
// SPDX-License-Identifier: MIT
#include "framework/fonts/font_data.h"

#include "framework/fonts/internal/layer_image_loader.h"

#include <algorithm>

namespace Lumo
{

// One row of the dispatch table. name is compared exactly with the command given to HandleCommand.
// paramCount is the exact number CheckCount demands before run is called. run is a plain function
// pointer, which the table's captureless lambdas convert to, and it forwards to a member handler.
struct FontData::Command
{
    const char* name; // upper-cased
    size_t paramCount;
    bool (*run)(FontData& font, const std::vector<DescValue>& params);
};

// Several rows share DoLayerNumber, DoLayerTags or DoLayerCharNumbers and differ only in the
// pointer-to-member they pass, which picks the FontLayer field that gets written. A new int layer
// setting therefore needs only a new row here.
const FontData::Command FontData::kCommands[] = {
    {"CREATEHORZSPANRECTLIST", 3,
     [](FontData& f, const auto& p) { return f.DoCreateHorzSpanRectList(p); }},
    {"SETDEFAULTPOINTSIZE", 1,
     [](FontData& f, const auto& p) { return f.DoSetDefaultPointSize(p); }},
    {"SETCHARMAP", 2, [](FontData& f, const auto& p) { return f.DoSetCharMap(p); }},
    {"CREATELAYER", 1, [](FontData& f, const auto& p) { return f.DoCreateLayer(p); }},
    {"CREATELAYERFROM", 2, [](FontData& f, const auto& p) { return f.DoCreateLayerFrom(p); }},
    {"LAYERREQUIRETAGS", 2,
     [](FontData& f, const auto& p) { return f.DoLayerTags(p, &FontLayer::requiredTags); }},
    {"LAYEREXCLUDETAGS", 2,
     [](FontData& f, const auto& p) { return f.DoLayerTags(p, &FontLayer::excludedTags); }},
    {"LAYERPOINTRANGE", 3, [](FontData& f, const auto& p) { return f.DoLayerPointRange(p); }},
    {"LAYERSETPOINTSIZE", 2,
     [](FontData& f, const auto& p) { return f.DoLayerNumber(p, &FontLayer::pointSize); }},
    {"LAYERSETHEIGHT", 2,
     [](FontData& f, const auto& p) { return f.DoLayerNumber(p, &FontLayer::height); }},
    {"LAYERSETIMAGE", 2, [](FontData& f, const auto& p) { return f.DoLayerSetImage(p); }},
    {"LAYERSETDRAWMODE", 2,
     [](FontData& f, const auto& p) { return f.DoLayerNumber(p, &FontLayer::drawMode); }},
    {"LAYERSETCOLORMULT", 2, [](FontData& f, const auto& p) { return f.DoLayerSetColorMult(p); }},
    {"LAYERSETCOLORADD", 2, [](FontData& f, const auto& p) { return f.DoLayerSetColorAdd(p); }},
    {"LAYERSETASCENT", 2,
     [](FontData& f, const auto& p) { return f.DoLayerNumber(p, &FontLayer::ascent); }},
    {"LAYERSETASCENTPADDING", 2,
     [](FontData& f, const auto& p) { return f.DoLayerNumber(p, &FontLayer::ascentPadding); }},
    {"LAYERSETLINESPACINGOFFSET", 2,
     [](FontData& f, const auto& p) { return f.DoLayerNumber(p, &FontLayer::lineSpacingOffset); }},
    {"LAYERSETOFFSET", 2, [](FontData& f, const auto& p) { return f.DoLayerSetOffset(p); }},
    {"LAYERSETCHARWIDTHS", 3,
     [](FontData& f, const auto& p) { return f.DoLayerCharNumbers(p, &FontLayer::widths); }},
    {"LAYERSETSPACING", 2,
     [](FontData& f, const auto& p) { return f.DoLayerNumber(p, &FontLayer::spacing); }},
    {"LAYERSETIMAGEMAP", 3, [](FontData& f, const auto& p) { return f.DoLayerSetImageMap(p); }},
    {"LAYERSETCHAROFFSETS", 3,
     [](FontData& f, const auto& p) { return f.DoLayerSetCharOffsets(p); }},
    {"LAYERSETKERNINGPAIRS", 3,
     [](FontData& f, const auto& p) { return f.DoLayerSetKerningPairs(p); }},
    {"LAYERSETBASEORDER", 2,
     [](FontData& f, const auto& p) { return f.DoLayerNumber(p, &FontLayer::baseOrder); }},
    {"LAYERSETCHARORDERS", 3,
     [](FontData& f, const auto& p) { return f.DoLayerCharNumbers(p, &FontLayer::orders); }},
};

// A loader that tests false is replaced by LoadSharedLayerImage. charMap starts as the identity,
// so a character never named by SETCHARMAP maps to itself: charMap[65] stays 65.
FontData::FontData(LayerImageLoader loader)
    : imageLoader(loader ? std::move(loader) : LayerImageLoader(LoadSharedLayerImage))
{
    for (int c = 0; c < kFontCharCount; ++c)
    {
        charMap[c] = static_cast<uint8_t>(c);
    }
}

// folder keeps everything up to and including the last slash or backslash, so "fonts/big.txt"
// gives "fonts/" and "big.txt" gives "". LAYERSETIMAGE later prefixes its file names with folder.
// initialised records whether the whole descriptor loaded.
bool FontData::Load(const std::string& path)
{
    const size_t slash = path.find_last_of("/\\");
    folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    initialised = LoadDescriptor(path);
    return initialised;
}

// Same folder rule as Load, but the descriptor is parsed from text already in memory; path
// supplies the folder and is passed on to ParseText.
bool FontData::LoadFromText(std::string_view text, const std::string& path)
{
    const size_t slash = path.find_last_of("/\\");
    folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    initialised = ParseText(text, path);
    return initialised;
}

// Names are stored upper-cased by the create commands and the query is upper-cased here, so "Main"
// finds "MAIN". The search is linear and returns null when no layer matches.
const FontLayer* FontData::FindLayer(std::string_view name) const
{
    const std::string upper = ToUpperAscii(name);
    for (const auto& layer : layers)
    {
        if (layer->name == upper)
        {
            return layer.get();
        }
    }
    return nullptr;
}

// The parameter count is checked before the handler runs, so every handler can index p[0] to
// p[paramCount-1] without a bounds check. An unmatched name returns the result of Fail.
bool FontData::HandleCommand(const std::string& command, const std::vector<DescValue>& params)
{
    for (const Command& entry : kCommands)
    {
        if (command == entry.name)
        {
            return CheckCount(params, entry.paramCount) && entry.run(*this, params);
        }
    }
    return Fail("Unknown Command");
}

// True only for CREATEHORZSPANRECTLIST, whose first parameter is the name that
// DoCreateHorzSpanRectList defines through CheckDefineName.
bool FontData::TakesNameFirst(const std::string& command) const
{
    return command == "CREATEHORZSPANRECTLIST";
}

// Returns null both when the value is not a string and when no layer has that name; only the
// second case calls Fail here. The const_cast is sound because the layer is owned by this
// non-const FontData.
FontLayer* FontData::GetLayer(const DescValue& value)
{
    std::string name;
    if (!GetString(value, name))
    {
        return nullptr;
    }
    FontLayer* layer = const_cast<FontLayer*>(FindLayer(name));
    if (layer == nullptr)
    {
        Fail("Undefined Layer");
    }
    return layer;
}

// chars is sized to the list first, then filled one item at a time; the first item that is not a
// character stops the loop and returns false, and the callers then discard chars.
bool FontData::GetCharList(const DescValue& value, std::vector<uint8_t>& chars)
{
    const std::vector<DescValue>* items = nullptr;
    if (!GetList(value, items))
    {
        return false;
    }
    chars.resize(items->size());
    for (size_t i = 0; i < items->size(); ++i)
    {
        if (!GetChar((*items)[i], chars[i]))
        {
            return false;
        }
    }
    return true;
}

// Returns true on equal sizes, otherwise whatever Fail returns.
bool FontData::CheckSameSize(size_t a, size_t b)
{
    return a == b || Fail("List Size Mismatch");
}

// Takes 3 or 4 ints, clamps each to 0..255 and defaults alpha to 255: (300, -5, 128) becomes
// Color(255, 0, 128, 255). Any other count fails.
bool FontData::GetColor(const DescValue& value, Color& out)
{
    std::vector<int> channels;
    if (!GetIntList(value, channels))
    {
        return false;
    }
    if (channels.size() != 3 && channels.size() != 4)
    {
        return Fail("Invalid Paramater Type");
    }
    for (int& channel : channels)
    {
        channel = std::clamp(channel, 0, 255);
    }
    out = Color(channels[0], channels[1], channels[2], channels.size() == 4 ? channels[3] : 255);
    return true;
}

// Rectangles are laid side by side along the strip: y and height come from the strip, and x starts
// at the strip's x and advances by each width. Strip (10, 20, w, 16) with widths (4, 6, 5) gives
// (10,20,4,16), (14,20,6,16) and (20,20,5,16).
bool FontData::DoCreateHorzSpanRectList(const std::vector<DescValue>& p)
{
    // (name, (x, y, width, height) of the strip, (width of each rectangle, ...))
    std::string name;
    if (!CheckDefineName(p[0], name))
    {
        return false;
    }
    int strip[4];
    std::vector<int> widths;
    if (!GetInts(p[1], strip, 4) || !GetIntList(p[2], widths))
    {
        return false;
    }
    DescValue list;
    list.kind = DescValue::Kind::List;
    // x is summed in 64 bits so that a long run of widths cannot wrap; a field outside int range
    // fails the command instead.
    long long x = strip[0];
    for (int width : widths)
    {
        DescValue rect;
        rect.kind = DescValue::Kind::List;
        for (long long field : {x, static_cast<long long>(strip[1]), static_cast<long long>(width),
                                static_cast<long long>(strip[3])})
        {
            if (field < INT_MIN || field > INT_MAX)
            {
                return Fail("Invalid Paramater Type");
            }
            DescValue number;
            number.kind = DescValue::Kind::Number;
            number.number = static_cast<int>(field);
            // Each generated number carries both its int value and its decimal text.
            number.text = std::to_string(field);
            rect.items.push_back(std::move(number));
        }
        list.items.push_back(std::move(rect));
        x += width;
    }
    // The define is stored only after every rectangle was built, so a failing command defines
    // nothing.
    SetDefine(name, std::move(list));
    return true;
}

bool FontData::DoSetDefaultPointSize(const std::vector<DescValue>& p)
{
    return GetInt(p[0], defaultPointSize);
}

// Both lists are parsed and their sizes matched before any entry is written, so a bad command
// leaves charMap unchanged. When a source character repeats, its last pairing wins.
bool FontData::DoSetCharMap(const std::vector<DescValue>& p)
{
    std::vector<uint8_t> from;
    std::vector<uint8_t> to;
    if (!GetCharList(p[0], from) || !GetCharList(p[1], to) ||
        !CheckSameSize(from.size(), to.size()))
    {
        return false;
    }
    for (size_t i = 0; i < from.size(); ++i)
    {
        charMap[from[i]] = to[i];
    }
    return true;
}

// The name is upper-cased before the duplicate check, so "main" and "MAIN" clash. Layers are held
// by unique_ptr, so pointers returned by FindLayer stay valid when the vector grows.
bool FontData::DoCreateLayer(const std::vector<DescValue>& p)
{
    std::string name;
    if (!GetString(p[0], name))
    {
        return false;
    }
    name = ToUpperAscii(name);
    if (FindLayer(name) != nullptr)
    {
        return Fail("Layer Already Exists");
    }
    layers.push_back(std::make_unique<FontLayer>());
    layers.back()->name = name;
    return true;
}

// The new name is checked first, then the source is looked up and copy-constructed into a new
// layer, which is renamed; copying onto an existing name fails before anything is copied.
bool FontData::DoCreateLayerFrom(const std::vector<DescValue>& p)
{
    std::string name;
    if (!GetString(p[0], name))
    {
        return false;
    }
    name = ToUpperAscii(name);
    if (FindLayer(name) != nullptr)
    {
        return Fail("Layer Already Exists");
    }
    const FontLayer* source = GetLayer(p[1]);
    if (source == nullptr)
    {
        return false;
    }
    layers.push_back(std::make_unique<FontLayer>(*source));
    layers.back()->name = name;
    return true;
}

// Replaces the whole tag list rather than appending to it, so an empty list clears it. Tags are
// upper-cased, and field picks the required or the excluded list.
bool FontData::DoLayerTags(const std::vector<DescValue>& p,
                           std::vector<std::string> FontLayer::*field)
{
    FontLayer* layer = GetLayer(p[0]);
    const std::vector<DescValue>* items = nullptr;
    if (layer == nullptr || !GetList(p[1], items))
    {
        return false;
    }
    std::vector<std::string> tags(items->size());
    for (size_t i = 0; i < items->size(); ++i)
    {
        if (!GetString((*items)[i], tags[i]))
        {
            return false;
        }
        tags[i] = ToUpperAscii(tags[i]);
    }
    layer->*field = std::move(tags);
    return true;
}

// Writes minPointSize from p[1], then maxPointSize from p[2].
bool FontData::DoLayerPointRange(const std::vector<DescValue>& p)
{
    FontLayer* layer = GetLayer(p[0]);
    return layer != nullptr && GetInt(p[1], layer->minPointSize) &&
           GetInt(p[2], layer->maxPointSize);
}

bool FontData::DoLayerNumber(const std::vector<DescValue>& p, int FontLayer::*field)
{
    FontLayer* layer = GetLayer(p[0]);
    return layer != nullptr && GetInt(p[1], layer->*field);
}

// The file name is joined to folder, so folder "fonts/" and "glyphs.png" load "fonts/glyphs.png".
// A null result fails and keeps the layer's previous image.
bool FontData::DoLayerSetImage(const std::vector<DescValue>& p)
{
    FontLayer* layer = GetLayer(p[0]);
    std::string fileName;
    if (layer == nullptr || !GetString(p[1], fileName))
    {
        return false;
    }
    std::shared_ptr<Image> image = imageLoader(folder + fileName);
    if (image == nullptr)
    {
        return Fail("Failed to Load Image");
    }
    layer->image = std::move(image);
    return true;
}

bool FontData::DoLayerSetColorMult(const std::vector<DescValue>& p)
{
    FontLayer* layer = GetLayer(p[0]);
    return layer != nullptr && GetColor(p[1], layer->colorMult);
}

bool FontData::DoLayerSetColorAdd(const std::vector<DescValue>& p)
{
    FontLayer* layer = GetLayer(p[0]);
    return layer != nullptr && GetColor(p[1], layer->colorAdd);
}

bool FontData::DoLayerSetOffset(const std::vector<DescValue>& p)
{
    FontLayer* layer = GetLayer(p[0]);
    int xy[2];
    if (layer == nullptr || !GetInts(p[1], xy, 2))
    {
        return false;
    }
    layer->offset = Point(xy[0], xy[1]);
    return true;
}

// Only the listed characters change; the rest of the array keeps its values. A character listed
// twice takes its last number. Sizes are matched before anything is written.
bool FontData::DoLayerCharNumbers(const std::vector<DescValue>& p,
                                  std::array<int, kFontCharCount> FontLayer::*field)
{
    FontLayer* layer = GetLayer(p[0]);
    std::vector<uint8_t> chars;
    std::vector<int> numbers;
    if (layer == nullptr || !GetCharList(p[1], chars) || !GetIntList(p[2], numbers) ||
        !CheckSameSize(chars.size(), numbers.size()))
    {
        return false;
    }
    for (size_t i = 0; i < chars.size(); ++i)
    {
        (layer->*field)[chars[i]] = numbers[i];
    }
    return true;
}

// LAYERSETIMAGE must come before this command, because the rectangles are checked against that
// image.
bool FontData::DoLayerSetImageMap(const std::vector<DescValue>& p)
{
    FontLayer* layer = GetLayer(p[0]);
    std::vector<uint8_t> chars;
    const std::vector<DescValue>* rects = nullptr;
    if (layer == nullptr || !GetCharList(p[1], chars) || !GetList(p[2], rects) ||
        !CheckSameSize(chars.size(), rects->size()))
    {
        return false;
    }
    if (layer->image == nullptr)
    {
        return Fail("Layer image not set");
    }
    const long long imageWidth = layer->image->GetWidth();
    const long long imageHeight = layer->image->GetHeight();
    std::vector<Rect> parsed(chars.size());
    for (size_t i = 0; i < chars.size(); ++i)
    {
        int r[4];
        if (!GetInts((*rects)[i], r, 4))
        {
            return false;
        }
        // The sums are done in 64 bits. In an image 64 wide, x 60 with width 4 ends at 64 and
        // passes, while width 5 fails.
        if (r[0] < 0 || r[1] < 0 || r[2] < 0 || r[3] < 0 ||
            static_cast<long long>(r[0]) + r[2] > imageWidth ||
            static_cast<long long>(r[1]) + r[3] > imageHeight)
        {
            return Fail("Image rectangle out of bounds");
        }
        parsed[i] = Rect(r[0], r[1], r[2], r[3]);
    }
    // Every rectangle is validated before any is stored, so one bad rectangle leaves every
    // glyphRects entry unchanged.
    for (size_t i = 0; i < chars.size(); ++i)
    {
        layer->glyphRects[chars[i]] = parsed[i];
    }
    return true;
}

bool FontData::DoLayerSetCharOffsets(const std::vector<DescValue>& p)
{
    FontLayer* layer = GetLayer(p[0]);
    std::vector<uint8_t> chars;
    const std::vector<DescValue>* offsets = nullptr;
    if (layer == nullptr || !GetCharList(p[1], chars) || !GetList(p[2], offsets) ||
        !CheckSameSize(chars.size(), offsets->size()))
    {
        return false;
    }
    // Offsets are parsed in full before any is stored, as in the image map.
    std::vector<Point> parsed(chars.size());
    for (size_t i = 0; i < chars.size(); ++i)
    {
        int xy[2];
        if (!GetInts((*offsets)[i], xy, 2))
        {
            return false;
        }
        parsed[i] = Point(xy[0], xy[1]);
    }
    for (size_t i = 0; i < chars.size(); ++i)
    {
        layer->charOffsets[chars[i]] = parsed[i];
    }
    return true;
}

bool FontData::DoLayerSetKerningPairs(const std::vector<DescValue>& p)
{
    FontLayer* layer = GetLayer(p[0]);
    const std::vector<DescValue>* pairs = nullptr;
    std::vector<int> offsets;
    if (layer == nullptr || !GetList(p[1], pairs) || !GetIntList(p[2], offsets) ||
        !CheckSameSize(pairs->size(), offsets.size()))
    {
        return false;
    }
    // Each pair must be a string of exactly two characters; all of them are checked before any
    // kerning entry is written.
    for (const DescValue& pair : *pairs)
    {
        if (pair.kind != DescValue::Kind::String || pair.text.size() != 2)
        {
            return Fail("Invalid Paramater Type");
        }
    }
    for (size_t i = 0; i < pairs->size(); ++i)
    {
        const std::string& pair = (*pairs)[i].text;
        // One signed byte per pair: larger offsets are held at its limits.
        layer->kerning[static_cast<uint8_t>(pair[0])][static_cast<uint8_t>(pair[1])] =
            static_cast<int8_t>(std::clamp(offsets[i], -128, 127));
    }
    return true;
}

} // namespace Lumo
