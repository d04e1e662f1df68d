// The button kind: four looks chosen at each draw, sounds on enter, press and release, and Click.
// SPDX-License-Identifier: MIT
#include "controls/button_vo.h"

#include "controls/internal/button_look.h"
#include "controls/internal/factory_impl.h"
#include "controls/internal/vo_kinds.h"

namespace ControlLibrary
{
namespace
{

// Slots of the pictures, fonts and colours.
constexpr int kLookNormal = 0;
// The slot numbers index the look's pictures, fonts, fill colours and text colours alike.
// CurrentLook returns only these four, so the fifth colour slot is never read here.
constexpr int kLookOver = 1;
constexpr int kLookDown = 2;
constexpr int kLookDisabled = 3;

// Keeps the four-state look of a push button on top of LookedVO_impl's hover, press and enable
// state. Nothing is cached; the look is worked out again at every Paint.
class ButtonVO_impl final : public LookedVO_impl
{
  public:
    ButtonVO_impl(Factory_impl& owner, int objectId) : LookedVO_impl(owner, objectId)
    {
        // Five colours per array, in slot order normal, over, down, disabled, and then a fifth
        // entry that no look index reaches.
        look.fillColors = {VOColor(128, 64, 0), VOColor(248, 208, 87), VOColor(252, 133, 133),
                           VOColor(203, 203, 192), VOColor(25, 25, 250)};
        look.textColors = {VOColor(248, 208, 87), VOColor(128, 64, 0), VOColor(25, 25, 250),
                           VOColor(0, 0, 0), VOColor(252, 133, 133)};
    }

    void SetNoBackground(bool on)
    {
        // Setting the same value again does not mark the object dirty, so it causes no repaint.
        if (on != noBackground)
        {
            noBackground = on;
            MarkDirty();
        }
    }

    // The background is drawn before the text, so the text always lies on top of the picture or
    // colour fill.
    void Paint() override
    {
        const int current = CurrentLook();
        if (!noBackground)
        {
            look.DrawBackground(factory, current, GetAbsoluteRect(),
                                look.fillColors[static_cast<std::size_t>(current)]);
        }
        look.DrawText(factory, current, TextCentre(), 1, 1);
    }

    // The text can reach past the object's rect, for example through a large text offset. The text
    // bounds are therefore united with the rect so the repaint area covers both.
    VORect GetDrawnBounds() const override
    {
        return UniteBounds(GetAbsoluteRect(), look.TextBounds(TextCentre(), 1, 1));
    }

  private:
    // The look of this moment: disabled, down, over or normal.
    int CurrentLook() const
    {
        // Disabled wins over every pointer state, so a pressed, hovered, disabled button still
        // draws slot 3.
        if (!enabled)
        {
            return kLookDisabled;
        }
        if (hovered)
        {
            // Pressed without hover falls through to normal. For example, hovered=false and
            // pressed=true gives kLookNormal, so a press dragged off the button looks released.
            return pressed ? kLookDown : kLookOver;
        }
        return kLookNormal;
    }

    VOPoint TextCentre() const
    {
        const VOPoint centre = GetAbsoluteCenter();
        // For example, with the centre at (50, 20) and a text offset of (3, -2), the text is
        // centred on (53, 18).
        return VOPoint(centre.x + look.textOffset.x, centre.y + look.textOffset.y);
    }

    bool noBackground = false;
};

// Each setter here checks the game lock before it forwards the call to the kind.
class ButtonVO_bridge final : public LookedVO_bridge<IButtonVO, ButtonVO_impl>
{
  public:
    using LookedVO_bridge::LookedVO_bridge;

    void SetNoBackground(bool noBackground) override
    {
        ZADI_REQUIRE_GAME_LOCK();
        Kind().SetNoBackground(noBackground);
    }
    std::string GetText() const override { return Kind().Look().text; }
};

} // namespace

std::unique_ptr<IBridgeToVO> MakeButtonVO(Factory_impl& factory, int id)
{
    return MakeKind<ButtonVO_bridge, ButtonVO_impl>(factory, id);
}

} // namespace ControlLibrary
