// MemoryImage: pixels in memory, their derived data and drawing by blending in memory.
// SPDX-License-Identifier: MIT
#include "framework/graphics/memory_image.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <unordered_map>

#include "framework/graphics/internal/blit.h"

namespace Lumo
{

namespace
{

// Largest side accepted for an image; keeps width * height far from overflow.
constexpr int kMaxSide = 1 << 15;

// Pixel classes for the alpha run-length data. BuildRunLengths turns them into ints and only
// compares them for equality, so their values matter only in being distinct.
enum class AlphaClass : std::uint8_t
{
    Transparent,
    Opaque,
    Partial,
};

// The class comes from the top byte of an 0xAARRGGBB word: 0 is transparent, 255 is opaque and
// anything between is partial. For 0x80FFFFFF the alpha is 0x80, so the class is Partial.
AlphaClass ClassOfAlpha(std::uint32_t pixel)
{
    const std::uint32_t alpha = pixel >> 24;
    return alpha == 0 ? AlphaClass::Transparent
                      : (alpha == 255 ? AlphaClass::Opaque : AlphaClass::Partial);
}

// Only red, green and blue are looked at, so 0x00000000 and 0xFF000000 both count as black
// whatever their alpha.
bool IsBlack(std::uint32_t pixel) { return (pixel & 0xFFFFFFu) == 0; }

} // namespace

// Create clamps a non-positive or oversized side to an empty 0 x 0 image instead of failing.
MemoryImage::MemoryImage(int newWidth, int newHeight)
{
    Create(newWidth, newHeight);
}

// Copies the pixels and flags but not the native or run-length data, which the copy builds again
// on first use. The copied PixelBuffer owns its words even when the source's words are lent.
MemoryImage::MemoryImage(const MemoryImage& other)
    : Image(other), bits(other.bits), bitsChangedCount(other.bitsChangedCount),
      colorTable(other.colorTable), colorIndices(other.colorIndices),
      forcedMode(other.forcedMode), hasTrans(other.hasTrans), hasAlpha(other.hasAlpha),
      isVolatile(other.isVolatile), purgeBits(other.purgeBits), isPalettized(other.isPalettized),
      bitsChangedFlag(other.bitsChangedFlag)
{
}

MemoryImage& MemoryImage::operator=(const MemoryImage& other)
{
    if (this != &other)
    {
        Image::operator=(other);
        bits = other.bits;
        bitsChangedCount = other.bitsChangedCount;
        colorTable = other.colorTable;
        colorIndices = other.colorIndices;
        forcedMode = other.forcedMode;
        hasTrans = other.hasTrans;
        hasAlpha = other.hasAlpha;
        isVolatile = other.isVolatile;
        purgeBits = other.purgeBits;
        isPalettized = other.isPalettized;
        bitsChangedFlag = other.bitsChangedFlag;
        // Derived data built for the old pixels is dropped last, so no cached run-length or native
        // data outlives the pixels it was made from.
        DeleteExtraBuffers();
    }
    return *this;
}

MemoryImage::~MemoryImage() = default;

// --- Drawing. Every operation works on the bits and then marks them changed.

namespace
{

// Wraps the image's bits for the BlitDetail routines. Every caller here passes GetBits(), so a
// palettized image is turned back into bits before it is drawn on.
BlitDetail::Target TargetOf(std::uint32_t* pixels, int width, int height)
{
    return BlitDetail::MakeTarget(pixels, width, height, false);
}

} // namespace

void MemoryImage::FillRect(const Rect& rect, const Color& color, DrawMode mode)
{
    BlitDetail::FillRect(TargetOf(GetBits(), width, height), rect, color, mode);
    BitsChanged();
}

void MemoryImage::ClearRect(const Rect& rect)
{
    // Clipping first means a rect partly outside the image clears only its inside part. On an 8 x
    // 4 image, Rect(-5, 0, 10, 2) clears columns 0 to 4 of rows 0 and 1.
    const Rect area = rect.Intersection(Rect(0, 0, width, height));
    std::uint32_t* pixels = GetBits();
    if (area.IsEmpty() || pixels == nullptr)
    {
        return;
    }
    for (int row = area.y; row < area.y + area.height; ++row)
    {
        // Words are set to 0 directly, without blending, so the cleared area becomes transparent
        // black whatever it held. The row offset is computed in size_t rather than int.
        std::uint32_t* start = pixels + static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                               static_cast<std::size_t>(area.x);
        std::fill(start, start + area.width, 0u);
    }
    BitsChanged();
}

void MemoryImage::DrawLine(double startX, double startY, double endX, double endY,
                           const Color& color, DrawMode mode)
{
    BlitDetail::DrawLine(TargetOf(GetBits(), width, height), startX, startY, endX, endY, color,
                         mode);
    BitsChanged();
}

void MemoryImage::DrawLineAA(double startX, double startY, double endX, double endY,
                             const Color& color, DrawMode mode)
{
    BlitDetail::DrawLineAA(TargetOf(GetBits(), width, height), startX, startY, endX, endY, color,
                           mode);
    BitsChanged();
}

void MemoryImage::FillScanLinesWithCoverage(const Span* spans, int count, const Color& color,
                                            DrawMode mode, const std::uint8_t* coverage,
                                            int coverX, int coverY, int coverWidth,
                                            int coverHeight)
{
    if (spans == nullptr || coverage == nullptr)
    {
        return;
    }
    const BlitDetail::Target target = TargetOf(GetBits(), width, height);
    const Rect coverRect(coverX, coverY, coverWidth, coverHeight);
    // Each span is one row high. The coverage is a byte map coverWidth bytes wide whose top-left
    // corner sits at (coverX, coverY).
    for (int i = 0; i < count; ++i)
    {
        // Only the part of a span that the coverage map describes is drawn.
        const Rect span = Rect(spans[i].x, spans[i].y, spans[i].width, 1).Intersection(coverRect);
        if (span.IsEmpty())
        {
            continue;
        }
        // This is the offset of the clipped span's first pixel in the coverage map. With coverX
        // 10, coverY 20, coverWidth 50 and a span clipped to start at (15, 22), the row starts at
        // byte 2 * 50 + 5 = 105.
        const std::uint8_t* row =
            coverage + static_cast<std::size_t>(span.y - coverY) * static_cast<std::size_t>(coverWidth) +
            static_cast<std::size_t>(span.x - coverX);
        BlitDetail::FillSpanWithCoverage(target, span.y, span.x, span.width, color, mode, row);
    }
    // The bits are marked changed even when every span was clipped away or count is 0.
    BitsChanged();
}

namespace
{

// The source of a blit as a MemoryImage; a blit of an image onto itself reads
// from a copy so that overlapping rows are not read after being written.
struct BlitSource
{
    MemoryImage* image = nullptr;
    std::unique_ptr<MemoryImage> copy;

