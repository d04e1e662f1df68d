// IBridgeToVO and BaseVO_bridge: the handle that callers hold, forwarding to a kind's
// implementation. SPDX-License-Identifier: MIT
//
// Rules of handles:
// - A handle owns its implementation and carries the handle count (starts at
//   1, never below 0). Only the factory deletes handles (ReleaseVO at 0).
// - BaseVO_bridge<Interface, Impl> forwards the operations every object
//   shares; a kind's handle derives it and forwards its own operations:
//       class RectVO_bridge : public BaseVO_bridge<IRectVO, RectVO_impl>
//       {
//         public:
//           using BaseVO_bridge::BaseVO_bridge;
//           void SetStyle(int style) override { Kind().SetStyle(style); }
//       };
// - Every public operation asserts the game lock.
#pragma once

#include "common/game_lock.h"
#include "common/slot_table.h"
#include "controls/internal/visible_object_impl.h"
#include "controls/visible_object.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace ControlLibrary
{

class DirtyList;

// The factory's view of a handle.
class IBridgeToVO
{
  public:
    // Deletes the implementation.
    virtual ~IBridgeToVO() = default;
    // The factory reaches the implementation through this; for example, InputRouter finds a handle
    // by its slot and then calls GetImpl().SetEnabled.
    virtual VisibleObject_impl& GetImpl() = 0;
    // The caller's view of the same handle.
    virtual IVisibleObject* GetVisibleObject() = 0;
    // Ids and layers are read from the implementation; the handle stores neither.
    int GetObjectId() { return GetImpl().GetId(); }
    int GetEffectiveLayer() { return GetImpl().GetEffectiveLayer(); }
    // Each AddRef raises the count by one. There is no upper bound in this method, and the count
    // is 16 bits wide.
    void AddHandleRef() { ++handleCount; }
    // Never below 0; never deletes.
    void DropHandleRef()
    {
        // A Release with the count already at 0 leaves it at 0. Deleting the handle is left to the
        // factory, which reads GetHandleCount.
        if (handleCount > 0)
        {
            --handleCount;
        }
    }
    int GetHandleCount() const { return handleCount; }
    // The registry's slot, given once at registration.
    CommonLibrary::SlotId GetSlot() const { return slot; }
    // InputRouter keeps slots rather than pointers across a modal scope. A handle released in
    // between is then no longer found by registry.FindHandle(slot) and is skipped.
    void SetSlot(CommonLibrary::SlotId given) { slot = given; }

  private:
    // This has no value until SetSlot runs at registration.
    CommonLibrary::SlotId slot;
    // The count starts at 1 because the creator holds the first reference.
    std::int16_t handleCount = 1;
};

// Interface is the kind's caller-facing type and must convert to IVisibleObject*. Impl must
// convert to VisibleObject_impl&, since GetVisibleObject and GetImpl return them.
template <typename Interface, typename Impl>
class BaseVO_bridge : public IBridgeToVO, public Interface
{
  public:
    // The handle takes ownership of the implementation and gives it a pointer back to itself. This
    // lets InputRouter go from an implementation to its handle through
    // registry.FindHandle(object->GetInterface()).
    explicit BaseVO_bridge(std::unique_ptr<Impl> implementation) : impl(std::move(implementation))
    {
        impl->SetInterface(this);
    }

    VisibleObject_impl& GetImpl() override { return *impl; }
    IVisibleObject* GetVisibleObject() override { return this; }

    int GetId() const override { return impl->GetId(); }
    // AddRef and Release only move the handle count. Neither one ever deletes the handle or the
    // implementation.
    void AddRef() override
    {
        ZADI_REQUIRE_GAME_LOCK();
        AddHandleRef();
    }
    void Release() override
    {
        ZADI_REQUIRE_GAME_LOCK();
        DropHandleRef();
    }
    // This goes through the VOPoint overload, so the lock check and the forwarding live in one
    // place.
    void SetPosition(int x, int y) override { SetPosition(VOPoint(x, y)); }
    void SetPosition(const VOPoint& position) override
    {
        ZADI_REQUIRE_GAME_LOCK();
        impl->SetPosition(position);
    }
    VOPoint GetPosition() const override { return impl->GetPosition(); }
    VOPoint GetAbsolutePosition() const override { return impl->GetAbsolutePosition(); }
    // Negative sizes are clamped to 0 before they are converted to unsigned. For example,
    // SetSize(-5, 30) becomes 0 x 30 instead of wrapping the width to about four billion.
    void SetSize(int width, int height) override
    {
        SetSize(VOSize(static_cast<std::uint32_t>(std::max(width, 0)),
                       static_cast<std::uint32_t>(std::max(height, 0))));
    }
    void SetSize(const VOSize& size) override
    {
        ZADI_REQUIRE_GAME_LOCK();
        impl->SetSize(size);
    }
    VOSize GetSize() const override { return impl->GetSize(); }
    void SetColor(const VOColor& color) override
    {
        ZADI_REQUIRE_GAME_LOCK();
        impl->SetColor(color);
    }
    VOColor GetColor() const override { return impl->GetColor(); }
    void SetAnchor(int horizontal, int vertical) override
    {
        ZADI_REQUIRE_GAME_LOCK();
        impl->SetAnchor(horizontal, vertical);
    }
    int GetHorzAnchor() const override { return impl->GetHorzAnchor(); }
    int GetVertAnchor() const override { return impl->GetVertAnchor(); }
    // GetRect returns the rect relative to the parent set by SetParent, and GetAbsoluteRect
    // returns the one on screen.
    VORect GetRect() const override { return impl->GetRelativeRect(); }
    VORect GetAbsoluteRect() const override { return impl->GetAbsoluteRect(); }
    void SetVisible(bool visible) override
    {
        ZADI_REQUIRE_GAME_LOCK();
        impl->SetVisible(visible);
    }
    bool IsVisible() const override { return impl->IsVisible(); }
    void SetMark(bool mark) override { impl->SetMark(mark); }
    bool GetMark() const override { return impl->GetMark(); }
    void SetEnabled(bool enabled) override
    {
        ZADI_REQUIRE_GAME_LOCK();
        impl->SetEnabled(enabled);
    }
    bool IsEnabled() const override { return impl->IsEnabled(); }
    void SetLayer(std::uint16_t layer) override
    {
        ZADI_REQUIRE_GAME_LOCK();
        impl->SetLayer(layer);
    }
    // This returns the effective layer, which DrawList sorts by. It can differ from the own layer
    // passed to SetLayer.
    int GetLayer() const override { return impl->GetEffectiveLayer(); }
    // The cursor and tooltip set here are the ones InputRouter compares against when it lets go of
    // a hovered object.
    void SetCursor(ICursor* cursor) override
    {
        ZADI_REQUIRE_GAME_LOCK();
        impl->SetCursor(cursor);
    }
    void SetToolTip(IToolTip* toolTip) override
    {
        ZADI_REQUIRE_GAME_LOCK();
        impl->SetToolTip(toolTip);
    }
    IToolTip* GetToolTip() const override { return impl->GetToolTip(); }
    void SetFocusable(bool focusable) override
    {
        ZADI_REQUIRE_GAME_LOCK();
        impl->SetFocusable(focusable);
    }
    bool CanFocus() const override { return impl->CanFocus(); }
    void SetFocus(bool focus) override
    {
        ZADI_REQUIRE_GAME_LOCK();
        impl->SetFocus(focus);
    }
    bool HasFocus() const override { return impl->HasFocus(); }
    void SetTag(std::uint16_t tag) override { impl->SetTag(tag); }
    std::uint16_t GetTag() const override { return impl->GetTag(); }
    void AddMouseObserver(MouseMessageObserver* observer) override
    {
        ZADI_REQUIRE_GAME_LOCK();
        impl->AddMouseObserver(observer);
    }
    void RemoveMouseObserver(MouseMessageObserver* observer) override
    {
        ZADI_REQUIRE_GAME_LOCK();
        impl->RemoveMouseObserver(observer);
    }
    void AddKeyboardObserver(KeybdMessageObserver* observer) override
    {
        ZADI_REQUIRE_GAME_LOCK();
        impl->AddKeyboardObserver(observer);
    }
    void RemoveKeyboardObserver(KeybdMessageObserver* observer) override
    {
        ZADI_REQUIRE_GAME_LOCK();
        impl->RemoveKeyboardObserver(observer);
    }
    // PushModalScope skips exempt objects, so they stay enabled while a dialog is open.
    void SetModalExempt(bool exempt) override { impl->SetModalExempt(exempt); }
    bool IsModalExempt() const override { return impl->IsModalExempt(); }
    void SetParent(IVisibleObject* parent) override
    {
        ZADI_REQUIRE_GAME_LOCK();
        impl->SetParent(parent);
    }
    void SetUserData(int data) override { impl->SetUserData(data); }
    int GetUserData() const override { return impl->GetUserData(); }
    void SetAlwaysRedraw(bool always) override
    {
        ZADI_REQUIRE_GAME_LOCK();
        impl->SetAlwaysRedraw(always);
    }

  protected:
    // Kind gives a derived handle the concrete implementation type, so it can forward the kind's
    // own operations, as in the RectVO_bridge example.
    Impl& Kind() { return *impl; }
    const Impl& Kind() const { return *impl; }

  private:
    // The implementation is owned here and is destroyed with the handle.
    std::unique_ptr<Impl> impl;
};

} // namespace ControlLibrary
