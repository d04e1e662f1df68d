// The observer interfaces through which visual objects report input.
// SPDX-License-Identifier: MIT
//
// Rules of the observers:
// - Every notification does nothing unless overridden; game classes derive
//   several observers at once and tell objects apart by the id each
//   notification carries.
// - Observers are never owned by the library. Every Add...Observer has its
//   Remove...Observer: an observer removes itself before it goes, unless the
//   object (or the factory) it is registered on goes first. One removed
//   while a notification runs hears nothing more of it.
// - Input notifications run on the main thread with the game lock held, from
//   the factory's input routing. An observer may show, hide, move and release
//   any object from a notification, the one that notifies included; releasing
//   the notifying object is deferred by the factory until routing returns.
#pragma once

namespace ControlLibrary
{

// Mouse events of one visual object.
class MouseMessageObserver
{
  public:
    virtual ~MouseMessageObserver() = default;
    // A button (0 left, 1 right, 2 middle) went down over the enabled object.
    virtual void OnMouseDown(int id, int button) { (void)id, (void)button; }
    // A button came up while the object is hovered (or was pressed) and enabled;
    // the button is always 0.
    virtual void OnMouseUp(int id, int button) { (void)id, (void)button; }
    virtual void OnMouseEnter(int id) { (void)id; }
    // Screen coordinates.
    virtual void OnMouseMove(int id, int x, int y) { (void)id, (void)x, (void)y; }
    virtual void OnMouseLeave(int id) { (void)id; }
};

// Keys of the focused object only.
class KeybdMessageObserver
{
  public:
    virtual ~KeybdMessageObserver() = default;
    virtual void OnKeyChar(int id, char character) { (void)id, (void)character; }
    // Virtual-key codes as the framework passes them (8 Backspace, 13 Enter, ...).
    virtual void OnKeyDown(int id, int keyCode) { (void)id, (void)keyCode; }
    virtual void OnKeyUp(int id, int keyCode) { (void)id, (void)keyCode; }
};

// Every key and pointer move of the window, whatever holds the focus.
// Registered with IFactory::AddSysKeyboardObserver while its owner wants keys
// and removed with RemoveSysKeyboardObserver when it no longer does. IsActive
// is a query without side effects: an observer registered but not interested
// at the moment answers false.
class KeybdSysMessageObserver
{
  public:
    virtual ~KeybdSysMessageObserver() = default;
    virtual void OnSysKeyDown(int keyCode) { (void)keyCode; }
    // Sent to the observers that were active at the last key down, whatever
    // they answer now.
    virtual void OnSysKeyUp(int keyCode) { (void)keyCode; }
    virtual void OnSysMouseMove(int x, int y) { (void)x, (void)y; }
    virtual bool IsActive() { return true; }
};

// A dialog object was shown or hidden.
class DialogMessageObserver
{
  public:
    virtual ~DialogMessageObserver() = default;
    virtual void OnDialogShow(int id, bool shown) { (void)id, (void)shown; }
};

// Editing in an edit box object.
class IEditBoxMsgObserver
{
  public:
    virtual ~IEditBoxMsgObserver() = default;
    virtual void OnTextChanged(int id) { (void)id; }
    virtual void OnEditFocus(int id) { (void)id; }
    virtual void OnEditBlur(int id) { (void)id; }
    // Asked of the first edit observer before a typed or pasted character
    // joins the text; false keeps it out.
    virtual bool AcceptChar(char character)
    {
        (void)character;
        return true;
    }
};

} // namespace ControlLibrary
