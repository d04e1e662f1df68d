// The game's one window on SDL: creation, full screen, events and presenting.
// SPDX-License-Identifier: MIT
//
// Rules of this module:
// - Everything here runs on the main (window) thread, the thread that created
//   the window; SDL's renderer must not be touched from any other. Each call
//   asserts it (other threads post their work to the main thread).
// - Frames are 32-bit ARGB images of the application's size (the picture).
//   The window can take any size; window and full screen alike show the
//   picture scaled to the real drawable size (never the size asked for: a
//   window manager may refuse or delay it), centred, with bars of the bar
//   colour around it. A whole-number scale that fits draws whole pixels,
//   any other scale is smooth (FitPicture).
// - Drawn in software, presenting scales only the changed rects into the
//   window's own surface and shows just those, so a still frame costs
//   nothing; at 1x the frame is even drawn in the surface itself. With
//   acceleration the changed rects go into a streaming texture that the
//   renderer draws at the picture rect.
// - Failures are reported by result codes and a text that names the failing
//   step and SDL's reason; nothing here shows a message itself.
#pragma once

#include "framework/platform/platform_events.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Lumo
{

class GamePads;
class WindowEventReader;
class WindowPresenter;

// How starting the video subsystem went.
enum class VideoStart
{
    Started,
    NoDisplay, // nothing to show a window on: no display set, or none answers there
    Failed,
};

// Result codes of display creation, in the numbering the messages use.
enum class DisplayResult
{
    Ok = 0,
    Fail = 1,
    CreateFail = 2,
    SurfaceFail = 3,
    ExclusiveFail = 4,
    DisplayChangeFail = 5,
    InvalidColorDepth = 6,
    Init3DFail = 7,
};

struct PixelRect
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Where a picture of appWidth x appHeight lands in an output of outWidth x
// outHeight pixels: scaled to the output's height, or to its width when the
// output is too narrow for that, and centred, so that nothing is cut off.
// When a whole-number scale comes within 2 % of that size it is taken
// instead (wholeScale tells it; 0 for a smooth scale).
struct PictureFit
{
    PixelRect rect;
    int wholeScale = 0;
};
PictureFit FitPicture(int appWidth, int appHeight, int outWidth, int outHeight);

// The first window's scale, in quarters (4 is 1x): the largest quarter step
// whose window fits in 85 % of the usable height (and the usable width);
// at least 1x.
int FirstWindowScaleQuarters(int appWidth, int appHeight, int usableWidth, int usableHeight);

// A display: its bounds on the desktop and the part not taken by panels.
struct DisplayArea
{
    PixelRect bounds;
    PixelRect usable;
};

// x or y of a window place that centres the window.
constexpr int kCentred = -1;

// The window's place and size at start. remembered holds the last run's
// (width or height 0: none; x or y below 0: no place). Its size stays when
// the usable area of the display it lies on holds it, else the first-size
// rule applies there; its place stays when IsWindowPlaceOnScreen, else the
// window is centred (x and y kCentred).
PixelRect ChooseWindowPlace(int appWidth, int appHeight, const PixelRect& remembered,
                            const std::vector<DisplayArea>& displays);

// Whether a window placed at window can be seen and grabbed on one of the
// displays (their bounds, on the desktop): its title strip must lie on a
// display and enough of it must show there. A remembered place that fails
// this (a display unplugged, a smaller resolution) opens the window centred.
bool IsWindowPlaceOnScreen(const PixelRect& window, const std::vector<PixelRect>& displays);

class PlatformWindow
{
  public:
    PlatformWindow();
    ~PlatformWindow();
    PlatformWindow(const PlatformWindow&) = delete;
    PlatformWindow& operator=(const PlatformWindow&) = delete;

    // Starts SDL's video subsystem (kept until this object is destroyed).
    // Without a display SDL falls back to a driver that shows nothing
    // ("offscreen", "dummy"); that is refused with NoDisplay unless the
    // environment named the driver itself (SDL_VIDEODRIVER, as tests and
    // headless tools do). Returns Failed with SDL's reason in error when
    // video cannot start at all; on NoDisplay error says which display was
    // tried.
    [[nodiscard]] VideoStart InitVideo(std::string& error);

    // Creates the window hidden and resizable, for a picture of width x
    // height, with its presenting path. Its place and size come from
    // ChooseWindowPlace with remembered and the displays now attached.
    // accelerated chooses SDL's hardware renderer (falling back to software
    // when that fails).
    [[nodiscard]] DisplayResult Create(const std::string& title, int width, int height,
                                       bool fullScreen, bool accelerated,
                                       const PixelRect& remembered, std::string& error);

    // Switches between windowed and desktop full screen; back in a window it
    // takes the size it had before. The renderer stays.
    [[nodiscard]] DisplayResult SetFullScreen(bool fullScreen, std::string& error);

    // Makes the renderer again, accelerated or in software, on the same
    // window. Asking for acceleration that the system cannot give falls back
    // to software (IsAccelerated tells).
    [[nodiscard]] DisplayResult SetAccelerated(bool accelerated, std::string& error);
    bool IsAccelerated() const;

    bool IsCreated() const;
    bool IsFullScreen() const;
    bool IsMinimized() const;
    bool HasInputFocus() const;

    // Shows the window and gives it the keyboard focus.
    void Show();
    // Brings the window to the front (another instance asked for it).
    void Raise();

    // The window's own frame memory, when a frame of the window's size can be
    // drawn straight into it: a window drawn in software whose surface holds
    // 32-bit pixels, row after row without padding, that take the frame's
    // 0xAARRGGBB words as they are. nullptr otherwise (full screen, the
    // renderer, another layout). The memory stays the window's: it lives
    // until the next call of this, a screen mode change or the window's end,
    // and a later call may hand out other memory (the window was resized),
    // whose pixels are then undefined. generation names the memory: it
    // changes whenever the window may have replaced it, even at the same
    // address.
    std::uint32_t* LendFrame(std::uint64_t& generation);

    // Shows one frame of width x height ARGB pixels: only the dirtyRects of
    // it (clipped to the frame; none that are empty), or all of it when the
    // list is empty. The pixels outside the rects must be those of the frame
    // presented before. A frame drawn in the lent frame memory is shown
    // without a copy. Returns false with the reason in error when SDL
    // refuses, or when argb is lent memory the window no longer holds.
    [[nodiscard]] bool Present(const std::uint32_t* argb, int width, int height,
                               const std::vector<PixelRect>& dirtyRects, std::string& error);

    // What a window drawn in software shows now, the whole drawable (bars
    // included) as width x height ARGB pixels row after row. False with
    // acceleration (the picture lives in the renderer) and when there is no
    // window. Used to check presenting.
    bool ReadShownPixels(std::vector<std::uint32_t>& argb, int& width, int& height) const;

    // Appends every waiting event, translated, to out. Game controllers
    // come and go as they are plugged in; their buttons and the left stick
    // arrive as the keys they stand for (see pad_keys.h), and a held
    // direction repeats as nowMs (any steady millisecond count) goes on.
    // Alt+Enter arrives as F11, the full-screen key, never as Enter.
    void PollEvents(std::vector<PlatformEvent>& out, std::int64_t nowMs);
    // How many game controllers are open.
    int GetOpenControllerCount() const;

    // The picture rect in window coordinates (those of pointer events),
    // from the window's real size: the source rect of the mouse mapping.
    PixelRect GetPictureRect() const;
    // The window's size when windowed: now, or the one it goes back to from
    // full screen. False when there is no window.
    bool GetWindowedSize(int& width, int& height) const;
    // Resizes the window (in a window; ignored in full screen). The picture
    // follows once the window system has done it.
    void SetWindowSize(int width, int height);
    // The colour of the bars beside the picture, 0xRRGGBB.
    void SetBarColor(std::uint32_t rgb);
    // The display's refresh rate in Hz, 0 when unknown.
    int GetRefreshRate() const;
    // True when presenting waits for the display's vertical retrace.
    bool PresentWaitsForRetrace() const;
    // The usable desktop area (without panels), or false when unknown.
    bool GetUsableDesktopSize(int& width, int& height) const;
    // The window's position on the desktop; false when there is no window.
    bool GetPosition(int& x, int& y) const;

    // Cursor kinds 0-12 (0 pointer, 1 hand, 2 dragging hand, 3 text beam,
    // 4 not allowed, 5 move, 6-9 sizing arrows NE-SW, N-S, NW-SE, W-E,
    // 10 wait, 11 none, 12 drawn by the program). hideSystemCursor hides the
    // system pointer because the program draws its own picture.
    void ApplyCursor(int kind, bool hideSystemCursor);

  private:
    void DestroyDisplay();

    // Each concern keeps its own state: the window and its cursors here
    // (platform_window.cpp), presenting (window_presenter.cpp), the event
    // translation (window_events.cpp) and the game pads (game_pads.cpp).
    struct State;
    std::unique_ptr<State> state;
    std::unique_ptr<WindowPresenter> presenter;
    std::unique_ptr<WindowEventReader> eventReader;
    std::unique_ptr<GamePads> pads;
};

} // namespace Lumo
