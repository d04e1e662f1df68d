// IToolTip: a reference-counted text box drawn beside the pointer while it is over an object.
// SPDX-License-Identifier: MIT
//
// Rules of the module:
// - Made by IFactory::CreateToolTip with one reference; given back with
//   IFactory::ReleaseToolTip. Each object given the tooltip and the factory
//   while it shows it hold a reference of their own.
// - Drawn from the first frame after the pointer enters its object, at the
//   pointer plus the cursor's size, following the pointer; gone when the
//   pointer leaves. Defaults: text colour 0, 0, 0, back colour 248, 208, 87,
//   size 0 x 0, background on.
// - Any thread, with the game lock held.
#pragma once

#include "common/ref_obj.h"
#include "controls/vo_types.h"

#include <cstdint>
#include <string>

namespace ControlLibrary
{

class IFont;

class IToolTip : public CommonLibrary::RefObj
{
  public:
    virtual void SetText(const std::string& text) = 0;
    // Takes a reference to the font (and drops the one it held); null clears it.
    virtual void SetFont(IFont* font) = 0;
    virtual void SetTextColor(const VOColor& color) = 0;
    // SetText, SetFont and SetTextColor in one call.
    virtual void Setup(const std::string& text, IFont* font, const VOColor& textColor) = 0;
    virtual void SetBackColor(const VOColor& color) = 0;
    virtual void SetSize(std::int16_t width, std::int16_t height) = 0;
    // When set only the text is drawn.
    virtual void SetNoBackground(bool noBackground) = 0;

  protected:
    ~IToolTip() override = default;
};

} // namespace ControlLibrary
