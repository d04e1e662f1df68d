// How frames reach the window: its own surface, or a renderer and its texture.
// SPDX-License-Identifier: MIT
#include "framework/platform/internal/window_presenter.h"

#include "framework/platform/internal/picture_scaler.h"

#include <algorithm>

namespace Lumo
{

// Builds the step name, a colon and SDL's last error text, such as "Create Renderer: " followed by
// SDL's message.
std::string WithSdlReason(const char* step)
{
    return std::string(step) + ": " + SDL_GetError();
}

// The scaler is made once and kept across every Destroy and Create.
WindowPresenter::WindowPresenter() : scaler(std::make_unique<PictureScaler>()) {}

WindowPresenter::~WindowPresenter()
{
    Destroy();
}

// Can run any number of times: each handle is released only when set, and cleared afterwards.
void WindowPresenter::Destroy()
{
    // Bumping the generation marks any frame lent by LendFrame as stale, so PresentToSurface
    // refuses it.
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
    // The frame surface only wraps the caller's pixels, so freeing it leaves that memory alone.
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

// If SDL cannot report its flags, the previous values stay; Create clears both to false
// beforehand.
void WindowPresenter::ReadRendererInfo()
{
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0)
    {
        presentWaitsForRetrace = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        isAccelerated = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
    }
}

// Tears down whatever existed, then sets up either surface mode (no acceleration) or a renderer
// with a streaming texture of the app's size. On failure, error holds the SDL reason and the
// result names the step that failed.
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
    if (!accelerated)
    {
        // Window and full screen alike: the window's surface has the real
        // drawable size, whatever the window system made of the size asked for.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        // SDL creates the window surface on this first request, so a failure shows up here rather
        // than at the first present.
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
    // If no accelerated renderer could be made, a software renderer is tried before giving up.
    if (renderer == nullptr)
    {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer == nullptr)
    {
        error = WithSdlReason("Create Renderer");
        return DisplayResult::CreateFail;
    }
    // The flags read back tell what SDL actually gave, which can differ from the request after a
    // software fallback or a refused vsync.
    ReadRendererInfo();
    // SDL reads this hint when a texture is made, so it must come before the texture. Each present
    // then sets the texture's scale mode itself.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // ARGB8888 matches the frame's 0xAARRGGBB words, so rows upload without conversion.
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                appWidth, appHeight);
    if (texture == nullptr)
    {
        error = WithSdlReason("Create Draw Surface");
        // The renderer is released again, so a failed Create leaves nothing half made.
        Destroy();
        return DisplayResult::SurfaceFail;
    }
    return DisplayResult::Ok;
}

// Returns Ok on every path. Each path forces the next present to draw the whole frame.
DisplayResult WindowPresenter::SetFullScreen(bool newFullScreen, std::string& error)
{
    fullScreen = newFullScreen;
    wholeFrameNeeded = true;
    if (!accelerationRequested)
    {
        (void)error; // the surface follows the window's new size by itself
        return DisplayResult::Ok;
    }
    // Vsync is toggled only on an accelerated renderer. The flags are read again because the
    // driver may not follow the request.
    if (isAccelerated)
    {
        (void)SDL_RenderSetVSync(renderer, fullScreen ? 1 : 0);
        ReadRendererInfo();
    }
    return DisplayResult::Ok;
}

