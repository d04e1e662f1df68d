// The game's one window on SDL: creation, full screen, events and presenting.
// SPDX-License-Identifier: MIT
#include "framework/platform/platform_window.h"

#include "framework/platform/internal/hand_cursors.h"
#include "framework/platform/internal/platform_keys.h"
#include "framework/platform/pad_keys.h"

#include "common/game_lock.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <map>

namespace Lumo
{

namespace
{

constexpr int kCursorKindCount = 13;
constexpr int kCursorHand = 1;
constexpr int kCursorDraggingHand = 2;
constexpr int kCursorNone = 11;
constexpr int kCursorDrawn = 12;

std::string WithReason(const char* step)
{
    return std::string(step) + ": " + SDL_GetError();
}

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

// Appends the Latin-1 characters of a UTF-8 text; others have no key character.
void AppendCharacters(const char* utf8, std::vector<PlatformEvent>& out)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(utf8);
    while (*bytes != 0)
    {
        unsigned codePoint = 0;
        int extra = 0;
        if (*bytes < 0x80)
        {
            codePoint = *bytes;
        }
        else if ((*bytes & 0xE0) == 0xC0)
        {
            codePoint = *bytes & 0x1F;
            extra = 1;
        }
        else if ((*bytes & 0xF0) == 0xE0)
        {
            codePoint = *bytes & 0x0F;
            extra = 2;
        }
        else
        {
            codePoint = 0x110000; // four-byte or stray byte: never Latin-1
            extra = (*bytes & 0xF8) == 0xF0 ? 3 : 0;
        }
        ++bytes;
        for (; extra > 0 && (*bytes & 0xC0) == 0x80; --extra, ++bytes)
        {
            codePoint = (codePoint << 6) | (*bytes & 0x3F);
        }
        if (codePoint >= 0x20 && codePoint < 0x100 && codePoint != 0x7F)
        {
            PlatformEvent event;
            event.kind = PlatformEventKind::KeyChar;
            event.character = static_cast<unsigned char>(codePoint);
            out.push_back(event);
        }
    }
}

bool ButtonFromSdl(Uint8 sdlButton, MouseButton& button)
{
    switch (sdlButton)
    {
    case SDL_BUTTON_LEFT:
        button = MouseButton::Left;
        return true;
    case SDL_BUTTON_RIGHT:
        button = MouseButton::Right;
        return true;
    case SDL_BUTTON_MIDDLE:
        button = MouseButton::Middle;
        return true;
    default:
        return false;
    }
}

PadButton PadButtonFromSdl(Uint8 sdlButton)
{
    switch (sdlButton)
    {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return PadButton::DpadRight;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return PadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return PadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_A:
        return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
        return PadButton::B;
    case SDL_CONTROLLER_BUTTON_START:
        return PadButton::Start;
    default:
        return PadButton::Other;
    }
}

PadAxis PadAxisFromSdl(Uint8 sdlAxis)
{
    switch (sdlAxis)
    {
    case SDL_CONTROLLER_AXIS_LEFTX:
        return PadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY:
        return PadAxis::LeftY;
    default:
        return PadAxis::Other;
    }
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

struct PlatformWindow::State
{
    bool videoStarted = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    // A window drawn in software presents straight through its own surface,
    // rect by rect; the renderer serves acceleration and full-screen scaling.
    bool surfaceMode = false;
    // The last frame's pixels seen as a surface, to blit from.
    SDL_Surface* frameSurface = nullptr;
    const std::uint32_t* frameBits = nullptr;
    std::vector<SDL_Rect> presentRects;
    // A new texture or window surface holds nothing of the frames before:
    // the next present shows the whole frame whatever was named.
    bool wholeFrameNeeded = true;
    SDL_Surface* shownSurface = nullptr;
    // The surface pixels last lent out by LendFrame, and the count of
    // changes that may have replaced the window's surface since: a pointer
    // alone cannot tell, as new memory may come back at the same address.
    std::uint32_t* lentFrame = nullptr;
    SDL_Surface* lentSurface = nullptr;
    std::uint64_t lentGeneration = 0;
    std::uint64_t frameGeneration = 0;
    int appWidth = 0;
    int appHeight = 0;
    bool fullScreen = false;
    bool presentWaitsForRetrace = false;
    bool accelerationRequested = false;
    bool isAccelerated = false;
    std::array<SDL_Cursor*, kCursorKindCount> cursors{};
    int appliedCursor = -1;
    bool appliedHidden = false;
    // Game controllers: optional, so their absence never stops the game.
    bool controllersStarted = false;
    std::map<SDL_JoystickID, SDL_GameController*> controllers;
    PadKeys padKeys;
    // Enter went down with Alt held: its release is the full-screen key's too.
    bool enterIsFullScreenKey = false;

    void OpenController(int deviceIndex)
    {
        // A device that went again before its arrival is read names nothing.
        if (deviceIndex < 0 || deviceIndex >= SDL_NumJoysticks() ||
            SDL_IsGameController(deviceIndex) == SDL_FALSE)
        {
            return;
        }
        SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
        if (controller == nullptr)
        {
            return;
        }
        const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
        if (id < 0 || controllers.count(id) != 0)
        {
            SDL_GameControllerClose(controller); // already open: drop the extra reference
            return;
        }
        controllers[id] = controller;
    }

    void CloseController(SDL_JoystickID id, std::vector<PlatformEvent>& out)
    {
        const auto found = controllers.find(id);
        if (found != controllers.end())
        {
            SDL_GameControllerClose(found->second);
            controllers.erase(found);
        }
        // Whatever was held on the pad that went is let go, so no key stays down.
        padKeys.ReleaseAll(out);
    }

    void CloseControllers()
    {
        for (auto& [id, controller] : controllers)
        {
            SDL_GameControllerClose(controller);
        }
        controllers.clear();
    }

    void DestroyFrameSurface()
    {
        if (frameSurface != nullptr)
        {
            SDL_FreeSurface(frameSurface);
            frameSurface = nullptr;
            frameBits = nullptr;
        }
    }

    void DestroyRenderer()
    {
        ++frameGeneration;
        surfaceMode = false;
        wholeFrameNeeded = true;
        if (texture != nullptr)
        {
            SDL_DestroyTexture(texture);
            texture = nullptr;
        }
        if (renderer != nullptr)
        {
            SDL_DestroyRenderer(renderer);
            renderer = nullptr;
        }
    }

    void ReadRendererInfo()
    {
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(renderer, &info) == 0)
        {
            presentWaitsForRetrace = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
            isAccelerated = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
        }
    }

    // The renderer and the streaming texture of the application's size, on
    // the existing window; or, for a window drawn in software, its surface.
    DisplayResult CreateRenderer(bool accelerated, std::string& error)
    {
        DestroyRenderer();
        accelerationRequested = accelerated;
        presentWaitsForRetrace = false;
        isAccelerated = false;
        if (!accelerated && !fullScreen)
        {
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            if (SDL_GetWindowSurface(window) == nullptr)
            {
                error = WithReason("Create Draw Surface");
                return DisplayResult::SurfaceFail;
            }
            surfaceMode = true;
            return DisplayResult::Ok;
        }
        // Without acceleration the picture goes to the window through shared
        // memory; SDL would otherwise route it through a GL texture as well.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, accelerated ? "1" : "0");
        if (accelerated)
        {
            // Full screen follows the display's retrace; a window is paced by the timer.
            renderer = SDL_CreateRenderer(window, -1,
                                          SDL_RENDERER_ACCELERATED |
                                              (fullScreen ? SDL_RENDERER_PRESENTVSYNC : 0));
        }
        if (renderer == nullptr)
        {
            renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        }
        if (renderer == nullptr)
        {
            error = WithReason("Create Renderer");
            return DisplayResult::CreateFail;
        }
        ReadRendererInfo();
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                    appWidth, appHeight);
        if (texture == nullptr)
        {
            error = WithReason("Create Draw Surface");
            DestroyRenderer();
            return DisplayResult::SurfaceFail;
        }
        return DisplayResult::Ok;
    }

