// IFont: a reference-counted handle on a bitmap font of the factory's font cache.
// SPDX-License-Identifier: MIT
//
// Rules of the module:
// - Made by IFactory::CreateFont with one reference and no font loaded; given
//   back with IFactory::ReleaseFont. Objects that use a font (strings,
//   buttons, tooltips...) take a reference of their own, so a font may be
//   given back while they still show it.
// - Fonts are shared by descriptor name through the factory's cache: many
//   handles on one descriptor load it once.
// - Any thread, with the game lock held.
#pragma once

#include "common/ref_obj.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace ControlLibrary
{

class IFont : public CommonLibrary::RefObj
{
  public:
    // Loads the descriptor through the font cache. On success the previous
    // font is given back and true returned; on failure the handle keeps the
    // font it had and false is returned.
    [[nodiscard]] virtual bool Load(const std::string& descriptorName) = 0;
    // Line height in pixels; 0 while no font is loaded.
    virtual std::uint16_t GetHeight() = 0;
    // Width of the text in pixels; 0 while no font is loaded.
    virtual std::uint16_t GetTextWidth(std::string_view text) = 0;

  protected:
    ~IFont() override = default;
};

} // namespace ControlLibrary
