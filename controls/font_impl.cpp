// Font_impl: the font handle, one entry of the factory's font cache.
// SPDX-License-Identifier: MIT
#include "controls/internal/font_impl.h"

#include "common/game_lock.h"
#include "controls/internal/factory_impl.h"

#include <algorithm>
#include <limits>

namespace ControlLibrary
{

namespace
{

std::uint16_t ClampToU16(int value)
{
    return static_cast<std::uint16_t>(
        std::clamp(value, 0, static_cast<int>(std::numeric_limits<std::uint16_t>::max())));
}

} // namespace

Font_impl::~Font_impl()
{
    factory.ReleaseFontEntry(cacheIndex);
}

bool Font_impl::Load(const std::string& descriptorName)
{
    ZADI_REQUIRE_GAME_LOCK();
    const int index = factory.LoadFontEntry(descriptorName);
    if (index < 0)
    {
        return false;
    }
    // The same descriptor again: the cache counted one use more, give back the old one.
    factory.ReleaseFontEntry(cacheIndex);
    cacheIndex = index;
    return true;
}

std::uint16_t Font_impl::GetHeight()
{
    return ClampToU16(factory.GetFontHeight(cacheIndex));
}

std::uint16_t Font_impl::GetTextWidth(std::string_view text)
{
    return ClampToU16(factory.GetTextWidth(cacheIndex, text));
}

int FontCacheIndex(IFont* font)
{
    return font != nullptr ? static_cast<Font_impl*>(font)->GetCacheIndex() : -1;
}

} // namespace ControlLibrary
