// Font_impl: the font handle, one entry of the factory's font cache.
// SPDX-License-Identifier: MIT
#pragma once

#include "controls/font.h"

namespace ControlLibrary
{

class Factory_impl;

class Font_impl final : public IFont
{
  public:
    explicit Font_impl(Factory_impl& factory) : factory(factory) {}

    [[nodiscard]] bool Load(const std::string& descriptorName) override;
    std::uint16_t GetHeight() override;
    std::uint16_t GetTextWidth(std::string_view text) override;

    // The font cache index; -1 while no font is loaded.
    int GetCacheIndex() const { return cacheIndex; }

  private:
    // Gives back its cache entry.
    ~Font_impl() override;

    Factory_impl& factory;
    int cacheIndex = -1;
};

// The cache index behind any font handle; -1 for null.
int FontCacheIndex(IFont* font);

} // namespace ControlLibrary
