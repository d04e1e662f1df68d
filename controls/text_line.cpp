// TextLineVO_impl: one line of text in a font, sized after both.
// SPDX-License-Identifier: MIT
#include "controls/internal/text_line.h"

#include "controls/font.h"
#include "controls/internal/factory_impl.h"
#include "controls/internal/font_impl.h"

namespace ControlLibrary
{

TextLineVO_impl::~TextLineVO_impl()
{
    HoldFont(factory, font, nullptr);
}

void TextLineVO_impl::SetFont(IFont* newFont)
{
    HoldFont(factory, font, newFont);
    FitText(VOSize());
    // Repainted even when the size stays: the letters changed.
    MarkDirty();
}

void TextLineVO_impl::SetText(const std::string& newText)
{
    text = newText;
    FitText(TextRoom());
    MarkDirty();
}

VORect TextLineVO_impl::GetDrawnBounds() const
{
    return UniteBounds(GetAbsoluteRect(), TextExtent(font, text, absoluteTopLeft));
}

void TextLineVO_impl::OnRelease()
{
    HoldFont(factory, font, nullptr);
}

void TextLineVO_impl::DrawLine(const VOPoint& topLeft, const VOColor& textColor)
{
    factory.DrawText(text, FontCacheIndex(font), topLeft, 0, 0, textColor);
}

void TextLineVO_impl::FitText(const VOSize& room)
{
    if (font != nullptr)
    {
        VisibleObject_impl::SetSize(
            VOSize(font->GetTextWidth(text) + room.width, font->GetHeight() + room.height));
    }
}

} // namespace ControlLibrary
