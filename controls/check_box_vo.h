// ICheckBoxVO: a box that toggles on a press, with a text beside it.
// SPDX-License-Identifier: MIT
//
// Rules of the module (beside those of IVisibleObject):
// - A press on an enabled box toggles it before the observers hear of the
//   press, so they read the new state.
// - Defaults: box 20 x 20, unchecked; fill colours 255,255,255 / 252,133,133
//   / 248,208,87 / 203,203,192 / 25,25,250; text colours 248,208,87 /
//   25,25,250 / 128,64,0 / 0,0,0 / 252,133,133.
// - Any thread, with the game lock held; Click on the main thread.
#pragma once

#include "controls/visible_object.h"

#include <array>
#include <string>

namespace ControlLibrary
{

class IFont;
class ISound;

class ICheckBoxVO : public IVisibleObject
{
  public:
    // Entered, down, up; each takes a reference; null means silent.
    virtual void SetSounds(ISound* entered, ISound* down, ISound* up) = 0;
    // Checked, unchecked, two unused ones (third and fifth) and disabled (fourth).
    virtual void SetFillColors(const std::array<VOColor, 5>& colors) = 0;
    // Checked, unchecked, over, disabled; a null font uses the first. Each takes a reference.
    virtual void SetFonts(IFont* checked, IFont* unchecked, IFont* over, IFont* disabled) = 0;
    // Checked, unchecked, checked disabled, unchecked disabled; an empty name
    // uses the first file. Returns false when a named file cannot be loaded.
    [[nodiscard]] virtual bool SetImages(const std::string& checked, const std::string& unchecked,
                                         const std::string& checkedDisabled,
                                         const std::string& uncheckedDisabled) = 0;
    virtual void SetImageRects(const std::array<VORect, 4>& rects) = 0;
    virtual std::array<VORect, 4> GetImageRects() const = 0;
    // Checked, unchecked, over, disabled and a fifth that is kept but not drawn.
    virtual void SetTextColors(const std::array<VOColor, 5>& colors) = 0;
    // Size of the drawn box.
    virtual void SetBoxSize(int width, int height) = 0;
    virtual void SetText(const std::string& text) = 0;
    virtual void SetTextOffset(const VOPoint& offset) = 0;
    // When set no box is drawn and the text starts at the left edge.
    virtual void SetTextOnly(bool textOnly) = 0;
    // A press and a release at (0, 0), as if the pointer were over the box.
    virtual void Click() = 0;
    virtual void SetChecked(bool checked) = 0;
    virtual bool IsChecked() const = 0;
};

} // namespace ControlLibrary
