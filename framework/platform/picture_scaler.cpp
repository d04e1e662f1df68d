// Scales changed parts of the picture into a larger (or smaller) frame: whole pixels or smooth.
// SPDX-License-Identifier: MIT
#include "framework/platform/internal/picture_scaler.h"

#include <algorithm>
#include <cstring>

namespace Lumo
{

namespace
{

// p and q mixed as (256 - weight) : weight, all four channels at once.
inline std::uint32_t Mix(std::uint32_t p, std::uint32_t q, std::uint32_t weight)
{
    // Red and blue (and, after the shift, alpha and green) sit 16 bits apart. Each product is at
    // most 255 * 256, so the two channels never carry into each other.
    const std::uint32_t keep = 256 - weight;
    const std::uint32_t redBlue =
        (((p & 0x00FF00FFu) * keep + (q & 0x00FF00FFu) * weight) >> 8) & 0x00FF00FFu;
    const std::uint32_t alphaGreen =
        (((p >> 8) & 0x00FF00FFu) * keep + ((q >> 8) & 0x00FF00FFu) * weight) & 0xFF00FF00u;
    return redBlue | alphaGreen;
}

// For each of count frame pixels along one axis: the picture pixel under its
// centre (16.16 fixed point), split into the first pixel and the next one's weight.
void FillAxis(int sourceSize, int frameSize, std::vector<int>& source, std::vector<int>& weight)
{
    source.resize(static_cast<std::size_t>(frameSize));
    weight.resize(static_cast<std::size_t>(frameSize));
    for (int i = 0; i < frameSize; ++i)
    {
        // The source position of frame pixel i's centre, minus half a pixel, in 16.16. For
        // example, source 320, frame 640, i 1 gives 49152 - 32768 = 16384: first 0 and next weight
        // 64, a quarter of pixel 1.
        const long long centre =
            (static_cast<long long>(2 * i + 1) * sourceSize * 65536) / (2LL * frameSize) - 32768;
        int first = static_cast<int>(centre >> 16);
        int next = static_cast<int>((centre & 0xFFFF) >> 8);
        // Centres before the first pixel's centre (i 0 above gives -16384) use the first pixel
        // alone.
        if (centre < 0)
        {
            first = 0;
            next = 0;
        }
        // At the last pixel there is no next one, so its weight is zeroed and reads never pass the
        // edge.
        if (first >= sourceSize - 1)
        {
            first = sourceSize - 1;
            next = 0;
        }
        source[static_cast<std::size_t>(i)] = first;
        weight[static_cast<std::size_t>(i)] = next;
    }
}

} // namespace

PixelRect PictureScaler::SourceToFrame(const PixelRect& changed, int appWidth, int appHeight,
                                       const PictureFit& fit)
{
    const PixelRect& to = fit.rect;
    if (appWidth <= 0 || appHeight <= 0 || to.width <= 0 || to.height <= 0)
    {
        return {};
    }
    // A smooth scale blends neighbours: a changed pixel reaches one pixel
    // further on each side.
    const int reach = fit.wholeScale > 0 ? 0 : 1;
    // long long keeps the products below from overflowing.
    const long long left = std::max(changed.x - reach, 0);
    const long long top = std::max(changed.y - reach, 0);
    const long long right = std::min(changed.x + changed.width + reach, appWidth);
    const long long bottom = std::min(changed.y + changed.height + reach, appHeight);
    if (right <= left || bottom <= top)
    {
        return {};
    }
    // Left and top round down and right and bottom round up, so every frame pixel touched by the
    // change is included. For example, width 320 to 640 with a smooth change at x 10, width 5
    // gives 9..16 and frame 18..32.
    const int x0 = to.x + static_cast<int>(left * to.width / appWidth);
    const int y0 = to.y + static_cast<int>(top * to.height / appHeight);
    const int x1 = to.x + static_cast<int>((right * to.width + appWidth - 1) / appWidth);
    const int y1 = to.y + static_cast<int>((bottom * to.height + appHeight - 1) / appHeight);
    return {x0, y0, std::min(x1, to.x + to.width) - x0, std::min(y1, to.y + to.height) - y0};
}

void PictureScaler::PrepareTables(int appWidth, int appHeight, const PictureFit& fit)
{
    // The tables depend only on the sizes and the mode, not on where the rect sits, since they are
    // indexed from its corner.
    if (tablesAppWidth == appWidth && tablesAppHeight == appHeight &&
        tablesFit.rect.width == fit.rect.width && tablesFit.rect.height == fit.rect.height &&
        tablesFit.wholeScale == fit.wholeScale)
    {
        return;
    }
    tablesFit = fit;
    tablesAppWidth = appWidth;
    tablesAppHeight = appHeight;
    FillAxis(appWidth, fit.rect.width, columnSource, columnWeight);
    FillAxis(appHeight, fit.rect.height, rowSource, rowWeight);
}

// part is in frame pixels inside fit.rect, as SourceToFrame returns, so the table indexes below
// stay in range. framePitch is in pixels.
void PictureScaler::ScaleRect(const std::uint32_t* picture, int appWidth, int appHeight,
                              std::uint32_t* frame, int framePitch, const PictureFit& fit,
                              const PixelRect& part)
{
    if (part.width <= 0 || part.height <= 0)
    {
        return;
    }
    const int firstColumn = part.x - fit.rect.x;
    const int firstRow = part.y - fit.rect.y;
    if (fit.wholeScale > 0)
    {
        // Whole pixels: one scaled row is copied to every frame row it covers.
        const int scale = fit.wholeScale;
        int row = firstRow;
        while (row < firstRow + part.height)
        {
            const std::uint32_t* source = picture + static_cast<std::size_t>(row / scale) *
                                                        static_cast<std::size_t>(appWidth);
            std::uint32_t* out = frame + static_cast<std::size_t>(fit.rect.y + row) * framePitch +
                                 static_cast<std::size_t>(part.x);
            for (int column = 0; column < part.width; ++column)
            {
                out[column] = source[(firstColumn + column) / scale];
            }
            // Counts the frame rows left that come from the same picture row. For example, scale
            // 3, rows 4..9: row 4 gives 2 rows, row 6 gives 3 and row 9 gives 1.
            const int sameRows = std::min(scale - row % scale, firstRow + part.height - row);
            for (int copy = 1; copy < sameRows; ++copy)
            {
                std::memcpy(out + static_cast<std::size_t>(copy) * framePitch, out,
                            static_cast<std::size_t>(part.width) * sizeof(std::uint32_t));
            }
            row += sameRows;
        }
        return;
    }
    // Only the smooth path needs the tables, so they are rebuilt lazily here.
    PrepareTables(appWidth, appHeight, fit);
    for (int row = firstRow; row < firstRow + part.height; ++row)
    {
        const int sourceRow = rowSource[static_cast<std::size_t>(row)];
        const auto rowMix = static_cast<std::uint32_t>(rowWeight[static_cast<std::size_t>(row)]);
        const std::uint32_t* upper =
            picture + static_cast<std::size_t>(sourceRow) * static_cast<std::size_t>(appWidth);
        const std::uint32_t* lower =
            rowMix != 0 ? upper + appWidth : upper; // the last row has no row below
        std::uint32_t* out = frame + static_cast<std::size_t>(fit.rect.y + row) * framePitch +
                             static_cast<std::size_t>(part.x);
        for (int column = 0; column < part.width; ++column)
        {
            const auto index = static_cast<std::size_t>(firstColumn + column);
            const int x = columnSource[index];
            const auto columnMix = static_cast<std::uint32_t>(columnWeight[index]);
            const int nextX = columnMix != 0 ? x + 1 : x;
            // Bilinear: neighbours are mixed across in both rows, then the two results down. A
            // zero weight reuses the same pixel, so no read passes the last column.
            const std::uint32_t top = Mix(upper[x], upper[nextX], columnMix);
            const std::uint32_t bottom = Mix(lower[x], lower[nextX], columnMix);
            out[column] = Mix(top, bottom, rowMix);
        }
    }
}

} // namespace Lumo
