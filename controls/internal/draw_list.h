// DrawList: the shown objects in drawing order, the dirty rectangles and the redraw request.
// SPDX-License-Identifier: MIT
//
// Rules of the list:
// - It holds the shown objects bottom first, sorted by effective layer;
//   among equal layers the one shown or re-layered last is on top. It is a
//   fixed array: the draw pass, the hit test and the housekeeping scan walk
//   it without allocating.
// - It changes only under its lock, which the clock thread's housekeeping
//   scan takes too; everything else runs with the game lock held.
// - An object leaving the list (hidden, re-layered, released) hands in its
//   area first, so the next frame repaints it without the object.
// - The redraw request is an atomic flag: set by any change, taken by the
//   main loop once per step.
#pragma once

#include "controls/internal/dirty_list.h"
#include "controls/vo_types.h"

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace ControlLibrary
{

class VisibleObject_impl;

class DrawList
{
  public:
    static constexpr int kCapacity = 10240;
    static constexpr int kMaxVisible = kCapacity - 1;

    explicit DrawList(const VOSize& screenSize);
    DrawList(const DrawList&) = delete;
    DrawList& operator=(const DrawList&) = delete;

    // False (the object is simply not drawn) when it is listed already or
    // the list is full.
    bool Insert(VisibleObject_impl& object);
    void Remove(VisibleObject_impl& object);
    [[nodiscard]] bool Contains(const VisibleObject_impl& object) const;
    [[nodiscard]] int GetCount() const { return visibleCount; }
    // Bottom first; null for an index outside 0 .. GetCount() - 1.
    [[nodiscard]] VisibleObject_impl* GetEntry(int index) const;
    // The highest effective layer in the list; 0 when it is empty.
    [[nodiscard]] int GetHighestLayerInUse() const;
    // The object's own layer changed: its area is repainted and it goes on
    // top of its new layer.
    void Relayer(VisibleObject_impl& object);
    // The object leaves the list (when listed), its area handed in for
    // repainting; with markDirty its whole last drawn area is repainted too.
    void Withdraw(VisibleObject_impl& object, bool markDirty);
    // The topmost listed object the point hits; null when none.
    [[nodiscard]] VisibleObject_impl* HitTest(int x, int y) const;
    // True when some listed object paints the whole rect opaquely.
    [[nodiscard]] bool IsCoveredOpaquely(const VORect& rect) const;
    // The clock thread's housekeeping: asks for a redraw when a listed object
    // changed or is always redrawn.
    void RequestRedrawIfChanged();

    // ---- dirty rects and the redraw request --------------------------------
    void AddDirtyRect(const VORect& rect);
    void RequestRedraw() { redrawRequest.store(true, std::memory_order_relaxed); }
    // True once after any change; clears the request.
    [[nodiscard]] bool TakeRedrawRequest()
    {
        return redrawRequest.exchange(false, std::memory_order_relaxed);
    }
    // From now on every frame is drawn whole.
    void SetRedrawEverything();
    [[nodiscard]] bool IsFullRedrawMode() const { return fullRedrawMode; }
    // The whole screen is repainted at the next frame.
    void InvalidateScreen();
    [[nodiscard]] DirtyList& GetDirtyRects() { return dirtyList; }
    // The rects the last frame painted.
    [[nodiscard]] const std::vector<VORect>& GetPaintedRects() const { return paintedRects; }
    [[nodiscard]] std::vector<VORect>& GetPaintedRects() { return paintedRects; }

    std::recursive_mutex& GetLock() { return lock; }

  private:
    std::recursive_mutex lock;
    std::unique_ptr<std::array<VisibleObject_impl*, kCapacity>> list;
    int visibleCount = 0;
    std::atomic<bool> redrawRequest{false};
    bool fullRedrawMode = false;
    DirtyList dirtyList;
    std::vector<VORect> paintedRects;
};

} // namespace ControlLibrary
