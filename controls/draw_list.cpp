// DrawList: the shown objects in drawing order, the dirty rectangles and the redraw request.
// SPDX-License-Identifier: MIT
#include "controls/internal/draw_list.h"

#include "controls/internal/visible_object_impl.h"

#include <algorithm>

namespace ControlLibrary
{

// All slots are fixed-capacity and start null. Only the first visibleCount entries are live.
DrawList::DrawList(const VOSize& screenSize)
    : list(std::make_unique<std::array<VisibleObject_impl*, kCapacity>>())
{
    list->fill(nullptr);
    dirtyList.SetScreenSize(screenSize);
    paintedRects.reserve(64);
}

bool DrawList::Contains(const VisibleObject_impl& object) const
{
    // Membership is read from the object's listed flag, with no search through the array.
    return object.IsListed();
}

bool DrawList::Insert(VisibleObject_impl& object)
{
    std::scoped_lock hold(lock);
    if (visibleCount >= kMaxVisible || Contains(object))
    {
        return false;
    }
    const int layer = object.GetEffectiveLayer();
    auto& entries = *list;
    // After every entry at or below its layer: the one shown last is on top.
    int place = visibleCount;
    // The list is kept sorted by effective layer. For example, with layers [1,2,2,5], a new
    // layer-2 object lands at index 3, after both 2s and before the 5.
    while (place > 0 && entries[static_cast<std::size_t>(place - 1)]->GetEffectiveLayer() > layer)
    {
        --place;
    }
    // Entries from place upward shift one slot up to open the gap, working from the top so nothing
    // is overwritten.
    for (int i = visibleCount; i > place; --i)
    {
        entries[static_cast<std::size_t>(i)] = entries[static_cast<std::size_t>(i - 1)];
    }
    entries[static_cast<std::size_t>(place)] = &object;
    ++visibleCount;
    object.SetListed(true);
    // The object is marked dirty so that its first appearance gets painted.
    object.MarkDirty();
    return true;
}

void DrawList::Remove(VisibleObject_impl& object)
{
    std::scoped_lock hold(lock);
    if (!object.IsListed())
    {
        return;
    }
    // The flag is cleared before the search, so the object counts as not listed even if it is not
    // found in the array.
    object.SetListed(false);
    auto& entries = *list;
    // Searched from the top: objects come and go mostly up there.
    for (int i = visibleCount - 1; i >= 0; --i)
    {
        if (entries[static_cast<std::size_t>(i)] != &object)
        {
            continue;
        }
        for (int j = i; j + 1 < visibleCount; ++j)
        {
            entries[static_cast<std::size_t>(j)] = entries[static_cast<std::size_t>(j + 1)];
        }
        --visibleCount;
        // The vacated top slot is reset to null, which keeps every slot past visibleCount empty.
        entries[static_cast<std::size_t>(visibleCount)] = nullptr;
        return;
    }
}

VisibleObject_impl* DrawList::GetEntry(int index) const
{
    if (index < 0 || index >= visibleCount)
    {
        return nullptr;
    }
    return (*list)[static_cast<std::size_t>(index)];
}

int DrawList::GetHighestLayerInUse() const
{
    // The highest layer starts at 0, so an empty list reports 0.
    int highest = 0;
    for (int i = 0; i < visibleCount; ++i)
    {
        highest = std::max(highest, (*list)[static_cast<std::size_t>(i)]->GetEffectiveLayer());
    }
    return highest;
}

void DrawList::Relayer(VisibleObject_impl& object)
{
    std::scoped_lock hold(lock);
    if (!Contains(object))
    {
        return;
    }
    // What lay over it may now lie under it: its area is repainted.
    object.MarkDirty();
    // The dirty area is collected at the old position in the order before the object is removed.
    // Insert then places it again by its current effective layer.
    object.CollectDirtyRects(dirtyList);
    Remove(object);
    RequestRedraw();
    Insert(object);
}

void DrawList::Withdraw(VisibleObject_impl& object, bool markDirty)
{
    std::scoped_lock hold(lock);
    if (Contains(object))
    {
        if (markDirty)
        {
            object.MarkDirty();
        }
        // A redraw is requested even when the object was not listed, so the request never depends
        // on membership.
        object.CollectDirtyRects(dirtyList);
        Remove(object);
    }
    RequestRedraw();
}

VisibleObject_impl* DrawList::HitTest(int x, int y) const
{
    // The search runs from the end of the list, so the topmost object under the point wins.
    for (int i = visibleCount - 1; i >= 0; --i)
    {
        VisibleObject_impl* object = (*list)[static_cast<std::size_t>(i)];
        if (object->HitTest(x, y))
        {
            return object;
        }
    }
    return nullptr;
}

bool DrawList::IsCoveredOpaquely(const VORect& rect) const
{
    const auto& entries = *list;
    // The test is true only when a single shown object covers the whole rect by itself.
    return std::any_of(entries.begin(), entries.begin() + visibleCount,
                       [&rect](const VisibleObject_impl* object)
                       { return object->CoversOpaquely(rect); });
}

void DrawList::RequestRedrawIfChanged()
{
    // The early exit reads the flag without taking the lock, since a request already pending needs
    // no scan.
    if (redrawRequest.load(std::memory_order_relaxed))
    {
        return;
    }
    std::scoped_lock hold(lock);
    for (int i = 0; i < visibleCount; ++i)
    {
        const VisibleObject_impl* object = (*list)[static_cast<std::size_t>(i)];
        // One dirty or always-redrawn object is enough to request a redraw; the scan stops at the
        // first.
        if (object->IsDirty() || object->IsAlwaysRedraw())
        {
            RequestRedraw();
            return;
        }
    }
}

void DrawList::AddDirtyRect(const VORect& rect)
{
    std::scoped_lock hold(lock);
    dirtyList.Add(rect);
    RequestRedraw();
}

void DrawList::SetRedrawEverything()
{
    // This sets the mode flag as well as requesting the redraw itself.
    fullRedrawMode = true;
    RequestRedraw();
}

void DrawList::InvalidateScreen()
{
    const VOSize screen = dirtyList.GetScreenSize();
    // The whole screen is added as one dirty rect, so every smaller rect already listed is covered
    // by it.
    AddDirtyRect(VORect(0, 0, static_cast<int>(screen.width), static_cast<int>(screen.height)));
}

} // namespace ControlLibrary