    // Only a MemoryImage can be a source; any other image leaves image null. When source and
    // destination are the same object, the pixels are copied once and the copy is read; the
    // unique_ptr frees it when the blit ends.
    BlitSource(Image* source, const MemoryImage* dest)
    {
        image = dynamic_cast<MemoryImage*>(source);
        if (image == dest && image != nullptr)
        {
            copy = std::make_unique<MemoryImage>(*image);
            image = copy.get();
        }
    }
};

// Runs one blit routine from `source` into the image's bits, then marks them changed.
template <typename Routine> void BlitFrom(MemoryImage& dest, Image* source, Routine routine)
{
    BlitSource from(source, &dest);
    // A source that is not a MemoryImage draws nothing and leaves the change counter as it was.
    if (from.image != nullptr)
    {
        routine(TargetOf(dest.GetBits(), dest.GetWidth(), dest.GetHeight()), *from.image);
        dest.BitsChanged();
    }
}

} // namespace

void MemoryImage::Blt(Image* source, int x, int y, const Rect& sourceRect, const Color& color,
                      DrawMode mode)
{
    // Differs from BltMirror only in the last argument passed to BlitDetail::Blit.
    BlitFrom(*this, source,
             [&](const BlitDetail::Target& target, MemoryImage& from)
             { BlitDetail::Blit(target, from, x, y, sourceRect, color, mode, false); });
}

void MemoryImage::BltF(Image* source, float x, float y, const Rect& sourceRect,
                       const Rect& clipRect, const Color& color, DrawMode mode)
{
    // Whole pixels only: the position is truncated like every translated coordinate.
    const int destX = ToPixel(x);
    const int destY = ToPixel(y);
    // The destination rect is clipped first, then the source rect is trimmed by the same amounts.
    // With destX 3, destY 0, sourceRect (10, 10, 8, 8) and clipRect (5, 0, 100, 100), placed is
    // (5, 0, 6, 8) and the source becomes (12, 10, 6, 8).
    const Rect placed = Rect(destX, destY, sourceRect.width, sourceRect.height).Intersection(clipRect);
    if (placed.IsEmpty())
    {
        return;
    }
    const Rect clippedSource(sourceRect.x + placed.x - destX, sourceRect.y + placed.y - destY,
                             placed.width, placed.height);
    // Going through Blt keeps the self-blit copy and the change marking in one place.
    Blt(source, placed.x, placed.y, clippedSource, color, mode);
}

void MemoryImage::BltRotated(Image* source, float x, float y, const Rect& sourceRect,
                             const Rect& clipRect, const Color& color, DrawMode mode,
                             double angle, float centerX, float centerY)
{
    BlitFrom(*this, source,
             [&](const BlitDetail::Target& target, MemoryImage& from)
             {
                 BlitDetail::RotatedBlit(target, from, x, y, sourceRect, clipRect, color, mode,
                                         angle, centerX, centerY);
             });
}

void MemoryImage::StretchBlt(Image* source, const Rect& destRect, const Rect& sourceRect,
                             const Rect& clipRect, const Color& color, DrawMode mode,
                             bool fastStretch)
{
    // StretchBlt and StretchBltMirror differ only in the last argument passed to
    // BlitDetail::StretchBlit.
    BlitFrom(*this, source,
             [&](const BlitDetail::Target& target, MemoryImage& from)
             {
                 BlitDetail::StretchBlit(target, from, destRect, sourceRect, clipRect, color, mode,
                                         fastStretch, false);
             });
}

void MemoryImage::BltMirror(Image* source, int x, int y, const Rect& sourceRect,
                            const Color& color, DrawMode mode)
{
    BlitFrom(*this, source,
             [&](const BlitDetail::Target& target, MemoryImage& from)
             { BlitDetail::Blit(target, from, x, y, sourceRect, color, mode, true); });
}

void MemoryImage::StretchBltMirror(Image* source, const Rect& destRect, const Rect& sourceRect,
                                   const Rect& clipRect, const Color& color, DrawMode mode,
                                   bool fastStretch)
{
    BlitFrom(*this, source,
             [&](const BlitDetail::Target& target, MemoryImage& from)
             {
                 BlitDetail::StretchBlit(target, from, destRect, sourceRect, clipRect, color, mode,
                                         fastStretch, true);
             });
}

// --- Derived data.

const std::uint32_t* MemoryImage::GetNativeAlphaData(const PixelFormat& format)
{
    // Only the channel masks and shifts are compared. A cached conversion is reused only when all
    // six match the format it was built for.
    const bool sameFormat = format.redMask == nativeFormat.redMask &&
                            format.greenMask == nativeFormat.greenMask &&
                            format.blueMask == nativeFormat.blueMask &&
                            format.redShift == nativeFormat.redShift &&
                            format.greenShift == nativeFormat.greenShift &&
                            format.blueShift == nativeFormat.blueShift;
    // An empty cache is rebuilt even for the same format; this is how BitsChanged and
    // DeleteNativeData force a new conversion.
    if (!nativeAlphaData.empty() && sameFormat)
    {
        return nativeAlphaData.data();
    }
    const auto convert = [&format](std::uint32_t pixel)
    {
        const std::uint32_t alpha = pixel >> 24;
        const auto field = [alpha](std::uint32_t channel, std::uint32_t mask, int shift)
        {
            // Premultiplied, then cut to the width of the display's field.
            const std::uint32_t premultiplied = channel * (alpha + 1) / 256;
            // Worked case for a 5-bit field with alpha 127 and channel 200: premultiplied is 200 *
            // 128 / 256 = 100, then it is shifted right by 8 - 5 = 3 to give 12, placed at the
            // shift and masked. At alpha 255 the channel keeps its value, since 200 * 256 / 256 =
            // 200.
            const int fieldBits = std::popcount(mask);
            const std::uint32_t scaled =
                fieldBits >= 8 ? premultiplied : premultiplied >> (8 - fieldBits);
            return (scaled << shift) & mask;
        };
        // The alpha byte stays in the top 8 bits unchanged, whatever the format's masks.
        return (alpha << 24) | field((pixel >> 16) & 0xFF, format.redMask, format.redShift) |
               field((pixel >> 8) & 0xFF, format.greenMask, format.greenShift) |
               field(pixel & 0xFF, format.blueMask, format.blueShift);
    };
    // The format is recorded before converting, so the next call with the same layout finds the
    // cache.
    nativeFormat = format;
    nativeAlphaData.clear();
    // For a palettized image the result has one word per table entry (256), to be indexed through
    // the colour indices, not one word per pixel.
    if (isPalettized)
    {
        // A palettized image converts its table; the indices stay as they are.
        nativeAlphaData.reserve(colorTable.size());
        for (const std::uint32_t entry : colorTable)
        {
            nativeAlphaData.push_back(convert(entry));
        }
    }
    else
    {
        nativeAlphaData.reserve(bits.size());
        for (const std::uint32_t pixel : bits)
        {
            nativeAlphaData.push_back(convert(pixel));
        }
    }
    // An image with neither bits nor table yields nullptr rather than a pointer into an empty
    // buffer.
    return nativeAlphaData.empty() ? nullptr : nativeAlphaData.data();
}

std::vector<std::uint8_t> MemoryImage::BuildRunLengths(bool additive) const
{
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    std::vector<std::uint8_t> runs(count);
    // Reads a pixel through the table when palettized, so run lengths can be built without
    // expanding the image into bits.
    const auto pixelAt = [this](std::size_t index)
    { return isPalettized ? colorTable[colorIndices[index]] : bits[index]; };
    // In additive mode the classes are 1 for black and 0 otherwise; in alpha mode they are the
    // three AlphaClass values.
    const auto classOf = [additive](std::uint32_t pixel)
    {
        return additive ? static_cast<int>(IsBlack(pixel)) : static_cast<int>(ClassOfAlpha(pixel));
    };
    for (int row = 0; row < height; ++row)
    {
        const std::size_t start = static_cast<std::size_t>(row) * static_cast<std::size_t>(width);
        // -1 matches no class, so the rightmost pixel of each row always starts a run of 1 and
        // runs never cross from one row into the next.
        int nextClass = -1;
        int nextRun = 0;
        // Scanning right to left lets each pixel take its count from its right neighbour. Classes
        // T T O give O 1, then T 1, then T 2, so the row's bytes read 2 1 1.
        for (int column = width - 1; column >= 0; --column)
        {
            const std::size_t index = start + static_cast<std::size_t>(column);
            const int pixelClass = classOf(pixelAt(index));
            // The count stops growing at 255 to fit a byte, so in a run of 300 equal pixels the
            // leftmost 46 all read 255.
            const int run = pixelClass == nextClass ? std::min(nextRun + 1, 255) : 1;
            runs[index] = static_cast<std::uint8_t>(run);
            nextClass = pixelClass;
            nextRun = run;
        }
    }
    return runs;
}

const std::uint8_t* MemoryImage::GetRLAlphaData()
{
    // Built once and kept until BitsChanged empties it; an image of no pixels returns nullptr on
    // every call.
    if (rlAlphaData.empty() && width > 0 && height > 0 && (isPalettized || !bits.empty()))
    {
        rlAlphaData = BuildRunLengths(false);
    }
    return rlAlphaData.empty() ? nullptr : rlAlphaData.data();
}

const std::uint8_t* MemoryImage::GetRLAdditiveData()
{
    // Same caching rules as GetRLAlphaData, using the black and not-black classes.
    if (rlAdditiveData.empty() && width > 0 && height > 0 && (isPalettized || !bits.empty()))
    {
        rlAdditiveData = BuildRunLengths(true);
    }
    return rlAdditiveData.empty() ? nullptr : rlAdditiveData.data();
}

void MemoryImage::PurgeBits()
{
    // Without a display surface the bits are the only copy of the pixels,
    // unless the colour table holds them.
    if (isPalettized)
    {
        bits.clear();
        bits.shrink_to_fit();
    }
}

void MemoryImage::DeleteSWBuffers()
{
    // Unlike BitsChanged, which only empties the derived buffers, these calls also give their
    // memory back through shrink_to_fit.
    DeleteNativeData();
    rlAlphaData.clear();
    rlAlphaData.shrink_to_fit();
    rlAdditiveData.clear();
    rlAdditiveData.shrink_to_fit();
}

// A memory image holds no 3D data, so there is nothing to delete; DeleteExtraBuffers still calls
// this.
void MemoryImage::Delete3DBuffers() {}

void MemoryImage::DeleteExtraBuffers()
{
    DeleteSWBuffers();
    Delete3DBuffers();
}

void MemoryImage::ReInit() {}

void MemoryImage::BitsChanged()
{
    // The counter only grows, and GetBitsChangedCount returns it. The flag makes the next
    // UpdateFlags rescan the pixels. The derived buffers are emptied but keep their capacity, so a
    // rebuild can reuse the memory.
    ++bitsChangedCount;
    bitsChangedFlag = true;
    if (!nativeAlphaData.empty())
    {
        nativeAlphaData.clear();
    }
    rlAlphaData.clear();
    rlAdditiveData.clear();
}

void MemoryImage::CommitBits()
{
    UpdateFlags();
}

void MemoryImage::UpdateFlags()
{
    // Flags are recomputed lazily: only the first query after a change scans the pixels.
    if (!bitsChangedFlag)
    {
        return;
    }
    // The change flag is cleared before the forced-mode check, so a forced image skips the scan on
    // later calls too.
    bitsChangedFlag = false;
    if (forcedMode)
    {
        return;
    }
    hasTrans = false;
    hasAlpha = false;
    const auto visit = [this](std::uint32_t pixel)
    {
        const std::uint32_t alpha = pixel >> 24;
        hasTrans |= alpha == 0;
        hasAlpha |= alpha != 0 && alpha != 255;
    };
    if (isPalettized)
    {
        // A palettized image scans its 256 table entries instead of every pixel. The padding
        // entries repeat the first colour, so they add no flag of their own.
        std::for_each(colorTable.begin(), colorTable.end(), visit);
    }
    else if (!bits.empty())
    {
        std::for_each(bits.begin(), bits.end(), visit);
    }
    else
    {
        // An image with neither bits nor table counts as having transparency.
        hasTrans = true;
    }
}

bool MemoryImage::HasTransparency()
{
    UpdateFlags();
    return hasTrans;
}

bool MemoryImage::HasPartialAlpha()
{
    UpdateFlags();
    return hasAlpha;
}

void MemoryImage::DeleteNativeData()
{
    nativeAlphaData.clear();
    nativeAlphaData.shrink_to_fit();
}

void MemoryImage::Clear()
{
    // GetBits is called for its effect here: a palettized image is expanded into bits, which are
    // then zeroed.
    std::uint32_t* pixels = GetBits();
    if (pixels != nullptr)
    {
        std::fill(bits.begin(), bits.end(), 0u);
    }
    // The bits are marked changed even when the image has no pixels.
    BitsChanged();
}

void MemoryImage::SetBits(const std::uint32_t* newBits, int newWidth, int newHeight,
                          bool commitBits)
{
    // Create clamps invalid sizes to 0 x 0, leaving bits empty so nothing is copied. Otherwise
    // newBits must hold newWidth * newHeight words.
    Create(newWidth, newHeight);
    if (newBits != nullptr && !bits.empty())
    {
        std::memcpy(bits.data(), newBits, bits.size() * sizeof(std::uint32_t));
    }
    // Without commitBits the flags wait for the next query, since Create has already marked the
    // bits changed.
    if (commitBits)
    {
        CommitBits();
    }
}

void MemoryImage::Create(int newWidth, int newHeight)
{
    if (newWidth <= 0 || newHeight <= 0 || newWidth > kMaxSide || newHeight > kMaxSide)
    {
        newWidth = 0;
        newHeight = 0;
    }
    width = newWidth;
    height = newHeight;
    // Any palettized form is dropped, because the new pixels are all 0.
    colorTable.clear();
    colorIndices.clear();
    isPalettized = false;
    // assign also ends any loan of the words, so the image owns its new pixels.
    bits.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0u);
    // Derived buffers are freed first, then BitsChanged marks the flags for recomputation.
    DeleteExtraBuffers();
    BitsChanged();
}

