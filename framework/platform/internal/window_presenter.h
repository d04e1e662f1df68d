// How frames reach the window: its own surface, or a renderer and its texture.
// SPDX-License-Identifier: MIT
//
// Rules of this module:
// - Drawn in software, window and full screen present through the window's
//   own surface, which has the real drawable size: at 1x rect by rect (or in
//   place, when the frame was drawn in the memory lent by LendFrame),
//   otherwise the changed rects scaled (picture_scaler.h) with bars around.
//   Acceleration goes through a renderer and a streaming texture of the
//   application's size, drawn at the picture rect of the renderer's output.
// - The presenter owns the renderer, the texture and the lent memory; the
//   window itself belongs to the platform window, which tells the presenter
//   when it is resized or its mode changes.
// - Main thread only, as the window that owns it.
#pragma once

#include "framework/platform/platform_window.h"

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Lumo
{

class PictureScaler;

class WindowPresenter
{
  public:
    WindowPresenter();
    ~WindowPresenter();
    WindowPresenter(const WindowPresenter&) = delete;
    WindowPresenter& operator=(const WindowPresenter&) = delete;

    // Makes the presenting path for window, whose frames are appWidth x
    // appHeight; any earlier path is taken down first. Returns the failing
    // step's result with the reason in error.
    DisplayResult Create(SDL_Window* window, int appWidth, int appHeight, bool fullScreen,
                         bool accelerated, std::string& error);
    // Takes the path down; the window stays.
    void Destroy();
    // The window went to or from full screen: software drawing changes its
    // path, an accelerated renderer only its retrace wait.
    DisplayResult SetFullScreen(bool fullScreen, std::string& error);
    // The window changed size: its surface will be made anew.
    void WindowResized() { ++frameGeneration; }

    bool IsAccelerated() const { return isAccelerated; }
    bool IsAccelerationRequested() const { return accelerationRequested; }
    bool WaitsForRetrace() const { return presentWaitsForRetrace; }
    // The size in pixels that frames really reach: the window's surface or
    // the renderer's output. False without a presenting path.
    bool GetDrawableSize(int& width, int& height) const;

    // See PlatformWindow::LendFrame, Present and ReadShownPixels.
    std::uint32_t* LendFrame(std::uint64_t& generation);
    bool Present(const std::uint32_t* argb, int width, int height,
                 const std::vector<PixelRect>& dirtyRects, std::string& error);
    bool ReadShownPixels(std::vector<std::uint32_t>& argb, int& width, int& height) const;
    void SetBarColor(std::uint32_t rgb);

  private:
    bool PresentToSurface(const std::uint32_t* argb, std::string& error);
    bool PresentThroughRenderer(const std::uint32_t* argb, std::string& error);
    bool PresentScaled(const std::uint32_t* argb, SDL_Surface* target, std::string& error);
    bool UpdateShownRects(const char* step, std::string& error);
    // The frame's pixels seen as a surface of the target's layout, to blit from.
    bool SeeFrameAsSurface(const std::uint32_t* argb, SDL_Surface* target, const char* step,
                           std::string& error);
    void DestroyFrameSurface();
    void ReadRendererInfo();

    SDL_Window* window = nullptr;
    int appWidth = 0;
    int appHeight = 0;
    bool fullScreen = false;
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
    // Where the picture lies in the window's surface now; a change shows the
    // whole frame and its bars again.
    PictureFit shownFit;
    std::unique_ptr<PictureScaler> scaler;
    std::vector<SDL_Rect> scaledRects;
    std::uint32_t barColor = 0;
    bool presentWaitsForRetrace = false;
    bool accelerationRequested = false;
    bool isAccelerated = false;
};

// SDL's reason for the failing step, as the messages show it.
std::string WithSdlReason(const char* step);

} // namespace Lumo