    void DestroyDisplay()
    {
        DestroyRenderer();
        DestroyFrameSurface();
        if (window != nullptr)
        {
            SDL_DestroyWindow(window);
            window = nullptr;
        }
    }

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

PlatformWindow::PlatformWindow() : state(std::make_unique<State>()) {}

PlatformWindow::~PlatformWindow()
{
    state->DestroyDisplay();
    if (state->controllersStarted)
    {
        state->CloseControllers();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    if (state->videoStarted)
    {
        state->FreeCursors();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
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
    // Controllers already plugged in are announced as arrivals at the first poll.
    state->controllersStarted = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    return true;
}

DisplayResult PlatformWindow::Create(const std::string& title, int width, int height,
                                     bool fullScreen, bool accelerated, int preferredX,
                                     int preferredY, std::string& error)
{
    ZADI_REQUIRE_MAIN_THREAD();
    state->DestroyDisplay();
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
        error = WithReason("Create Window");
        return fullScreen ? DisplayResult::ExclusiveFail : DisplayResult::CreateFail;
    }
    const DisplayResult result = state->CreateRenderer(accelerated, error);
    if (result != DisplayResult::Ok)
    {
        state->DestroyDisplay();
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
        error = WithReason(fullScreen ? "Set FullScreen" : "Set Windowed");
        return fullScreen ? DisplayResult::ExclusiveFail : DisplayResult::DisplayChangeFail;
    }
    if (!fullScreen)
    {
        SDL_SetWindowSize(state->window, state->appWidth, state->appHeight);
    }
    state->fullScreen = fullScreen;
    if (!state->accelerationRequested)
    {
        // Software drawing scales through the renderer in full screen and
        // presents through the window's surface in a window.
        return state->CreateRenderer(false, error);
    }
    if (state->isAccelerated)
    {
        (void)SDL_RenderSetVSync(state->renderer, fullScreen ? 1 : 0);
        state->ReadRendererInfo();
    }
    return DisplayResult::Ok;
}

DisplayResult PlatformWindow::SetAccelerated(bool accelerated, std::string& error)
{
    ZADI_REQUIRE_MAIN_THREAD();
    if (state->window == nullptr)
    {
        error = "Set Renderer: no window";
        return DisplayResult::Fail;
    }
    return state->CreateRenderer(accelerated, error);
}

bool PlatformWindow::IsAccelerated() const
{
    return state->isAccelerated;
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
    state->lentFrame = nullptr;
    if (!state->surfaceMode || state->window == nullptr)
    {
        return nullptr;
    }
    SDL_Surface* target = SDL_GetWindowSurface(state->window);
    if (target != state->lentSurface)
    {
        state->lentSurface = target;
        ++state->frameGeneration;
    }
    generation = state->frameGeneration;
    if (target == nullptr || SDL_MUSTLOCK(target) || target->pixels == nullptr ||
        target->w != state->appWidth || target->h != state->appHeight ||
        target->pitch != state->appWidth * 4 ||
        (target->format->format != SDL_PIXELFORMAT_RGB888 &&
         target->format->format != SDL_PIXELFORMAT_ARGB8888))
    {
        return nullptr;
    }
    state->lentFrame = static_cast<std::uint32_t*>(target->pixels);
    state->lentGeneration = generation;
    return state->lentFrame;
}

bool PlatformWindow::Present(const std::uint32_t* argb, int width, int height,
                             const std::vector<PixelRect>& dirtyRects, std::string& error)
{
    ZADI_REQUIRE_MAIN_THREAD();
    const bool ready = state->surfaceMode ? state->window != nullptr : state->texture != nullptr;
    if (!ready || width != state->appWidth || height != state->appHeight)
    {
        error = "Redraw: no display of that size";
        return false;
    }
    if (state->surfaceMode)
    {
        // The window's surface is made anew when the window changes size.
        SDL_Surface* target = SDL_GetWindowSurface(state->window);
        if (target != state->shownSurface)
        {
            state->shownSurface = target;
            state->wholeFrameNeeded = true;
        }
    }
    // The rects to show, on the frame; the whole frame when none are named.
    std::vector<SDL_Rect>& rects = state->presentRects;
    rects.clear();
    const bool whole = dirtyRects.empty() || state->wholeFrameNeeded;
    if (whole)
    {
        rects.push_back({0, 0, width, height});
    }
    for (std::size_t i = 0; !whole && i < dirtyRects.size(); ++i)
    {
        const PixelRect& dirty = dirtyRects[i];
        const int left = std::max(dirty.x, 0);
        const int top = std::max(dirty.y, 0);
        const int right = static_cast<int>(
            std::min<long long>(static_cast<long long>(dirty.x) + dirty.width, width));
        const int bottom = static_cast<int>(
            std::min<long long>(static_cast<long long>(dirty.y) + dirty.height, height));
        if (right > left && bottom > top)
        {
            rects.push_back({left, top, right - left, bottom - top});
        }
    }
    if (rects.empty())
    {
        return true; // nothing visible changed
    }
    const bool shown =
        state->surfaceMode ? PresentToSurface(argb, error) : PresentThroughRenderer(argb, error);
    state->wholeFrameNeeded = state->wholeFrameNeeded && !shown;
    return shown;
}

bool PlatformWindow::PresentToSurface(const std::uint32_t* argb, std::string& error)
{
    constexpr const char* kStep = "Redraw Windowed";
    SDL_Surface* target = SDL_GetWindowSurface(state->window);
    if (target == nullptr)
    {
        error = WithReason(kStep);
        return false;
    }
    if (argb == state->lentFrame && argb != nullptr)
    {
        if (target != state->lentSurface || target->pixels != state->lentFrame ||
            state->lentGeneration != state->frameGeneration)
        {
            // The surface was made anew: the lent memory and its frame are gone.
            state->lentFrame = nullptr;
            error = std::string(kStep) + ": the window's frame memory was replaced";
            return false;
        }
        // Drawn in place: the window only needs to be told what changed.
        return UpdateShownRects(kStep, error);
    }
    // A window surface that ignores the top byte (the usual 24-bit X visual)
    // takes the frame's 0xAARRGGBB words unchanged: described with the same
    // layout, the blit below is a plain row copy instead of a pixel-by-pixel
    // conversion, which was the dearest part of a present.
    const Uint32 frameFormat = target->format->format == SDL_PIXELFORMAT_RGB888
                                   ? SDL_PIXELFORMAT_RGB888
                                   : SDL_PIXELFORMAT_ARGB8888;
    if (state->frameSurface == nullptr || state->frameBits != argb ||
        state->frameSurface->format->format != frameFormat)
    {
        state->DestroyFrameSurface();
        state->frameSurface = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<std::uint32_t*>(argb), state->appWidth, state->appHeight, 32,
            state->appWidth * 4, frameFormat);
        if (state->frameSurface == nullptr)
        {
            error = WithReason(kStep);
            return false;
        }
        // The frame is opaque: copy it, never blend it over the old one.
        SDL_SetSurfaceBlendMode(state->frameSurface, SDL_BLENDMODE_NONE);
        state->frameBits = argb;
    }
    for (const SDL_Rect& rect : state->presentRects)
    {
        SDL_Rect place = rect; // the blit clips it to the target
        if (SDL_BlitSurface(state->frameSurface, &rect, target, &place) != 0)
        {
            error = WithReason(kStep);
            return false;
        }
    }
    return UpdateShownRects(kStep, error);
}

bool PlatformWindow::UpdateShownRects(const char* step, std::string& error)
{
    if (SDL_UpdateWindowSurfaceRects(state->window, state->presentRects.data(),
                                     static_cast<int>(state->presentRects.size())) != 0)
    {
        error = WithReason(step);
        return false;
    }
    return true;
}

bool PlatformWindow::PresentThroughRenderer(const std::uint32_t* argb, std::string& error)
{
    const char* step = state->fullScreen ? "Redraw FullScreen Flip" : "Redraw Windowed";
    const int pitch = state->appWidth * 4;
    for (const SDL_Rect& rect : state->presentRects)
    {
        const std::uint32_t* first =
            argb + static_cast<std::size_t>(rect.y) * static_cast<std::size_t>(state->appWidth) +
            static_cast<std::size_t>(rect.x);
        if (SDL_UpdateTexture(state->texture, &rect, first, pitch) != 0)
        {
            error = WithReason(step);
            return false;
        }
    }
    int outWidth = 0;
    int outHeight = 0;
    if (SDL_GetRendererOutputSize(state->renderer, &outWidth, &outHeight) != 0)
    {
        error = WithReason(step);
        return false;
    }
    const PixelRect picture = ComputePictureRect(state->appWidth, state->appHeight, outWidth,
                                                 outHeight, state->fullScreen);
    const SDL_Rect target{picture.x, picture.y, picture.width, picture.height};
    SDL_SetRenderDrawColor(state->renderer, 0, 0, 0, 255);
    if (SDL_RenderClear(state->renderer) != 0 ||
        SDL_RenderCopy(state->renderer, state->texture, nullptr, &target) != 0)
    {
        error = WithReason(step);
        return false;
    }
    SDL_RenderPresent(state->renderer);
    return true;
}

bool PlatformWindow::ReadShownPixels(std::vector<std::uint32_t>& argb) const
{
    ZADI_REQUIRE_MAIN_THREAD();
    if (!state->surfaceMode || state->window == nullptr)
    {
        return false;
    }
    SDL_Surface* shown = SDL_GetWindowSurface(state->window);
    if (shown == nullptr || shown->w < state->appWidth || shown->h < state->appHeight)
    {
        return false;
    }
    argb.assign(
        static_cast<std::size_t>(state->appWidth) * static_cast<std::size_t>(state->appHeight), 0);
    return SDL_ConvertPixels(state->appWidth, state->appHeight, shown->format->format,
                             shown->pixels, shown->pitch, SDL_PIXELFORMAT_ARGB8888, argb.data(),
                             state->appWidth * 4) == 0;
}

int PlatformWindow::GetOpenControllerCount() const
{
    return static_cast<int>(state->controllers.size());
}

void PlatformWindow::PollEvents(std::vector<PlatformEvent>& out, std::int64_t nowMs)
{
    ZADI_REQUIRE_MAIN_THREAD();
    // One pump reads what the window system has; SDL_PollEvent would pump
    // again for every event taken, each time asking the X server anew.
    SDL_PumpEvents();
    SDL_Event sdlEvent;
    while (SDL_PeepEvents(&sdlEvent, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
    {
        PlatformEvent event;
        switch (sdlEvent.type)
        {
        case SDL_MOUSEMOTION:
            event.kind = PlatformEventKind::MouseMove;
            event.x = sdlEvent.motion.x;
            event.y = sdlEvent.motion.y;
            out.push_back(event);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (ButtonFromSdl(sdlEvent.button.button, event.button))
            {
                const bool down = sdlEvent.type == SDL_MOUSEBUTTONDOWN;
                event.kind =
                    down ? PlatformEventKind::MouseButtonDown : PlatformEventKind::MouseButtonUp;
                event.x = sdlEvent.button.x;
                event.y = sdlEvent.button.y;
                event.clicks = sdlEvent.button.clicks;
                out.push_back(event);
                if (down)
                {
                    SDL_CaptureMouse(SDL_TRUE);
                }
                else if ((SDL_GetMouseState(nullptr, nullptr) &
                          (SDL_BUTTON_LMASK | SDL_BUTTON_RMASK | SDL_BUTTON_MMASK)) == 0)
                {
                    SDL_CaptureMouse(SDL_FALSE);
                }
            }
            break;
        case SDL_MOUSEWHEEL:
            event.kind = PlatformEventKind::MouseWheel;
            event.wheelNotches = sdlEvent.wheel.direction == SDL_MOUSEWHEEL_FLIPPED
                                     ? -sdlEvent.wheel.y
                                     : sdlEvent.wheel.y;
            if (event.wheelNotches != 0)
            {
                out.push_back(event);
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            event.keyCode = VirtualKeyFromSdlKeycode(sdlEvent.key.keysym.sym);
            if (event.keyCode == kVirtualKeyEnter)
            {
                // Alt+Enter is the desktop's other full-screen key: it must
                // not also confirm whatever dialog is up.
                const bool down = sdlEvent.type == SDL_KEYDOWN;
                if (down && (sdlEvent.key.keysym.mod & KMOD_ALT) != 0)
                {
                    state->enterIsFullScreenKey = true;
                }
                if (state->enterIsFullScreenKey)
                {
                    event.keyCode = kVirtualKeyF11;
                    state->enterIsFullScreenKey = down;
                }
            }
            // A held full-screen key switches once, not at the keyboard's repeat rate.
            if (event.keyCode == kVirtualKeyF11 && sdlEvent.key.repeat != 0)
            {
                break;
            }
            if (event.keyCode != 0)
            {
                const bool down = sdlEvent.type == SDL_KEYDOWN;
                event.kind = down ? PlatformEventKind::KeyDown : PlatformEventKind::KeyUp;
                out.push_back(event);
                // Text input brings no characters for these keys, yet edit
                // fields expect them as characters too.
                const int code = event.keyCode;
                if (down && (code == kVirtualKeyBackspace || code == kVirtualKeyTab ||
                             code == kVirtualKeyEnter || code == kVirtualKeyEscape))
                {
                    PlatformEvent character;
                    character.kind = PlatformEventKind::KeyChar;
                    character.character = static_cast<unsigned char>(code);
                    out.push_back(character);
                }
            }
            break;
        case SDL_TEXTINPUT:
            AppendCharacters(sdlEvent.text.text, out);
            break;
        case SDL_QUIT:
            event.kind = PlatformEventKind::CloseRequested;
            out.push_back(event);
            break;
        case SDL_WINDOWEVENT:
            switch (sdlEvent.window.event)
            {
            case SDL_WINDOWEVENT_CLOSE:
                event.kind = PlatformEventKind::CloseRequested;
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                event.kind = PlatformEventKind::FocusGained;
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                event.kind = PlatformEventKind::FocusLost;
                break;
            case SDL_WINDOWEVENT_ENTER:
                event.kind = PlatformEventKind::MouseEntered;
                break;
            case SDL_WINDOWEVENT_LEAVE:
                event.kind = PlatformEventKind::MouseLeft;
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
                event.kind = PlatformEventKind::Minimized;
                break;
            case SDL_WINDOWEVENT_RESTORED:
                event.kind = PlatformEventKind::Restored;
                break;
            case SDL_WINDOWEVENT_EXPOSED:
                event.kind = PlatformEventKind::Exposed;
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                // SDL makes the window's surface anew on its next use.
                ++state->frameGeneration;
                event.kind = PlatformEventKind::DisplayChanged;
                break;
            case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                event.kind = PlatformEventKind::DisplayChanged;
                break;
            default:
                continue;
            }
            out.push_back(event);
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            event.kind = PlatformEventKind::Exposed;
            out.push_back(event);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            state->OpenController(sdlEvent.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            state->CloseController(sdlEvent.cdevice.which, out);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            state->padKeys.Button(PadButtonFromSdl(sdlEvent.cbutton.button),
                                  sdlEvent.type == SDL_CONTROLLERBUTTONDOWN, nowMs, out);
            break;
        case SDL_CONTROLLERAXISMOTION:
            state->padKeys.Axis(PadAxisFromSdl(sdlEvent.caxis.axis), sdlEvent.caxis.value, nowMs,
                                out);
            break;
        default:
            break;
        }
    }
    state->padKeys.Repeat(nowMs, out);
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
    return state->presentWaitsForRetrace;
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
