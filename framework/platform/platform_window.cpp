// The game's one window on SDL: creation, full screen, events and presenting.
// SPDX-License-Identifier: MIT
#include "framework/platform/platform_window.h"

#include "framework/platform/internal/game_pads.h"
#include "framework/platform/internal/hand_cursors.h"
#include "framework/platform/internal/window_events.h"
#include "framework/platform/internal/window_presenter.h"

#include "common/game_lock.h"

#include <SDL.h>

#include <algorithm>
#include <array>

namespace Lumo
{

namespace
{

constexpr int kCursorKindCount = 13;
constexpr int kCursorHand = 1;
constexpr int kCursorDraggingHand = 2;
constexpr int kCursorNone = 11;
constexpr int kCursorDrawn = 12;

SDL_Cursor* MakePictureCursor(const CursorPicture& picture)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint32_t*>(picture.argb.data()), kHandCursorSize, kHandCursorSize, 32,
        kHandCursorSize * 4, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr)
    {
        return nullptr;
    }
    SDL_Cursor* cursor = SDL_CreateColorCursor(surface, picture.hotX, picture.hotY);
    SDL_FreeSurface(surface);
    return cursor;
}

// How much of a window must show on a display, at most its own size: enough
// to see it and to take it by its title bar.
constexpr int kVisibleWidth = 160;
constexpr int kVisibleHeight = 48;

// The displays' bounds on the desktop as they are now.
std::vector<PixelRect> CurrentDisplayBounds()
{
    std::vector<PixelRect> displays;
    const int count = SDL_GetNumVideoDisplays();
    for (int index = 0; index < count; ++index)
    {
        SDL_Rect bounds{};
        if (SDL_GetDisplayBounds(index, &bounds) == 0)
        {
            displays.push_back({bounds.x, bounds.y, bounds.w, bounds.h});
        }
    }
    return displays;
}

} // namespace

bool IsWindowPlaceOnScreen(const PixelRect& window, const std::vector<PixelRect>& displays)
{
    if (window.width <= 0 || window.height <= 0)
    {
        return false;
    }
    const long long needWidth = std::min(window.width, kVisibleWidth);
    const long long needHeight = std::min(window.height, kVisibleHeight);
    for (const PixelRect& display : displays)
    {
        const long long displayRight = static_cast<long long>(display.x) + display.width;
        const long long displayBottom = static_cast<long long>(display.y) + display.height;
        // The top edge carries the title bar: above the display it cannot be grabbed.
        if (window.y < display.y || window.y >= displayBottom)
        {
            continue;
        }
        const long long left = std::max<long long>(window.x, display.x);
        const long long right =
            std::min<long long>(static_cast<long long>(window.x) + window.width, displayRight);
        const long long bottom =
            std::min<long long>(static_cast<long long>(window.y) + window.height, displayBottom);
        if (right - left >= needWidth && bottom - window.y >= needHeight)
        {
            return true;
        }
    }
    return false;
}

PixelRect ComputePictureRect(int appWidth, int appHeight, int outWidth, int outHeight,
                             bool fullScreen)
{
    if (!fullScreen || appWidth <= 0 || appHeight <= 0 || outWidth <= 0 || outHeight <= 0)
    {
        return {0, 0, appWidth, appHeight};
    }
    PixelRect rect;
    const long long widthAtFullHeight = static_cast<long long>(appWidth) * outHeight / appHeight;
    if (widthAtFullHeight <= outWidth)
    {
        rect.width = static_cast<int>(widthAtFullHeight);
        rect.height = outHeight;
    }
    else
    {
        rect.width = outWidth;
        rect.height = static_cast<int>(static_cast<long long>(appHeight) * outWidth / appWidth);
    }
    rect.x = (outWidth - rect.width) / 2;
    rect.y = (outHeight - rect.height) / 2;
    return rect;
}

// The window itself and its cursors; presenting, events and pads keep their own.
struct PlatformWindow::State
{
    bool videoStarted = false;
    SDL_Window* window = nullptr;
    int appWidth = 0;
    int appHeight = 0;
    bool fullScreen = false;
    std::array<SDL_Cursor*, kCursorKindCount> cursors{};
    int appliedCursor = -1;
    bool appliedHidden = false;

    void CreateCursors()
    {
        const SDL_SystemCursor systemKinds[kCursorKindCount] = {
            SDL_SYSTEM_CURSOR_ARROW,    SDL_SYSTEM_CURSOR_HAND,   SDL_SYSTEM_CURSOR_HAND,
            SDL_SYSTEM_CURSOR_IBEAM,    SDL_SYSTEM_CURSOR_NO,     SDL_SYSTEM_CURSOR_SIZEALL,
            SDL_SYSTEM_CURSOR_SIZENESW, SDL_SYSTEM_CURSOR_SIZENS, SDL_SYSTEM_CURSOR_SIZENWSE,
            SDL_SYSTEM_CURSOR_SIZEWE,   SDL_SYSTEM_CURSOR_WAIT,   SDL_SYSTEM_CURSOR_ARROW,
            SDL_SYSTEM_CURSOR_ARROW,
        };
        for (int kind = 0; kind < kCursorKindCount; ++kind)
        {
            if (kind == kCursorHand)
            {
                cursors[kind] = MakePictureCursor(PointingHandCursor());
            }
            else if (kind == kCursorDraggingHand)
            {
                cursors[kind] = MakePictureCursor(DraggingHandCursor());
            }
            // A driver without colour cursors still gets a system shape.
            if (cursors[kind] == nullptr)
            {
                cursors[kind] = SDL_CreateSystemCursor(systemKinds[kind]);
            }
        }
    }

