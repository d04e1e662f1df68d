// VisibleObject_impl: the state and behaviour every kind of visual object shares; kinds derive it.
// SPDX-License-Identifier: MIT
//
// Rules for kinds:
// - A kind overrides the drawing hooks (DrawWhole, and GetDrawnBounds when it
//   paints outside its rect), extends the input handlers by calling the base
//   handler after its own work, and calls MarkDirty after every change that
//   shows. Everything else (position, anchors, parents, layers, visibility,
//   focus, observers, cursor and tooltip) is done here.
// - Drawing goes through the factory's drawing services (Factory_impl), which
//   draw into the frame's Graphics; a kind never keeps the Graphics.
// - In dirty-rectangle mode the factory clips each object to the dirty rects
//   it meets and calls DrawWhole once per rect, so kinds draw the same way in
//   both modes and never paint a pixel twice in one frame.
// - OnRelease runs once when the factory takes the object out of the scene
//   (main or clock thread, game lock held): give back timers, children,
//   sounds and fonts. From then on the object tells its observers nothing;
//   it is deleted at the end of the pass under way.
// - Everything runs with the game lock held; input handlers on the main thread.
#pragma once

#include "controls/internal/observer_list.h"
#include "controls/vo_types.h"

#include <array>
#include <cstdint>
#include <vector>

namespace ControlLibrary
{

class DirtyList;
class Factory_impl;
class ICursor;
class IToolTip;
class IVisibleObject;
class KeybdMessageObserver;
class MouseMessageObserver;

class VisibleObject_impl
{
  public:
    static constexpr int kPreviousSlots = 5;
    static constexpr std::uint16_t kNoTag = 0xFFFF;

    VisibleObject_impl(Factory_impl& factory, int id);
    VisibleObject_impl(const VisibleObject_impl&) = delete;
    VisibleObject_impl& operator=(const VisibleObject_impl&) = delete;
    // Gives back the cursor and the tooltip.
    virtual ~VisibleObject_impl();

    // ---- drawing hooks --------------------------------------------------
    // Adds the rects to repaint to the list when the object is dirty or
    // always-redraw: the areas it left (previous positions and sizes) and
    // its drawn bounds now. Clears the recorded previous places.
    virtual void CollectDirtyRects(DirtyList& dirty);
    // Paints the whole object through the factory's drawing services.
    virtual void DrawWhole() {}
    // Paints the parts that meet the dirty rects: by default DrawWhole once
    // per rect met, clipped to it.
    virtual void DrawDirtyParts(const DirtyList& dirty);
    // The screen area the object paints: by default the absolute rect one
    // pixel wider and higher (an outline covers width + 1 by height + 1);
    // kinds that draw beyond it (a shadow, a turned picture) say so here.
    virtual VORect GetDrawnBounds() const;
    // True when painting the object alone sets every pixel of `area` to an
    // opaque colour, so whatever lay there before cannot show through.
    virtual bool CoversOpaquely(const VORect& area) const
    {
        (void)area;
        return false;
    }

    // ---- geometry -------------------------------------------------------
    virtual void SetPosition(const VOPoint& position);
    virtual VOPoint GetAbsoluteCenter() const;
    virtual void SetSize(const VOSize& size);
    // Anchored top-left relative to the parent, with the size.
    virtual VORect GetRelativeRect() const;
    virtual VORect GetAbsoluteRect() const;
    // Whether the screen point hits the object: its absolute rect, edges included.
    virtual bool HitTest(int x, int y) const;

    // ---- state ----------------------------------------------------------
    virtual void SetVisible(bool visible);
    virtual void SetEnabled(bool enabled);
    virtual void SetLayer(std::uint16_t layer);
    virtual int GetEffectiveLayer() const;
    virtual void SetFocusable(bool focusable);
    virtual void SetFocus(bool focus);

    // ---- input (main thread) --------------------------------------------
    virtual void PointerEntered();
    virtual void PointerMoved(int x, int y);
    virtual void PointerLeft();
    virtual void MouseUp(int x, int y, int button, int clickCount);
    virtual void MouseDown(int x, int y, int button, int clickCount);
    virtual void KeyChar(char character);
    virtual void KeyDown(int keyCode);
    virtual void KeyUp(int keyCode);

    // Before deletion; the base does nothing.
    virtual void OnRelease() {}
    // For the factory: the object's last reference went. It forgets its
    // observers (a notification loop under way stops) and runs OnRelease.
    void Released();
    bool IsReleased() const { return released; }

    // ---- plain state, for the handle and the factory --------------------
    int GetId() const { return id; }
    // The public interface of this object's handle (set by the handle).
    IVisibleObject* GetInterface() const { return self; }
    void SetInterface(IVisibleObject* handle) { self = handle; }
    Factory_impl& GetFactory() const { return factory; }

