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
#include <string>

namespace Lumo
{

namespace
{

// The kind numbers index both State::cursors and the systemKinds table. Only these four kinds are
// treated specially here.
constexpr int kCursorKindCount = 13;
constexpr int kCursorHand = 1;
constexpr int kCursorDraggingHand = 2;
constexpr int kCursorNone = 11;
constexpr int kCursorDrawn = 12;

// The surface wraps the picture's pixels in place, with rows of kHandCursorSize * 4 bytes. The
// const_cast exists only because SDL takes a non-const pointer. The surface is needed only while
// the cursor is made, so it is freed at once. Returns nullptr on any failure, and the caller then
// falls back to a system cursor.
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

// The displays as they are now.
std::vector<DisplayArea> CurrentDisplays()
{
    // A display whose bounds cannot be read is skipped. The usable rect starts as the full bounds,
    // which is the value kept when no usable bounds are reported.
    std::vector<DisplayArea> displays;
    const int count = SDL_GetNumVideoDisplays();
    for (int index = 0; index < count; ++index)
    {
        SDL_Rect bounds{};
        if (SDL_GetDisplayBounds(index, &bounds) != 0)
        {
            continue;
        }
        SDL_Rect usable = bounds;
        (void)SDL_GetDisplayUsableBounds(index, &usable);
        displays.push_back(
            {{bounds.x, bounds.y, bounds.w, bounds.h}, {usable.x, usable.y, usable.w, usable.h}});
    }
    return displays;
}

// True when the video driver SDL chose shows nothing on any screen.
bool IsInvisibleDriver(const char* driver)
{
    // A null driver name counts as visible.
    return driver != nullptr &&
           (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
}

// True when SDL_VIDEODRIVER (a name or a comma-separated list) names driver.
bool IsDriverAskedFor(const char* driver)
{
    // Pieces are compared without regard to case. For "x11,dummy" and driver "dummy", the piece
    // "x11" fails, start moves to 4, and "dummy" matches.
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (asked == nullptr || driver == nullptr)
    {
        return false;
    }
    const std::string list = asked;
    const std::string name = driver;
    std::size_t start = 0;
    while (start <= list.size())
    {
        // find gives npos for the last piece, so min clamps it to the list's end. Then start
        // becomes size + 1 and the loop ends.
        const std::size_t end = std::min(list.find(',', start), list.size());
        if (SDL_strcasecmp(list.substr(start, end - start).c_str(), name.c_str()) == 0)
        {
            return true;
        }
        start = end + 1;
    }
    return false;
}

// Which display the desktop named, for the message that none could be opened.
std::string DescribeMissingDisplay()
{
    const char* x11 = SDL_getenv("DISPLAY");
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    if ((x11 == nullptr || *x11 == 0) && (wayland == nullptr || *wayland == 0))
    {
        return "no display is set (DISPLAY and WAYLAND_DISPLAY are empty)";
    }
    std::string named;
    if (x11 != nullptr && *x11 != 0)
    {
        named = std::string("DISPLAY=") + x11;
    }
    if (wayland != nullptr && *wayland != 0)
    {
        // When both variables are set, they are joined as "DISPLAY=..., WAYLAND_DISPLAY=...".
        named += std::string(named.empty() ? "" : ", ") + "WAYLAND_DISPLAY=" + wayland;
    }
    return "no display server answers at " + named;
}

} // namespace

// Window state beyond presenting, events and pads. It is owned by PlatformWindow and touched only
// on the main thread.
struct PlatformWindow::State
{
    // True only after InitVideo succeeded on a visible driver. The destructor frees cursors and
    // quits video only when it is set.
    bool videoStarted = false;
    SDL_Window* window = nullptr;
    int appWidth = 0;
    int appHeight = 0;
    // The mode last applied to the window. SetAccelerated rebuilds the presenter in this mode.
    bool fullScreen = false;
    // The window's size in a window, kept while in full screen.
    int windowedWidth = 0;
    int windowedHeight = 0;
    int windowedX = 0;
    int windowedY = 0;
    // Full screen made by covering the display with the window (see SetFullScreen).
    bool coverDisplayByHand = false;
    // Owned cursors, one per kind; null where creation failed.
    std::array<SDL_Cursor*, kCursorKindCount> cursors{};
    // -1 means nothing is applied yet, so the next ApplyCursor always reaches SDL. Create resets
    // it for each new window.
    int appliedCursor = -1;
    bool appliedHidden = false;