std::uint32_t* MemoryImage::GetBits()
{
    if (isPalettized)
    {
        // Writers may change any pixel, so the image stops being palettized.
        bits.resize(colorIndices.size());
        for (std::size_t i = 0; i < colorIndices.size(); ++i)
        {
            bits[i] = colorTable[colorIndices[i]];
        }
        colorTable.clear();
        colorIndices.clear();
        isPalettized = false;
        // Native data built while palettized has one word per table entry rather than per pixel,
        // so it is dropped. The run-length data stays, because the pixel values themselves are
        // unchanged.
        DeleteNativeData();
    }
    return bits.empty() ? nullptr : bits.data();
}

void MemoryImage::SetImageMode(bool hasTransparency, bool hasPartialAlpha)
{
    forcedMode = true;
    hasTrans = hasTransparency;
    hasAlpha = hasPartialAlpha;
}

void MemoryImage::SetVolatile(bool volatileBits)
{
    isVolatile = volatileBits;
}

bool MemoryImage::Palettize()
{
    if (isPalettized)
    {
        return true;
    }
    if (bits.empty())
    {
        return false;
    }
    // Colours get table positions in the order they first appear, and a repeated colour reuses its
    // index.
    std::unordered_map<std::uint32_t, std::uint8_t> indexOf;
    std::vector<std::uint32_t> table;
    std::vector<std::uint8_t> indices(bits.size());
    for (std::size_t i = 0; i < bits.size(); ++i)
    {
        const auto [entry, added] = indexOf.try_emplace(bits[i], static_cast<std::uint8_t>(table.size()));
        if (added)
        {
            // This check is reached at the 257th distinct colour, and the return comes before any
            // member is touched, so the bits are kept.
            if (table.size() == 256)
            {
                return false;
            }
            table.push_back(bits[i]);
        }
        indices[i] = entry->second;
    }
    // Unused entries repeat the first colour so that they never change the flags.
    table.resize(256, table.front());
    // The padded table holds 256 entries: with three colours c0, c1 and c2 it is c0 c1 c2 followed
    // by 253 copies of c0. Bits were non-empty, so front() exists.
    colorTable = std::move(table);
    colorIndices = std::move(indices);
    bits.clear();
    bits.shrink_to_fit();
    isPalettized = true;
    // Cached native data was built from the bits, one word per pixel, and no longer matches the
    // palettized form.
    DeleteNativeData();
    return true;
}

const std::uint32_t* MemoryImage::GetColorTable() const
{
    return isPalettized ? colorTable.data() : nullptr;
}

const std::uint8_t* MemoryImage::GetColorIndices() const
{
    return isPalettized ? colorIndices.data() : nullptr;
}

} // namespace Lumo
