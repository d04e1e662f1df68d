// IEditBoxVO: a one-line text entry with a caret, a length limit and clipboard paste.
// SPDX-License-Identifier: MIT
//
// Rules of the module (beside those of IVisibleObject):
// - Typed characters join the text only while the box has the focus, only
//   printable ones (0x20 and above, not 0x7F), only within the limit and only
//   when the first edit observer accepts them. Backspace removes the last
//   character; Enter, Tab and Escape never enter the text. Every key still
//   reaches the keyboard observers.
// - Ctrl+V pastes the clipboard's first line, converted from UTF-8 to the
//   box's one-byte character set, each character through the same test.
// - The caret blinks every 500 ms while the box has the focus (a time object
//   of its own, so its ticks come from the clock thread).
// - Defaults: size 20 x 20, colour 255, 255, 255, text colour 0, 0, 0, no limit.
// - Any thread, with the game lock held.
#pragma once

#include "controls/visible_object.h"

#include <array>
#include <cstdint>
#include <string>

namespace ControlLibrary
{

class IEditBoxMsgObserver;
class IFont;

class IEditBoxVO : public IVisibleObject
{
  public:
    // Adding an observer twice keeps one entry; the first one listed decides
    // which characters are accepted.
    virtual void AddEditObserver(IEditBoxMsgObserver* observer) = 0;
    virtual void RemoveEditObserver(IEditBoxMsgObserver* observer) = 0;
    // Takes a reference to the font (dropping the old one); null clears it.
    virtual void SetFont(IFont* font) = 0;
    virtual void SetText(const std::string& text) = 0;
    // New text without a repaint.
    virtual void SetTextOnly(const std::string& text) = 0;
    virtual void SetTextOffset(std::int16_t dx, std::int16_t dy) = 0;
    virtual void SetTextColor(const VOColor& color) = 0;
    // Characters at most; -1 means no limit.
    virtual void SetMaxLength(std::int16_t maxLength) = 0;
    // Draw the frame from the second set of pictures.
    virtual void SetAltFrame(bool alternative) = 0;
    // Left, middle and right pieces of the first and of the second frame.
    // Returns false when a named file cannot be loaded (that piece is then
    // filled with the colour).
    [[nodiscard]] virtual bool SetFrameImages(const std::array<std::string, 3>& first,
                                              const std::array<std::string, 3>& second) = 0;
    // Source rects of the left, middle and right pieces; the left width is the edge width.
    virtual void SetFrameRects(const std::array<VORect, 3>& rects) = 0;
    virtual void SetNoFrame(bool noFrame) = 0;
    virtual std::string GetText() const = 0;
};

} // namespace ControlLibrary
