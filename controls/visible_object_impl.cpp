// VisibleObject_impl: the state and behaviour every kind of visual object shares.
// SPDX-License-Identifier: MIT
#include "controls/internal/visible_object_impl.h"

#include "controls/cursor.h"
#include "controls/internal/dirty_list.h"
#include "controls/internal/factory_impl.h"
#include "controls/observers.h"
#include "controls/tool_tip.h"
#include "controls/visible_object.h"

#include <algorithm>

namespace ControlLibrary
{

VisibleObject_impl::VisibleObject_impl(Factory_impl& factory, int id) : factory(factory), id(id) {}

// Gives back, through the factory, the cursor and tooltip references taken in SetCursor and
// SetToolTip.
VisibleObject_impl::~VisibleObject_impl()
{
    if (cursor != nullptr)
    {
        factory.ReleaseCursor(cursor);
    }
    if (toolTip != nullptr)
    {
        factory.ReleaseToolTip(toolTip);
    }
}

// ---- drawing ---------------------------------------------------------------

void VisibleObject_impl::CollectDirtyRects(DirtyList& dirtyRects)
{
    // Neither dirty nor always redrawn: nothing of this object reaches the list.
    if (!dirty && !alwaysRedraw)
    {
        return;
    }
    // The area the object left is erased at the larger of its old and new
    // sizes, so a shrinking object leaves nothing behind.
    VOSize eraseSize = size;
    // Takes the widest and tallest of the current and recorded sizes and frees their slots: now 40
    // x 10 after 60 x 8 erases 60 x 10.
    for (PreviousSize& previous : previousSizes)
    {
        if (previous.used)
        {
            eraseSize.width = std::max(eraseSize.width, previous.size.width);
            eraseSize.height = std::max(eraseSize.height, previous.size.height);
            previous.used = false;
        }
    }
    const VORect bounds = GetDrawnBounds();
    // A kind that paints beyond its rect (shadow, turned picture) erases its
    // old place with the same margin.
    const int extraLeft = absoluteTopLeft.x - bounds.x;
    // The margins compare the drawn bounds with the rect: top-left 100, 50, bounds 98, 48, 45 x 15
    // and size 40 x 10 give 2, 2, 5 and 5; the default bounds give 0, 0, 1 and 1.
    const int extraTop = absoluteTopLeft.y - bounds.y;
    const int extraWidth = std::max(0, bounds.width - static_cast<int>(size.width));
    const int extraHeight = std::max(0, bounds.height - static_cast<int>(size.height));
    for (PreviousPosition& previous : previousPositions)
    {
        if (previous.used)
        {
            // Each recorded top-left is pushed out by the same margins the current drawing has, so
            // an old shadow is erased too.
            dirtyRects.Add(VORect(previous.topLeft.x - extraLeft, previous.topLeft.y - extraTop,
                                  static_cast<int>(eraseSize.width) + extraWidth,
                                  static_cast<int>(eraseSize.height) + extraHeight));
            previous.used = false;
        }
    }
    // The current place is added at least as large as the erase size, covering what a shrunken
    // object painted there before.
    dirtyRects.Add(
        VORect(bounds.x, bounds.y,
               std::max<int>(bounds.width, static_cast<int>(eraseSize.width) + extraWidth),
               std::max<int>(bounds.height, static_cast<int>(eraseSize.height) + extraHeight)));
}

void VisibleObject_impl::DrawDirtyParts(const DirtyList& dirtyRects)
{
    factory.DrawClippedToDirtyRects(*this, dirtyRects);
}

// ---- geometry --------------------------------------------------------------

VOPoint VisibleObject_impl::AnchoredTopLeft() const
{
    // An anchor other than 0, 1 or 2 leaves that coordinate as the default VOPoint holds it.
    VOPoint topLeft;
    const auto width = static_cast<std::int32_t>(size.width);
    const auto height = static_cast<std::int32_t>(size.height);
    switch (horzAnchor)
    {
    case 0:
        topLeft.x = position.x;
        break;
    case 1:
        // Halving truncates: width 41 at x 100 puts the left edge at 80.
        topLeft.x = position.x - width / 2;
        break;
    case 2:
        topLeft.x = position.x - width;
        break;
    default:
        break;
    }
    switch (vertAnchor)
    {
    case 0:
        topLeft.y = position.y;
        break;
    case 1:
        topLeft.y = position.y - height / 2;
        break;
    case 2:
        topLeft.y = position.y - height;
        break;
    default:
        break;
    }
    return topLeft;
}

void VisibleObject_impl::UpdateAbsolutePosition()
{
    VOPoint topLeft = AnchoredTopLeft();
    if (parent != nullptr)
    {
        // The parent's absolute rect is read at this call only; a child keeps its screen place
        // until its own position is set again.
        const VORect parentRect = parent->GetAbsoluteRect();
        topLeft.x += parentRect.x;
        topLeft.y += parentRect.y;
    }
    absoluteTopLeft = topLeft;
}

void VisibleObject_impl::RememberPreviousPosition()
{
    // Takes the first free slot; with none free the place is not recorded.
    for (PreviousPosition& previous : previousPositions)
    {
        if (!previous.used)
        {
            previous.topLeft = absoluteTopLeft;
            previous.used = true;
            return;
        }
    }
    // All slots taken: the object moved five times since the last draw.
    // Its oldest places are erased by the first five records; the area between
    // is covered by the widest of them (see CollectDirtyRects).
}

void VisibleObject_impl::RememberPreviousSize()
{
    for (PreviousSize& previous : previousSizes)
    {
        if (!previous.used)
        {
            previous.size = size;
            previous.used = true;
            return;
        }
    }
}

void VisibleObject_impl::SetPosition(const VOPoint& newPosition)
{
    if (newPosition == position && parent == nullptr)
    {
        return;
    }
    // The old place is recorded before anything changes, so CollectDirtyRects can erase it.
    RememberPreviousPosition();
    position = newPosition;
    UpdateAbsolutePosition();
    MarkDirty();
}

void VisibleObject_impl::SetParent(IVisibleObject* newParent)
{
    if (newParent == parent)
    {
        return;
    }
    // FindImpl turns an interface pointer into the factory's object; with no parent, or none
    // found, no link count changes. The absolute position is not recomputed here.
    if (VisibleObject_impl* old = factory.FindImpl(parent))
    {
        old->AddChildLinks(-1);
    }
    if (VisibleObject_impl* added = factory.FindImpl(newParent))
    {
        added->AddChildLinks(1);
    }
    parent = newParent;
}

// Position stays as it was but now counts from the screen's origin; the old place is recorded for
// erasing.
void VisibleObject_impl::ParentGone()
{
    parent = nullptr;
    RememberPreviousPosition();
    UpdateAbsolutePosition();
    MarkDirty();
}

// Halves truncate: size 41 x 21 at 100, 50 gives 120, 60.
VOPoint VisibleObject_impl::GetAbsoluteCenter() const
{
    return VOPoint(absoluteTopLeft.x + static_cast<std::int32_t>(size.width / 2),
                   absoluteTopLeft.y + static_cast<std::int32_t>(size.height / 2));
}

void VisibleObject_impl::SetSize(const VOSize& newSize)
{
    if (newSize == size)
    {
        return;
    }
    // Both are recorded: the erase size grows to the old size, and under a centre or far anchor
    // the top-left moves.
    RememberPreviousSize();
    // The top-left moves with the size under a centre or far anchor.
    RememberPreviousPosition();
    size = newSize;
    UpdateAbsolutePosition();
    MarkDirty();
}

VORect VisibleObject_impl::GetRelativeRect() const
{
    const VOPoint topLeft = AnchoredTopLeft();
    return VORect(topLeft.x, topLeft.y, static_cast<int>(size.width),
                  static_cast<int>(size.height));
}

VORect VisibleObject_impl::GetAbsoluteRect() const
{
    return VORect(absoluteTopLeft.x, absoluteTopLeft.y, static_cast<int>(size.width),
                  static_cast<int>(size.height));
}

VORect VisibleObject_impl::GetDrawnBounds() const
{
    // One pixel wider and taller than the size, matching HitTest, which counts the right and
    // bottom edges: width 40 at x 100 hits 100 to 140.
    return VORect(absoluteTopLeft.x, absoluteTopLeft.y, static_cast<int>(size.width) + 1,
                  static_cast<int>(size.height) + 1);
}

bool VisibleObject_impl::HitTest(int x, int y) const
{
    const VORect rect = GetAbsoluteRect();
    // Edges inclusive: a point on rect.x + width still hits.
    return x >= rect.x && x <= rect.x + rect.width && y >= rect.y && y <= rect.y + rect.height;
}

void VisibleObject_impl::SetColor(const VOColor& newColor)
{
    if (newColor == color)
    {
        return;
    }
    color = newColor;
    MarkDirty();
}

void VisibleObject_impl::SetAnchor(int horizontal, int vertical)
{
    if (horizontal == horzAnchor && vertical == vertAnchor)
    {
        return;
    }
    RememberPreviousPosition();
    horzAnchor = horizontal;
    vertAnchor = vertical;
    UpdateAbsolutePosition();
    MarkDirty();
}

// ---- state -----------------------------------------------------------------

void VisibleObject_impl::MarkDirty()
{
    // A hidden object is still marked dirty but asks for no frame; its change shows when
    // SetVisible makes it visible again.
    dirty = true;
    if (visible)
    {
        factory.RequestRedraw();
    }
}

void VisibleObject_impl::SetVisible(bool newVisible)
{
    if (newVisible == visible)
    {
        return;
    }
    visible = newVisible;
    // Dirty both ways; showing inserts the object into the draw list, hiding hands it to the
    // factory to repaint the area and drop it from input.
    dirty = true;
    if (visible)
    {
        factory.InsertIntoDrawList(*this);
        factory.RequestRedraw();
        return;
    }
    factory.ObjectHidden(*this);
}

void VisibleObject_impl::SetEnabled(bool newEnabled)
{
    if (newEnabled == enabled)
    {
        return;
    }
    enabled = newEnabled;
    // Both ways: a disabled look differs from the enabled one. The focus
    // stays (a modal dialog gives it back when it closes); keys reach the
    // object again only once it can take the focus.
    MarkDirty();
}

void VisibleObject_impl::SetLayer(std::uint16_t newLayer)
{
    if (newLayer == layer)
    {
        return;
    }
    layer = newLayer;
    // Only the factory is told; the object is not marked dirty here.
    factory.ObjectRelayered(*this);
}

int VisibleObject_impl::GetEffectiveLayer() const
{
    // Adds the parent's effective layer, which itself adds its parent's: layer 2 under a parent at
    // effective 5 gives 7.
    return parent != nullptr ? layer + parent->GetLayer() : layer;
}

void VisibleObject_impl::SetFocusable(bool newFocusable)
{
    focusable = newFocusable;
    // Only the flag is cleared here; the factory is not called.
    if (!focusable && focused)
    {
        focused = false;
        MarkDirty();
    }
}

void VisibleObject_impl::SetFocus(bool focus)
{
    // A request for focus from an object that cannot take it is ignored; giving up focus that is
    // not held does nothing.
    if (!CanFocus() && focus)
    {
        return;
    }
    if (!focus && !focused)
    {
        return;
    }
    const bool changed = focused != focus;
    focused = focus;
    if (changed)
    {
        MarkDirty();
    }
    // The factory is told each time focus is set, even when the object already held it.
    if (focus)
    {
        factory.SetFocusedObject(*this);
    }
}

void VisibleObject_impl::SetCursor(ICursor* newCursor)
{
    if (newCursor == cursor)
    {
        return;
    }
    // Same order as the tooltip's font: the new cursor gains its reference before the old one is
    // released through the factory.
    if (newCursor != nullptr)
    {
        newCursor->AddRef();
    }
    ICursor* old = cursor;
    cursor = newCursor;
    if (old != nullptr)
    {
        factory.ReleaseCursor(old);
    }
}

void VisibleObject_impl::SetToolTip(IToolTip* newToolTip)
{
    if (newToolTip == toolTip)
    {
        return;
    }
    if (newToolTip != nullptr)
    {
        newToolTip->AddRef();
    }
    IToolTip* old = toolTip;
    toolTip = newToolTip;
    if (old != nullptr)
    {
        factory.ReleaseToolTip(old);
    }
}

// ---- input -----------------------------------------------------------------

void VisibleObject_impl::Released()
{
    // The flag keeps later pointer events from telling observers; OnRelease lets each kind drop
    // what it holds, such as a text line's font.
    released = true;
    // A notification under way tells nobody more.
    mouseObservers.RemoveAll();
    keyboardObservers.RemoveAll();
    OnRelease();
}

void VisibleObject_impl::PointerEntered()
{
    hovered = true;
    // The tooltip and cursor show whether or not the object is enabled.
    if (toolTip != nullptr)
    {
        factory.ShowToolTip(toolTip);
    }
    if (cursor != nullptr)
    {
        factory.ActivateCursor(cursor);
    }
    // A disabled object (one under a modal dialog, say) tells nobody: its
    // observers may be owners that have already let it go.
    if (enabled && !released)
    {
        // enterTold pairs every enter told with exactly one leave, and lets PointerMoved tell a
        // missed enter once the object is enabled again.
        enterTold = true;
        NotifyMouseEnter();
    }
}

void VisibleObject_impl::PointerMoved(int x, int y)
{
    // Stored on every move, whether or not any observer is told.
    lastPointer = VOPoint(x, y);
    // Enabled again under a still pointer (a modal dialog closed): the enter
    // its observers missed comes first.
    if (!enterTold && enabled && !released)
    {
        enterTold = true;
        NotifyMouseEnter();
    }
    if (enterTold)
    {
        // Observers hear moves only after an enter, so a disabled object's observers never see
        // moves.
        NotifyMouseMove(x, y);
    }
}

void VisibleObject_impl::PointerLeft()
{
    hovered = false;
    if (enterTold)
    {
        enterTold = false;
        NotifyMouseLeave();
    }
    // The factory gets null for the tooltip and cursor whether or not this object set any.
    factory.ShowToolTip(nullptr);
    factory.ActivateCursor(nullptr);
}

void VisibleObject_impl::MouseDown(int x, int y, int button, int clickCount)
{
    (void)x, (void)y, (void)clickCount;
    // The press is recorded even when disabled, so an object enabled before the release still
    // hears it.
    pressed = true;
    if (enabled)
    {
        // The focus moves before observers hear the press; SetFocus ignores the call when the
        // object cannot take focus.
        SetFocus(true);
        NotifyMouseDown(button);
    }
}

void VisibleObject_impl::MouseUp(int x, int y, int button, int clickCount)
{
    (void)x, (void)y, (void)clickCount;
    const bool wasPressed = pressed;
    // Cleared on every release, so the next release without a press counts only while hovered.
    pressed = false;
    // A release after a press on this object counts wherever the pointer is
    // now: the factory brings the release here.
    if ((hovered || wasPressed) && enabled)
    {
        NotifyMouseUp(button);
    }
}

void VisibleObject_impl::KeyChar(char character)
{
    // No enabled or focus check here: whoever calls these decides which object gets keys.
    NotifyKeyChar(character);
}

void VisibleObject_impl::KeyDown(int keyCode)
{
    NotifyKeyDown(keyCode);
}

void VisibleObject_impl::KeyUp(int keyCode)
{
    NotifyKeyUp(keyCode);
}

// ---- notifications ------------------------------------------------------------
// Observers may add observers while they are told: walk by index, up to the
// size at the start.

template <typename List, typename Call> static void Tell(List& observers, Call&& call)
{
    observers.ForEach(call);
}

void VisibleObject_impl::NotifyMouseDown(int button)
{
    // Each observer receives this object's id and the button as given.
    Tell(mouseObservers, [&](MouseMessageObserver* o) { o->OnMouseDown(id, button); });
}

void VisibleObject_impl::NotifyMouseUp(int button)
{
    Tell(mouseObservers, [&](MouseMessageObserver* o) { o->OnMouseUp(id, button); });
}

void VisibleObject_impl::NotifyMouseEnter()
{
    Tell(mouseObservers, [&](MouseMessageObserver* o) { o->OnMouseEnter(id); });
}

void VisibleObject_impl::NotifyMouseMove(int x, int y)
{
    Tell(mouseObservers, [&](MouseMessageObserver* o) { o->OnMouseMove(id, x, y); });
}

void VisibleObject_impl::NotifyMouseLeave()
{
    Tell(mouseObservers, [&](MouseMessageObserver* o) { o->OnMouseLeave(id); });
}

void VisibleObject_impl::NotifyKeyChar(char character)
{
    Tell(keyboardObservers, [&](KeybdMessageObserver* o) { o->OnKeyChar(id, character); });
}

void VisibleObject_impl::NotifyKeyDown(int keyCode)
{
    Tell(keyboardObservers, [&](KeybdMessageObserver* o) { o->OnKeyDown(id, keyCode); });
}

void VisibleObject_impl::NotifyKeyUp(int keyCode)
{
    Tell(keyboardObservers, [&](KeybdMessageObserver* o) { o->OnKeyUp(id, keyCode); });
}

} // namespace ControlLibrary