    // The hand kinds try their pictured cursor first. Every kind still null afterwards gets its
    // system shape. Kinds 11 and 12 get an arrow, which ApplyCursor hides anyway.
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

    // Each slot is nulled after freeing, so a second call frees nothing twice.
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

// Touches no SDL. Video starts only in InitVideo, which Create calls.
PlatformWindow::PlatformWindow()
    : state(std::make_unique<State>()), presenter(std::make_unique<WindowPresenter>()),
      eventReader(std::make_unique<WindowEventReader>()), pads(std::make_unique<GamePads>())
{
}

PlatformWindow::~PlatformWindow()
{
    ZADI_REQUIRE_MAIN_THREAD();
    // The presenter and window go first, then the pads, and SDL's video subsystem is quit last,
    // after everything made with it.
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
    // The presenter is torn down before the window it draws into. Both steps are skipped when
    // there is nothing to destroy, so repeated calls are harmless.
    presenter->Destroy();
    if (state->window != nullptr)
    {
        SDL_DestroyWindow(state->window);
        state->window = nullptr;
    }
}

VideoStart PlatformWindow::InitVideo(std::string& error)
{
    ZADI_REQUIRE_MAIN_THREAD();
    // Repeated calls after a success return at once and keep the first start.
    if (state->videoStarted)
    {
        return VideoStart::Started;
    }
    // The application handles SIGINT and SIGTERM itself (an orderly shut-down),
    // and one window's close button must ask the game only once.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        error = SDL_GetError();
        return VideoStart::Failed;
    }
    // A game running where nobody can see it would hold its single-instance
    // lock for nothing: every later start would be refused.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (IsInvisibleDriver(driver) && !IsDriverAskedFor(driver))
    {
        // The subsystem is shut again and videoStarted stays false, so a later call tries afresh.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error = DescribeMissingDisplay();
        return VideoStart::NoDisplay;
    }
    state->videoStarted = true;
    state->CreateCursors();
    (void)pads->Start();
    return VideoStart::Started;
}

// Any earlier window is destroyed first, so calling Create again rebuilds the window and its
// presenting path from scratch. On failure, error holds the text from InitVideo, from window
// creation or from the presenter.
DisplayResult PlatformWindow::Create(const std::string& title, int width, int height,
                                     bool fullScreen, bool accelerated, const PixelRect& remembered,
                                     std::string& error)
{
    ZADI_REQUIRE_MAIN_THREAD();
    DestroyDisplay();
    if (InitVideo(error) != VideoStart::Started)
    {
        return DisplayResult::CreateFail;
    }
    state->appWidth = width;
    state->appHeight = height;
    state->fullScreen = fullScreen;
    Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullScreen)
    {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    // The place remembered may be on a display that is gone or smaller now.
    const PixelRect place = ChooseWindowPlace(width, height, remembered, CurrentDisplays());
    // kCentred is turned into SDL's centring value for each axis separately.
    const int x = place.x != kCentred ? place.x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    const int y = place.y != kCentred ? place.y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    // The chosen size is what leaving full screen goes back to. The saved position is set only
    // when full screen is entered.
    state->windowedWidth = place.width;
    state->windowedHeight = place.height;
    state->window = SDL_CreateWindow(title.c_str(), x, y, place.width, place.height, flags);
    if (state->window == nullptr)
    {
        error = WithSdlReason("Create Window");
        // A failure while asking for full screen is reported as ExclusiveFail, any other as
        // CreateFail.
        return fullScreen ? DisplayResult::ExclusiveFail : DisplayResult::CreateFail;
    }
    // Smaller than half the picture, nothing could be read any more.
    SDL_SetWindowMinimumSize(state->window, std::max(width / 2, 1), std::max(height / 2, 1));
    const DisplayResult result =
        presenter->Create(state->window, width, height, fullScreen, accelerated, error);
    if (result != DisplayResult::Ok)
    {
        // A presenter failure removes the window as well, so IsCreated is false afterwards.
        DestroyDisplay();
        return result;
    }
    // The new window has no cursor set yet, so the cache must not skip the next ApplyCursor.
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
    // Asking for the current mode changes nothing and calls no presenter step.
    if (fullScreen == state->fullScreen)
    {
        return DisplayResult::Ok;
    }
    if (fullScreen)
    {
        // The windowed size and place are saved before leaving them, to be restored on the way
        // back.
        SDL_GetWindowSize(state->window, &state->windowedWidth, &state->windowedHeight);
        SDL_GetWindowPosition(state->window, &state->windowedX, &state->windowedY);
        // X without a window manager (no frame around any window) ignores
        // the full-screen request while SDL takes it as done: the window
        // covers its display by its own place and size instead.
        int top = 0;
        int left = 0;
        int bottom = 0;
        int right = 0;
        const char* driver = SDL_GetCurrentVideoDriver();
        const bool framed =
            SDL_GetWindowBordersSize(state->window, &top, &left, &bottom, &right) == 0 &&
            top + left + bottom + right > 0;
        // Covering by hand is chosen only on x11 with no frame around the window, that is when the
        // border query fails or reports all zero.
        state->coverDisplayByHand = driver != nullptr && SDL_strcmp(driver, "x11") == 0 && !framed;
    }
    SDL_Rect display{};
    // The display index falls back to 0 when SDL cannot tell it. If the bounds cannot be read,
    // SDL's own full screen is used instead.
    if (state->coverDisplayByHand && fullScreen &&
        SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(state->window), 0), &display) != 0)
    {
        state->coverDisplayByHand = false; // SDL's own way, then
    }
    if (state->coverDisplayByHand)
    {
        // Going full screen this way removes the border and takes the display's place and size.
        // Going back restores the border, then the saved size and position.
        SDL_SetWindowBordered(state->window, fullScreen ? SDL_FALSE : SDL_TRUE);
        if (fullScreen)
        {
            SDL_SetWindowPosition(state->window, display.x, display.y);
            SDL_SetWindowSize(state->window, display.w, display.h);
        }
        else
        {
            SDL_SetWindowSize(state->window, state->windowedWidth, state->windowedHeight);
            SDL_SetWindowPosition(state->window, state->windowedX, state->windowedY);
        }
        SDL_RaiseWindow(state->window);
    }
    else if (SDL_SetWindowFullscreen(state->window,
                                     fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    {
        // Entering reports ExclusiveFail and leaving reports DisplayChangeFail. In both cases
        // state->fullScreen keeps its old value.
        error = WithSdlReason(fullScreen ? "Set FullScreen" : "Set Windowed");
        return fullScreen ? DisplayResult::ExclusiveFail : DisplayResult::DisplayChangeFail;
    }
    if (!fullScreen && !state->coverDisplayByHand)
    {
        // After SDL's own leave, the saved windowed size is applied again.
        SDL_SetWindowSize(state->window, state->windowedWidth, state->windowedHeight);
    }
    if (!fullScreen)
    {
        // The flag is cleared on every leave, and the next entry decides it anew.
        state->coverDisplayByHand = false;
    }
    state->fullScreen = fullScreen;
    // The presenter learns the new size before its own full-screen step, whose result is the
    // method's result.
    presenter->WindowResized();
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
    // The window is kept and only the presenting path is built again, with the saved picture size
    // and mode.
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
        // Unlike Show, Raise first restores a minimized window.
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

bool PlatformWindow::ReadShownPixels(std::vector<std::uint32_t>& argb, int& width,
                                     int& height) const
{
    ZADI_REQUIRE_MAIN_THREAD();
    return presenter->ReadShownPixels(argb, width, height);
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
        // Without a window, or without a drawable size, the answer is the whole picture at the
        // origin.
        return {0, 0, state->appWidth, state->appHeight};
    }
    // The picture is placed where presenting places it: on the drawable the
    // frames really reach, whatever size the window was asked to take.
    int drawableWidth = 0;
    int drawableHeight = 0;
    if (!presenter->GetDrawableSize(drawableWidth, drawableHeight))
    {
        return {0, 0, state->appWidth, state->appHeight};
    }
    // FitPicture gives the rect in drawable pixels.
    const PixelRect picture =
        FitPicture(state->appWidth, state->appHeight, drawableWidth, drawableHeight).rect;
    // Pointer events come in window coordinates, fewer than the drawable's
    // pixels on a high-density display.
    int width = 0;
    int height = 0;
    int pixelWidth = 0;
    int pixelHeight = 0;
    SDL_GetWindowSize(state->window, &width, &height);
    SDL_GetWindowSizeInPixels(state->window, &pixelWidth, &pixelHeight);
    // When a size is unknown, or the window and pixel sizes agree, drawable coordinates already
    // are window coordinates.
    if (width <= 0 || height <= 0 || pixelWidth <= 0 || pixelHeight <= 0 ||
        (pixelWidth == width && pixelHeight == height))
    {
        return picture;
    }
    // The 64-bit product cannot overflow, and the division truncates. With a 2560-pixel-wide
    // drawable in a 1280-wide window, x 160 and width 2240 become 80 and 1120.
    const auto toWindow = [](int pixels, int windowSize, int pixelSize)
    { return static_cast<int>(static_cast<long long>(pixels) * windowSize / pixelSize); };
    return {toWindow(picture.x, width, pixelWidth), toWindow(picture.y, height, pixelHeight),
            toWindow(picture.width, width, pixelWidth),
            toWindow(picture.height, height, pixelHeight)};
}

bool PlatformWindow::GetWindowedSize(int& width, int& height) const
{
    ZADI_REQUIRE_MAIN_THREAD();
    if (state->window == nullptr)
    {
        return false;
    }
    // In full screen this is the saved size the window returns to, not the display's size.
    if (state->fullScreen)
    {
        width = state->windowedWidth;
        height = state->windowedHeight;
    }
    else
    {
        SDL_GetWindowSize(state->window, &width, &height);
    }
    return true;
}

void PlatformWindow::SetWindowSize(int width, int height)
{
    ZADI_REQUIRE_MAIN_THREAD();
    // Ignored without a window, in full screen, or for a size that is not positive.
    if (state->window != nullptr && !state->fullScreen && width > 0 && height > 0)
    {
        SDL_SetWindowSize(state->window, width, height);
        presenter->WindowResized();
    }
}

void PlatformWindow::SetBarColor(std::uint32_t rgb)
{
    presenter->SetBarColor(rgb);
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
    // May itself be 0 when SDL reports no rate for the mode.
    return mode.refresh_rate;
}

bool PlatformWindow::PresentWaitsForRetrace() const
{
    return presenter->WaitsForRetrace();
}

bool PlatformWindow::GetUsableDesktopSize(int& width, int& height) const
{
    ZADI_REQUIRE_MAIN_THREAD();
    // Without a window, display 0 is asked.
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
    // Nothing happens before video has started or for a kind outside 0..12.
    if (!state->videoStarted || kind < 0 || kind >= kCursorKindCount)
    {
        return;
    }
    // Kinds 11 and 12 always hide the system pointer. The cache then skips SDL when both the kind
    // and the visibility are unchanged, so ApplyCursor(1, false) twice reaches SDL once.
    const bool hidden = hideSystemCursor || kind == kCursorNone || kind == kCursorDrawn;
    if (kind == state->appliedCursor && hidden == state->appliedHidden)
    {
        return;
    }
    state->appliedCursor = kind;
    state->appliedHidden = hidden;
    // When that kind's cursor could not be made, the previous shape stays, but the visibility is
    // still applied.
    if (state->cursors[kind] != nullptr)
    {
        SDL_SetCursor(state->cursors[kind]);
    }
    SDL_ShowCursor(hidden ? SDL_DISABLE : SDL_ENABLE);
}

} // namespace Lumo
