// How frames reach the window: its own surface, or a renderer and its texture.
// SPDX-License-Identifier: MIT
#include "framework/platform/internal/window_presenter.h"

#include <algorithm>

namespace Lumo
{

std::string WithSdlReason(const char* step)
{
    return std::string(step) + ": " + SDL_GetError();
}

WindowPresenter::~WindowPresenter()
{
    Destroy();
}

void WindowPresenter::Destroy()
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
    DestroyFrameSurface();
}

void WindowPresenter::DestroyFrameSurface()
{
    if (frameSurface != nullptr)
    {
        SDL_FreeSurface(frameSurface);
        frameSurface = nullptr;
        frameBits = nullptr;
    }
}

void WindowPresenter::ReadRendererInfo()
{
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0)
    {
        presentWaitsForRetrace = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        isAccelerated = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
    }
}

DisplayResult WindowPresenter::Create(SDL_Window* newWindow, int width, int height,
                                      bool newFullScreen, bool accelerated, std::string& error)
{
    Destroy();
    window = newWindow;
    appWidth = width;
    appHeight = height;
    fullScreen = newFullScreen;
    accelerationRequested = accelerated;
    presentWaitsForRetrace = false;
    isAccelerated = false;
    if (!accelerated && !fullScreen)
    {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_GetWindowSurface(window) == nullptr)
        {
            error = WithSdlReason("Create Draw Surface");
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
        renderer = SDL_CreateRenderer(
            window, -1, SDL_RENDERER_ACCELERATED | (fullScreen ? SDL_RENDERER_PRESENTVSYNC : 0));
    }
    if (renderer == nullptr)
    {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer == nullptr)
    {
        error = WithSdlReason("Create Renderer");
        return DisplayResult::CreateFail;
    }
    ReadRendererInfo();
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                appWidth, appHeight);
    if (texture == nullptr)
    {
        error = WithSdlReason("Create Draw Surface");
        Destroy();
        return DisplayResult::SurfaceFail;
    }
    return DisplayResult::Ok;
}

DisplayResult WindowPresenter::SetFullScreen(bool newFullScreen, std::string& error)
{
    fullScreen = newFullScreen;
    if (!accelerationRequested)
    {
        // Software drawing scales through the renderer in full screen and
        // presents through the window's surface in a window.
        return Create(window, appWidth, appHeight, fullScreen, false, error);
    }
    if (isAccelerated)
    {
        (void)SDL_RenderSetVSync(renderer, fullScreen ? 1 : 0);
        ReadRendererInfo();
    }
    return DisplayResult::Ok;
}

std::uint32_t* WindowPresenter::LendFrame(std::uint64_t& generation)
{
    lentFrame = nullptr;
    if (!surfaceMode || window == nullptr)
    {
        return nullptr;
    }
    SDL_Surface* target = SDL_GetWindowSurface(window);
    if (target != lentSurface)
    {
        lentSurface = target;
        ++frameGeneration;
    }
    generation = frameGeneration;
    if (target == nullptr || SDL_MUSTLOCK(target) || target->pixels == nullptr ||
        target->w != appWidth || target->h != appHeight || target->pitch != appWidth * 4 ||
        (target->format->format != SDL_PIXELFORMAT_RGB888 &&
         target->format->format != SDL_PIXELFORMAT_ARGB8888))
    {
        return nullptr;
    }
    lentFrame = static_cast<std::uint32_t*>(target->pixels);
    lentGeneration = generation;
    return lentFrame;
}

bool WindowPresenter::Present(const std::uint32_t* argb, int width, int height,
                              const std::vector<PixelRect>& dirtyRects, std::string& error)
{
    const bool ready = surfaceMode ? window != nullptr : texture != nullptr;
    if (!ready || width != appWidth || height != appHeight)
    {
        error = "Redraw: no display of that size";
        return false;
    }
    if (surfaceMode)
    {
        // The window's surface is made anew when the window changes size.
        SDL_Surface* target = SDL_GetWindowSurface(window);
        if (target != shownSurface)
        {
            shownSurface = target;
            wholeFrameNeeded = true;
        }
    }
    // The rects to show, on the frame; the whole frame when none are named.
    std::vector<SDL_Rect>& rects = presentRects;
    rects.clear();
    const bool whole = dirtyRects.empty() || wholeFrameNeeded;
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
        surfaceMode ? PresentToSurface(argb, error) : PresentThroughRenderer(argb, error);
    wholeFrameNeeded = wholeFrameNeeded && !shown;
    return shown;
}

