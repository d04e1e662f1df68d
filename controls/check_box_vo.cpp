// The check box kind: a box that toggles on a press, with a text beside it.
// SPDX-License-Identifier: MIT
#include "controls/check_box_vo.h"

#include "controls/internal/button_look.h"
#include "controls/internal/factory_impl.h"
#include "controls/internal/vo_kinds.h"

#include <algorithm>

namespace ControlLibrary
{
namespace
{

// Slots of the fonts and text colours.
constexpr int kTextChecked = 0;
// The text slots differ from the picture slots: text has an over state and a single disabled
// state, while pictures split disabled into checked and unchecked.
constexpr int kTextUnchecked = 1;
constexpr int kTextOver = 2;
constexpr int kTextDisabled = 3;
// Slots of the pictures.
constexpr int kBoxChecked = 0;
constexpr int kBoxUnchecked = 1;
constexpr int kBoxCheckedDisabled = 2;
constexpr int kBoxUncheckedDisabled = 3;
// Slots of the fill colours (the third and fifth are never drawn).
constexpr int kFillChecked = 0;
constexpr int kFillUnchecked = 1;
// Only slots 0, 1 and 3 are ever read for fills, so a disabled box uses the same fill whether it
// is checked or not.
constexpr int kFillDisabled = 3;
// Pixels between the box and the text.
constexpr int kTextGap = 4;

// Keeps the checked state, the box size and the text-only flag, and works out the box rect, the
// text anchor and the look slots from them at each draw.
class CheckBoxVO_impl final : public LookedVO_impl
{
  public:
    CheckBoxVO_impl(Factory_impl& owner, int objectId) : LookedVO_impl(owner, objectId)
    {
        look.fillColors = {VOColor(255, 255, 255), VOColor(252, 133, 133), VOColor(248, 208, 87),
                           VOColor(203, 203, 192), VOColor(25, 25, 250)};
        look.textColors = {VOColor(248, 208, 87), VOColor(25, 25, 250), VOColor(128, 64, 0),
                           VOColor(0, 0, 0), VOColor(252, 133, 133)};
    }

    void SetBoxSize(int width, int height)
    {
        // Negative sizes are clamped to 0 before the cast to unsigned. For example, SetBoxSize(-5,
        // 12) gives a 0 x 12 box and not a huge width.
        const VOSize newSize(static_cast<std::uint32_t>(std::max(width, 0)),
                             static_cast<std::uint32_t>(std::max(height, 0)));
        if (newSize != boxSize)
        {
            boxSize = newSize;
            MarkDirty();
        }
    }

    void SetTextOnly(bool on)
    {
        if (on != textOnly)
        {
            textOnly = on;
            MarkDirty();
        }
    }

    // A programmatic change only marks the object dirty. Unlike MouseDown, it goes through no
    // observer path.
    void SetChecked(bool on)
    {
        if (on != checked)
        {
            checked = on;
            MarkDirty();
        }
    }
    bool IsChecked() const { return checked; }

    void Paint() override
    {
        if (!textOnly)
        {
            // The box picture and the fill colour are chosen separately. The picture slot follows
            // checked and enabled, while the fill slot falls to kFillDisabled whenever the box is
            // disabled.
            int box = checked ? kBoxChecked : kBoxUnchecked;
            int fill = checked ? kFillChecked : kFillUnchecked;
            if (!enabled)
            {
                box = checked ? kBoxCheckedDisabled : kBoxUncheckedDisabled;
                fill = kFillDisabled;
            }
            look.DrawBackground(factory, box, BoxRect(),
                                look.fillColors[static_cast<std::size_t>(fill)]);
        }
        // The text is drawn even when textOnly is set; only the box is skipped.
        look.DrawText(factory, CurrentText(), TextAnchor(), 0, 1);
    }

    VORect GetDrawnBounds() const override
    {
        VORect bounds = GetAbsoluteRect();
        if (!textOnly)
        {
            // The box is added to the bounds only when it is drawn. Its size can exceed the
            // object's own rect, since boxSize is set apart from size.
            bounds = UniteBounds(bounds, BoxRect());
        }
        return UniteBounds(bounds, look.TextBounds(TextAnchor(), 0, 1));
    }

    void MouseDown(int x, int y, int button, int clickCount) override
    {
        // Toggled before the observers hear of the press, so they read the
        // new state; a disabled box keeps its state.
        if (enabled)
        {
            // Only the enabled case toggles the state. The base MouseDown still runs either way,
            // so sounds and press handling carry on for a disabled box.
            checked = !checked;
        }
        LookedVO_impl::MouseDown(x, y, button, clickCount);
    }

  private:
    VORect BoxRect() const
    {
        // The box sits at the object's top-left corner at its own size, not at the object's size.
        return VORect(absoluteTopLeft.x, absoluteTopLeft.y, static_cast<int>(boxSize.width),
                      static_cast<int>(boxSize.height));
    }

    // The left end of the text, on the object's middle line.
    VOPoint TextAnchor() const
    {
        const int boxWidth = textOnly ? 0 : static_cast<int>(boxSize.width);
        // For example, with top-left (10, 20), a 20-wide box, height 30 and offset (0, 0), the
        // anchor is (34, 35). With textOnly set the box width drops out but the 4-pixel gap stays,
        // giving (14, 35).
        return VOPoint(absoluteTopLeft.x + boxWidth + kTextGap + look.textOffset.x,
                       absoluteTopLeft.y + static_cast<int>(size.height / 2) + look.textOffset.y);
    }

    int CurrentText() const
    {
        if (!enabled)
        {
            return kTextDisabled;
        }
        if (hovered)
        {
            return kTextOver;
        }
        // Hover overrides the checked state, so a hovered box uses kTextOver whether it is checked
        // or not.
        return checked ? kTextChecked : kTextUnchecked;
    }

    // boxSize is 20 x 20 until SetBoxSize changes it.
    VOSize boxSize{20, 20};
    bool textOnly = false;
    bool checked = false;
};

class CheckBoxVO_bridge final : public LookedVO_bridge<ICheckBoxVO, CheckBoxVO_impl>
{
  public:
    using LookedVO_bridge::LookedVO_bridge;

    void SetBoxSize(int width, int height) override
    {
        ZADI_REQUIRE_GAME_LOCK();
        Kind().SetBoxSize(width, height);
    }
    void SetTextOnly(bool textOnly) override
    {
        ZADI_REQUIRE_GAME_LOCK();
        Kind().SetTextOnly(textOnly);
    }
    void SetChecked(bool checked) override
    {
        ZADI_REQUIRE_GAME_LOCK();
        Kind().SetChecked(checked);
    }
    bool IsChecked() const override { return Kind().IsChecked(); }
};

} // namespace

std::unique_ptr<IBridgeToVO> MakeCheckBoxVO(Factory_impl& factory, int id)
{
    return MakeKind<CheckBoxVO_bridge, CheckBoxVO_impl>(factory, id);
}

} // namespace ControlLibrary
