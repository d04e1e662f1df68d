// InputRouter: pointer and key routing, hover, press and focus, the modal stack, and the
// cursor and tooltip that follow the pointer. SPDX-License-Identifier: MIT
//
// Rules of the router:
// - The pointer goes to the topmost listed object it hits (the draw list's
//   hit test); the object pressed gets its release wherever the pointer is
//   then. Keys go to the focused object while it can take the focus; system
//   key observers hear every key first, those active at the key down also
//   hearing its key up.
// - The hovered, pressed and focused objects, the shown tooltip and the
//   active cursor never dangle: hiding or releasing an object lets go of it,
//   and the tooltip and cursor on screen hold references.
// - A modal scope remembers the slots of what it disabled and holds no
//   reference: an object released under it goes at once, and closing the
//   scope skips it.
// - The system cursor is shown or hidden on the main thread only, at the end
//   of routing or at the next draw.
// - Everything runs with the game lock held; routing on the main thread.
//   The factory opens the pass (common/deferred_deletion.h) around each
//   routing call.
#pragma once

#include "common/slot_table.h"
#include "controls/internal/observer_list.h"
#include "controls/observers.h"
#include "controls/vo_types.h"

#include <vector>

namespace ControlLibrary
{

class DrawList;
class IAppServices;
class ICursor;
class IToolTip;
class ObjectRegistry;
class VisibleObject_impl;

class InputRouter
{
  public:
    // Where the tooltip goes without a drawn cursor, and a cursor's size when its picture has none.
    static constexpr int kDefaultCursorSize = 16;

    InputRouter(DrawList& drawList, ObjectRegistry& registry, IAppServices& services);
    InputRouter(const InputRouter&) = delete;
    InputRouter& operator=(const InputRouter&) = delete;

    // ---- routing ----------------------------------------------------------------
    void PointerMove(int x, int y);
    void MouseDown(int x, int y, int button, int clickCount);
    void MouseUp(int x, int y, int button, int clickCount);
    void KeyChar(char character);
    void KeyDown(int keyCode);
    void KeyUp(int keyCode);
    void AddSysKeyboardObserver(KeybdSysMessageObserver* observer);
    void RemoveSysKeyboardObserver(KeybdSysMessageObserver* observer);

    // ---- hover, press, focus ------------------------------------------------------
    [[nodiscard]] VisibleObject_impl* GetHoveredObject() const { return hovered; }
    [[nodiscard]] VisibleObject_impl* GetPressedObject() const { return pressed; }
    [[nodiscard]] VisibleObject_impl* GetFocusedObject() const { return focused; }
    // The object takes the focus: the previous holder loses it first.
    void SetFocusedObject(VisibleObject_impl& object);
    // The object was hidden: it loses hover (observers hear no leave), its
    // press and its focus; the tooltip and cursor it showed go.
    void ObjectHidden(VisibleObject_impl& object);
    // The object is being released: as hidden, and its focus goes silently.
    void ObjectReleased(VisibleObject_impl& object);
    // Forgets the object as hovered and pressed, with the tooltip and cursor it showed.
    void LetGoOf(VisibleObject_impl& object);

    // ---- modal scope --------------------------------------------------------------
    // Disables every enabled, shown, non-exempt object (remembering its slot,
    // holding no reference) and returns the scope's token.
    [[nodiscard]] int PushModalScope();
    // Re-enables the objects of that scope that still live, wherever it sits
    // on the stack; what was released meanwhile is skipped. Unknown tokens
    // are ignored.
    void PopModalScope(int token);
    [[nodiscard]] int GetModalDepth() const { return static_cast<int>(modalStack.size()); }
    // Closes every scope without touching what it disabled (the factory goes).
    void DropModalScopes() { modalStack.clear(); }

    // ---- cursor and tooltip -------------------------------------------------------
    // Null: the tooltip goes.
    void ShowToolTip(IToolTip* toolTip);
    [[nodiscard]] IToolTip* GetShownToolTip() const { return shownToolTip; }
    // Null: the default cursor, or the system cursor without one.
    void ActivateCursor(ICursor* cursor);
    [[nodiscard]] ICursor* GetActiveCursor() const { return activeCursor; }
    void SetDefaultCursor(ICursor* cursor);
    [[nodiscard]] bool IsSystemCursorShown() const { return systemCursorShown; }
    // Shows or hides the system cursor as the active cursor wants (main thread).
    void ApplySystemCursor();
    // Where the drawn cursor and the tooltip lie now; empty when not shown.
    [[nodiscard]] VORect CursorRect() const;
    [[nodiscard]] VORect ToolTipRect() const;
    // During the draw pass, over the scene.
    void DrawCursorAndToolTip();
    // Lets go of the tooltip and the cursors (the factory goes).
    void ReleaseOverlays();

  private:
    // Leave and enter as the point moved; a hovered object still hit hears
    // the move only when the pointer really moved (not at a press or release).
    void UpdateHover(int x, int y, bool isMove);
    // The focused object while it can take the focus, else none.
    VisibleObject_impl* KeyTarget() const;

    DrawList& drawList;
    ObjectRegistry& registry;
    IAppServices& services;

    VisibleObject_impl* hovered = nullptr;
    VisibleObject_impl* pressed = nullptr;
    VisibleObject_impl* focused = nullptr;

    struct ModalScope
    {
        int token = 0;
        std::vector<CommonLibrary::SlotId> disabled;
    };
    std::vector<ModalScope> modalStack;
    int nextModalToken = 1;

    // The mark: active at the last key down.
    ObserverList<KeybdSysMessageObserver> sysObservers;

    IToolTip* shownToolTip = nullptr;
    ICursor* activeCursor = nullptr;
    ICursor* defaultCursor = nullptr;
    bool systemCursorShown = true;
    bool systemCursorWanted = true;
};

} // namespace ControlLibrary
