// IStringVO: one line of text with an optional shadow; its size follows its font and text.
// SPDX-License-Identifier: MIT
//
// Rules of the module (beside those of IVisibleObject):
// - Defaults: colour 255, 255, 255, no font, empty text, no shadow. SetSize
//   has no effect: the size is the text's width and the font's height.
// - The text is drawn left and top aligned at the screen top-left.
// - Any thread, with the game lock held.
#pragma once

#include "controls/visible_object.h"

#include <cstdint>
#include <string>

namespace ControlLibrary
{

class IFont;

class IStringVO : public IVisibleObject
{
  public:
    // Takes a reference to the font (dropping the old one); null clears it.
    virtual void SetFont(IFont* font) = 0;
    // New text, new size, repainted.
    virtual void SetText(const std::string& text) = 0;
    // New text only: neither the size nor the screen change until the next
    // visible change.
    virtual void SetTextOnly(const std::string& text) = 0;
    virtual void SetShadow(bool shadow) = 0;
    virtual void SetShadowOffset(std::int16_t dx, std::int16_t dy) = 0;
    virtual void SetShadowColor(const VOColor& color) = 0;
    virtual std::string GetText() const = 0;
};

} // namespace ControlLibrary
