// ScenePainter: the draw pass over the draw list, and the drawing services the kinds paint with.
// SPDX-License-Identifier: MIT
#include "controls/internal/scene_painter.h"

#include "controls/internal/dirty_list.h"
#include "controls/internal/draw_list.h"
#include "controls/internal/image_font_caches.h"
#include "controls/internal/input_router.h"
#include "controls/internal/visible_object_impl.h"
#include "framework/graphics/font.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/image.h"
#include "framework/graphics/memory_image.h"

#include <mutex>
#include <vector>

namespace ControlLibrary
{

namespace
{

Lumo::Color ToColor(const VOColor& color)
{
    // Alpha is always 255, so every drawn colour is opaque.
    return Lumo::Color(color.red, color.green, color.blue, 255);
}

Lumo::Rect ToRect(const VORect& rect)
{
    return Lumo::Rect(rect.x, rect.y, rect.width, rect.height);
}

} // namespace

ScenePainter::ScenePainter(DrawList& drawList, InputRouter& input, const ImageFontCaches& caches)
    : drawList(drawList), input(input), caches(caches)
{
}

// ---- the draw pass ----------------------------------------------------------------------------

void ScenePainter::Draw(Lumo::Graphics& frame)
{
    // The draw list's lock is held for the whole pass, from collecting dirty rects to drawing the
    // overlays.
    std::scoped_lock lock(drawList.GetLock());
    input.ApplySystemCursor();
    // graphics is set only for the length of the pass. The drawing services check it for null, so
    // calls made outside Draw paint nothing.
    graphics = &frame;
    Lumo::Graphics* g = &frame;
    // The graphics state is pushed here and popped at the end, so the colour, clip and modes set
    // during the pass do not reach the caller's frame.
    g->PushState();
    g->SetColorizeImages(false);
    g->SetDrawMode(Lumo::DrawMode::Normal);
    DirtyList& dirtyList = drawList.GetDirtyRects();
    std::vector<VORect>& paintedRects = drawList.GetPaintedRects();
    paintedRects.clear();
    // Without a destination image the dirty list keeps the screen size it already had.
    if (const Lumo::Image* screen = g->GetDestImage(); screen != nullptr)
    {
        dirtyList.SetScreenSize(VOSize(static_cast<std::uint32_t>(screen->GetWidth()),
                                       static_cast<std::uint32_t>(screen->GetHeight())));
    }
    const VOSize screenSize = dirtyList.GetScreenSize();
    const VORect screenRect(0, 0, static_cast<int>(screenSize.width),
                            static_cast<int>(screenSize.height));

    // Every object hands in what it changed, in both modes, so no stale
    // record of an old place survives into the next frame.
    for (int i = 0; i < drawList.GetCount(); ++i)
    {
        drawList.GetEntry(i)->CollectDirtyRects(dirtyList);
    }
    const VORect cursorRect = input.CursorRect();
    const VORect toolTipRect = input.ToolTipRect();
    bool drawOverlays = true;
    // A full redraw blackens the whole screen and draws every object whole. The dirty rects just
    // collected are then dropped by the Clear below, and the painted rects record the whole
    // screen.
    if (drawList.IsFullRedrawMode())
    {
        FillRect(screenRect, VOColor(0, 0, 0));
        for (int i = 0; i < drawList.GetCount(); ++i)
        {
            VisibleObject_impl* object = drawList.GetEntry(i);
            object->DrawWhole();
            object->ClearDirty();
        }
        paintedRects.push_back(screenRect);
    }
    else
    {
        // The drawn cursor and tooltip sit on top of the scene: where they
        // were is repainted, and where they are is repainted whole when they
        // moved or anything under them changed, so they never blend twice.
        const bool overlaysMoved = cursorRect != lastCursorRect || toolTipRect != lastToolTipRect;
        // For example, if the cursor moved from 100, 100 to 104, 100, both its old rect and its
        // new rect go into the dirty list.
        if (overlaysMoved)
        {
            dirtyList.Add(lastCursorRect);
            dirtyList.Add(lastToolTipRect);
        }
        // If the overlays stayed put, the cursor's rect is added only when something repainted
        // beneath it, so it can be drawn again over fresh pixels.
        if (overlaysMoved || dirtyList.Intersects(cursorRect))
        {
            dirtyList.Add(cursorRect);
        }
        if (overlaysMoved || dirtyList.Intersects(toolTipRect))
        {
            dirtyList.Add(toolTipRect);
        }
        // Normalized once all rects are in, before the ground is laid and the objects draw.
        dirtyList.Normalize();
        for (const VORect& rect : dirtyList)
        {
            // Under an opaque picture nothing of the old frame can show
            // through, so the black ground is laid only where none covers
            // the rect; on a stage the sea behind everything covers it all.
            if (!drawList.IsCoveredOpaquely(rect))
            {
                FillRect(rect, VOColor(0, 0, 0));
            }
        }
        for (int i = 0; i < drawList.GetCount(); ++i)
        {
            VisibleObject_impl* object = drawList.GetEntry(i);
            // Each object draws only where it meets the dirty rects, in draw-list order, so later
            // entries paint over earlier ones.
            object->DrawDirtyParts(dirtyList);
            object->ClearDirty();
        }
        // The rects painted this frame are kept in the draw list's painted rects after the dirty
        // list is cleared.
        paintedRects.assign(dirtyList.begin(), dirtyList.end());
        // If the overlays neither moved nor had anything repainted under them, last frame's cursor
        // and tooltip pixels are still on screen and are not drawn again.
        drawOverlays =
            overlaysMoved || dirtyList.Intersects(cursorRect) || dirtyList.Intersects(toolTipRect);
    }
    // Cleared in both modes, so the next frame starts from an empty dirty list.
    dirtyList.Clear();
    if (drawOverlays)
    {
        input.DrawCursorAndToolTip();
    }
    // Remembered in both modes for the next frame's moved-or-not test.
    lastCursorRect = cursorRect;
    lastToolTipRect = toolTipRect;
    g->PopState();
    graphics = nullptr;
}

// For every dirty rect that overlaps the object's drawn bounds, draws the whole object clipped to
// the overlap. An object touched by two rects is drawn twice, each time clipped. Example: bounds
// 0, 0, 50, 50 and a dirty rect 40, 40, 20, 20 give a clip of 40, 40, 10, 10.
void ScenePainter::DrawClippedToDirtyRects(VisibleObject_impl& object, const DirtyList& dirty)
{
    const VORect bounds = object.GetDrawnBounds();
    for (const VORect& rect : dirty)
    {
        const VORect part = IntersectRects(rect, bounds);
        if (part.IsEmpty())
        {
            continue;
        }
        // The push and pop keep each clip to its own draw, so the next rect does not inherit it.
        graphics->PushState();
        graphics->ClipRect(ToRect(part));
        object.DrawWhole();
        graphics->PopState();
    }
}

// ---- drawing services ---------------------------------------------------------------------------

void ScenePainter::FillRect(const VORect& rect, const VOColor& color)
{
    // Outside a draw pass there is no target, so nothing is drawn.
    if (graphics == nullptr)
    {
        return;
    }
    graphics->SetColor(ToColor(color));
    graphics->FillRect(ToRect(rect));
}

void ScenePainter::DrawRect(const VORect& rect, const VOColor& color)
{
    if (graphics == nullptr)
    {
        return;
    }
    graphics->SetColor(ToColor(color));
    graphics->DrawRect(ToRect(rect));
}

void ScenePainter::DrawLine(const VOPoint& from, const VOPoint& to, const VOColor& color)
{
    if (graphics == nullptr)
    {
        return;
    }
    graphics->SetColor(ToColor(color));
    graphics->DrawLine(from.x, from.y, to.x, to.y);
}

namespace
{

// Where a plain picture draw takes its pixels from and puts them.
struct ImagePlacement
{
    Lumo::Rect from;
    Lumo::Rect to;
};

// A source of zero width or height means the whole image. A destination of zero width or height
// keeps its x and y and takes the source's size. Example: a 64 x 32 image with source 0, 0, 0, 0
// and destination 10, 20, 0, 0 gives from 0, 0, 64, 32 and to 10, 20, 64, 32.
ImagePlacement PlaceImage(const Lumo::Image& image, const VORect& source, const VORect& destination)
{
    ImagePlacement placement{ToRect(source), ToRect(destination)};
    if (placement.from.width == 0 || placement.from.height == 0)
    {
        placement.from = Lumo::Rect(0, 0, image.GetWidth(), image.GetHeight());
    }
    if (placement.to.width == 0 || placement.to.height == 0)
    {
        placement.to.width = placement.from.width;
        placement.to.height = placement.from.height;
    }
    return placement;
}

} // namespace

// Returns false only when the index has no cached image. It returns true even outside a pass, when
// nothing is drawn. Equal sizes are copied straight to to.x, to.y; different sizes are stretched.
bool ScenePainter::DrawImage(int index, const VORect& source, const VORect& destination)
{
    Lumo::Image* image = caches.GetImage(index);
    if (image == nullptr)
    {
        return false;
    }
    if (graphics == nullptr)
    {
        return true;
    }
    const auto [from, to] = PlaceImage(*image, source, destination);
    if (to.width == from.width && to.height == from.height)
    {
        graphics->DrawImage(image, to.x, to.y, from);
    }
    else
    {
        graphics->DrawImageStretched(image, to, from);
    }
    return true;
}

// Answers whether the picture, once placed, paints every pixel of area. That holds only for a
// memory image with no transparency and no partial alpha, a source inside the picture, and a
// destination that contains area. Example: a 100 x 100 opaque picture with source and destination
// 0, 0, 0, 0 paints 0, 0, 100, 100, so area 10, 10, 20, 20 is covered.
bool ScenePainter::ImageCoversOpaquely(int index, const VORect& source, const VORect& destination,
                                       const VORect& area) const
{
    auto* picture = dynamic_cast<Lumo::MemoryImage*>(caches.GetImage(index));
    if (picture == nullptr || picture->HasTransparency() || picture->HasPartialAlpha())
    {
        return false;
    }
    const auto [from, to] = PlaceImage(*picture, source, destination);
    // A source reaching past the picture leaves part of the destination unpainted.
    const Lumo::Rect whole(0, 0, picture->GetWidth(), picture->GetHeight());
    if (from.Intersection(whole) != from)
    {
        return false;
    }
    const VORect painted(to.x, to.y, to.width, to.height);
    return IntersectRects(painted, area) == area;
}

// Drawn at destination plus offset, turned by angle about centre. A source of zero width or height
// means the whole image. The return value follows the same rules as DrawImage.
bool ScenePainter::DrawImageRotated(int index, const VORect& source, const VOPoint& destination,
                                    const VOPoint& offset, double angle, const VOPoint& centre)
{
    Lumo::Image* image = caches.GetImage(index);
    if (image == nullptr)
    {
        return false;
    }
    if (graphics == nullptr)
    {
        return true;
    }
    Lumo::Rect from = ToRect(source);
    if (from.width == 0 || from.height == 0)
    {
        from = Lumo::Rect(0, 0, image->GetWidth(), image->GetHeight());
    }
    graphics->DrawImageRotated(image, destination.x + offset.x, destination.y + offset.y, angle,
                               centre.x, centre.y, from);
    return true;
}

// horizontal 1 centres the text on at.x and 2 ends it there; vertical 1 centres it on at.y and 2
// puts its bottom there. Any other value aligns left or top. Example: a text 41 wide with
// horizontal 1 starts at at.x - 20, because the integer halving drops the remainder.
void ScenePainter::DrawText(std::string_view text, int fontIndex, const VOPoint& at, int horizontal,
                            int vertical, const VOColor& color)
{
    Lumo::Font* font = caches.GetFont(fontIndex);
    // Empty text, a missing font or no pass all draw nothing.
    if (text.empty() || font == nullptr || graphics == nullptr)
    {
        return;
    }
    int x = at.x;
    int y = at.y;
    const int width = font->StringWidth(text);
    const int height = font->GetHeight();
    if (horizontal == 1)
    {
        x -= width / 2;
    }
    else if (horizontal == 2)
    {
        x -= width;
    }
    if (vertical == 1)
    {
        y -= height / 2;
    }
    else if (vertical == 2)
    {
        y -= height;
    }
    graphics->SetColor(ToColor(color));
    graphics->SetFont(font);
    // The pen sits on the baseline: the text box's top is one ascent above it.
    graphics->DrawString(text, x, y + font->GetAscent());
}

// 0 when the index has no cached font.
int ScenePainter::GetTextWidth(int fontIndex, std::string_view text) const
{
    Lumo::Font* font = caches.GetFont(fontIndex);
    return font != nullptr ? font->StringWidth(text) : 0;
}

// 0 when the index has no cached font.
int ScenePainter::GetFontHeight(int fontIndex) const
{
    Lumo::Font* font = caches.GetFont(fontIndex);
    return font != nullptr ? font->GetHeight() : 0;
}

} // namespace ControlLibrary
