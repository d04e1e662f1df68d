// Cursor_impl: a drawn mouse cursor, a picture of the factory's image cache.
// SPDX-License-Identifier: MIT
#include "controls/internal/cursor_impl.h"

#include "common/game_lock.h"
#include "controls/internal/factory_impl.h"

namespace ControlLibrary
{

Cursor_impl::~Cursor_impl()
{
    factory.ReleaseImage(imageIndex);
}

bool Cursor_impl::SetImage(const std::string& fileName)
{
    ZADI_REQUIRE_GAME_LOCK();
    const int index = factory.LoadImage(fileName);
    if (index < 0)
    {
        return false;
    }
    factory.ReleaseImage(imageIndex);
    imageIndex = index;
    factory.RequestRedraw();
    return true;
}

VOSize Cursor_impl::GetDrawSize() const
{
    VOSize drawn;
    if (imageRect.width != 0 && imageRect.height != 0)
    {
        drawn = VOSize(static_cast<std::uint32_t>(imageRect.width),
                       static_cast<std::uint32_t>(imageRect.height));
    }
    else
    {
        drawn = factory.GetImageSize(imageIndex);
    }
    if (drawn.width == 0)
    {
        drawn.width = Factory_impl::kDefaultCursorSize;
    }
    if (drawn.height == 0)
    {
        drawn.height = Factory_impl::kDefaultCursorSize;
    }
    return drawn;
}

void Cursor_impl::Draw(const VOPoint& at)
{
    // The source rect at its own size: a cursor is never stretched.
    VORect destination(at.x, at.y, imageRect.width, imageRect.height);
    (void)factory.DrawImage(imageIndex, imageRect, destination);
}

} // namespace ControlLibrary
