// IVisibleObject: what every visual object of the scene offers, whatever its kind.
// SPDX-License-Identifier: MIT
//
// Rules of the module:
// - Objects are made by the factory (IFactory::Create...VO) hidden, with one
//   handle reference, and given back with IFactory::ReleaseVO, never deleted.
//   AddRef and Release only move the handle count (Release never deletes);
//   the ReleaseVO that brings the count to 0 takes the object out of the
//   scene and deletes it (at the end of the pass under way). ReleaseVO
//   clears the caller's pointer, so a second release through it does
//   nothing; a kept copy of a released pointer must never be given back.
// - Ids come from a pool that starts at 2 and never hands an id out twice in
//   the life of the process; every observer call carries the id.
// - Position is the anchor point relative to the parent's top-left; anchors
//   0/1/2 make it the left (top) edge, the centre or the right (bottom) edge.
//   The layer is relative to the parent's layer. A parent is not owned;
//   releasing a parent unlinks its children (their parent becomes none).
// - Every visible change marks the object dirty; the factory repaints dirty
//   objects (and the area they left) at the next frame.
// - Any thread, with the game lock held: the game changes objects from the
//   main thread and from clock-thread notifications alike. Input routing and
//   drawing run on the main thread.
#pragma once

#include "controls/vo_types.h"

#include <cstdint>

namespace ControlLibrary
{

class ICursor;
class IToolTip;
class KeybdMessageObserver;
class MouseMessageObserver;

class IVisibleObject
{
  public:
    virtual int GetId() const = 0;
    // Handle count + 1.
    virtual void AddRef() = 0;
    // Handle count - 1, not below 0; never deletes (use IFactory::ReleaseVO).
    virtual void Release() = 0;
    virtual void SetPosition(int x, int y) = 0;
    // Without a parent an unchanged position changes nothing; with one the
    // absolute position is always recomputed (the parent may have moved).
    virtual void SetPosition(const VOPoint& position) = 0;
    virtual VOPoint GetPosition() const = 0;
    // Screen top-left.
    virtual VOPoint GetAbsolutePosition() const = 0;
    virtual void SetSize(int width, int height) = 0;
    // Strings and links size themselves after their text and ignore this.
    virtual void SetSize(const VOSize& size) = 0;
    virtual VOSize GetSize() const = 0;
    virtual void SetColor(const VOColor& color) = 0;
    virtual VOColor GetColor() const = 0;
    virtual void SetAnchor(int horizontal, int vertical) = 0;
    virtual int GetHorzAnchor() const = 0;
    virtual int GetVertAnchor() const = 0;
    // Anchored top-left relative to the parent, with the size.
    virtual VORect GetRect() const = 0;
    // Screen top-left with the size.
    virtual VORect GetAbsoluteRect() const = 0;
    // Showing puts the object on top of its layer. Hiding repaints its area,
    // ends its hover and focus and drops it from input.
    virtual void SetVisible(bool visible) = 0;
    virtual bool IsVisible() const = 0;
    // A dialog shows only the children whose mark is set (the default).
    virtual void SetMark(bool mark) = 0;
    virtual bool GetMark() const = 0;
    // A disabled object still hovers but tells no observer of presses and
    // releases and cannot take the focus.
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool IsEnabled() const = 0;
    // Re-layering puts the object on top of its new layer.
    virtual void SetLayer(std::uint16_t layer) = 0;
    // The effective layer: own layer plus the parent's effective layer.
    virtual int GetLayer() const = 0;
    // Takes a reference to the new cursor and drops the old one; null clears it.
    virtual void SetCursor(ICursor* cursor) = 0;
    // Takes a reference to the new tooltip and drops the old one; null clears it.
    virtual void SetToolTip(IToolTip* toolTip) = 0;
    virtual IToolTip* GetToolTip() const = 0;
    // Clearing it also takes the focus away.
    virtual void SetFocusable(bool focusable) = 0;
    // Focusable, visible and enabled.
    virtual bool CanFocus() const = 0;
    // Nothing unless the object can take the focus; true moves the focus here
    // from the object that held it.
    virtual void SetFocus(bool focus) = 0;
    virtual bool HasFocus() const = 0;
    virtual void SetTag(std::uint16_t tag) = 0;
    // Adding an observer twice keeps one entry. One removed while the object
    // notifies hears nothing more from it.
    virtual void AddMouseObserver(MouseMessageObserver* observer) = 0;
    virtual void RemoveMouseObserver(MouseMessageObserver* observer) = 0;
    virtual void AddKeyboardObserver(KeybdMessageObserver* observer) = 0;
    virtual void RemoveKeyboardObserver(KeybdMessageObserver* observer) = 0;
    // An exempt object stays enabled when a modal dialog opens.
    virtual void SetModalExempt(bool exempt) = 0;
    virtual bool IsModalExempt() const = 0;
    // Stored; takes effect at the next position change. Null clears it.
    virtual void SetParent(IVisibleObject* parent) = 0;
    virtual void SetUserData(int data) = 0;
    virtual int GetUserData() const = 0;
    // Repainted at every frame, changed or not.
    virtual void SetAlwaysRedraw(bool always) = 0;
    virtual std::uint16_t GetTag() const = 0;

  protected:
    // Objects are given back with IFactory::ReleaseVO, never deleted by callers.
    virtual ~IVisibleObject() = default;
};

} // namespace ControlLibrary
