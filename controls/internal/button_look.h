// ButtonLook: the state a button and a check box share, with the handles it holds.
// SPDX-License-Identifier: MIT
//
// Rules of the look:
// - Three sounds (pointer entered, press, release), four pictures of the
//   image cache with their source rects, five fill and five text colours,
//   four fonts, a text and its offset. What each of the four or five slots
//   means is the kind's business; the fifth colours are kept, never drawn.
// - Sounds and fonts are held by reference, pictures by cache use; Release
//   gives everything back and may be called more than once.
// - A missing font or an empty picture name takes the first slot's.
// - Used with the game lock held.
#pragma once

#include "common/deferred_deletion.h"
#include "common/game_lock.h"
#include "controls/internal/bridge_to_vo.h"
#include "controls/internal/kind_support.h"
#include "controls/vo_types.h"

#include <array>
#include <string>

namespace ControlLibrary
{

class Factory_impl;
class IFont;
class ISound;

struct ButtonLook
{
    static constexpr int kSoundEntered = 0;
    static constexpr int kSoundDown = 1;
    static constexpr int kSoundUp = 2;

    void SetSounds(Factory_impl& factory, ISound* entered, ISound* down, ISound* up);
    void SetFonts(Factory_impl& factory, const std::array<IFont*, 4>& newFonts);
    // Loads the four files (an empty name loads the first one's) before the
    // old pictures are given back. False when a named file does not load;
    // its slot then has no picture.
    [[nodiscard]] bool SetImages(Factory_impl& factory, const std::array<std::string, 4>& names);
    void Release(Factory_impl& factory);
    void Play(int sound) const;
    // Draws the picture of the slot stretched into rect, or fills rect with
    // the fill colour given when the slot has no picture.
    void DrawBackground(Factory_impl& factory, int slot, const VORect& rect,
                        const VOColor& fill) const;
    // Draws the text in the slot's font and text colour at the given point
    // with the drawing services' alignments.
    void DrawText(Factory_impl& factory, int slot, const VOPoint& at, int horizontal,
                  int vertical) const;
    // Every pixel the text may cover in any of the four fonts at that point.
    [[nodiscard]] VORect TextBounds(const VOPoint& at, int horizontal, int vertical) const;

    std::array<ISound*, 3> sounds{};
    std::array<int, 4> images{-1, -1, -1, -1};
    std::array<VORect, 4> imageRects{};
    std::array<VOColor, 5> fillColors{};
    std::array<VOColor, 5> textColors{};
    std::array<IFont*, 4> fonts{};
    std::string text;
    VOPoint textOffset;
};

// A kind dressed in a ButtonLook: sounds on enter, press and release, a
// repaint whenever the pointer comes or goes, and Click.
class LookedVO_impl : public PaintedAreaVO_impl
{
  public:
    using PaintedAreaVO_impl::PaintedAreaVO_impl;
    ~LookedVO_impl() override;

    ButtonLook& Look() { return look; }
    const ButtonLook& Look() const { return look; }
    // Every change of the look shows at once.
    void Changed() { MarkDirty(); }

    void PointerEntered() override;
    void PointerLeft() override;
    void MouseDown(int x, int y, int button, int clickCount) override;
    void MouseUp(int x, int y, int button, int clickCount) override;
    // A press and a release at (0, 0) with button 0 as if the pointer were over it.
    void Click();
    void OnRelease() override;

  protected:
    ButtonLook look;
};

// The handle operations a button and a check box share.
template <typename Interface, typename Impl>
class LookedVO_bridge : public BaseVO_bridge<Interface, Impl>
{
    using Base = BaseVO_bridge<Interface, Impl>;

  public:
    using Base::Base;

    void SetSounds(ISound* entered, ISound* down, ISound* up) override
    {
        ZADI_REQUIRE_GAME_LOCK();
        Base::Kind().Look().SetSounds(Base::Kind().GetFactory(), entered, down, up);
    }
    void SetFillColors(const std::array<VOColor, 5>& colors) override
    {
        ZADI_REQUIRE_GAME_LOCK();
        Base::Kind().Look().fillColors = colors;
        Base::Kind().Changed();
    }
    void SetFonts(IFont* first, IFont* second, IFont* third, IFont* fourth) override
    {
        ZADI_REQUIRE_GAME_LOCK();
        Base::Kind().Look().SetFonts(Base::Kind().GetFactory(), {first, second, third, fourth});
        Base::Kind().Changed();
    }
    bool SetImages(const std::string& first, const std::string& second, const std::string& third,
                   const std::string& fourth) override
    {
        ZADI_REQUIRE_GAME_LOCK();
        const bool loaded = Base::Kind().Look().SetImages(Base::Kind().GetFactory(),
                                                          {first, second, third, fourth});
        Base::Kind().Changed();
        return loaded;
    }
    void SetImageRects(const std::array<VORect, 4>& rects) override
    {
        ZADI_REQUIRE_GAME_LOCK();
        Base::Kind().Look().imageRects = rects;
        Base::Kind().Changed();
    }
    std::array<VORect, 4> GetImageRects() const override
    {
        ZADI_REQUIRE_GAME_LOCK();
        return Base::Kind().Look().imageRects;
    }
    void SetTextColors(const std::array<VOColor, 5>& colors) override
    {
        ZADI_REQUIRE_GAME_LOCK();
        Base::Kind().Look().textColors = colors;
        Base::Kind().Changed();
    }
    void SetText(const std::string& text) override
    {
        ZADI_REQUIRE_GAME_LOCK();
        Base::Kind().Look().text = text;
        Base::Kind().Changed();
    }
    void SetTextOffset(const VOPoint& offset) override
    {
        ZADI_REQUIRE_GAME_LOCK();
        Base::Kind().Look().textOffset = offset;
        Base::Kind().Changed();
    }
    void Click() override
    {
        ZADI_REQUIRE_GAME_LOCK();
        // An observer may give the object back while it hears of the click.
        CommonLibrary::PassScope pass;
        Base::Kind().Click();
    }
};

} // namespace ControlLibrary
