// ToolTip_impl: the tooltip box drawn beside the pointer.
// SPDX-License-Identifier: MIT
#include "controls/internal/tool_tip_impl.h"

#include "common/game_lock.h"
#include "controls/font.h"
#include "controls/internal/factory_impl.h"
#include "controls/internal/font_impl.h"

namespace ControlLibrary
{

// Gives back the font reference taken in SetFont through the factory; a tooltip that never had a
// font holds nothing to release.
ToolTip_impl::~ToolTip_impl()
{
    if (font != nullptr)
    {
        factory.ReleaseFont(font);
    }
}

void ToolTip_impl::SetText(const std::string& newText)
{
    ZADI_REQUIRE_GAME_LOCK();
    text = newText;
    factory.RequestRedraw();
}

void ToolTip_impl::SetFont(IFont* newFont)
{
    ZADI_REQUIRE_GAME_LOCK();
    // Setting the current font again does nothing, so it takes no second reference and asks for no
    // redraw.
    if (newFont == font)
    {
        return;
    }
    // The new font gains its reference before the old one is given back.
    if (newFont != nullptr)
    {
        newFont->AddRef();
    }
    IFont* old = font;
    font = newFont;
    if (old != nullptr)
    {
        factory.ReleaseFont(old);
    }
    factory.RequestRedraw();
}

void ToolTip_impl::SetTextColor(const VOColor& color)
{
    textColor = color;
    factory.RequestRedraw();
}

// Each setter asks for its own redraw; a font equal to the current one is skipped by SetFont
// alone.
void ToolTip_impl::Setup(const std::string& newText, IFont* newFont, const VOColor& color)
{
    SetText(newText);
    SetFont(newFont);
    SetTextColor(color);
}

void ToolTip_impl::SetBackColor(const VOColor& color)
{
    backColor = color;
    factory.RequestRedraw();
}

void ToolTip_impl::SetSize(std::int16_t newWidth, std::int16_t newHeight)
{
    width = newWidth;
    height = newHeight;
    factory.RequestRedraw();
}

void ToolTip_impl::SetNoBackground(bool on)
{
    noBackground = on;
    factory.RequestRedraw();
}

void ToolTip_impl::Draw(const VOPoint& topLeft)
{
    const VORect box(topLeft.x, topLeft.y, width, height);
    if (!noBackground)
    {
        factory.FillRect(box, backColor);
    }
    if (!text.empty() && font != nullptr)
    {
        // The text starts at the box's left edge, height / 2 below its top, truncated: height 21
        // at y 100 gives y 110.
        factory.DrawText(text, FontCacheIndex(font), VOPoint(box.x, box.y + height / 2), 0, 1,
                         textColor);
    }
}

} // namespace ControlLibrary
