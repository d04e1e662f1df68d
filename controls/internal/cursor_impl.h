// Cursor_impl: a drawn mouse cursor, a picture of the factory's image cache.
// SPDX-License-Identifier: MIT
#pragma once

#include "controls/cursor.h"

namespace ControlLibrary
{

class Factory_impl;

class Cursor_impl final : public ICursor
{
  public:
    explicit Cursor_impl(Factory_impl& factory) : factory(factory) {}

    [[nodiscard]] bool SetImage(const std::string& fileName) override;
    void SetImageRect(const VORect& rect) override { imageRect = rect; }

    int GetImageIndex() const { return imageIndex; }
    const VORect& GetImageRect() const { return imageRect; }
    // The size drawn: the source rect's, else the picture's; 16 for a dimension still 0.
    VOSize GetDrawSize() const;
    // Draws at the pointer (during the draw pass).
    void Draw(const VOPoint& at);

  private:
    // Gives back its picture.
    ~Cursor_impl() override;

    Factory_impl& factory;
    int imageIndex = -1;
    VORect imageRect;
};

} // namespace ControlLibrary