    VOPoint GetPosition() const { return position; }
    VOPoint GetAbsolutePosition() const { return absoluteTopLeft; }
    VOSize GetSize() const { return size; }
    void SetColor(const VOColor& newColor);
    VOColor GetColor() const { return color; }
    void SetAnchor(int horizontal, int vertical);
    int GetHorzAnchor() const { return horzAnchor; }
    int GetVertAnchor() const { return vertAnchor; }
    bool IsVisible() const { return visible; }
    void SetMark(bool newMark) { mark = newMark; }
    bool GetMark() const { return mark; }
    bool IsEnabled() const { return enabled; }
    int GetOwnLayer() const { return layer; }
    void SetCursor(ICursor* newCursor);
    ICursor* GetCursor() const { return cursor; }
    void SetToolTip(IToolTip* newToolTip);
    IToolTip* GetToolTip() const { return toolTip; }
    bool IsFocusable() const { return focusable; }
    bool CanFocus() const { return focusable && visible && enabled; }
    bool HasFocus() const { return focused; }
    void SetTag(std::uint16_t newTag) { tag = newTag; }
    std::uint16_t GetTag() const { return tag; }
    void AddMouseObserver(MouseMessageObserver* observer) { mouseObservers.Add(observer); }
    void RemoveMouseObserver(MouseMessageObserver* observer) { mouseObservers.Remove(observer); }
    void AddKeyboardObserver(KeybdMessageObserver* observer) { keyboardObservers.Add(observer); }
    void RemoveKeyboardObserver(KeybdMessageObserver* observer)
    {
        keyboardObservers.Remove(observer);
    }
    void SetModalExempt(bool exempt) { modalExempt = exempt; }
    bool IsModalExempt() const { return modalExempt; }
    void SetParent(IVisibleObject* newParent);
    IVisibleObject* GetParent() const { return parent; }
    void SetUserData(int data) { userData = data; }
    int GetUserData() const { return userData; }
    void SetAlwaysRedraw(bool always) { alwaysRedraw = always; }
    bool IsAlwaysRedraw() const { return alwaysRedraw; }
    bool IsHovered() const { return hovered; }
    bool IsPressed() const { return pressed; }
    bool IsDirty() const { return dirty; }
    void ClearDirty() { dirty = false; }
    VOPoint GetLastPointerPosition() const { return lastPointer; }

    // Marks the object for repainting and, while it is shown, asks the
    // factory for a frame.
    void MarkDirty();
    // The factory's hover and press bookkeeping when the object is hidden or
    // released: forgets hover and press without telling observers.
    void ForgetPointer()
    {
        hovered = false;
        pressed = false;
        enterTold = false;
    }
    // Whether the factory's draw list holds the object (kept by the factory).
    bool IsListed() const { return listed; }
    // How many objects name this one as their parent (kept by SetParent).
    int GetChildLinks() const { return childLinks; }
    void AddChildLinks(int delta) { childLinks += delta; }
    void SetListed(bool inList) { listed = inList; }
    // The parent was released: the object stands alone where it is and is
    // placed again from its own position.
    void ParentGone();

  protected:
    // Tells every mouse observer; the list may grow while it is walked.
    void NotifyMouseDown(int button);
    void NotifyMouseUp(int button);
    void NotifyMouseEnter();
    void NotifyMouseMove(int x, int y);
    void NotifyMouseLeave();
    void NotifyKeyChar(char character);
    void NotifyKeyDown(int keyCode);
    void NotifyKeyUp(int keyCode);
    // Recomputes the absolute top-left from position, size, anchors and parent.
    void UpdateAbsolutePosition();
    // Anchored top-left of the position for the size, relative to the parent.
    VOPoint AnchoredTopLeft() const;
    // The previous place still to erase: records the current screen rect.
    void RememberPreviousPosition();
    void RememberPreviousSize();

    struct PreviousPosition
    {
        VOPoint topLeft;
        bool used = false;
    };
    struct PreviousSize
    {
        VOSize size;
        bool used = false;
    };

    Factory_impl& factory;
    const int id;
    IVisibleObject* self = nullptr;
    ObserverList<MouseMessageObserver> mouseObservers;
    ObserverList<KeybdMessageObserver> keyboardObservers;
    IToolTip* toolTip = nullptr;
    ICursor* cursor = nullptr;
    IVisibleObject* parent = nullptr;
    VOPoint lastPointer;
    VOPoint position;
    std::array<PreviousPosition, kPreviousSlots> previousPositions{};
    VOPoint absoluteTopLeft;
    int layer = 0;
    int horzAnchor = 0;
    int vertAnchor = 0;
    std::uint16_t tag = kNoTag;
    VOSize size;
    std::array<PreviousSize, kPreviousSlots> previousSizes{};
    bool pressed = false;
    bool hovered = false;
    bool focusable = true;
    bool focused = false;
    bool released = false;
    // Whether the mouse observers heard the pointer enter, so that they hear it leave.
    bool enterTold = false;
    bool enabled = true;
    bool visible = false;
    bool mark = true;
    bool modalExempt = false;
    bool dirty = false;
    VOColor color;
    int userData = 0;
    bool alwaysRedraw = false;
    bool listed = false;
    int childLinks = 0;
};

} // namespace ControlLibrary
