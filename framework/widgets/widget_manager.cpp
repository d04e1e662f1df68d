// The widget manager: input routing, hover, capture, focus, modal states and the frame passes.
// SPDX-License-Identifier: MIT
#include "framework/widgets/widget_manager.h"

#include "common/game_lock.h"

#include "framework/graphics/graphics.h"

#include <algorithm>
#include <climits>

namespace Lumo
{

namespace
{

// Pairs the bit a button sets in the pressed and captured sets with the id stored as the last
// pressed button; the defaults are the left button's.
struct ButtonOfClick
{
    int bit = WidgetManager::kButtonLeft;
    int id = 1;
};

// The pressed-set bit and the button id a legacy click count stands for.
ButtonOfClick ButtonFromClickCount(int clickCount)
{
    // Any negative count is the right button, with id -1: both -1 and -2 give kButtonRight.
    if (clickCount < 0)
    {
        return ButtonOfClick{WidgetManager::kButtonRight, -1};
    }
    // Only a count of exactly 3 is the middle button. Every other count, 0, 1 and the double click
    // 2 among them, falls through to the left button with id 1.
    if (clickCount == 3)
    {
        return ButtonOfClick{WidgetManager::kButtonMiddle, 2};
    }
    return ButtonOfClick{WidgetManager::kButtonLeft, 1};
}

bool IsAncestorOf(const WidgetContainer* ancestor, const WidgetContainer* node)
{
    // The walk starts at the node's parent, so a node is never its own ancestor. A null ancestor
    // never matches, because the loop stops at the null parent before comparing.
    for (const WidgetContainer* up = node->GetParent(); up != nullptr; up = up->GetParent())
    {
        if (up == ancestor)
        {
            return true;
        }
    }
    return false;
}

} // namespace

WidgetManager::WidgetManager(IWidgetManagerHost* host) : host(host)
{
    // The root container is attached to itself, so code that checks a widget's manager against
    // this also accepts the root.
    manager = this;
}

WidgetManager::~WidgetManager()
{
    RemoveAllWidgets(false, false);
}

// ---------------------------------------------------------------------------
// Tree membership

void WidgetManager::AttachSubtree(Widget* widget)
{
    ZADI_REQUIRE_MAIN_THREAD();
    ZADI_REQUIRE_GAME_LOCK();
    // Set before AddedToManager, so the widget is already attached when its callback runs.
    widget->manager = this;
    widget->AddedToManager(this);
    // A copy, because a callback may add or remove children while the loop runs. A child whose
    // parent changed meanwhile, or that a callback already attached, is skipped.
    const std::vector<Widget*> snapshot = widget->children;
    for (Widget* child : snapshot)
    {
        if (child->parent == widget && child->manager != this)
        {
            AttachSubtree(child);
        }
    }
}

void WidgetManager::DetachSubtree(Widget* widget)
{
    ZADI_REQUIRE_MAIN_THREAD();
    ZADI_REQUIRE_GAME_LOCK();
    // Children go first, so each widget is detached only after its whole subtree.
    const std::vector<Widget*> snapshot = widget->children;
    for (Widget* child : snapshot)
    {
        if (child->parent == widget && child->manager == this)
        {
            DetachSubtree(child);
        }
    }
    // References are dropped while the widget is still attached, so the leave, mouse-up and
    // lost-focus notifications they send reach a widget that still belongs to this manager.
    DropReferences(widget);
    widget->RemovedFromManager(this);
    widget->manager = nullptr;
}

void WidgetManager::DropReferences(Widget* widget)
{
    if (widget == nullptr)
    {
        return;
    }
    // Hover, capture and focus are cleared in this order. Clearing the capture sends the widget a
    // MouseUp for each button it held.
    if (overWidget == widget)
    {
        SetOverWidget(nullptr);
    }
    if (lastDownWidget == widget)
    {
        ReleaseCapture();
    }
    if (focusWidget == widget)
    {
        DropFocus();
    }
    // Scrubbed first, so that ending a modal state cannot hand the focus back to it.
    for (PreModalInfo& info : preModalStack)
    {
        if (info.prevFocusWidget == widget)
        {
            info.prevFocusWidget = nullptr;
        }
    }
    // A widget made modal more than once holds more than one modal state.
    const auto holdsModalState = [this, widget]
    {
        return std::any_of(preModalStack.begin(), preModalStack.end(),
                           [widget](const PreModalInfo& info)
                           { return info.modalWidget == widget; });
    };
    // Each RemoveBaseModal call removes only the most recent state of the widget, so the loop runs
    // until none is left.
    while (holdsModalState())
    {
        RemoveBaseModal(widget);
    }
    if (popupWidget == widget)
    {
        popupWidget = nullptr;
    }
    if (defaultTab == widget)
    {
        defaultTab = nullptr;
    }
    if (keyListener == widget)
    {
        keyListener = nullptr;
    }
    std::erase_if(overlays, [widget](const Overlay& overlay) { return overlay.widget == widget; });
}

void WidgetManager::DisableWidget(Widget* widget)
{
    ZADI_REQUIRE_MAIN_THREAD();
    ZADI_REQUIRE_GAME_LOCK();
    // A disabled widget is also dropped by GetWidgetAt, so RehupMouse hands the hover to nothing
    // rather than back to it.
    DropReferences(widget);
    RehupMouse();
}

// ---------------------------------------------------------------------------
// Hit test and hover

bool WidgetManager::IsBelowModal(const WidgetContainer* node) const
{
    // The modal widget itself and every container that holds it are never below it; a null node,
    // or no modal widget at all, gives false.
    return baseModalWidget != nullptr && node != nullptr && node != baseModalWidget &&
           !IsAncestorOf(node, baseModalWidget) && IsBelow(node, baseModalWidget);
}

Widget* WidgetManager::FindWidgetAt(WidgetContainer* node, int flags, int pointX, int pointY)
{
    Widget* best = nullptr;
    int bestPickOrder = INT_MIN;
    // Children are searched from the end of the list, so later children are tried first. The point
    // is in this node's coordinates, and each child is searched with the point moved into its own.
    for (std::size_t i = node->children.size(); i-- > 0;)
    {
        Widget* child = node->children[i];
        // Further down the list only a strictly higher pick order could still win.
        if (best != nullptr && child->GetPickOrder() <= bestPickOrder)
        {
            continue;
        }
        const int childFlags = node->ChildFlags(flags, child);
        if ((childFlags & kWidgetFlagAllowMouse) == 0 || !child->visible)
        {
            continue;
        }
        const int childX = pointX - child->x;
        const int childY = pointY - child->y;
        Widget* hit = FindWidgetAt(child, childFlags, childX, childY);
        // When a child's own descendant took the point and nothing was found before it, the search
        // ends at once. When only the child itself contains the point, an earlier sibling with a
        // strictly higher pick order can still win. For example, with children [A pick 5, B pick
        // 0] both under the point and nothing inside B taking it, B is found first, then A
        // replaces it.
        if (hit != nullptr && best == nullptr)
        {
            // Nothing above it took the point: the widget deepest under it
            // answers, and no sibling further down may claim it by pick order.
            return hit;
        }
        if (hit == nullptr && child->mouseVisible &&
            child->GetInsetRect().Contains(pointX, pointY) && child->IsPointVisible(childX, childY))
        {
            hit = child;
        }
        if (hit != nullptr)
        {
            best = hit;
            bestPickOrder = child->GetPickOrder();
        }
    }
    return best;
}

Widget* WidgetManager::GetWidgetAt(int pointX, int pointY, int* widgetX, int* widgetY)
{
    Widget* hit = FindWidgetAt(this, RootFlags(), pointX, pointY);
    // A disabled widget takes no input, but it still covers what lies under it.
    if (hit != nullptr && hit->disabled)
    {
        // Returning null here does not search below the disabled widget, so a press on it reaches
        // nobody.
        hit = nullptr;
    }
    if (hit != nullptr)
    {
        const Point local = ToWidget(hit, pointX, pointY);
        if (widgetX != nullptr)
        {
            *widgetX = local.x;
        }
        if (widgetY != nullptr)
        {
            *widgetY = local.y;
        }
    }
    return hit;
}

int WidgetManager::GetWidgetFlags(const Widget* widget) const
{
    // Gives 0 for null and for a widget of another manager.
    if (widget == nullptr || widget->manager != this)
    {
        return 0;
    }
    // Walk down from the root so that each level's modifiers apply in order.
    std::vector<const Widget*> path;
    // The path runs from the widget up to just below the manager; it is then read in reverse. For
    // root, panel, button: the flags are root.ChildFlags(RootFlags, panel), then
    // panel.ChildFlags(that result, button).
    for (const WidgetContainer* up = widget; up != nullptr && up != this; up = up->parent)
    {
        path.push_back(static_cast<const Widget*>(up));
    }
    int flags = RootFlags();
    const WidgetContainer* level = this;
    for (auto it = path.rbegin(); it != path.rend(); ++it)
    {
        flags = level->ChildFlags(flags, *it);
        level = *it;
    }
    return flags;
}

Point WidgetManager::ToWidget(const Widget* widget, int pointX, int pointY) const
{
    // For a widget at absolute (100, 40), the point (130, 55) becomes (30, 15). A captured widget
    // can receive negative coordinates when the pointer is outside it.
    const Point origin = widget->GetAbsPos();
    return Point(pointX - origin.x, pointY - origin.y);
}

void WidgetManager::SetOverWidget(Widget* widget)
{
    if (overWidget == widget)
    {
        return;
    }
    if (Widget* old = overWidget; old != nullptr)
    {
        // Cleared before MouseLeave, so a call made from inside the leave handler sees nothing
        // hovered.
        overWidget = nullptr;
        old->isOver = false;
        // The cursor goes back to the pointer only when the widget being left had shown the hand.
        if (old->showsHandCursor && host != nullptr)
        {
            host->SetCursorKind(IWidgetManagerHost::kCursorPointer);
        }
        old->MouseLeave();
    }
    // The leave notification may have changed the tree; enter only a widget still in it.
    if (widget != nullptr && widget->manager == this && overWidget == nullptr)
    {
        overWidget = widget;
        widget->isOver = true;
        if (widget->showsHandCursor && host != nullptr)
        {
            host->SetCursorKind(IWidgetManagerHost::kCursorHand);
        }
        widget->MouseEnter();
    }
}

// Brings the hover up to date after the tree or a modal state changed with no mouse event. It
// sends no MouseMove.
void WidgetManager::RehupMouse()
{
    if (!mouseIn)
    {
        SetOverWidget(nullptr);
        return;
    }
    Widget* under = HoverCandidate(GetWidgetAt(lastMouseX, lastMouseY));
    if (under != overWidget)
    {
        SetOverWidget(nullptr);
        // Leaving may change the tree; look again before entering.
        SetOverWidget(HoverCandidate(GetWidgetAt(lastMouseX, lastMouseY)));
    }
}

Widget* WidgetManager::HoverCandidate(Widget* under) const
{
    // While a widget holds the capture, no other widget is hovered.
    return lastDownWidget == nullptr || under == lastDownWidget ? under : nullptr;
}

// ---------------------------------------------------------------------------
// Mouse entry points

void WidgetManager::MouseMove(int mouseX, int mouseY)
{
    ZADI_REQUIRE_MAIN_THREAD();
    ZADI_REQUIRE_GAME_LOCK();
    mouseIn = true;
    // The position is stored even when it is unchanged, so RehupMouse always tests the last known
    // point.
    const bool moved = mouseX != lastMouseX || mouseY != lastMouseY;
    lastMouseX = mouseX;
    lastMouseY = mouseY;
    Widget* under = HoverCandidate(GetWidgetAt(mouseX, mouseY));
    // The same point over the same widget sends nothing, so a repeated move does not reach the
    // widget twice.
    if (!moved && under == overWidget)
    {
        return;
    }
    if (under != overWidget)
    {
        if (overWidget != nullptr)
        {
            // The old widget is left first and the hit test is run again, because its MouseLeave
            // may have changed the tree.
            SetOverWidget(nullptr);
            under = HoverCandidate(GetWidgetAt(mouseX, mouseY));
        }
        SetOverWidget(under);
    }
    // The hovered widget gets the move in its own coordinates, also when only the hover changed
    // and the point did not move.
    if (Widget* over = overWidget; over != nullptr)
    {
        const Point local = ToWidget(over, mouseX, mouseY);
        over->MouseMove(local.x, local.y);
    }
}

void WidgetManager::MouseDrag(int mouseX, int mouseY)
{
    ZADI_REQUIRE_MAIN_THREAD();
    ZADI_REQUIRE_GAME_LOCK();
    Widget* captured = lastDownWidget;
    if (captured == nullptr)
    {
        // A button went down where no widget was: plain hover.
        MouseMove(mouseX, mouseY);
        return;
    }
    mouseIn = true;
    lastMouseX = mouseX;
    lastMouseY = mouseY;
    SetOverWidget(HoverCandidate(GetWidgetAt(mouseX, mouseY)));
    // Entering or leaving may have dropped the capture; the drag then goes nowhere.
    if (lastDownWidget == captured)
    {
        const Point local = ToWidget(captured, mouseX, mouseY);
        captured->MouseDrag(local.x, local.y);
    }
}

void WidgetManager::MouseDown(int mouseX, int mouseY, int clickCount)
{
    ZADI_REQUIRE_MAIN_THREAD();
    ZADI_REQUIRE_GAME_LOCK();
    const ButtonOfClick button = ButtonFromClickCount(clickCount);
    lastDownButtonId = button.id;
    downButtons |= button.bit;
    // The hover is updated before the press is routed, so the widget under the press has been
    // entered before it hears MouseDown.
    MouseMove(mouseX, mouseY);

    if (Widget* popup = popupWidget; popup != nullptr)
    {
        const Point origin = popup->GetAbsPos();
        const Rect area(origin.x, origin.y, popup->width, popup->height);
        // A press outside the popup's rectangle closes it by removing it from its parent. The
        // press then goes to whatever lies under the point, not to the popup.
        if (!area.Contains(mouseX, mouseY))
        {
            popupWidget = nullptr;
            if (popup->parent != nullptr)
            {
                popup->parent->RemoveWidget(popup);
            }
        }
    }

    // While one button holds the capture, a second button's press goes to the same widget,
    // wherever the pointer is.
    Widget* target = lastDownWidget != nullptr ? lastDownWidget : GetWidgetAt(mouseX, mouseY);
    if (target == nullptr)
    {
        return;
    }
    lastDownWidget = target;
    // A press that lands on no widget is recorded in downButtons but captures nothing, so its
    // release reaches no widget.
    capturedButtons |= button.bit;
    if (target->WantsFocus())
    {
        SetFocus(target);
        if (lastDownWidget != target)
        {
            return; // taking the focus removed or disabled it
        }
    }
    target->isDown = true;
    const Point local = ToWidget(target, mouseX, mouseY);
    target->MouseDown(local.x, local.y, clickCount);
}

void WidgetManager::MouseUp(int mouseX, int mouseY, int clickCount)
{
    ZADI_REQUIRE_MAIN_THREAD();
    ZADI_REQUIRE_GAME_LOCK();
    const ButtonOfClick button = ButtonFromClickCount(clickCount);
    downButtons &= ~button.bit;
    // Only a button that this capture took delivers a MouseUp. A release of a button pressed over
    // nothing is just removed from downButtons.
    if (Widget* captured = lastDownWidget;
        captured != nullptr && (capturedButtons & button.bit) != 0)
    {
        capturedButtons &= ~button.bit;
        const Point local = ToWidget(captured, mouseX, mouseY);
        captured->MouseUp(local.x, local.y, clickCount);
        // The notification may have dropped the capture already (widget removed).
        if (lastDownWidget == captured && capturedButtons == 0)
        {
            captured->isDown = false;
            lastDownWidget = nullptr;
        }
    }
    // Called after the capture ends, so the hover that HoverCandidate held back during the capture
    // is restored.
    MouseMove(mouseX, mouseY);
}

void WidgetManager::ReleaseCapture()
{
    Widget* captured = lastDownWidget;
    if (captured == nullptr)
    {
        return;
    }
    const int buttons = capturedButtons;
    // The capture is cleared before any notification, so a handler that calls back here finds none
    // to release.
    lastDownWidget = nullptr;
    capturedButtons = 0;
    // Cleared first: a forced release is not a click.
    captured->isDown = false;
    const Point local = ToWidget(captured, lastMouseX, lastMouseY);
    // Each held button gets its own MouseUp, with the click counts 1, -1 and 3 that
    // ButtonFromClickCount reads as left, right and middle. The position is the last known
    // pointer.
    if ((buttons & kButtonLeft) != 0)
    {
        captured->MouseUp(local.x, local.y, 1);
    }
    if ((buttons & kButtonRight) != 0)
    {
        captured->MouseUp(local.x, local.y, -1);
    }
    if ((buttons & kButtonMiddle) != 0)
    {
        captured->MouseUp(local.x, local.y, 3);
    }
}

void WidgetManager::MouseWheel(int delta)
{
    ZADI_REQUIRE_MAIN_THREAD();
    ZADI_REQUIRE_GAME_LOCK();
    if (focusWidget != nullptr)
    {
        // The wheel goes to the focus widget, not to the widget under the pointer.
        focusWidget->MouseWheel(delta);
    }
}

void WidgetManager::MouseExit()
{
    ZADI_REQUIRE_MAIN_THREAD();
    ZADI_REQUIRE_GAME_LOCK();
    // Until the next move, RehupMouse keeps the hover empty.
    mouseIn = false;
    SetOverWidget(nullptr);
}

// ---------------------------------------------------------------------------
// Keyboard and focus

bool WidgetManager::IsKeyDown(int keyCode) const
{
    // Codes outside the table read as not down.
    return keyCode >= 0 && keyCode < kKeyTableSize && keyDown[static_cast<std::size_t>(keyCode)];
}

void WidgetManager::SendToKeyTargets(void (Widget::*notify)(int), int value)
{
    // Re-read after the focus widget: its notification may change the listener.
    if (focusWidget != nullptr)
    {
        (focusWidget->*notify)(value);
    }
    if (keyListener != nullptr)
    {
        (keyListener->*notify)(value);
    }
}

void WidgetManager::MarkKey(int keyCode, bool down)
{
    // Codes outside the table are not recorded, but KeyDown and KeyUp still send them to the
    // widgets.
    if (keyCode >= 0 && keyCode < kKeyTableSize)
    {
        keyDown[static_cast<std::size_t>(keyCode)] = down;
    }
}

void WidgetManager::KeyChar(char character)
{
    ZADI_REQUIRE_MAIN_THREAD();
    ZADI_REQUIRE_GAME_LOCK();
    // Control+Tab goes only to defaultTab; neither the focus widget nor the key listener sees it,
    // and with no defaultTab it is dropped.
    if (character == kKeyTab && IsKeyDown(kKeyControl))
    {
        if (defaultTab != nullptr)
        {
            defaultTab->KeyChar(static_cast<char>(kKeyTab));
        }
        return;
    }
    if (focusWidget != nullptr)
    {
        focusWidget->KeyChar(character);
    }
    if (keyListener != nullptr)
    {
        keyListener->KeyChar(character);
    }
}

void WidgetManager::KeyDown(int keyCode)
{
    ZADI_REQUIRE_MAIN_THREAD();
    ZADI_REQUIRE_GAME_LOCK();
    // Marked before sending, so a handler that calls IsKeyDown sees the key as down.
    MarkKey(keyCode, true);
    SendToKeyTargets(&Widget::KeyDown, keyCode);
}

void WidgetManager::KeyUp(int keyCode)
{
    ZADI_REQUIRE_MAIN_THREAD();
    ZADI_REQUIRE_GAME_LOCK();
    // The key is marked up before the check; the check itself asks only about Control. Tab
    // released while Control is held reaches no widget.
    MarkKey(keyCode, false);
    if (keyCode == kKeyTab && IsKeyDown(kKeyControl))
    {
        return;
    }
    SendToKeyTargets(&Widget::KeyUp, keyCode);
}

void WidgetManager::GotFocus()
{
    ZADI_REQUIRE_MAIN_THREAD();
    ZADI_REQUIRE_GAME_LOCK();
    if (focusWidget != nullptr)
    {
        // The window regained the application focus; the widget that kept the focus meanwhile
        // hears it now.
        focusWidget->GotFocus();
    }
}

void WidgetManager::LostFocus()
{
    ZADI_REQUIRE_MAIN_THREAD();
    ZADI_REQUIRE_GAME_LOCK();
    // Keys released while the window had no focus would otherwise stay down for ever.
    for (int code = 0; code < kKeyTableSize; ++code)
    {
        if (keyDown[static_cast<std::size_t>(code)])
        {
            // KeyUp clears each entry and sends the release to the focus widget and the key
            // listener, as a real release would.
            KeyUp(code);
        }
    }
    if (focusWidget != nullptr)
    {
        focusWidget->LostFocus();
    }
}

void WidgetManager::DropFocus()
{
    if (Widget* old = focusWidget; old != nullptr)
    {
        // Cleared before LostFocus, so the handler may hand the focus to another widget.
        focusWidget = nullptr;
        old->hasFocus = false;
        old->LostFocus();
    }
}

void WidgetManager::SetFocus(Widget* widget)
{
    ZADI_REQUIRE_MAIN_THREAD();
    ZADI_REQUIRE_GAME_LOCK();
    if (widget == focusWidget)
    {
        return;
    }
    DropFocus();
    // The old widget may have taken the focus elsewhere in its LostFocus.
    if (widget == nullptr || widget->manager != this || focusWidget != nullptr)
    {
        return;
    }
    focusWidget = widget;
    widget->hasFocus = true;
    // hasFocus is set even while the application lacks focus; the widget hears GotFocus when the
    // window regains it, through GotFocus above.
    if (host == nullptr || host->HasAppFocus())
    {
        widget->GotFocus();
    }
}

// ---------------------------------------------------------------------------
// Modal widgets

void WidgetManager::AddBaseModal(Widget* widget)
{
    AddBaseModal(widget, defaultBelowModalFlagsMod);
}

void WidgetManager::AddBaseModal(Widget* widget, const FlagsMod& belowFlags)
{
    ZADI_REQUIRE_MAIN_THREAD();
    ZADI_REQUIRE_GAME_LOCK();
    if (widget == nullptr || widget->manager != this)
    {
        return;
    }
    // Saves what removal restores: the focus, the modal widget and the flags modifier that were in
    // force before this state.
    preModalStack.push_back(PreModalInfo{widget, focusWidget, baseModalWidget, belowModalFlagsMod});
    baseModalWidget = widget;
    belowModalFlagsMod = belowFlags;

    // The modifier is applied to the root flags only, as a quick check of what the widgets below
    // the modal widget may still do.
    const int flagsBelow = belowFlags.Apply(RootFlags());
    // When the mouse is barred below the modal widget, a hover or capture there is ended at once
    // rather than at the next event.
    if ((flagsBelow & kWidgetFlagAllowMouse) == 0)
    {
        if (overWidget != nullptr && IsBelowModal(overWidget))
        {
            SetOverWidget(nullptr);
        }
        if (lastDownWidget != nullptr && IsBelowModal(lastDownWidget))
        {
            ReleaseCapture();
        }
    }
    // IsBelowModal returns false for a null focus, so an empty focus is left as it is.
    if ((flagsBelow & kWidgetFlagAllowFocus) == 0 && IsBelowModal(focusWidget))
    {
        DropFocus();
    }
    RehupMouse();
}

void WidgetManager::RemoveBaseModal(Widget* widget)
{
    ZADI_REQUIRE_MAIN_THREAD();
    ZADI_REQUIRE_GAME_LOCK();
    auto it =
        std::find_if(preModalStack.rbegin(), preModalStack.rend(),
                     [widget](const PreModalInfo& info) { return info.modalWidget == widget; });
    if (widget == nullptr || it == preModalStack.rend())
    {
        return;
    }
    const PreModalInfo info = *it;
    // Turns the reverse iterator into a forward index. With three entries and the match at the
    // top, it is rbegin, rend - rbegin is 3, and the index is 2.
    const auto index = static_cast<std::size_t>(preModalStack.rend() - it - 1);
    if (index + 1 < preModalStack.size())
    {
        // A modal state above this one goes back to what this one replaced.
        PreModalInfo& above = preModalStack[index + 1];
        // The active modal widget is unchanged in this branch, and the focus is not restored.
        above.prevModalWidget = info.prevModalWidget;
        above.prevBelowModalFlagsMod = info.prevBelowModalFlagsMod;
        preModalStack.erase(preModalStack.begin() + static_cast<std::ptrdiff_t>(index));
    }
    else
    {
        preModalStack.pop_back();
        baseModalWidget = info.prevModalWidget;
        belowModalFlagsMod = info.prevBelowModalFlagsMod;
        // The focus the modal widget shut out comes back, unless it moved on since.
        const bool focusInModal =
            focusWidget != nullptr && (focusWidget == widget || IsAncestorOf(widget, focusWidget));
        // The focus comes back only when nothing has it, or when it is inside the modal widget
        // being removed. SetFocus ignores a saved widget that has been detached since.
        if ((focusWidget == nullptr || focusInModal) && info.prevFocusWidget != nullptr)
        {
            SetFocus(info.prevFocusWidget);
        }
    }
    RehupMouse();
}

// ---------------------------------------------------------------------------
// Mouse mapping

void WidgetManager::SetMouseMapping(const Rect& source, const Rect& destination)
{
    ZADI_REQUIRE_MAIN_THREAD();
    mouseSourceRect = source;
    mouseDestRect = destination;
    // The manager's own area is the destination plus equal margins on both sides. For a
    // destination of (80, 0, 640, 480), it is 800 by 480.
    x = 0;
    y = 0;
    width = destination.width + 2 * destination.x;
    height = destination.height + 2 * destination.y;
}

Point WidgetManager::MapMouse(int windowX, int windowY) const
{
    // An empty source rectangle leaves window coordinates unchanged.
    if (mouseSourceRect.width <= 0 || mouseSourceRect.height <= 0)
    {
        return Point(windowX, windowY);
    }
    // Rounded down, also left of and above the picture: a pointer on the bar
    // beside the picture must not land on its first column or row.
    const auto scale = [](int offset, int to, int from)
    {
        // Multiplied in 64 bits so that a large offset times a large width cannot overflow int.
        const long long product = static_cast<long long>(offset) * to;
        // Floor division. With a source 1600 wide mapped to 800, window offset 3 gives 1 (1.5
        // rounded down), and offset -1 gives -1 rather than 0.
        return static_cast<int>(product >= 0 ? product / from : -((-product + from - 1) / from));
    };
    return Point(scale(windowX - mouseSourceRect.x, mouseDestRect.width, mouseSourceRect.width) +
                     mouseDestRect.x,
                 scale(windowY - mouseSourceRect.y, mouseDestRect.height, mouseSourceRect.height) +
                     mouseDestRect.y);
}

Point WidgetManager::UnmapMouse(int appX, int appY) const
{
    if (mouseSourceRect.width <= 0 || mouseSourceRect.height <= 0 || mouseDestRect.width <= 0 ||
        mouseDestRect.height <= 0)
    {
        return Point(appX, appY);
    }
    // Rounded up: the smallest window offset whose mapping reaches the pixel.
    const auto scale = [](int offset, int to, int from)
    {
        const long long product = static_cast<long long>(offset) * to;
        // Ceiling division, the inverse of MapMouse's floor. With a source 1000 wide and a
        // destination 800 wide, app offset 1 gives (1000 + 799) / 800 = 2. MapMouse maps 2 back to
        // 1, and 1 only to 0. For negative offsets the integer division truncates toward zero,
        // which is the ceiling.
        return static_cast<int>(product >= 0 ? (product + from - 1) / from : -(-product / from));
    };
    return Point(scale(appX - mouseDestRect.x, mouseSourceRect.width, mouseDestRect.width) +
                     mouseSourceRect.x,
                 scale(appY - mouseDestRect.y, mouseSourceRect.height, mouseDestRect.height) +
                     mouseSourceRect.y);
}

// ---------------------------------------------------------------------------
// Frame passes

bool WidgetManager::UpdateFrame()
{
    ZADI_REQUIRE_MAIN_THREAD();
    ZADI_REQUIRE_GAME_LOCK();
    ++frameCount;
    UpdateAll(RootFlags());
    // The flag is cleared only by DrawScreen, so it stays true until a draw pass has run.
    return dirty;
}

void WidgetManager::UpdateFrameF(float fraction)
{
    ZADI_REQUIRE_MAIN_THREAD();
    ZADI_REQUIRE_GAME_LOCK();
    UpdateFAll(RootFlags(), fraction);
}

void WidgetManager::DeferOverlay(Widget* widget, int overlayPriority)
{
    if (widget == nullptr)
    {
        return;
    }
    // When the list is empty, the first overlay deferred sets the minimum, whatever value was left
    // from before.
    if (overlays.empty() || overlayPriority < minDeferredOverlayPriority)
    {
        minDeferredOverlayPriority = overlayPriority;
    }
    overlays.push_back(Overlay{widget, overlayPriority});
}

void WidgetManager::FlushDeferredOverlays(int maxPriority)
{
    // Draws each overlay whose priority is below maxPriority, lowest first. min_element returns
    // the first of equal priorities, so ties keep the order they were deferred in.
    while (!overlays.empty() && minDeferredOverlayPriority < maxPriority)
    {
        // The first deferred of the lowest priority; drawing it may defer more.
        auto lowest = std::min_element(overlays.begin(), overlays.end(),
                                       [](const Overlay& a, const Overlay& b)
                                       { return a.priority < b.priority; });
        const Overlay overlay = *lowest;
        overlays.erase(lowest);
        if (!overlays.empty())
        {
            minDeferredOverlayPriority = std::min_element(overlays.begin(), overlays.end(),
                                                          [](const Overlay& a, const Overlay& b)
                                                          { return a.priority < b.priority; })
                                             ->priority;
        }
        // Drawn after its removal and after the minimum is updated. Overlays it defers join this
        // loop when their priority is below maxPriority.
        DrawOverlay(overlay);
    }
}

void WidgetManager::DrawOverlay(const Overlay& overlay)
{
    // Outside DrawScreen there is no pass graphics, and the overlay, already removed from the
    // list, is not drawn.
    if (drawPassGraphics == nullptr)
    {
        return;
    }
    // A Graphics made from the pass's screen graphics, without any child's translation, so the
    // overlay draws in screen coordinates.
    Graphics atOrigin(*drawPassGraphics);
    overlay.widget->DrawOverlay(&atOrigin, overlay.priority);
}

bool WidgetManager::DrawScreen()
{
    ZADI_REQUIRE_MAIN_THREAD();
    ZADI_REQUIRE_GAME_LOCK();
    Image* screen = host != nullptr ? host->GetScreenImage() : nullptr;
    // With no host or no screen image, nothing is drawn and the dirty flags stay set for the next
    // pass.
    if (screen == nullptr)
    {
        return false;
    }
    host->BeginScreenDraw();
    Graphics g(screen);
    drawPassGraphics = &g;
    const bool fastStretch = !host->Is3DActive();
    const int flags = RootFlags();
    bool drewAny = false;
    ForEachChildSafely(
        [&](Widget* child)
        {
            // Only dirty, visible top-level children are drawn; each is drawn whole, with its
            // descendants, through DrawAll.
            if (!child->dirty || !child->visible)
            {
                return;
            }
            // Overlays of a lower priority than this child are drawn just before it, so the child
            // covers them.
            FlushDeferredOverlays(child->priority);
            Graphics childGraphics(g);
            childGraphics.SetFastStretch(fastStretch);
            childGraphics.Translate(child->x, child->y);
            child->DrawAll(ChildFlags(flags, child), &childGraphics);
            child->dirty = false;
            drewAny = true;
        });
    // After the last child, every overlay below INT_MAX is drawn in priority order.
    FlushDeferredOverlays(INT_MAX);
    // Overlays deferred at the highest priority of all.
    while (!overlays.empty())
    {
        const Overlay overlay = overlays.front();
        overlays.erase(overlays.begin());
        DrawOverlay(overlay);
    }
    // Cleared because it points at the local Graphics g; any later overlay draw outside a pass
    // does nothing.
    drawPassGraphics = nullptr;
    host->EndScreenDraw();
    dirty = false;
    return drewAny;
}

} // namespace Lumo
