// The application base: screenshots (F12) and the short notes shown over the picture.
// SPDX-License-Identifier: MIT
#include "framework/app/lumo_app_base.h"

#include "framework/app/internal/dd_interface.h"
#include "framework/graphics/dd_image.h"
#include "framework/platform/platform_services.h"
#include "framework/text/translation.h"

#include "common/game_lock.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace Lumo
{

namespace
{

// The home folder written as ~, as players know it.
std::string ShortPath(const std::string& path)
{
    // The prefix is replaced only when a '/' follows it, so HOME "/home/a" leaves
    // "/home/ab/pic.png" unchanged. A path equal to HOME, or an unset or empty HOME, also leaves
    // the path unchanged.
    const char* home = std::getenv("HOME");
    const std::string homeFolder = home != nullptr ? home : "";
    if (!homeFolder.empty() && path.compare(0, homeFolder.size(), homeFolder) == 0 &&
        path.size() > homeFolder.size() && path[homeFolder.size()] == '/')
    {
        return "~" + path.substr(homeFolder.size());
    }
    return path;
}

} // namespace

void LumoAppBase::RequestScreenshot()
{
    ZADI_REQUIRE_MAIN_THREAD();
    DDImage* screen = display != nullptr ? display->GetScreenImage() : nullptr;
    if (screen == nullptr)
    {
        return;
    }
    // The clock thread draws nothing, but the screen's bits are the game's.
    CommonLibrary::GameLockGuard lock;
    const std::uint32_t* bits = screen->GetBits();
    // Copies width*height pixels, replacing any earlier shot not yet saved; Step saves it on a
    // later pass.
    pendingShot.assign(bits,
                       bits + static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
}

ScreenshotResult LumoAppBase::SavePendingScreenshot()
{
    ZADI_REQUIRE_MAIN_THREAD();
    ScreenshotResult result;
    if (pendingShot.empty())
    {
        result.error = "no picture was taken";
        return result;
    }
    // An explicit folder wins. Otherwise the pictures folder is looked up once and cached, and the
    // product name is used, or the title if that is empty.
    std::string folder = screenshotFolder;
    if (folder.empty())
    {
        if (picturesFolder.empty())
        {
            picturesFolder = GetPicturesFolder();
        }
        folder = ScreenshotFolder(picturesFolder, productName.empty() ? title : productName);
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The row stride passed equals the width, matching the packed copy taken in RequestScreenshot.
    result = SaveScreenshot(pendingShot.data(), width, height, width, folder, local);
    // Cleared whether or not saving worked, so a failed shot is not retried.
    pendingShot.clear();
    ShowNote(result.ok ? FillIn(TrUtf8("Screenshot saved: {1}"), {ShortPath(result.path)})
                       : FillIn(TrUtf8("The screenshot could not be saved: {1}"), {result.error}));
    return result;
}

bool LumoAppBase::CaptureFrame(const std::string& path)
{
    ZADI_REQUIRE_MAIN_THREAD();
    // The caller must hold the game lock, since this draws the widgets directly.
    ZADI_REQUIRE_GAME_LOCK();
    DDImage* screen = display != nullptr ? display->GetScreenImage() : nullptr;
    if (screen == nullptr || widgetManager == nullptr)
    {
        return false;
    }
    // Drawn whole: the screen may still hold the note, or parts of a frame
    // that another run would have repainted at another moment.
    MarkAllWidgetsDirty();
    NotifyDisplayMade();
    (void)DrawWidgets();
    const std::uint32_t* bits = screen->GetBits();
    capturedFrames.push_back(
        {path, width, height,
         std::vector<std::uint32_t>(bits, bits + static_cast<std::size_t>(width) *
                                                     static_cast<std::size_t>(height))});
    // The note-free picture is left on the screen image, so the next Redraw repaints and presents
    // everything.
    RedrawUnderNote();
    return true;
}

// Writes every captured frame, printing each failure to stderr, and clears the list even after
// failures. It returns the number written.
int LumoAppBase::SaveCapturedFrames()
{
    ZADI_REQUIRE_MAIN_THREAD();
    int saved = 0;
    for (const CapturedFrame& frame : capturedFrames)
    {
        const ScreenshotResult result =
            SavePicture(frame.pixels.data(), frame.width, frame.height, frame.width, frame.path);
        if (result.ok)
        {
            ++saved;
        }
        else
        {
            std::fprintf(stderr, "The picture %s could not be written: %s\n", frame.path.c_str(),
                         result.error.c_str());
        }
    }
    capturedFrames.clear();
    return saved;
}

void LumoAppBase::ShowNote(const std::string& text)
{
    ZADI_REQUIRE_MAIN_THREAD();
    std::fprintf(stderr, "%s\n", text.c_str());
    // A full redraw is requested only when note.Show reports a change.
    if (note.Show(text, clock->NowMs()))
    {
        RedrawUnderNote();
    }
}

void LumoAppBase::ExpireNote(std::int64_t nowMs)
{
    if (note.Expire(nowMs))
    {
        RedrawUnderNote();
    }
}

void LumoAppBase::RedrawUnderNote()
{
    // The note was drawn over the widgets' picture: all of it is drawn anew.
    MarkAllWidgetsDirty();
    NotifyDisplayMade();
    fullRedrawRequested = true;
}

// Returns true when a note box was drawn.
bool LumoAppBase::DrawNote(bool widgetsDrawn)
{
    if (display == nullptr)
    {
        return false;
    }
    const std::optional<Rect> box =
        note.Draw(*display->GetScreenImage(), width, height, widgetsDrawn);
    if (!box)
    {
        return false;
    }
    // Shown with whatever else changed; an empty list already means all.
    if (!frameDirtyRects.empty())
    {
        frameDirtyRects.push_back({box->x, box->y, box->width, box->height});
    }
    return true;
}

bool LumoAppBase::SetBarColorFromPicture(const std::string& path)
{
    ZADI_REQUIRE_MAIN_THREAD();
    const std::unique_ptr<DDImage> picture = GetImage(path);
    if (picture == nullptr || picture->GetWidth() <= 0 || picture->GetHeight() <= 0)
    {
        return false;
    }
    const std::uint32_t* bits = picture->GetBits();
    const std::size_t count = static_cast<std::size_t>(picture->GetWidth()) *
                              static_cast<std::size_t>(picture->GetHeight());
    std::uint32_t darkest = 0xFFFFFFu;
    // 2560 is above the largest possible weighted sum, 255*10 = 2550, so the first opaque pixel
    // always wins. If no pixel is opaque, the colour stays 0xFFFFFF.
    int darkestLight = 256 * 10;
    for (std::size_t i = 0; i < count; ++i)
    {
        const std::uint32_t pixel = bits[i];
        // Light as the eye weighs it: green most, blue least.
        const int light = static_cast<int>(((pixel >> 16) & 0xFFu) * 3 +
                                           ((pixel >> 8) & 0xFFu) * 6 + (pixel & 0xFFu));
        // The top byte must be non-zero; with equal light, the earlier pixel is kept.
        if ((pixel >> 24) != 0 && light < darkestLight)
        {
            darkestLight = light;
            darkest = pixel & 0xFFFFFFu;
        }
    }
    SetBarColor(darkest);
    return true;
}

void LumoAppBase::SetBarColor(std::uint32_t rgb)
{
    ZADI_REQUIRE_MAIN_THREAD();
    // Only the low 24 bits are kept and stored even without a display.
    barColor = rgb & 0xFFFFFFu;
    if (display != nullptr)
    {
        display->GetWindow().SetBarColor(barColor);
    }
}

} // namespace Lumo
