// DirtyList: the screen rects to repaint at the next draw, kept disjoint.
// SPDX-License-Identifier: MIT
#include "controls/internal/dirty_list.h"

#include <algorithm>

namespace ControlLibrary
{

namespace
{

// Room for this many rects is reserved up front, so adding rects during a frame rarely
// reallocates.
constexpr std::size_t kReservedRects = 512;

} // namespace

VORect IntersectRects(const VORect& a, const VORect& b)
{
    const int left = std::max(a.x, b.x);
    const int top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.width, b.x + b.width);
    const int bottom = std::min(a.y + a.height, b.y + b.height);
    // Rects that only touch count as disjoint. For example, (0,0,10,10) and (10,0,5,5) give right
    // = left = 10, so the result is empty.
    if (right <= left || bottom <= top)
    {
        return VORect();
    }
    return VORect(left, top, right - left, bottom - top);
}

// The result is the bounding box of both rects, so it can include area that neither rect covers.
VORect UniteRects(const VORect& a, const VORect& b)
{
    const int left = std::min(a.x, b.x);
    const int top = std::min(a.y, b.y);
    const int right = std::max(a.x + a.width, b.x + b.width);
    const int bottom = std::max(a.y + a.height, b.y + b.height);
    return VORect(left, top, right - left, bottom - top);
}

DirtyList::DirtyList()
{
    rects.reserve(kReservedRects);
}

void DirtyList::Add(const VORect& rect)
{
    const VORect screenRect(0, 0, static_cast<int>(screen.width), static_cast<int>(screen.height));
    // The rect is clipped to the screen first. Anything wholly off screen is dropped.
    const VORect clipped = IntersectRects(rect, screenRect);
    if (clipped.IsEmpty())
    {
        return;
    }
    // A rect inside one already listed adds nothing.
    for (const VORect& listed : rects)
    {
        // The rect adds nothing if it lies fully inside a listed rect, which is when the
        // intersection equals the rect itself. A larger new rect that contains listed ones is
        // still added; Normalize merges them later.
        if (IntersectRects(listed, clipped) == clipped)
        {
            return;
        }
    }
    rects.push_back(clipped);
}

void DirtyList::Normalize()
{
    bool merged = true;
    // The passes repeat until one merges nothing, because a grown union can newly overlap a rect
    // that was checked earlier. For example, (0,0,10,10) and (5,5,10,10) become (0,0,15,15).
    while (merged)
    {
        merged = false;
        for (std::size_t i = 0; i < rects.size(); ++i)
        {
            for (std::size_t j = i + 1; j < rects.size();)
            {
                if (!IntersectRects(rects[i], rects[j]).IsEmpty())
                {
                    rects[i] = UniteRects(rects[i], rects[j]);
                    // This is a swap-remove with the last rect, so j is not advanced: the rect
                    // moved into slot j still has to be tested.
                    rects[j] = rects.back();
                    rects.pop_back();
                    merged = true;
                }
                else
                {
                    ++j;
                }
            }
        }
    }
}

bool DirtyList::Intersects(const VORect& rect) const
{
    return std::any_of(rects.begin(), rects.end(),
                       [&](const VORect& listed)
                       { return !IntersectRects(listed, rect).IsEmpty(); });
}

} // namespace ControlLibrary
