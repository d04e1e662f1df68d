// IRectVO: a plain outlined or filled rectangle.
// SPDX-License-Identifier: MIT
//
// Rules of the module (beside those of IVisibleObject):
// - Defaults: size 20 x 20, colour 255, 255, 255, style 0.
// - Any thread, with the game lock held.
#pragma once

#include "controls/visible_object.h"

namespace ControlLibrary
{

class IRectVO : public IVisibleObject
{
  public:
    static constexpr int kStyleOutline = 0;
    static constexpr int kStyleFilled = 1;

    // 0 outlines the rect in the colour, 1 fills it; any other style draws nothing.
    virtual void SetStyle(int style) = 0;
};

} // namespace ControlLibrary
