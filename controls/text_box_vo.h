// ITextBoxVO: word-wrapped paragraphs shown a page (the object's height) at a time.
// SPDX-License-Identifier: MIT
//
// Rules of the module (beside those of IVisibleObject):
// - Each paragraph keeps its own font, alignment (0 left, 1 centred, 2 right)
//   and colour; the text is laid out again on every AddText and size change.
// - A word wider than the box is broken inside the word.
// - Any thread, with the game lock held.
#pragma once

#include "controls/visible_object.h"

#include <cstdint>
#include <string>

namespace ControlLibrary
{

class IFont;

class ITextBoxVO : public IVisibleObject
{
  public:
    // Appends a paragraph; ignored without a font. The font gains a reference.
    virtual void AddText(const std::string& text, IFont* font, int alignment,
                         const VOColor& color) = 0;
    virtual void SetPage(std::uint16_t page) = 0;
    // Removes every paragraph; back to page 0.
    virtual void Clear() = 0;
    // One page on when a line lies beyond the current page; false otherwise.
    virtual bool NextPage() = 0;
    // One page back when not on the first; false otherwise.
    virtual bool PrevPage() = 0;
    virtual bool HasNextPage() const = 0;
    virtual bool HasPrevPage() const = 0;
};

} // namespace ControlLibrary
