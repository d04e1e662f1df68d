// The application base: window events, their messages and the widget tree they reach.
// SPDX-License-Identifier: MIT
#include "framework/app/lumo_app_base.h"

#include "framework/app/internal/dd_interface.h"
#include "framework/sound/music_interface.h"

#include "common/game_lock.h"

namespace Lumo
{

namespace
{

constexpr int kKeyScreenshot = 123; // F12

// Gives the `heldButtons` bit for a click: negative counts give 2 and a count of 3 gives 4. Every
// other count gives 1, so a double click (2) shares the single-click bit.
int ButtonBit(int clickCount)
{
    if (clickCount < 0)
    {
        return 2;
    }
    return clickCount == 3 ? 4 : 1;
}

} // namespace

void LumoAppBase::CloseRequest()
{
    // Closing the window and being asked to terminate both lead to the same shutdown.
    Shutdown();
}

void LumoAppBase::TerminationRequest()
{
    Shutdown();
}

void LumoAppBase::PumpWindowMessages()
{
    if (display == nullptr || !display->GetWindow().IsCreated())
    {
        return;
    }
    // The steps of one loop pass come within the same millisecond; one poll
    // of the window system serves them all, and whatever arrives meanwhile is
    // read at most a millisecond later.
    const std::int64_t now = clock->NowMs();
    // For example, two calls at 1000 ms poll once; a call at 1001 ms polls again. `PollWindowNow`
    // always polls.
    if (now == lastPumpMs)
    {
        return;
    }
    lastPumpMs = now;
    PollWindowNow();
}

void LumoAppBase::PollWindowNow()
{
    if (display == nullptr || !display->GetWindow().IsCreated())
    {
        return;
    }
    // The event buffer is reused, so it is cleared before each poll.
    platformEvents.clear();
    display->GetWindow().PollEvents(platformEvents, clock->NowMs());
    for (const PlatformEvent& event : platformEvents)
    {
        if (shuttingDown)
        {
            // Once shutdown starts, the rest of the batch is dropped without being queued.
            break;
        }
        if (event.kind == PlatformEventKind::CloseRequested)
        {
            // A shut-down already on its way from elsewhere wins; the close
            // button then has nothing left to ask.
            if (!IsCloseRequestPending())
            {
                CommonLibrary::GameLockGuard lock;
                CloseRequest();
            }
            continue;
        }
        WindowMessage message;
        // Only events that translate to a window message are queued, for `DispatchMessage` to
        // handle later.
        if (TranslatePlatformEvent(event, message))
        {
            messageQueue.push_back(message);
        }
    }
}

void LumoAppBase::DispatchMessage(const WindowMessage& original)
{
    WindowMessage message = original;
    // `minimized` is read before the switch below changes it, so `ChangeWindowActivity` can tell a
    // real minimise or restore from a repeated one.
    const bool wasMinimized = minimized;
    if (message.keyCode == kKeyScreenshot &&
        (message.kind == WindowMessageKind::KeyDown || message.kind == WindowMessageKind::KeyUp))
    {
        // The screenshot key works everywhere and is nobody else's.
        if (message.kind == WindowMessageKind::KeyDown)
        {
            RequestScreenshot();
        }
        return;
    }
    // A press off the picture is dropped before it can set a `heldButtons` bit.
    if (IsClickOnBar(message))
    {
        return; // the picture is not there: nothing is clicked
    }
    switch (message.kind)
    {
    case WindowMessageKind::MouseMove:
    case WindowMessageKind::MouseDown:
    case WindowMessageKind::MouseUp:
        if (!mouseInWindow)
        {
            mouseInWindow = true;
            // The first mouse event after leaving the window sets the cursor again.
            SetCursor(cursorKind);
        }
        if (message.kind == WindowMessageKind::MouseDown)
        {
            heldButtons |= ButtonBit(message.clickCount);
        }
        else if (message.kind == WindowMessageKind::MouseUp)
        {
            // A release clears the same bit its press set, worked out from the click count.
            heldButtons &= ~ButtonBit(message.clickCount);
        }
        break;
    case WindowMessageKind::MouseExit:
        mouseInWindow = false;
        break;
    case WindowMessageKind::GotFocus:
        hasFocus = true;
        break;
    case WindowMessageKind::LostFocus:
        hasFocus = false;
        break;
    case WindowMessageKind::Minimized:
        minimized = true;
        break;
    case WindowMessageKind::Restored:
        minimized = false;
        fullRedrawRequested = true;
        MarkAllWidgetsDirty();
        break;
    case WindowMessageKind::Exposed:
        fullRedrawRequested = true;
        break;
    case WindowMessageKind::DisplayChanged:
        // Mouse mapping is refreshed before widgets get this message; widgets are marked dirty
        // only after they have handled it.
        ApplyMouseMapping();
        fullRedrawRequested = true;
        break;
    default:
        break;
    }
    DispatchToWidgets(message);
    if (message.kind == WindowMessageKind::DisplayChanged)
    {
        MarkAllWidgetsDirty();
    }
    if (message.kind == WindowMessageKind::GotFocus ||
        message.kind == WindowMessageKind::LostFocus ||
        message.kind == WindowMessageKind::Minimized || message.kind == WindowMessageKind::Restored)
    {
        // Activity changes run after the widgets have seen the message.
        ChangeWindowActivity(message.kind, wasMinimized);
    }
}

bool LumoAppBase::IsClickOnBar(const WindowMessage& message) const
{
    // With an empty picture rectangle nothing counts as a bar click.
    if ((message.kind != WindowMessageKind::MouseDown &&
         message.kind != WindowMessageKind::MouseUp) ||
        pictureRect.width <= 0 || pictureRect.height <= 0)
    {
        return false;
    }
    // Right and bottom edges are outside. For example, x 100 with width 600 covers 100 to 699, so
    // 700 is on the bar.
    const bool onPicture = message.x >= pictureRect.x && message.y >= pictureRect.y &&
                           message.x < pictureRect.x + pictureRect.width &&
                           message.y < pictureRect.y + pictureRect.height;
    // A release after a press on the picture still ends that press.
    const bool pressHeld = message.kind == WindowMessageKind::MouseUp &&
                           (heldButtons & ButtonBit(message.clickCount)) != 0;
    // A release off the picture still passes when its button bit is held, so widgets see the end
    // of the drag.
    return !onPicture && !pressHeld;
}

void LumoAppBase::ChangeWindowActivity(WindowMessageKind kind, bool wasMinimized)
{
    // Nobody hears a minimised game: its sounds wait where they are. The
    // application pauses its own first, so that what it paused stays paused
    // when the window comes back.
    const bool resumeSounds = kind == WindowMessageKind::Restored && wasMinimized;
    // Sounds resume only on a real return from minimised. This happens before
    // `WindowActivityChanged`, so anything the application pauses there stays paused.
    if (resumeSounds)
    {
        Unmute(true);
        if (musicInterface != nullptr)
        {
            musicInterface->ResumeAllMusic();
        }
    }
    WindowActivityChanged(kind);
    // Only the first minimise pauses music and mutes sound, and only after `WindowActivityChanged`
    // has run.
    if (kind == WindowMessageKind::Minimized && !wasMinimized)
    {
        if (musicInterface != nullptr)
        {
            musicInterface->PauseAllMusic();
        }
        // Sounds started while minimised (a timer's jingle) stay silent too.
        Mute(true);
    }
}

void LumoAppBase::DispatchToWidgets(const WindowMessage& message)
{
    // `widgetManager` is dereferenced without a check, so it must exist before any message is
    // dispatched.
    WidgetManager& manager = *widgetManager;
    switch (message.kind)
    {
    case WindowMessageKind::MouseMove:
    {
        const Point point = manager.MapMouse(message.x, message.y);
        // A move with any button held becomes a drag, in logical coordinates from `MapMouse`.
        if (heldButtons != 0)
        {
            manager.MouseDrag(point.x, point.y);
        }
        else
        {
            manager.MouseMove(point.x, point.y);
        }
        break;
    }
    case WindowMessageKind::MouseDown:
    {
        const Point point = manager.MapMouse(message.x, message.y);
        manager.MouseDown(point.x, point.y, message.clickCount);
        break;
    }
    case WindowMessageKind::MouseUp:
    {
        const Point point = manager.MapMouse(message.x, message.y);
        manager.MouseUp(point.x, point.y, message.clickCount);
        break;
    }
    case WindowMessageKind::MouseWheel:
        manager.MouseWheel(message.wheelDelta);
        break;
    case WindowMessageKind::MouseExit:
        manager.MouseExit();
        // The cursor is set again after widgets handle the exit.
        SetCursor(cursorKind);
        break;
    case WindowMessageKind::KeyDown:
        manager.KeyDown(message.keyCode);
        break;
    case WindowMessageKind::KeyUp:
        manager.KeyUp(message.keyCode);
        break;
    case WindowMessageKind::KeyChar:
        // The character is narrowed to `char`, so values outside its range do not pass through
        // unchanged.
        manager.KeyChar(static_cast<char>(message.character));
        break;
    case WindowMessageKind::GotFocus:
        manager.GotFocus();
        break;
    case WindowMessageKind::LostFocus:
        manager.LostFocus();
        break;
    case WindowMessageKind::DisplayChanged:
        manager.SysColorChangedAll();
        break;
    default:
        break;
    }
}

bool LumoAppBase::UpdateWidgets()
{
    return widgetManager->UpdateFrame();
}

void LumoAppBase::UpdateWidgetsFraction(float updatesPerFrame)
{
    widgetManager->UpdateFrameF(updatesPerFrame);
}

bool LumoAppBase::DrawWidgets()
{
    return widgetManager->DrawScreen();
}

void LumoAppBase::MarkAllWidgetsDirty()
{
    widgetManager->MarkAllDirty();
}

void LumoAppBase::NotifyDisplayMade()
{
    widgetManager->DisplayRecreated();
}

} // namespace Lumo