// Lends the window surface's own pixels for drawing in place, only when they match the frame
// exactly: same size, no locking, a pitch of width times 4, and one of the two 32-bit formats.
// Otherwise it returns nullptr. In surface mode generation is set even then.
std::uint32_t* WindowPresenter::LendFrame(std::uint64_t& generation)
{
    lentFrame = nullptr;
    if (!surfaceMode || window == nullptr)
    {
        return nullptr;
    }
    SDL_Surface* target = SDL_GetWindowSurface(window);
    // A new surface pointer means the old memory may be gone. Example: a frame lent at generation
    // 5, then the window is resized; the next LendFrame gives 6, and a present of the old pointer
    // fails.
    if (target != lentSurface)
    {
        lentSurface = target;
        ++frameGeneration;
    }
    generation = frameGeneration;
    // For example, a 640 by 480 app needs a surface of exactly 640 by 480 with a pitch of 2560
    // bytes.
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

// Checks the frame's size, works out the rects to show, then hands them to the surface or renderer
// path. Returns true without drawing when every dirty rect lies outside the frame.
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
        // A changed fit, as after a resize, moves the picture and its bars, so the whole window is
        // redrawn.
        const PictureFit fit = target != nullptr
                                   ? FitPicture(appWidth, appHeight, target->w, target->h)
                                   : PictureFit{};
        if (target != nullptr &&
            (fit.rect.x != shownFit.rect.x || fit.rect.y != shownFit.rect.y ||
             fit.rect.width != shownFit.rect.width || fit.rect.height != shownFit.rect.height))
        {
            shownFit = fit;
            wholeFrameNeeded = true;
        }
    }
    // The rects to show, on the frame; the whole frame when none are named.
    std::vector<SDL_Rect>& rects = presentRects;
    rects.clear();
    // wholeFrameNeeded forces the whole frame after a new surface, fit, bar colour, mode or
    // recreation, whatever the dirty rects say.
    const bool whole = dirtyRects.empty() || wholeFrameNeeded;
    if (whole)
    {
        rects.push_back({0, 0, width, height});
    }
    for (std::size_t i = 0; !whole && i < dirtyRects.size(); ++i)
    {
        const PixelRect& dirty = dirtyRects[i];
        // Each rect is clipped to the frame, with 64-bit sums so that x plus width cannot
        // overflow. For example, {-10, 5, 30, 20} on a 320-wide frame becomes {0, 5, 20, 20}.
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
    // The flag clears only after a successful present, so after a failure the next present covers
    // the whole frame again.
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
    // A frame drawn in the lent surface needs no copy, but only while that surface, its pixels and
    // the generation are all still current.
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
    // A surface of a size other than the app's takes the scaling path.
    if (target->w != appWidth || target->h != appHeight)
    {
        return PresentScaled(argb, target, error);
    }
    // A window surface that ignores the top byte (the usual 24-bit X visual)
    // takes the frame's 0xAARRGGBB words unchanged: described with the same
    // layout, the blit below is a plain row copy instead of a pixel-by-pixel
    // conversion, which was the dearest part of a present.
    if (!SeeFrameAsSurface(argb, target, kStep, error))
    {
        return false;
    }
    // presentRects are frame coordinates, which equal the surface's here because the two sizes
    // match.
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

// Wraps the caller's frame memory in an SDL surface without copying it. The wrapper is reused
// while the same buffer and format come in; taking RGB888 when the target has it gives both sides
// one format.
bool WindowPresenter::SeeFrameAsSurface(const std::uint32_t* argb, SDL_Surface* target,
                                        const char* step, std::string& error)
{
    const Uint32 frameFormat = target->format->format == SDL_PIXELFORMAT_RGB888
                                   ? SDL_PIXELFORMAT_RGB888
                                   : SDL_PIXELFORMAT_ARGB8888;
    // Any change of buffer pointer or format rebuilds the wrapper.
    if (frameSurface == nullptr || frameBits != argb || frameSurface->format->format != frameFormat)
    {
        DestroyFrameSurface();
        frameSurface = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<std::uint32_t*>(argb), appWidth, appHeight, 32, appWidth * 4, frameFormat);
        if (frameSurface == nullptr)
        {
            error = WithSdlReason(step);
            return false;
        }
        // The frame is opaque: copy it, never blend it over the old one.
        SDL_SetSurfaceBlendMode(frameSurface, SDL_BLENDMODE_NONE);
        frameBits = argb;
    }
    return true;
}

// Draws the frame into a window surface of another size, placed by shownFit, and paints the bars
// around it on a whole-frame present.
bool WindowPresenter::PresentScaled(const std::uint32_t* argb, SDL_Surface* target,
                                    std::string& error)
{
    constexpr const char* kStep = "Redraw Scaled";
    const PictureFit& fit = shownFit;
    // Our own scaler writes straight into a surface of 0xAARRGGBB layout
    // (the usual X visual); any other goes through SDL's nearest-pixel blit.
    const bool direct = !SDL_MUSTLOCK(target) && target->pixels != nullptr &&
                        (target->format->format == SDL_PIXELFORMAT_RGB888 ||
                         target->format->format == SDL_PIXELFORMAT_ARGB8888) &&
                        target->pitch % 4 == 0;
    // The direct path needs unlocked memory, one of the two 32-bit layouts, and a pitch in whole
    // pixels, because the scaler takes the row length in words (pitch / 4).
    if (!direct && !SeeFrameAsSurface(argb, target, kStep, error))
    {
        return false;
    }
    // A whole present is recognised by Present's single rect covering the full frame.
    const bool whole = presentRects.size() == 1 && presentRects.front().w == appWidth &&
                       presentRects.front().h == appHeight;
    scaledRects.clear();
    if (whole)
    {
        // The bars: everything of the window the picture leaves.
        const Uint32 bar =
            SDL_MapRGB(target->format, static_cast<Uint8>(barColor >> 16),
                       static_cast<Uint8>(barColor >> 8), static_cast<Uint8>(barColor));
        const PixelRect& p = fit.rect;
        // The top and bottom bars span the full width; the side bars cover only the picture's
        // height between them. For example, a 1280 by 720 window with a 960 by 720 picture at x
        // 160 gives empty top and bottom bars and two side bars 160 wide.
        const SDL_Rect bars[4] = {
            {0, 0, target->w, p.y},
            {0, p.y + p.height, target->w, target->h - p.y - p.height},
            {0, p.y, p.x, p.height},
            {p.x + p.width, p.y, target->w - p.x - p.width, p.height},
        };
        for (const SDL_Rect& rect : bars)
        {
            if (rect.w > 0 && rect.h > 0)
            {
                (void)SDL_FillRect(target, &rect, bar);
            }
        }
        // A whole present updates the entire window, bars included, so the per-part rects are not
        // collected.
        scaledRects.push_back({0, 0, target->w, target->h});
    }
    for (const SDL_Rect& rect : presentRects)
    {
        // Each dirty source rect is mapped to its area in the window; parts that map to nothing
        // are skipped.
        const PixelRect part = PictureScaler::SourceToFrame({rect.x, rect.y, rect.w, rect.h},
                                                            appWidth, appHeight, fit);
        if (part.width <= 0 || part.height <= 0)
        {
            continue;
        }
        if (direct)
        {
            scaler->ScaleRect(argb, appWidth, appHeight,
                              static_cast<std::uint32_t*>(target->pixels), target->pitch / 4, fit,
                              part);
        }
        else
        {
            SDL_Rect from = rect;
            // The source rect is scaled by the fit's ratio and made one pixel larger each way, so
            // rounding down leaves no gap. Example: app width 320, fit 960 wide at x 160, rect x
            // 10 and w 5 gives x 190 and w 16.
            SDL_Rect to{fit.rect.x + rect.x * fit.rect.width / appWidth,
                        fit.rect.y + rect.y * fit.rect.height / appHeight,
                        rect.w * fit.rect.width / appWidth + 1,
                        rect.h * fit.rect.height / appHeight + 1};
            if (SDL_BlitScaled(frameSurface, &from, target, &to) != 0)
            {
                error = WithSdlReason(kStep);
                return false;
            }
        }
        if (!whole)
        {
            scaledRects.push_back({part.x, part.y, part.width, part.height});
        }
    }
    // The window is told only of the changed areas, or of all of it on a whole present.
    if (SDL_UpdateWindowSurfaceRects(window, scaledRects.data(),
                                     static_cast<int>(scaledRects.size())) != 0)
    {
        error = WithSdlReason(kStep);
        return false;
    }
    return true;
}

