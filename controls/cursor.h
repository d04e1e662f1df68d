// ICursor: a reference-counted mouse cursor picture that the factory draws at the pointer.
// SPDX-License-Identifier: MIT
//
// Rules of the module:
// - Made by IFactory::CreateCursor with one reference; given back with
//   IFactory::ReleaseCursor. A visual object given the cursor with SetCursor,
//   the factory's default cursor and the cursor being drawn each hold a
//   reference, so a cursor may be given back while it is still on screen.
// - While a drawn cursor is active the system cursor is hidden; it is shown
//   again when no drawn cursor applies.
// - Any thread, with the game lock held.
#pragma once

#include "common/ref_obj.h"
#include "controls/vo_types.h"

#include <string>

namespace ControlLibrary
{

class ICursor : public CommonLibrary::RefObj
{
  public:
    // Loads the picture through the image cache; false (old picture kept)
    // when it cannot be loaded.
    [[nodiscard]] virtual bool SetImage(const std::string& fileName) = 0;
    // The part of the picture to draw; width or height 0 means the whole picture.
    virtual void SetImageRect(const VORect& rect) = 0;

  protected:
    ~ICursor() override = default;
};

} // namespace ControlLibrary
