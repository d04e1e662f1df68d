// ToolTip_impl: the tooltip box drawn beside the pointer.
// SPDX-License-Identifier: MIT
#pragma once

#include "controls/tool_tip.h"

namespace ControlLibrary
{

class Factory_impl;

class ToolTip_impl final : public IToolTip
{
  public:
    explicit ToolTip_impl(Factory_impl& factory) : factory(factory) {}

    void SetText(const std::string& newText) override;
    void SetFont(IFont* newFont) override;
    void SetTextColor(const VOColor& color) override;
    void Setup(const std::string& newText, IFont* newFont, const VOColor& color) override;
    void SetBackColor(const VOColor& color) override;
    void SetSize(std::int16_t width, std::int16_t height) override;
    void SetNoBackground(bool on) override;

    // The box at its place (during the draw pass).
    void Draw(const VOPoint& topLeft);
    std::int16_t GetWidth() const { return width; }
    std::int16_t GetHeight() const { return height; }
    const std::string& GetText() const { return text; }

  private:
    // Drops its font.
    ~ToolTip_impl() override;

    Factory_impl& factory;
    std::string text;
    IFont* font = nullptr;
    VOColor textColor{0, 0, 0};
    VOColor backColor{248, 208, 87};
    std::int16_t width = 0;
    std::int16_t height = 0;
    bool noBackground = false;
};

} // namespace ControlLibrary