// Tells SDL which parts of the window surface changed, using Present's rects unchanged.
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

// Uploads each dirty rect into the texture, then redraws the whole output: clear it to the bar
// colour, then copy the texture into the fitted rect.
bool WindowPresenter::PresentThroughRenderer(const std::uint32_t* argb, std::string& error)
{
    const char* step = fullScreen ? "Redraw FullScreen Flip" : "Redraw Windowed";
    const int pitch = appWidth * 4;
    for (const SDL_Rect& rect : presentRects)
    {
        // Starts at the rect's top-left pixel, with a pitch of one whole frame row. For example, a
        // rect at (4, 2) on a 320-wide frame starts at word 644.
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
    // The fit is worked out on every present from the renderer's output size, so a resize needs no
    // notice on this path.
    const PictureFit fit = FitPicture(appWidth, appHeight, outWidth, outHeight);
    // When FitPicture chose a whole-number scale, nearest-pixel sampling keeps the pixels crisp;
    // other scales are smoothed.
    const SDL_Rect target{fit.rect.x, fit.rect.y, fit.rect.width, fit.rect.height};
    (void)SDL_SetTextureScaleMode(texture,
                                  fit.wholeScale > 0 ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(barColor >> 16),
                           static_cast<Uint8>(barColor >> 8), static_cast<Uint8>(barColor), 255);
    // The clear paints the bars, and the picture is then copied over them.
    if (SDL_RenderClear(renderer) != 0 || SDL_RenderCopy(renderer, texture, nullptr, &target) != 0)
    {
        error = WithSdlReason(step);
        return false;
    }
    SDL_RenderPresent(renderer);
    return true;
}

// Reads the window surface back as 0xAARRGGBB words, converted from the surface's own format. Only
// surface mode has anything to read. argb is sized to width times height.
bool WindowPresenter::ReadShownPixels(std::vector<std::uint32_t>& argb, int& width,
                                      int& height) const
{
    if (!surfaceMode || window == nullptr)
    {
        return false;
    }
    SDL_Surface* shown = SDL_GetWindowSurface(window);
    if (shown == nullptr)
    {
        return false;
    }
    width = shown->w;
    height = shown->h;
    argb.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    return SDL_ConvertPixels(width, height, shown->format->format, shown->pixels, shown->pitch,
                             SDL_PIXELFORMAT_ARGB8888, argb.data(), width * 4) == 0;
}

// Surface mode reports the surface's size and renderer mode the renderer's output size; returns
// false when neither is available.
bool WindowPresenter::GetDrawableSize(int& width, int& height) const
{
    if (surfaceMode && window != nullptr)
    {
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        if (surface == nullptr)
        {
            return false;
        }
        width = surface->w;
        height = surface->h;
        return true;
    }
    return renderer != nullptr && SDL_GetRendererOutputSize(renderer, &width, &height) == 0;
}

// Only the low 24 bits are kept. An unchanged colour leaves wholeFrameNeeded alone, while a new
// one forces a whole present so that the bars are repainted.
void WindowPresenter::SetBarColor(std::uint32_t rgb)
{
    if ((rgb & 0xFFFFFFu) != barColor)
    {
        barColor = rgb & 0xFFFFFFu;
        wholeFrameNeeded = true;
    }
}

} // namespace Lumo
