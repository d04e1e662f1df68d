// The rect kind: an outlined or filled rectangle in the object's colour.
// SPDX-License-Identifier: MIT
#include "controls/rect_vo.h"

#include "controls/internal/bridge_to_vo.h"
#include "controls/internal/factory_impl.h"
#include "controls/internal/kind_support.h"
#include "controls/internal/vo_kinds.h"

namespace ControlLibrary
{
namespace
{

class RectVO_impl final : public PaintedAreaVO_impl
{
  public:
    RectVO_impl(Factory_impl& owner, int objectId) : PaintedAreaVO_impl(owner, objectId)
    {
        size = VOSize(20, 20);
        color = VOColor(255, 255, 255);
    }

    // An unchanged style returns without MarkDirty, so setting it again causes no repaint. Values
    // other than 0 and 1 are stored as they are, and Paint then draws nothing.
    void SetStyle(int newStyle)
    {
        if (newStyle == style)
        {
            return;
        }
        style = newStyle;
        MarkDirty();
    }

    void Paint() override
    {
        // Outline draws the rect's border and filled paints its inside, both in the object's
        // colour.
        if (style == IRectVO::kStyleOutline)
        {
            factory.DrawRect(GetAbsoluteRect(), color);
        }
        else if (style == IRectVO::kStyleFilled)
        {
            factory.FillRect(GetAbsoluteRect(), color);
        }
    }

    VORect GetDrawnBounds() const override
    {
        VORect bounds = GetAbsoluteRect();
        // For example, an outlined rect at 10, 10 of size 20 x 20 reports a width and height of
        // 21; a filled one reports 20 x 20. The sums are narrowed back to int16.
        if (style == IRectVO::kStyleOutline)
        {
            // The outline covers the far edges too, like the hit test.
            bounds.width = static_cast<std::int16_t>(bounds.width + 1);
            bounds.height = static_cast<std::int16_t>(bounds.height + 1);
        }
        return bounds;
    }

  private:
    // Starts as outline to match IRectVO's default style 0.
    int style = IRectVO::kStyleOutline;
};

class RectVO_bridge final : public BaseVO_bridge<IRectVO, RectVO_impl>
{
  public:
    using BaseVO_bridge::BaseVO_bridge;

    void SetStyle(int style) override
    {
        // The bridge checks for the game lock, then forwards to the kind.
        ZADI_REQUIRE_GAME_LOCK();
        Kind().SetStyle(style);
    }
};

} // namespace

std::unique_ptr<IBridgeToVO> MakeRectVO(Factory_impl& factory, int id)
{
    // Pairs the rect bridge with its kind object for the factory.
    return MakeKind<RectVO_bridge, RectVO_impl>(factory, id);
}

} // namespace ControlLibrary
