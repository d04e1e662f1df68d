// ILinkVO: clickable text that opens an address in the user's browser.
// SPDX-License-Identifier: MIT
//
// Rules of the module (beside those of IVisibleObject):
// - Defaults: colour 255, 255, 255, hover colour 0, 0, 0, no font, empty
//   text and target. SetSize has no effect: the size follows font and text.
// - A press on an enabled link with a target hands the address to the
//   system's default handler (posted to the main thread's platform layer).
// - Any thread, with the game lock held.
#pragma once

#include "controls/visible_object.h"

#include <string>

namespace ControlLibrary
{

class IFont;

class ILinkVO : public IVisibleObject
{
  public:
    // Takes a reference to the font (dropping the old one); null clears it.
    virtual void SetFont(IFont* font) = 0;
    virtual void SetText(const std::string& text) = 0;
    virtual void SetTextOnly(const std::string& text) = 0;
    // The address opened by a click; empty opens nothing.
    virtual void SetTarget(const std::string& target) = 0;
    // Text colour while the pointer is over the link.
    virtual void SetHoverColor(const VOColor& color) = 0;
    virtual std::string GetText() const = 0;
};

} // namespace ControlLibrary
