// InputRouter: pointer and key routing, hover, press and focus, the modal stack, and the
// cursor and tooltip that follow the pointer. SPDX-License-Identifier: MIT
#include "controls/internal/input_router.h"

#include "controls/app_services.h"
#include "controls/cursor.h"
#include "controls/internal/bridge_to_vo.h"
#include "controls/internal/cursor_impl.h"
#include "controls/internal/draw_list.h"
#include "controls/internal/object_registry.h"
#include "controls/internal/tool_tip_impl.h"
#include "controls/internal/visible_object_impl.h"
#include "controls/observers.h"
#include "controls/tool_tip.h"

#include <algorithm>

namespace ControlLibrary
{

// ---- hit test and hover ------------------------------------------------------------

InputRouter::InputRouter(DrawList& drawList, ObjectRegistry& registry, IAppServices& services)
    : drawList(drawList), registry(registry), services(services)
{
    modalStack.reserve(8);
}

void InputRouter::UpdateHover(int x, int y, bool isMove)
{
    VisibleObject_impl* hit = drawList.HitTest(x, y);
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
    if (hit != nullptr && drawList.Contains(*hit))
    {
        hovered = hit;
        hit->PointerEntered();
    }
}

void InputRouter::PointerMove(int x, int y)
{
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
        drawList.RequestRedraw();
    }
    ApplySystemCursor();
}

void InputRouter::MouseDown(int x, int y, int button, int clickCount)
{
    // The press counts where it happens, not where the last move left the
    // hover: the scene may have changed under a still pointer.
    UpdateHover(x, y, false);
    if (VisibleObject_impl* target = hovered)
    {
        pressed = target;
        target->MouseDown(x, y, button, clickCount);
        // The press may have hidden or released it.
        if (drawList.Contains(*target) && focused != target && target->CanFocus())
        {
            target->SetFocus(true);
        }
    }
    ApplySystemCursor();
}

void InputRouter::MouseUp(int x, int y, int button, int clickCount)
{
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

VisibleObject_impl* InputRouter::KeyTarget() const
{
    return focused != nullptr && focused->CanFocus() ? focused : nullptr;
}

void InputRouter::KeyChar(char character)
{
    if (VisibleObject_impl* target = KeyTarget())
    {
        target->KeyChar(character);
    }
    ApplySystemCursor();
}

void InputRouter::KeyDown(int keyCode)
{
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

void InputRouter::KeyUp(int keyCode)
{
    sysObservers.ForEachMarked([keyCode](KeybdSysMessageObserver* observer)
                               { observer->OnSysKeyUp(keyCode); });
    if (VisibleObject_impl* target = KeyTarget())
    {
        target->KeyUp(keyCode);
    }
    ApplySystemCursor();
}

void InputRouter::AddSysKeyboardObserver(KeybdSysMessageObserver* observer)
{
    sysObservers.Add(observer);
}

void InputRouter::RemoveSysKeyboardObserver(KeybdSysMessageObserver* observer)
{
    sysObservers.Remove(observer);
}

// ---- focus and hiding ----------------------------------------------------------------------

void InputRouter::SetFocusedObject(VisibleObject_impl& object)
{
    VisibleObject_impl* previous = focused;
    focused = &object;
    if (previous != nullptr && previous != &object)
    {
        previous->SetFocus(false);
    }
}

void InputRouter::ObjectHidden(VisibleObject_impl& object)
{
    // Its area is repainted without it before anything else is drawn.
    drawList.Withdraw(object, false);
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

void InputRouter::LetGoOf(VisibleObject_impl& object)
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

void InputRouter::ObjectReleased(VisibleObject_impl& object)
{
    LetGoOf(object);
    if (focused == &object)
    {
        focused = nullptr;
    }
}

// ---- modal scope
// ---------------------------------------------------------------------------------

int InputRouter::PushModalScope()
{
    ModalScope scope;
    scope.token = nextModalToken++;
    {
        std::scoped_lock lock(drawList.GetLock());
        for (int i = 0; i < drawList.GetCount(); ++i)
        {
            VisibleObject_impl* object = drawList.GetEntry(i);
            if (!object->IsEnabled() || !object->IsVisible() || object->IsModalExempt())
            {
                continue;
            }
            if (IBridgeToVO* handle = registry.FindHandle(object->GetInterface()))
            {
                scope.disabled.push_back(handle->GetSlot());
            }
        }
    }
    for (CommonLibrary::SlotId slot : scope.disabled)
    {
        // Disabling may hide or release others (an observer hears of it).
        if (IBridgeToVO* handle = registry.FindHandle(slot))
        {
            handle->GetImpl().SetEnabled(false);
        }
    }
    modalStack.push_back(std::move(scope));
    return modalStack.back().token;
}

void InputRouter::PopModalScope(int token)
{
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
        if (IBridgeToVO* handle = registry.FindHandle(slot))
        {
            handle->GetImpl().SetEnabled(true);
        }
    }
}

// ---- cursor and tooltip
// ------------------------------------------------------------------------------

void InputRouter::ShowToolTip(IToolTip* toolTip)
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
    drawList.RequestRedraw();
}

void InputRouter::ActivateCursor(ICursor* cursor)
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
        drawList.RequestRedraw();
    }
    // The system cursor itself is shown or hidden on the main thread, at the
    // end of routing or at the next draw.
    systemCursorWanted = activeCursor == nullptr;
}

void InputRouter::SetDefaultCursor(ICursor* cursor)
{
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

void InputRouter::ApplySystemCursor()
{
    if (systemCursorWanted == systemCursorShown)
    {
        return;
    }
    systemCursorShown = systemCursorWanted;
    services.ShowSystemCursor(systemCursorShown);
}

VORect InputRouter::CursorRect() const
{
    if (activeCursor == nullptr)
    {
        return VORect();
    }
    const VOPoint at = services.GetPointerPosition();
    const VOSize size = static_cast<const Cursor_impl*>(activeCursor)->GetDrawSize();
    return VORect(at.x, at.y, static_cast<int>(size.width), static_cast<int>(size.height));
}

VORect InputRouter::ToolTipRect() const
{
    if (shownToolTip == nullptr)
    {
        return VORect();
    }
    VOPoint at = services.GetPointerPosition();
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

void InputRouter::DrawCursorAndToolTip()
{
    if (activeCursor != nullptr)
    {
        static_cast<Cursor_impl*>(activeCursor)->Draw(services.GetPointerPosition());
    }
    if (shownToolTip != nullptr)
    {
        const VORect box = ToolTipRect();
        static_cast<ToolTip_impl*>(shownToolTip)->Draw(VOPoint(box.x, box.y));
    }
}

void InputRouter::ReleaseOverlays()
{
    ShowToolTip(nullptr);
    if (activeCursor != nullptr)
    {
        activeCursor->Release();
        activeCursor = nullptr;
    }
    if (defaultCursor != nullptr)
    {
        defaultCursor->Release();
        defaultCursor = nullptr;
    }
}

} // namespace ControlLibrary
