// IFactory: the one factory of visual objects, handles, sounds and volumes, and its module
// functions. SPDX-License-Identifier: MIT
//
// Rules of the module:
// - One factory per process. The kernel makes it with CreateFactory after the
//   application's initialisation and before the clock starts, and destroys it
//   with DestroyFactory after the game is gone and before the time system.
//   GetFactory returns it in between, null before and after.
// - Everything made here (objects, fonts, sounds, cursors, tooltips) is given
//   back here (ReleaseVO, ReleaseFont, ...), never deleted by callers. Objects
//   the game did not give back are not deleted by the factory.
// - Creation fails cleanly: a Create... that cannot make its object (registry
//   full, no memory, no time object for an edit box's caret) returns null and
//   leaves nothing behind. Callers check.
// - Every operation may be called from the main thread or from a clock-thread
//   notification, always with the game lock held (asserted), except those
//   marked "main thread", which touch the platform.
// - Lock order: game lock, then the factory's own lock (held by the draw pass,
//   draw-list changes and the housekeeping scan). Nothing here waits for the
//   clock thread.
#pragma once

#include "controls/vo_types.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Lumo
{
class Graphics;
class LumoAppBase;
} // namespace Lumo

namespace ControlLibrary
{

class IAppServices;
class IButtonVO;
class ICheckBoxVO;
class ICursor;
class IDialogVO;
class IEditBoxVO;
class IFont;
class IImageVO;
class ILinkVO;
class IRectVO;
class ISound;
class IStringVO;
class ITextBoxVO;
class IToolTip;
class IVisibleObject;
class KeybdSysMessageObserver;

class IFactory
{
  public:
    virtual ~IFactory() = default;

    // A font handle with one reference and no font loaded; null without memory.
    virtual IFont* CreateFont() = 0;
    // Drops one reference; deleted at 0. Null is ignored.
    virtual void ReleaseFont(IFont* font) = 0;
    virtual IToolTip* CreateToolTip() = 0;
    virtual void ReleaseToolTip(IToolTip* toolTip) = 0;
    virtual ICursor* CreateCursor() = 0;
    virtual void ReleaseCursor(ICursor* cursor) = 0;
    // isEffect: true for a sound effect, false for music (background and
    // ambient loops). Null when the sound id pool is exhausted.
    virtual ISound* CreateSound(bool isEffect) = 0;
    // Drops one reference; at 0 the sound stops, is unloaded and its ids go
    // back to the pool. Null is ignored.
    virtual void ReleaseSound(ISound* sound) = 0;

    // Creation of objects: hidden, one handle reference, the next id. Null
    // when the object cannot be made.
    virtual IRectVO* CreateRectVO() = 0;
    // Any kind. Drops one handle reference and sets the caller's pointer to
    // null, so a second release through the same pointer does nothing. At 0
    // the object leaves the screen (its area is repainted), the hit test,
    // the draw list, input and every notification at once; it is deleted at
    // once, or at the end of the input routing, draw or clock pass under way
    // (common/deferred_deletion.h). Null is ignored. A copy of a pointer whose
    // object is gone must not be given back: it may name the next object made
    // at that address (asserted in builds with assertions, where it is then
    // ignored). Game lock held.
    template <class Kind> void ReleaseVO(Kind*& object)
    {
        IVisibleObject* given = object;
        object = nullptr;
        ReleaseGivenVO(given);
    }
    virtual IImageVO* CreateImageVO() = 0;
    virtual IStringVO* CreateStringVO() = 0;
    virtual ILinkVO* CreateLinkVO() = 0;
    virtual IButtonVO* CreateButtonVO() = 0;
    virtual ICheckBoxVO* CreateCheckBoxVO() = 0;
    virtual IEditBoxVO* CreateEditBoxVO() = 0;
    virtual ITextBoxVO* CreateTextBoxVO() = 0;
    virtual IDialogVO* CreateDialogVO() = 0;

    // The cursor drawn where no object's own cursor applies; null draws the
    // system cursor. The factory keeps a reference.
    virtual void SetDefaultCursor(ICursor* cursor) = 0;
    // Always the empty text.
    virtual const std::string& GetEmptyText() const = 0;
    // Every key and pointer move of the window (see KeybdSysMessageObserver).
    // Adding one twice keeps one entry; one removed while a key is routed
    // hears nothing more of it.
    virtual void AddSysKeyboardObserver(KeybdSysMessageObserver* observer) = 0;
    virtual void RemoveSysKeyboardObserver(KeybdSysMessageObserver* observer) = 0;
    // Percent, 100 at start.
    virtual std::uint16_t GetMusicVolume() const = 0;
    // Stores the percent (0..100) and applies it to every music sound at once.
    virtual void SetMusicVolume(std::uint16_t percent) = 0;
    virtual std::uint16_t GetEffectsVolume() const = 0;
    virtual void SetEffectsVolume(std::uint16_t percent) = 0;

  protected:
    // What ReleaseVO does once the caller's pointer is cleared.
    virtual void ReleaseGivenVO(IVisibleObject* object) = 0;
};

// What the kernel's bridge widget calls: drawing, the redraw request and the
// input of the window. Main thread, game lock held.
class IFactoryFrontEnd
{
  public:
    virtual ~IFactoryFrontEnd() = default;

    // Draws the scene into the graphics' destination: in dirty-rectangle
    // mode only what changed since the last draw, in full-redraw mode
    // everything over a cleared screen; then the drawn cursor and the tooltip.
    virtual void Draw(Lumo::Graphics* g) = 0;
    // The screen rects the last Draw changed (cursor and tooltip included),
    // in screen pixels, for a present that pushes only those; after a full
    // redraw it holds the whole screen. Valid until the next Draw.
    virtual const std::vector<VORect>& GetPaintedRects() const = 0;
    // True when something must be repainted; clears the request.
    virtual bool TakeRedrawRequest() = 0;
    // The display was made again: from now on every frame is drawn whole.
    virtual void SetRedrawEverything() = 0;
    // Something else painted over the scene (a window of the framework): the
    // next Draw repaints the whole screen.
    virtual void InvalidateScreen() = 0;

    virtual void PointerMove(int x, int y) = 0;
    // Button 0 left, 1 right, 2 middle. The press hit-tests at (x, y) itself.
    virtual void MouseDown(int x, int y, int button, int clickCount) = 0;
    // Goes to the object that was pressed, wherever the pointer is now.
    virtual void MouseUp(int x, int y, int button, int clickCount) = 0;
    virtual void KeyChar(char character) = 0;
    virtual void KeyDown(int keyCode) = 0;
    virtual void KeyUp(int keyCode) = 0;
};

// Makes the process-wide factory bound to the application (main thread,
// game lock held). Returns null, with nothing made, when there is no
// application or it has no widget manager yet, when the time system is
// missing, or when memory runs out.
[[nodiscard]] IFactory* CreateFactory(Lumo::LumoAppBase* application);
// The same over any application services (tests, tools). Null on failure.
[[nodiscard]] IFactory* CreateFactory(std::unique_ptr<IAppServices> services);
// The factory, or null before CreateFactory and after DestroyFactory. Any thread.
IFactory* GetFactory();
// The bridge's view of the same factory; null when there is none.
IFactoryFrontEnd* GetFactoryFrontEnd();
// Gives back every cached picture and font and deletes the factory. Does
// nothing when there is none. Main thread, game lock held, clock stopped or
// its housekeeping no longer able to run.
void DestroyFactory();

} // namespace ControlLibrary
