// ScenePainter: the draw pass over the draw list, and the drawing services the kinds paint with.
// SPDX-License-Identifier: MIT
//
// Rules of the painter:
// - A frame repaints only the dirty rectangles (each pixel once, the black
//   ground laid only where no opaque picture covers it), or everything once
//   full redraw is on; every listed object hands in what it changed in both
//   modes, so no stale record of an old place survives into the next frame.
// - The drawn cursor and tooltip lie on top of the scene and are repainted
//   whole when they moved or anything under them changed.
// - The drawing services draw into the frame under way and do nothing
//   outside the draw pass (GetGraphics is null then); pictures and fonts
//   come from the caches by index.
// - Everything runs with the game lock held, on the main thread.
#pragma once

#include "controls/vo_types.h"

#include <string_view>

namespace Lumo
{
class Graphics;
} // namespace Lumo

namespace ControlLibrary
{

class DirtyList;
class DrawList;
class ImageFontCaches;
class InputRouter;
class VisibleObject_impl;

class ScenePainter
{
  public:
    ScenePainter(DrawList& drawList, InputRouter& input, const ImageFontCaches& caches);
    ScenePainter(const ScenePainter&) = delete;
    ScenePainter& operator=(const ScenePainter&) = delete;

    // One frame into g.
    void Draw(Lumo::Graphics& g);

    // Opaque, in the frame's Graphics.
    void FillRect(const VORect& rect, const VOColor& color);
    // Outline covering width + 1 by height + 1 pixels.
    void DrawRect(const VORect& rect, const VOColor& color);
    void DrawLine(const VOPoint& from, const VOPoint& to, const VOColor& color);
    // Cached picture: source (0 width or height: the whole picture) stretched
    // into destination (0 width or height: the source size). False when the
    // index names no picture.
    bool DrawImage(int index, const VORect& source, const VORect& destination);
    // True when DrawImage with these rects paints every pixel of `area` with
    // an opaque pixel of the picture.
    [[nodiscard]] bool ImageCoversOpaquely(int index, const VORect& source,
                                           const VORect& destination, const VORect& area) const;
    // Cached picture turned by angle (radians) about centre (relative to the
    // picture), its top-left at destination + offset. False without a picture.
    bool DrawImageRotated(int index, const VORect& source, const VOPoint& destination,
                          const VOPoint& offset, double angle, const VOPoint& centre);
    // Text with a cached font; (x, y) is the top-left of the text box for
    // alignments 0: horizontal 1 centres on x, 2 ends at x; vertical 1 centres
    // on y, 2 ends at y. Nothing for an empty text or no font.
    void DrawText(std::string_view text, int fontIndex, const VOPoint& at, int horizontal,
                  int vertical, const VOColor& color);
    [[nodiscard]] int GetTextWidth(int fontIndex, std::string_view text) const;
    [[nodiscard]] int GetFontHeight(int fontIndex) const;
    // The object's repaint in dirty-rectangle mode: DrawWhole once per dirty
    // rect it meets, clipped to that rect.
    void DrawClippedToDirtyRects(VisibleObject_impl& object, const DirtyList& dirty);
    // The frame being drawn; null outside the draw pass.
    [[nodiscard]] Lumo::Graphics* GetGraphics() const { return graphics; }

  private:
    DrawList& drawList;
    InputRouter& input;
    const ImageFontCaches& caches;
    Lumo::Graphics* graphics = nullptr;
    VORect lastCursorRect;
    VORect lastToolTipRect;
};

} // namespace ControlLibrary
