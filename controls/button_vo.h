// IButtonVO: a push button with four looks (normal, over, down, disabled), sounds and a text.
// SPDX-License-Identifier: MIT
//
// Rules of the module (beside those of IVisibleObject):
// - The look is chosen at each draw: disabled when not enabled; else down
//   while hovered and pressed, over while hovered, normal otherwise. Each look
//   draws its picture (source rect stretched into the rect) or, without one,
//   fills the rect with its colour; then the text centred on the object's
//   centre plus the text offset, in the look's colour and font.
// - Defaults: fill colours 128,64,0 / 248,208,87 / 252,133,133 / 203,203,192
//   (and an unused fifth 25,25,250); text colours 248,208,87 / 128,64,0 /
//   25,25,250 / 0,0,0 (fifth 252,133,133); no pictures, fonts or sounds.
// - Sounds play on enter, press and release, enabled or not; observers hear
//   presses and releases only while the button is enabled.
// - Any thread, with the game lock held; Click on the main thread.
#pragma once

#include "controls/visible_object.h"

#include <array>
#include <string>

namespace ControlLibrary
{

class IFont;
class ISound;

class IButtonVO : public IVisibleObject
{
  public:
    // Each takes a reference; null means silent.
    virtual void SetSounds(ISound* entered, ISound* down, ISound* up) = 0;
    // Normal, over, down, disabled and a fifth that is kept but not drawn.
    virtual void SetFillColors(const std::array<VOColor, 5>& colors) = 0;
    // Normal, over, down, disabled; a null font uses the normal one. Each takes a reference.
    virtual void SetFonts(IFont* normal, IFont* over, IFont* down, IFont* disabled) = 0;
    // Normal, over, down, disabled file names; an empty name uses the normal
    // file. Returns false when a named file cannot be loaded (that look then
    // falls back to its fill colour).
    [[nodiscard]] virtual bool SetImages(const std::string& normal, const std::string& over,
                                         const std::string& down, const std::string& disabled) = 0;
    // Source rects of the four pictures; width or height 0 means the whole picture.
    virtual void SetImageRects(const std::array<VORect, 4>& rects) = 0;
    virtual std::array<VORect, 4> GetImageRects() const = 0;
    // Normal, over, down, disabled and a fifth that is kept but not drawn.
    virtual void SetTextColors(const std::array<VOColor, 5>& colors) = 0;
    virtual void SetText(const std::string& text) = 0;
    virtual void SetTextOffset(const VOPoint& offset) = 0;
    // When set only the text is drawn.
    virtual void SetNoBackground(bool noBackground) = 0;
    virtual std::string GetText() const = 0;
    // A press and a release at (0, 0) with button 0, as if the pointer were
    // over the button: the sounds play and, when enabled, the observers are told.
    virtual void Click() = 0;
};

} // namespace ControlLibrary
