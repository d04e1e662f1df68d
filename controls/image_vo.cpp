// The image kind: a cached picture stretched into the object's rect or turned about a centre.
// SPDX-License-Identifier: MIT
#include "controls/image_vo.h"

#include "controls/internal/bridge_to_vo.h"
#include "controls/internal/factory_impl.h"
#include "controls/internal/kind_support.h"
#include "controls/internal/vo_kinds.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ControlLibrary
{
namespace
{

// Draws one cached picture for a visual object. SetImage swaps the factory image index it holds,
// and SetImageRect picks a source region. The angle from SetRotation decides whether Paint
// stretches the picture into the object's rect or blits it turned about a centre, shifted by
// SetRotationOffset, and the rect is filled with color whenever drawing fails. GetDrawnBounds and
// CoversOpaquely tell the factory's redraw how far the picture reaches and whether it hides what
// lies beneath. ImageVO_bridge checks the game lock on each setter before forwarding.
class ImageVO_impl final : public PaintedAreaVO_impl
{
  public:
    ImageVO_impl(Factory_impl& owner, int objectId) : PaintedAreaVO_impl(owner, objectId)
    {
        // A new image object is 20 by 20 and its fallback fill is white.
        size = VOSize(20, 20);
        color = VOColor(255, 255, 255);
    }
    ~ImageVO_impl() override { ReleaseResources(); }

    bool SetImage(const std::string& fileName, bool resize)
    {
        const int loaded = factory.LoadImage(fileName);
        // On a failed load, the old picture, size and drawing stay as they were.
        if (loaded < 0)
        {
            return false;
        }
        // Loading the same file again gained a use of the same entry, so the
        // old use is given back in every case.
        factory.ReleaseImage(imageIndex);
        imageIndex = loaded;
        if (resize)
        {
            // The size comes from the whole picture, even when a source rect picks only part of
            // it.
            VisibleObject_impl::SetSize(factory.GetImageSize(imageIndex));
        }
        MarkDirty();
        return true;
    }

    void SetImageRect(const VORect& rect)
    {
        if (rect == sourceRect)
        {
            return;
        }
        sourceRect = rect;
        MarkDirty();
    }

    void SetRotation(double newAngle, const VOPoint& centre)
    {
        if (newAngle == angle && centre == rotationCentre)
        {
            return;
        }
        angle = newAngle;
        rotationCentre = centre;
        MarkDirty();
    }

    void SetRotationOffset(const VOPoint& offset)
    {
        if (offset == rotationOffset)
        {
            return;
        }
        rotationOffset = offset;
        MarkDirty();
    }

    std::string GetImageName() const { return factory.GetImageName(imageIndex); }
    VORect GetImageRect() const { return sourceRect; }

    void Paint() override
    {
        // Only an angle of exactly 0.0 takes the straight stretch into the absolute rect. Any
        // other angle draws at absoluteTopLeft, shifted by rotationOffset and turned about
        // rotationCentre.
        const bool drawn = angle == 0.0
                               ? factory.DrawImage(imageIndex, sourceRect, GetAbsoluteRect())
                               : factory.DrawImageRotated(imageIndex, sourceRect, absoluteTopLeft,
                                                          rotationOffset, angle, rotationCentre);
        // A false draw, as with no picture loaded, still paints the object's area in color.
        if (!drawn)
        {
            factory.FillRect(GetAbsoluteRect(), color);
        }
    }

    VORect GetDrawnBounds() const override
    {
        const VORect rect = GetAbsoluteRect();
        // With no turn or no picture, the drawn area is the rect; a turned picture can reach
        // outside it, so its box is joined on.
        if (angle == 0.0 || factory.GetImage(imageIndex) == nullptr)
        {
            return rect;
        }
        return UniteRects(rect, TurnedBounds());
    }

    bool CoversOpaquely(const VORect& area) const override
    {
        // Any turn makes the answer false, so only the unturned picture is asked about opacity.
        return angle == 0.0 &&
               factory.ImageCoversOpaquely(imageIndex, sourceRect, GetAbsoluteRect(), area);
    }

    void OnRelease() override { ReleaseResources(); }

  private:
    // The screen box of the turned picture, a pixel wider on every side for
    // the rounding of the turned blit.
    VORect TurnedBounds() const
    {
        VOSize region = factory.GetImageSize(imageIndex);
        // An empty source rect means the whole picture is turned.
        if (sourceRect.width > 0 && sourceRect.height > 0)
        {
            region = VOSize(static_cast<std::uint32_t>(sourceRect.width),
                            static_cast<std::uint32_t>(sourceRect.height));
        }
        const double left = absoluteTopLeft.x + rotationOffset.x;
        const double top = absoluteTopLeft.y + rotationOffset.y;
        const double centreX = left + rotationCentre.x;
        const double centreY = top + rotationCentre.y;
        const double cosine = std::cos(angle);
        const double sine = std::sin(angle);
        const std::array<std::array<double, 2>, 4> corners{{
            {0.0, 0.0},
            {static_cast<double>(region.width), 0.0},
            {0.0, static_cast<double>(region.height)},
            {static_cast<double>(region.width), static_cast<double>(region.height)},
        }};
        double minX = centreX, maxX = centreX, minY = centreY, maxY = centreY;
        bool first = true;
        for (const auto& corner : corners)
        {
            const double dx = left + corner[0] - centreX;
            const double dy = top + corner[1] - centreY;
            // Each corner is turned about the centre by angle. For example, a quarter turn of a 10
            // by 20 region about its top-left corner spans about 20 wide and 10 high beside that
            // corner, and the padding below makes the box about 22 by 12.
            const double x = centreX + dx * cosine + dy * sine;
            const double y = centreY + dy * cosine - dx * sine;
            minX = first ? x : std::min(minX, x);
            maxX = first ? x : std::max(maxX, x);
            minY = first ? y : std::min(minY, y);
            maxY = first ? y : std::max(maxY, y);
            first = false;
        }
        // Rounding outward and then adding a pixel keeps every turned pixel inside the box.
        const int x0 = static_cast<int>(std::floor(minX)) - 1;
        const int y0 = static_cast<int>(std::floor(minY)) - 1;
        const int x1 = static_cast<int>(std::ceil(maxX)) + 1;
        const int y1 = static_cast<int>(std::ceil(maxY)) + 1;
        return VORect(x0, y0, x1 - x0, y1 - y0);
    }

    void ReleaseResources() { factory.ReleaseImage(imageIndex); }

    int imageIndex = -1;
    VORect sourceRect;
    double angle = 0.0;
    VOPoint rotationCentre;
    VOPoint rotationOffset;
};

// The setters check the game lock before reaching the kind, while the two getters read without
// that check.
class ImageVO_bridge final : public BaseVO_bridge<IImageVO, ImageVO_impl>
{
  public:
    using BaseVO_bridge::BaseVO_bridge;

    bool SetImage(const std::string& fileName, bool resize) override
    {
        ZADI_REQUIRE_GAME_LOCK();
        return Kind().SetImage(fileName, resize);
    }
    void SetImageRect(const VORect& rect) override
    {
        ZADI_REQUIRE_GAME_LOCK();
        Kind().SetImageRect(rect);
    }
    void SetRotation(double angle, const VOPoint& centre) override
    {
        ZADI_REQUIRE_GAME_LOCK();
        Kind().SetRotation(angle, centre);
    }
    void SetRotationOffset(const VOPoint& offset) override
    {
        ZADI_REQUIRE_GAME_LOCK();
        Kind().SetRotationOffset(offset);
    }
    std::string GetImageName() const override { return Kind().GetImageName(); }
    VORect GetImageRect() const override { return Kind().GetImageRect(); }
};

} // namespace

std::unique_ptr<IBridgeToVO> MakeImageVO(Factory_impl& factory, int id)
{
    return MakeKind<ImageVO_bridge, ImageVO_impl>(factory, id);
}

} // namespace ControlLibrary