    void FreeCursors()
    {
        for (SDL_Cursor*& cursor : cursors)
        {
            if (cursor != nullptr)
            {
                SDL_FreeCursor(cursor);
                cursor = nullptr;
            }
        }
    }
};

PlatformWindow::PlatformWindow()
    : state(std::make_unique<State>()), presenter(std::make_unique<WindowPresenter>()),
      eventReader(std::make_unique<WindowEventReader>()), pads(std::make_unique<GamePads>())
{
}

PlatformWindow::~PlatformWindow()
{
    ZADI_REQUIRE_MAIN_THREAD();
    DestroyDisplay();
    pads->Stop();
    if (state->videoStarted)
    {
        state->FreeCursors();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

void PlatformWindow::DestroyDisplay()
{
    ZADI_REQUIRE_MAIN_THREAD();
    presenter->Destroy();
    if (state->window != nullptr)
    {
        SDL_DestroyWindow(state->window);
        state->window = nullptr;
    }
}

bool PlatformWindow::InitVideo(std::string& error)
{
    ZADI_REQUIRE_MAIN_THREAD();
    if (state->videoStarted)
    {
        return true;
    }
    // The application handles SIGINT and SIGTERM itself (an orderly shut-down),
    // and one window's close button must ask the game only once.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        error = SDL_GetError();
        return false;
    }
    state->videoStarted = true;
    state->CreateCursors();
    (void)pads->Start();
    return true;
}

DisplayResult PlatformWindow::Create(const std::string& title, int width, int height,
                                     bool fullScreen, bool accelerated, int preferredX,
                                     int preferredY, std::string& error)
{
    ZADI_REQUIRE_MAIN_THREAD();
    DestroyDisplay();
    if (!InitVideo(error))
    {
        return DisplayResult::CreateFail;
    }
    state->appWidth = width;
    state->appHeight = height;
    state->fullScreen = fullScreen;
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (fullScreen)
    {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    // The place remembered may be on a display that is gone or smaller now.
    const bool placeKept =
        preferredX >= 0 && preferredY >= 0 &&
        IsWindowPlaceOnScreen({preferredX, preferredY, width, height}, CurrentDisplayBounds());
    const int x = placeKept ? preferredX : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    const int y = placeKept ? preferredY : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    state->window = SDL_CreateWindow(title.c_str(), x, y, width, height, flags);
    if (state->window == nullptr)
    {
        error = WithSdlReason("Create Window");
        return fullScreen ? DisplayResult::ExclusiveFail : DisplayResult::CreateFail;
    }
    const DisplayResult result =
        presenter->Create(state->window, width, height, fullScreen, accelerated, error);
    if (result != DisplayResult::Ok)
    {
        DestroyDisplay();
        return result;
    }
    state->appliedCursor = -1;
    return DisplayResult::Ok;
}

DisplayResult PlatformWindow::SetFullScreen(bool fullScreen, std::string& error)
{
    ZADI_REQUIRE_MAIN_THREAD();
    if (state->window == nullptr)
    {
        error = "Set Display Mode: no window";
        return DisplayResult::Fail;
    }
    if (fullScreen == state->fullScreen)
    {
        return DisplayResult::Ok;
    }
    if (SDL_SetWindowFullscreen(state->window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    {
        error = WithSdlReason(fullScreen ? "Set FullScreen" : "Set Windowed");
        return fullScreen ? DisplayResult::ExclusiveFail : DisplayResult::DisplayChangeFail;
    }
    if (!fullScreen)
    {
        SDL_SetWindowSize(state->window, state->appWidth, state->appHeight);
    }
    state->fullScreen = fullScreen;
    return presenter->SetFullScreen(fullScreen, error);
}

DisplayResult PlatformWindow::SetAccelerated(bool accelerated, std::string& error)
{
    ZADI_REQUIRE_MAIN_THREAD();
    if (state->window == nullptr)
    {
        error = "Set Renderer: no window";
        return DisplayResult::Fail;
    }
    return presenter->Create(state->window, state->appWidth, state->appHeight, state->fullScreen,
                             accelerated, error);
}

bool PlatformWindow::IsAccelerated() const
{
    return presenter->IsAccelerated();
}

bool PlatformWindow::IsCreated() const
{
    return state->window != nullptr;
}

bool PlatformWindow::IsFullScreen() const
{
    return state->fullScreen;
}

bool PlatformWindow::IsMinimized() const
{
    ZADI_REQUIRE_MAIN_THREAD();
    return state->window != nullptr &&
           (SDL_GetWindowFlags(state->window) & SDL_WINDOW_MINIMIZED) != 0;
}

bool PlatformWindow::HasInputFocus() const
{
    ZADI_REQUIRE_MAIN_THREAD();
    return state->window != nullptr &&
           (SDL_GetWindowFlags(state->window) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

void PlatformWindow::Show()
{
    ZADI_REQUIRE_MAIN_THREAD();
    if (state->window != nullptr)
    {
        SDL_ShowWindow(state->window);
        SDL_RaiseWindow(state->window);
    }
}

void PlatformWindow::Raise()
{
    ZADI_REQUIRE_MAIN_THREAD();
    if (state->window != nullptr)
    {
        SDL_RestoreWindow(state->window);
        SDL_RaiseWindow(state->window);
    }
}

std::uint32_t* PlatformWindow::LendFrame(std::uint64_t& generation)
{
    ZADI_REQUIRE_MAIN_THREAD();
    return presenter->LendFrame(generation);
}

bool PlatformWindow::Present(const std::uint32_t* argb, int width, int height,
                             const std::vector<PixelRect>& dirtyRects, std::string& error)
{
    ZADI_REQUIRE_MAIN_THREAD();
    return presenter->Present(argb, width, height, dirtyRects, error);
}

bool PlatformWindow::ReadShownPixels(std::vector<std::uint32_t>& argb) const
{
    ZADI_REQUIRE_MAIN_THREAD();
    return presenter->ReadShownPixels(argb);
}

int PlatformWindow::GetOpenControllerCount() const
{
    return pads->GetOpenCount();
}

PixelRect PlatformWindow::GetPictureRect() const
{
    ZADI_REQUIRE_MAIN_THREAD();
    if (state->window == nullptr)
    {
        return {0, 0, state->appWidth, state->appHeight};
    }
    if (!state->fullScreen)
    {
        return {0, 0, state->appWidth, state->appHeight};
    }
    // A full-screen window covers its desktop; the desktop's size is known at
    // once, while the window learns its new size only from a later event.
    int width = 0;
    int height = 0;
    SDL_DisplayMode desktop{};
    const int displayIndex = SDL_GetWindowDisplayIndex(state->window);
    if (displayIndex >= 0 && SDL_GetDesktopDisplayMode(displayIndex, &desktop) == 0)
    {
        width = desktop.w;
        height = desktop.h;
    }
    else
    {
        SDL_GetWindowSize(state->window, &width, &height);
    }
    return ComputePictureRect(state->appWidth, state->appHeight, width, height, true);
}

int PlatformWindow::GetRefreshRate() const
{
    ZADI_REQUIRE_MAIN_THREAD();
    if (state->window == nullptr)
    {
        return 0;
    }
    const int displayIndex = SDL_GetWindowDisplayIndex(state->window);
    SDL_DisplayMode mode{};
    if (displayIndex < 0 || SDL_GetCurrentDisplayMode(displayIndex, &mode) != 0)
    {
        return 0;
    }
    return mode.refresh_rate;
}

bool PlatformWindow::PresentWaitsForRetrace() const
{
    return presenter->WaitsForRetrace();
}

bool PlatformWindow::GetUsableDesktopSize(int& width, int& height) const
{
    ZADI_REQUIRE_MAIN_THREAD();
    const int displayIndex =
        state->window != nullptr ? SDL_GetWindowDisplayIndex(state->window) : 0;
    SDL_Rect bounds{};
    if (displayIndex < 0 || SDL_GetDisplayUsableBounds(displayIndex, &bounds) != 0)
    {
        return false;
    }
    width = bounds.w;
    height = bounds.h;
    return true;
}

bool PlatformWindow::GetPosition(int& x, int& y) const
{
    ZADI_REQUIRE_MAIN_THREAD();
    if (state->window == nullptr)
    {
        return false;
    }
    SDL_GetWindowPosition(state->window, &x, &y);
    return true;
}

void PlatformWindow::ApplyCursor(int kind, bool hideSystemCursor)
{
    ZADI_REQUIRE_MAIN_THREAD();
    if (!state->videoStarted || kind < 0 || kind >= kCursorKindCount)
    {
        return;
    }
    const bool hidden = hideSystemCursor || kind == kCursorNone || kind == kCursorDrawn;
    if (kind == state->appliedCursor && hidden == state->appliedHidden)
    {
        return;
    }
    state->appliedCursor = kind;
    state->appliedHidden = hidden;
    if (state->cursors[kind] != nullptr)
    {
        SDL_SetCursor(state->cursors[kind]);
    }
    SDL_ShowCursor(hidden ? SDL_DISABLE : SDL_ENABLE);
}

} // namespace Lumo
