// Scales changed parts of the picture into a larger (or smaller) frame: whole pixels or smooth.
// SPDX-License-Identifier: MIT
//
// Rules of this module:
// - Free of SDL: pictures and frames are 32-bit 0xAARRGGBB words, rows of
//   pitch words. The picture lands at the fit's rect in the frame
//   (platform_window.h, FitPicture); a whole-number scale repeats pixels,
//   any other blends the four nearest picture pixels (bilinear), sampling
//   pixel centres so that the picture neither shifts nor grows at its edges.
// - Only the part of the frame a changed picture rect reaches is written:
//   SourceToFrame says which part that is, ScaleRect fills it.
// - The tables are kept between calls: after the first frame of a size,
//   scaling allocates nothing. One scaler per window, main thread only.
#pragma once

#include "framework/platform/platform_window.h"

#include <cstdint>
#include <vector>

namespace Lumo
{

class PictureScaler
{
  public:
    // The frame rect whose pixels depend on the picture pixels of changed
    // (picture coordinates), clipped to the fit's rect; empty when none.
    static PixelRect SourceToFrame(const PixelRect& changed, int appWidth, int appHeight,
                                   const PictureFit& fit);

    // Writes the frame pixels of part (frame coordinates, inside fit.rect).
    void ScaleRect(const std::uint32_t* picture, int appWidth, int appHeight, std::uint32_t* frame,
                   int framePitch, const PictureFit& fit, const PixelRect& part);

  private:
    void PrepareTables(int appWidth, int appHeight, const PictureFit& fit);

    // Per frame column and row of the picture rect: the first picture pixel
    // and the weight (0-256) of the next one.
    std::vector<int> columnSource;
    std::vector<int> columnWeight;
    std::vector<int> rowSource;
    std::vector<int> rowWeight;
    PictureFit tablesFit;
    int tablesAppWidth = 0;
    int tablesAppHeight = 0;
};

} // namespace Lumo