bool WindowPresenter::PresentToSurface(const std::uint32_t* argb, std::string& error)
{
    constexpr const char* kStep = "Redraw Windowed";
    SDL_Surface* target = SDL_GetWindowSurface(window);
    if (target == nullptr)
    {
        error = WithSdlReason(kStep);
        return false;
    }
    if (argb == lentFrame && argb != nullptr)
    {
        if (target != lentSurface || target->pixels != lentFrame ||
            lentGeneration != frameGeneration)
        {
            // The surface was made anew: the lent memory and its frame are gone.
            lentFrame = nullptr;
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
    if (frameSurface == nullptr || frameBits != argb || frameSurface->format->format != frameFormat)
    {
        DestroyFrameSurface();
        frameSurface = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<std::uint32_t*>(argb), appWidth, appHeight, 32, appWidth * 4, frameFormat);
        if (frameSurface == nullptr)
        {
            error = WithSdlReason(kStep);
            return false;
        }
        // The frame is opaque: copy it, never blend it over the old one.
        SDL_SetSurfaceBlendMode(frameSurface, SDL_BLENDMODE_NONE);
        frameBits = argb;
    }
    for (const SDL_Rect& rect : presentRects)
    {
        SDL_Rect place = rect; // the blit clips it to the target
        if (SDL_BlitSurface(frameSurface, &rect, target, &place) != 0)
        {
            error = WithSdlReason(kStep);
            return false;
        }
    }
    return UpdateShownRects(kStep, error);
}

bool WindowPresenter::UpdateShownRects(const char* step, std::string& error)
{
    if (SDL_UpdateWindowSurfaceRects(window, presentRects.data(),
                                     static_cast<int>(presentRects.size())) != 0)
    {
        error = WithSdlReason(step);
        return false;
    }
    return true;
}

bool WindowPresenter::PresentThroughRenderer(const std::uint32_t* argb, std::string& error)
{
    const char* step = fullScreen ? "Redraw FullScreen Flip" : "Redraw Windowed";
    const int pitch = appWidth * 4;
    for (const SDL_Rect& rect : presentRects)
    {
        const std::uint32_t* first =
            argb + static_cast<std::size_t>(rect.y) * static_cast<std::size_t>(appWidth) +
            static_cast<std::size_t>(rect.x);
        if (SDL_UpdateTexture(texture, &rect, first, pitch) != 0)
        {
            error = WithSdlReason(step);
            return false;
        }
    }
    int outWidth = 0;
    int outHeight = 0;
    if (SDL_GetRendererOutputSize(renderer, &outWidth, &outHeight) != 0)
    {
        error = WithSdlReason(step);
        return false;
    }
    const PixelRect picture =
        ComputePictureRect(appWidth, appHeight, outWidth, outHeight, fullScreen);
    const SDL_Rect target{picture.x, picture.y, picture.width, picture.height};
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    if (SDL_RenderClear(renderer) != 0 || SDL_RenderCopy(renderer, texture, nullptr, &target) != 0)
    {
        error = WithSdlReason(step);
        return false;
    }
    SDL_RenderPresent(renderer);
    return true;
}

bool WindowPresenter::ReadShownPixels(std::vector<std::uint32_t>& argb) const
{
    if (!surfaceMode || window == nullptr)
    {
        return false;
    }
    SDL_Surface* shown = SDL_GetWindowSurface(window);
    if (shown == nullptr || shown->w < appWidth || shown->h < appHeight)
    {
        return false;
    }
    argb.assign(static_cast<std::size_t>(appWidth) * static_cast<std::size_t>(appHeight), 0);
    return SDL_ConvertPixels(appWidth, appHeight, shown->format->format, shown->pixels,
                             shown->pitch, SDL_PIXELFORMAT_ARGB8888, argb.data(),
                             appWidth * 4) == 0;
}

} // namespace Lumo
