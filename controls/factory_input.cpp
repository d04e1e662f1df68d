// Factory_impl: input routing, hover, press and focus, the modal scope, the drawn cursor and the
// tooltip. SPDX-License-Identifier: MIT
#include "controls/internal/factory_impl.h"

#include "common/deferred_deletion.h"
#include "common/game_lock.h"
#include "controls/app_services.h"
#include "controls/cursor.h"
#include "controls/internal/bridge_to_vo.h"
#include "controls/internal/cursor_impl.h"
#include "controls/internal/tool_tip_impl.h"
#include "controls/internal/visible_object_impl.h"
#include "controls/observers.h"
#include "controls/tool_tip.h"

#include <algorithm>

namespace ControlLibrary
{

// ---- hit test and hover ------------------------------------------------------------

VisibleObject_impl* Factory_impl::HitTest(int x, int y) const
{
    for (int i = visibleCount - 1; i >= 0; --i)
    {
        VisibleObject_impl* object = (*drawList)[static_cast<std::size_t>(i)];
        if (object->HitTest(x, y))
        {
            return object;
        }
    }
    return nullptr;
}

void Factory_impl::UpdateHover(int x, int y, bool isMove)
{
    VisibleObject_impl* hit = HitTest(x, y);
    if (hit != nullptr && hit == hovered)
    {
        if (isMove)
        {
            hit->PointerMoved(x, y);
        }
        return;
    }
    if (VisibleObject_impl* previous = hovered)
    {
        hovered = nullptr;
        previous->PointerLeft();
    }
    // The leave may have hidden or released what was hit.
    if (hit != nullptr && IsInDrawList(*hit))
    {
        hovered = hit;
        hit->PointerEntered();
    }
}

void Factory_impl::PointerMove(int x, int y)
{
    ZADI_REQUIRE_GAME_LOCK();
    ZADI_REQUIRE_MAIN_THREAD();
    CommonLibrary::PassScope pass;
    sysObservers.ForEach(
        [x, y](KeybdSysMessageObserver* observer)
        {
            if (observer->IsActive())
            {
                observer->OnSysMouseMove(x, y);
            }
        });
    UpdateHover(x, y, true);
    // The drawn cursor and the tooltip follow the pointer.
    if (activeCursor != nullptr || shownToolTip != nullptr)
    {
        RequestRedraw();
    }
    ApplySystemCursor();
}

void Factory_impl::MouseDown(int x, int y, int button, int clickCount)
{
    ZADI_REQUIRE_GAME_LOCK();
    ZADI_REQUIRE_MAIN_THREAD();
    CommonLibrary::PassScope pass;
    // The press counts where it happens, not where the last move left the
    // hover: the scene may have changed under a still pointer.
    UpdateHover(x, y, false);
    if (VisibleObject_impl* target = hovered)
    {
        pressed = target;
        target->MouseDown(x, y, button, clickCount);
        // The press may have hidden or released it.
        if (IsInDrawList(*target) && focused != target && target->CanFocus())
        {
            target->SetFocus(true);
        }
    }
    ApplySystemCursor();
}

void Factory_impl::MouseUp(int x, int y, int button, int clickCount)
{
    ZADI_REQUIRE_GAME_LOCK();
    ZADI_REQUIRE_MAIN_THREAD();
    CommonLibrary::PassScope pass;
    // The object pressed gets its release wherever the pointer is now.
    VisibleObject_impl* target = pressed != nullptr ? pressed : hovered;
    pressed = nullptr;
    if (target != nullptr)
    {
        target->MouseUp(x, y, button, clickCount);
    }
    // Drags were not routed: now the hover catches up with the pointer.
    UpdateHover(x, y, false);
    ApplySystemCursor();
}

VisibleObject_impl* Factory_impl::KeyTarget() const
{
    return focused != nullptr && focused->CanFocus() ? focused : nullptr;
}

void Factory_impl::KeyChar(char character)
{
    ZADI_REQUIRE_GAME_LOCK();
    ZADI_REQUIRE_MAIN_THREAD();
    CommonLibrary::PassScope pass;
    if (VisibleObject_impl* target = KeyTarget())
    {
        target->KeyChar(character);
    }
    ApplySystemCursor();
}

void Factory_impl::KeyDown(int keyCode)
{
    ZADI_REQUIRE_GAME_LOCK();
    ZADI_REQUIRE_MAIN_THREAD();
    CommonLibrary::PassScope pass;
    // Who hears the key is decided before anyone hears it.
    sysObservers.Mark([](KeybdSysMessageObserver* observer) { return observer->IsActive(); });
    sysObservers.ForEachMarked([keyCode](KeybdSysMessageObserver* observer)
                               { observer->OnSysKeyDown(keyCode); });
    if (VisibleObject_impl* target = KeyTarget())
    {
        target->KeyDown(keyCode);
    }
    ApplySystemCursor();
}

void Factory_impl::KeyUp(int keyCode)
{
    ZADI_REQUIRE_GAME_LOCK();
    ZADI_REQUIRE_MAIN_THREAD();
    CommonLibrary::PassScope pass;
    sysObservers.ForEachMarked([keyCode](KeybdSysMessageObserver* observer)
                               { observer->OnSysKeyUp(keyCode); });
    if (VisibleObject_impl* target = KeyTarget())
    {
        target->KeyUp(keyCode);
    }
    ApplySystemCursor();
}

void Factory_impl::AddSysKeyboardObserver(KeybdSysMessageObserver* observer)
{
    ZADI_REQUIRE_GAME_LOCK();
    sysObservers.Add(observer);
}

void Factory_impl::RemoveSysKeyboardObserver(KeybdSysMessageObserver* observer)
{
    ZADI_REQUIRE_GAME_LOCK();
    sysObservers.Remove(observer);
}

// ---- focus and hiding ----------------------------------------------------------------------

void Factory_impl::SetFocusedObject(VisibleObject_impl& object)
{
    VisibleObject_impl* previous = focused;
    focused = &object;
    if (previous != nullptr && previous != &object)
    {
        previous->SetFocus(false);
    }
}

void Factory_impl::ObjectHidden(VisibleObject_impl& object)
{
    {
        std::scoped_lock lock(factoryLock);
        if (IsInDrawList(object))
        {
            // Its area is repainted without it before anything else is drawn.
            object.CollectDirtyRects(dirtyList);
            RemoveFromDrawList(object);
        }
        RequestRedraw();
    }
    // A hidden object takes no more input. Its observers are not told of a
    // leave: hiding may come from the clock thread, and input notifications
    // belong to the main thread. The next pointer move finds what lies under.
    LetGoOf(object);
    if (focused == &object)
    {
        object.SetFocus(false);
        focused = nullptr;
    }
}

void Factory_impl::LetGoOf(VisibleObject_impl& object)
{
    if (hovered == &object)
    {
        hovered = nullptr;
        if (shownToolTip != nullptr && shownToolTip == object.GetToolTip())
        {
            ShowToolTip(nullptr);
        }
        if (activeCursor != nullptr && activeCursor == object.GetCursor())
        {
            ActivateCursor(nullptr);
        }
    }
    if (pressed == &object)
    {
        pressed = nullptr;
    }
    object.ForgetPointer();
}

// ---- modal scope
// ---------------------------------------------------------------------------------

int Factory_impl::PushModalScope()
{
    ZADI_REQUIRE_GAME_LOCK();
    ModalScope scope;
    scope.token = nextModalToken++;
    {
        std::scoped_lock lock(factoryLock);
        for (int i = 0; i < visibleCount; ++i)
        {
            VisibleObject_impl* object = (*drawList)[static_cast<std::size_t>(i)];
            if (!object->IsEnabled() || !object->IsVisible() || object->IsModalExempt())
            {
                continue;
            }
            if (IBridgeToVO* handle = FindHandle(object->GetInterface()))
            {
                scope.disabled.push_back(handle->GetSlot());
            }
        }
    }
    for (CommonLibrary::SlotId slot : scope.disabled)
    {
        // Disabling may hide or release others (an observer hears of it).
        if (IBridgeToVO* handle = FindHandle(slot))
        {
            handle->GetImpl().SetEnabled(false);
        }
    }
    modalStack.push_back(std::move(scope));
    return modalStack.back().token;
}

void Factory_impl::PopModalScope(int token)
{
    ZADI_REQUIRE_GAME_LOCK();
    const auto found =
        std::find_if(modalStack.begin(), modalStack.end(),
                     [token](const ModalScope& scope) { return scope.token == token; });
    if (found == modalStack.end())
    {
        return;
    }
    std::vector<CommonLibrary::SlotId> disabled = std::move(found->disabled);
    const auto above = modalStack.erase(found);
    if (above != modalStack.end())
    {
        // A dialog closed below another that is still open: what it disabled
        // stays disabled until the one above closes too.
        above->disabled.insert(above->disabled.end(), disabled.begin(), disabled.end());
        return;
    }
    for (CommonLibrary::SlotId slot : disabled)
    {
        // What its owner released meanwhile has left its slot.
        if (IBridgeToVO* handle = FindHandle(slot))
        {
            handle->GetImpl().SetEnabled(true);
        }
    }
}

// ---- cursor and tooltip
// ------------------------------------------------------------------------------

void Factory_impl::ShowToolTip(IToolTip* toolTip)
{
    if (toolTip == shownToolTip)
    {
        return;
    }
    if (toolTip != nullptr)
    {
        toolTip->AddRef();
    }
    IToolTip* old = shownToolTip;
    shownToolTip = toolTip;
    if (old != nullptr)
    {
        old->Release();
    }
    RequestRedraw();
}

void Factory_impl::ActivateCursor(ICursor* cursor)
{
    if (cursor == nullptr)
    {
        cursor = defaultCursor;
    }
    if (cursor != activeCursor)
    {
        if (cursor != nullptr)
        {
            cursor->AddRef();
        }
        ICursor* old = activeCursor;
        activeCursor = cursor;
        if (old != nullptr)
        {
            old->Release();
        }
        RequestRedraw();
    }
    // The system cursor itself is shown or hidden on the main thread, at the
    // end of routing or at the next draw.
    systemCursorWanted = activeCursor == nullptr;
}

void Factory_impl::SetDefaultCursor(ICursor* cursor)
{
    ZADI_REQUIRE_GAME_LOCK();
    if (cursor == defaultCursor)
    {
        return;
    }
    if (cursor != nullptr)
    {
        cursor->AddRef();
    }
    ICursor* old = defaultCursor;
    defaultCursor = cursor;
    // Where the old default was showing (or nothing was), the new one shows.
    if (activeCursor == nullptr || activeCursor == old)
    {
        ActivateCursor(nullptr);
    }
    if (old != nullptr)
    {
        old->Release();
    }
}

void Factory_impl::ApplySystemCursor()
{
    if (systemCursorWanted == systemCursorShown)
    {
        return;
    }
    systemCursorShown = systemCursorWanted;
    services->ShowSystemCursor(systemCursorShown);
}

VORect Factory_impl::CursorRect() const
{
    if (activeCursor == nullptr)
    {
        return VORect();
    }
    const VOPoint at = services->GetPointerPosition();
    const VOSize size = static_cast<const Cursor_impl*>(activeCursor)->GetDrawSize();
    return VORect(at.x, at.y, static_cast<int>(size.width), static_cast<int>(size.height));
}

VORect Factory_impl::ToolTipRect() const
{
    if (shownToolTip == nullptr)
    {
        return VORect();
    }
    VOPoint at = services->GetPointerPosition();
    if (activeCursor != nullptr)
    {
        const VOSize size = static_cast<const Cursor_impl*>(activeCursor)->GetDrawSize();
        at.x += static_cast<int>(size.width);
        at.y += static_cast<int>(size.height);
    }
    else
    {
        at.x += kDefaultCursorSize;
        at.y += kDefaultCursorSize;
    }
    const auto* tip = static_cast<const ToolTip_impl*>(shownToolTip);
    // One pixel more each way: text may reach the box's edge.
    return VORect(at.x, at.y, tip->GetWidth() + 1, tip->GetHeight() + 1);
}

void Factory_impl::DrawCursorAndToolTip()
{
    if (activeCursor != nullptr)
    {
        static_cast<Cursor_impl*>(activeCursor)->Draw(services->GetPointerPosition());
    }
    if (shownToolTip != nullptr)
    {
        const VORect box = ToolTipRect();
        static_cast<ToolTip_impl*>(shownToolTip)->Draw(VOPoint(box.x, box.y));
    }
}

} // namespace ControlLibrary
