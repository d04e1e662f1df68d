// The application base: the display, its screen modes, renderer and mouse mapping.
// SPDX-License-Identifier: MIT
#include "framework/app/lumo_app_base.h"

#include "framework/app/internal/dd_interface.h"
#include "framework/graphics/dd_image.h"
#include "framework/images/image_access.h"
#include "framework/platform/platform_services.h"

#include "common/game_lock.h"

#include <cstdio>

namespace Lumo
{

// Makes the window on the first call and only switches its full-screen mode on later calls. On
// success it takes the mode from the display itself, reapplies the bar colour, mouse mapping and
// frame pacing, then marks every widget dirty and asks for a full redraw. On failure it reports
// the error and returns false before `windowed` or `settings` are touched.
bool LumoAppBase::MakeDisplay(bool fullScreen)
{
    ZADI_REQUIRE_MAIN_THREAD();
    DisplayResult result = DisplayResult::Ok;
    if (!display->GetWindow().IsCreated())
    {
        PixelRect remembered{settings.preferredX, settings.preferredY, settings.windowWidth,
                             settings.windowHeight};
        // With no remembered size the app's own size is used. For example, a saved 0x0 with an
        // 800x600 app gives an 800x600 window at the remembered position.
        if (!fitFirstWindowToDesktop && (remembered.width <= 0 || remembered.height <= 0))
        {
            remembered.width = width;
            remembered.height = height;
        }
        result = display->Init(title, fullScreen, settings.is3D, remembered);
    }
    else
    {
        result = display->SetFullScreen(fullScreen);
    }
    if (result != DisplayResult::Ok)
    {
        ReportDisplayFailure(result);
        return false;
    }
    // The mode is read back from the display rather than taken from `fullScreen`, so
    // `settings.fullScreen` stores the mode actually obtained.
    windowed = !display->IsFullScreen();
    settings.fullScreen = !windowed;
    display->GetWindow().SetBarColor(barColor);

    // A mode change can move or scale the picture, so window coordinates must be remapped to the
    // logical area each time.
    ApplyMouseMapping();

    bool rateUsable = false;
    // `EffectiveRefreshRate` reports through `rateUsable` whether the reported rate can be paced
    // against; if not, the pacer is told the display is too fast.
    pacer.SetRefreshRate(EffectiveRefreshRate(display->GetReportedRefreshRate(), rateUsable));
    if (!rateUsable)
    {
        pacer.MarkDisplayTooFast();
    }
    // Pacing by the display only works when presenting waits for its retrace.
    presentWaitsForRetrace = display->PresentWaitsForRetrace();
    // `had3DProblem` is only ever set here, never cleared, and is read later by
    // `Confirm3DAcceleration`.
    if (settings.is3D && !display->IsAccelerated())
    {
        had3DProblem = true;
    }

    // The widget tree is reset under the game lock, so game code holding that lock never sees it
    // half updated.
    CommonLibrary::GameLockGuard lock;
    MarkAllWidgetsDirty();
    NotifyDisplayMade();
    fullRedrawRequested = true;
    return true;
}

void LumoAppBase::ReportDisplayFailure(DisplayResult result)
{
    std::string text;
    // The colour-depth advice is only given in windowed mode; every other failure gives the result
    // name and the display's last error.
    if (windowed && result == DisplayResult::InvalidColorDepth)
    {
        text =
            GetString("PLEASE_SET_COLOR_DEPTH", "Please set your desktop color depth to 16 bit.");
    }
    else
    {
        text = GetString("FAILED_INIT_DIRECTDRAW", "Failed to initialize the display: ") +
               DisplayResultName(static_cast<int>(result)) + " (" + display->GetLastError() + ")";
    }
    // Every failure goes both to stderr and to a message box.
    std::fprintf(stderr, "%s\n", text.c_str());
    ShowMessage(text);
}

bool LumoAppBase::SwitchScreenMode(bool fullScreen)
{
    if (!IsOnMainThread())
    {
        // Off the main thread the switch is queued and true is returned at once, so the caller
        // never learns whether the real switch worked.
        PostToMainThread([this, fullScreen] { (void)SwitchScreenMode(fullScreen); });
        return true;
    }
    fullScreenRequested = fullScreen;
    // Before any window exists, only the wanted mode is recorded; no display is made here.
    if (display == nullptr || !display->GetWindow().IsCreated())
    {
        windowed = !fullScreen;
        return true;
    }
    // Asking for the mode already in use does nothing and counts as success.
    if (display->IsFullScreen() == fullScreen)
    {
        return true;
    }
    const bool wasWindowed = windowed;
    if (!MakeDisplay(fullScreen))
    {
        windowed = wasWindowed;
        return false;
    }
    return true;
}

void LumoAppBase::SetWindowSize(int windowWidth, int windowHeight)
{
    ZADI_REQUIRE_MAIN_THREAD();
    if (display != nullptr)
    {
        display->GetWindow().SetWindowSize(windowWidth, windowHeight);
    }
}

bool LumoAppBase::GetWindowedSize(int& windowWidth, int& windowHeight) const
{
    return display != nullptr && display->GetWindow().GetWindowedSize(windowWidth, windowHeight);
}

bool LumoAppBase::IsFullScreen() const
{
    // Before the window exists this is the last requested mode, not a mode the display reports.
    return !windowed;
}

bool LumoAppBase::Set3DAcceleration(bool on)
{
    if (!IsOnMainThread())
    {
        PostToMainThread([this, on] { (void)Set3DAcceleration(on); });
        return true;
    }
    if (on == settings.is3D)
    {
        return true;
    }
    settings.is3D = on;
    // `is3DChanged` makes `Confirm3DAcceleration` question the choice later; it is set even when
    // no window exists yet.
    is3DChanged = true;
    if (display == nullptr || !display->GetWindow().IsCreated())
    {
        return true;
    }
    const DisplayResult result = display->SetAccelerated(on);
    if (result != DisplayResult::Ok)
    {
        ReportDisplayFailure(result);
        return false;
    }
    // The display is rebuilt in its current mode, so the new acceleration setting takes effect.
    return MakeDisplay(!windowed);
}

void LumoAppBase::Confirm3DAcceleration()
{
    // Nothing is asked unless acceleration was toggled during this run.
    if (!is3DChanged)
    {
        return;
    }
    const std::string boxTitle =
        title + " " +
        GetString("HARDWARE_ACCEL_CONFIRMATION", "Hardware Acceleration Confirmation");
    if (!is3DAtStart && settings.is3D)
    {
        // A box that cannot be shown keeps what the player chose during the run.
        settings.is3D = ShowQuestionBox(
            boxTitle,
            GetString("HARDWARE_ACCEL_SWITCHED_ON",
                      "Hardware Acceleration was switched on during this session.\n"
                      "If this resulted in slower performance, it should be switched off.\n"
                      "Would you like to keep Hardware Acceleration switched on?"),
            true);
    }
    // This second question can overturn a yes to the first. It is skipped in screensaver mode.
    if (had3DProblem && settings.is3D && !commandLine.screensaverMode)
    {
        settings.is3D = ShowQuestionBox(
            boxTitle,
            GetString("HARDWARE_ACCEL_NOT_WORKING",
                      "Hardware Acceleration may not have been working correctly during this "
                      "session.\nIf you noticed graphics problems, you may want to turn off "
                      "Hardware Acceleration.\nWould you like to keep Hardware Acceleration "
                      "switched on?"),
            true);
    }
}

void LumoAppBase::ApplyMouseMapping()
{
    // Without a window the picture is the whole logical area, which maps the mouse one to one. For
    // example, 800x600 maps (0,0,800,600) onto itself.
    pictureRect = display != nullptr && display->GetWindow().IsCreated()
                      ? display->GetPictureRect()
                      : PixelRect{0, 0, width, height};
    widgetManager->SetMouseMapping(
        Rect(pictureRect.x, pictureRect.y, pictureRect.width, pictureRect.height),
        Rect(0, 0, width, height));
}

Image* LumoAppBase::GetScreenImage()
{
    return display != nullptr ? display->GetScreenImage() : nullptr;
}

void LumoAppBase::BeginScreenDraw()
{
    // The screen is drawn in software straight into its surface.
    if (display != nullptr)
    {
        (void)display->GetScreenImage()->LockSurface();
    }
}

void LumoAppBase::EndScreenDraw()
{
    if (display != nullptr)
    {
        display->GetScreenImage()->UnlockSurface();
    }
}

std::unique_ptr<DDImage> LumoAppBase::GetImage(const std::string& path, bool commitBits)
{
    if (display == nullptr)
    {
        // Without a display no image can be made, so null is returned.
        return nullptr;
    }
    return Lumo::GetImage(display.get(), path, commitBits);
}

} // namespace Lumo
