// IDialogVO: a panel with children that, when modal, disables the rest of the scene while shown.
// SPDX-License-Identifier: MIT
//
// Rules of the module (beside those of IVisibleObject):
// - Showing a modal dialog opens a modal scope (every other enabled visible
//   object that is not exempt is disabled), lifts the dialog 100 layers above
//   the highest layer in use and shows the children whose mark is set.
//   Hiding hides the children and closes the dialog's own scope, wherever it
//   sits among the open ones. Showing or hiding again with the same value does
//   nothing. Every change is reported to the dialog observers.
// - Children gain a handle reference and this dialog as parent; releasing the
//   dialog drops those references and unlinks them.
// - Defaults: size 100 x 100, colour 128, 64, 0, modal, no background picture
//   (an outline in 25, 250, 25 around the colour).
// - Any thread, with the game lock held.
#pragma once

#include "controls/visible_object.h"

#include <string>

namespace ControlLibrary
{

class DialogMessageObserver;

class IDialogVO : public IVisibleObject
{
  public:
    // Adding an observer twice keeps one entry; one removed while the dialog
    // reports a change hears nothing more of it.
    virtual void AddDialogObserver(DialogMessageObserver* observer) = 0;
    virtual void RemoveDialogObserver(DialogMessageObserver* observer) = 0;
    // Non-zero: showing the dialog leaves the rest of the scene enabled.
    virtual void SetModeless(int modeless) = 0;
    // Loads the background picture through the image cache; false (old one
    // kept) when it cannot be loaded.
    [[nodiscard]] virtual bool SetBackground(const std::string& fileName) = 0;
    virtual void SetBackgroundRect(const VORect& rect) = 0;
    // When set the dialog itself draws nothing (its children still do).
    virtual void SetNoBackground(bool noBackground) = 0;
    virtual void AddChild(IVisibleObject* child) = 0;
};

} // namespace ControlLibrary
