// The string kind: one line of text with an optional shadow, sized after its font and text.
// SPDX-License-Identifier: MIT
#include "controls/string_vo.h"

#include "controls/internal/factory_impl.h"
#include "controls/internal/text_line.h"
#include "controls/internal/vo_kinds.h"

namespace ControlLibrary
{
namespace
{

class StringVO_impl final : public TextLineVO_impl
{
  public:
    StringVO_impl(Factory_impl& owner, int objectId) : TextLineVO_impl(owner, objectId)
    {
        color = VOColor(255, 255, 255);
    }

    // Each shadow setter marks the object dirty only when the value changes, so setting the same
    // value again causes no repaint.
    void SetShadow(bool on)
    {
        if (on != shadow)
        {
            shadow = on;
            MarkDirty();
        }
    }

    void SetShadowOffset(std::int16_t dx, std::int16_t dy)
    {
        const VOPoint offset(dx, dy);
        if (offset != shadowOffset)
        {
            shadowOffset = offset;
            MarkDirty();
        }
    }

    void SetShadowColor(const VOColor& newColor)
    {
        if (newColor != shadowColor)
        {
            shadowColor = newColor;
            MarkDirty();
        }
    }

    // The shadow is drawn first so that the text lies on top of it.
    void Paint() override
    {
        if (shadow)
        {
            DrawLine(ShadowTopLeft(), shadowColor);
        }
        DrawLine(absoluteTopLeft, color);
    }

    // With the shadow on, the bounds are the union of the text's bounds and the shadow's text
    // extent, so a repaint also clears where the shadow fell. An offset of 2, 2 widens them two
    // pixels right and down.
    VORect GetDrawnBounds() const override
    {
        const VORect bounds = TextLineVO_impl::GetDrawnBounds();
        return shadow ? UniteBounds(bounds, TextExtent(font, text, ShadowTopLeft())) : bounds;
    }

  protected:
    // A little room around the letters, as every text line of the game has.
    VOSize TextRoom() const override { return VOSize(2, 4); }

  private:
    // Example: a top-left of 100, 50 and an offset of 2, 2 put the shadow at 102, 52.
    VOPoint ShadowTopLeft() const
    {
        return VOPoint(absoluteTopLeft.x + shadowOffset.x, absoluteTopLeft.y + shadowOffset.y);
    }

    bool shadow = false;
    VOPoint shadowOffset;
    VOColor shadowColor;
};

class StringVO_Bridge final : public TextLineVO_bridge<IStringVO, StringVO_impl>
{
  public:
    using TextLineVO_bridge::TextLineVO_bridge;

    // Each bridge setter checks for the game lock, then forwards to the kind.
    void SetShadow(bool shadow) override
    {
        ZADI_REQUIRE_GAME_LOCK();
        Kind().SetShadow(shadow);
    }
    void SetShadowOffset(std::int16_t dx, std::int16_t dy) override
    {
        ZADI_REQUIRE_GAME_LOCK();
        Kind().SetShadowOffset(dx, dy);
    }
    void SetShadowColor(const VOColor& color) override
    {
        ZADI_REQUIRE_GAME_LOCK();
        Kind().SetShadowColor(color);
    }
};

} // namespace

std::unique_ptr<IBridgeToVO> MakeStringVO(Factory_impl& factory, int id)
{
    // Pairs the string bridge with its kind object for the factory.
    return MakeKind<StringVO_Bridge, StringVO_impl>(factory, id);
}

} // namespace ControlLibrary
