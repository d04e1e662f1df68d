// TextLineVO_impl: one line of text in a font, sized after both; the common part of strings and
// links. SPDX-License-Identifier: MIT
//
// Rules of the line:
// - The common SetSize has no effect: the size follows the font and the text,
//   recomputed by a new font or text (not by SetTextOnly, which only stores).
// - The font is held by reference and given back on release.
// - Used with the game lock held.
#pragma once

#include "common/game_lock.h"
#include "controls/internal/bridge_to_vo.h"
#include "controls/internal/kind_support.h"

#include <string>

namespace ControlLibrary
{

class IFont;

class TextLineVO_impl : public PaintedAreaVO_impl
{
  public:
    using PaintedAreaVO_impl::PaintedAreaVO_impl;
    ~TextLineVO_impl() override;

    void SetSize(const VOSize& newSize) override { (void)newSize; }

    // Takes the font; the size becomes the text's width by the font's height.
    void SetFont(IFont* newFont);
    // The text; the size becomes its width and the font's height plus the
    // room the kind asks for (TextRoom).
    void SetText(const std::string& newText);
    void SetTextOnly(const std::string& newText) { text = newText; }
    const std::string& GetText() const { return text; }

    VORect GetDrawnBounds() const override;
    void OnRelease() override;

  protected:
    // Pixels added to the text's width and height by SetText.
    virtual VOSize TextRoom() const { return VOSize(); }
    // Draws the text with its top-left at the object's.
    void DrawLine(const VOPoint& topLeft, const VOColor& textColor);

    IFont* font = nullptr;
    std::string text;

  private:
    void FitText(const VOSize& room);
};

// The handle operations strings and links share.
template <typename Interface, typename Impl>
class TextLineVO_bridge : public BaseVO_bridge<Interface, Impl>
{
    using Base = BaseVO_bridge<Interface, Impl>;

  public:
    using Base::Base;

    void SetFont(IFont* font) override
    {
        ZADI_REQUIRE_GAME_LOCK();
        Base::Kind().SetFont(font);
    }
    void SetText(const std::string& text) override
    {
        ZADI_REQUIRE_GAME_LOCK();
        Base::Kind().SetText(text);
    }
    void SetTextOnly(const std::string& text) override
    {
        ZADI_REQUIRE_GAME_LOCK();
        Base::Kind().SetTextOnly(text);
    }
    std::string GetText() const override { return Base::Kind().GetText(); }
};

} // namespace ControlLibrary
