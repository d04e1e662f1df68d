// DirtyList: the screen rects to repaint at the next draw, kept disjoint.
// SPDX-License-Identifier: MIT
//
// Rules of the list:
// - Rects are clipped to the screen when they are added; empty ones are
//   dropped. Normalize merges overlapping rects into their bounding box until
//   no two overlap, so that every pixel is cleared and repainted once: an
//   object with partial alpha drawn twice over one spot would darken it.
// - The storage is reserved once; a frame adds and clears without allocating
//   unless it changes more than the reserve.
// - Used under the game lock and the factory lock.
#pragma once

#include "controls/vo_types.h"

#include <vector>

namespace ControlLibrary
{

class DirtyList
{
  public:
    DirtyList();

    // The screen the rects are clipped to.
    void SetScreenSize(const VOSize& size) { screen = size; }
    const VOSize& GetScreenSize() const { return screen; }

    void Add(const VORect& rect);
    // Merges overlapping rects (touching ones stay apart).
    void Normalize();
    void Clear() { rects.clear(); }
    [[nodiscard]] bool IsEmpty() const { return rects.empty(); }
    [[nodiscard]] const std::vector<VORect>& GetRects() const { return rects; }
    [[nodiscard]] auto begin() const { return rects.begin(); }
    [[nodiscard]] auto end() const { return rects.end(); }
    // Whether any rect meets the given one.
    [[nodiscard]] bool Intersects(const VORect& rect) const;

  private:
    std::vector<VORect> rects;
    VOSize screen{1024, 768};
};

// Overlap of two rects; empty (width or height 0) when they do not meet.
[[nodiscard]] VORect IntersectRects(const VORect& a, const VORect& b);
// The smallest rect holding both.
[[nodiscard]] VORect UniteRects(const VORect& a, const VORect& b);

} // namespace ControlLibrary
