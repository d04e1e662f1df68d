// The link kind: clickable text that hands its address to the system's browser.
// SPDX-License-Identifier: MIT
#include "controls/link_vo.h"

#include "controls/app_services.h"
#include "controls/internal/factory_impl.h"
#include "controls/internal/text_line.h"
#include "controls/internal/vo_kinds.h"

namespace ControlLibrary
{
namespace
{

// Text drawn in hoverColor while the pointer is over it, in the common colour otherwise.
class LinkVO_impl final : public TextLineVO_impl
{
  public:
    LinkVO_impl(Factory_impl& owner, int objectId) : TextLineVO_impl(owner, objectId)
    {
        // Default text colour for links, set after the common defaults.
        color = VOColor(255, 255, 255);
    }

    // No repaint is needed: the target never shows.
    void SetTarget(const std::string& newTarget) { target = newTarget; }

    void SetHoverColor(const VOColor& newColor)
    {
        if (newColor != hoverColor)
        {
            hoverColor = newColor;
            MarkDirty();
        }
    }

    // The text's top-left is the object's absolute top-left.
    void Paint() override { DrawLine(absoluteTopLeft, hovered ? hoverColor : color); }

    // The drawn colour depends on hover, so the line is repainted on entering and on leaving.
    void PointerEntered() override
    {
        MarkDirty();
        VisibleObject_impl::PointerEntered();
    }

    void PointerLeft() override
    {
        MarkDirty();
        VisibleObject_impl::PointerLeft();
    }

    void MouseDown(int x, int y, int button, int clickCount) override
    {
        // Decided before the observers hear of the press: one of them may
        // change the target or disable the link.
        const bool opens = enabled && !target.empty();
        const std::string address = opens ? target : std::string();
        VisibleObject_impl::MouseDown(x, y, button, clickCount);
        // The address opens only after the base handler has told the observers of the press.
        if (opens)
        {
            factory.GetServices().OpenAddress(address);
        }
    }

  private:
    std::string target;
    VOColor hoverColor;
};

class LinkVO_Bridge final : public TextLineVO_bridge<ILinkVO, LinkVO_impl>
{
  public:
    using TextLineVO_bridge::TextLineVO_bridge;

    void SetTarget(const std::string& target) override
    {
        ZADI_REQUIRE_GAME_LOCK();
        Kind().SetTarget(target);
    }
    void SetHoverColor(const VOColor& color) override
    {
        ZADI_REQUIRE_GAME_LOCK();
        Kind().SetHoverColor(color);
    }
};

} // namespace

std::unique_ptr<IBridgeToVO> MakeLinkVO(Factory_impl& factory, int id)
{
    return MakeKind<LinkVO_Bridge, LinkVO_impl>(factory, id);
}

} // namespace ControlLibrary
