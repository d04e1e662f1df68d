// Small helpers the visual-object kinds share: held fonts and sounds, text extents, character
// tests. SPDX-License-Identifier: MIT
//
// Rules of the helpers:
// - A kind holds its fonts and sounds by reference: HoldFont / HoldSound take
//   a reference to the new handle before the old one is given back through
//   the factory, so handing in the handle already held keeps it alive.
// - Text extents are padded by kTextOverhang on every side: glyphs of the
//   game's fonts (their soft shadow layer, italic tails) reach a little past
//   the advance width and the line height, and a repaint clipped to an
//   object's drawn bounds must still cover them.
// - Every kind derives PaintedAreaVO_impl, which remembers the screen area it
//   last painted: when the object changes its look without moving (a new
//   text, font, turn or style), that area is repainted with the new one, so a
//   shorter text or a smaller outline leaves nothing stale behind.
// - Used with the game lock held, like the kinds themselves.
#pragma once

#include "controls/internal/visible_object_impl.h"
#include "controls/vo_types.h"

#include <memory>
#include <new>
#include <string_view>

namespace ControlLibrary
{

class Factory_impl;
class IBridgeToVO;
class IFont;
class ISound;

// Builds a kind's implementation and the handle around it; null, leaving
// nothing behind, when memory runs out.
template <typename Bridge, typename Impl>
[[nodiscard]] std::unique_ptr<IBridgeToVO> MakeKind(Factory_impl& factory, int id)
{
    auto impl = std::unique_ptr<Impl>(new (std::nothrow) Impl(factory, id));
    if (impl == nullptr)
    {
        return nullptr;
    }
    return std::unique_ptr<IBridgeToVO>(new (std::nothrow) Bridge(std::move(impl)));
}

// The common object with the memory of where it last painted. Kinds paint
// in Paint and report every pixel they may touch in GetDrawnBounds.
class PaintedAreaVO_impl : public VisibleObject_impl
{
  public:
    using VisibleObject_impl::VisibleObject_impl;

    void CollectDirtyRects(DirtyList& dirty) override;
    void DrawWhole() final;

  protected:
    virtual void Paint() = 0;

  private:
    VORect lastPainted;
};

// Pixels a glyph may paint beyond its advance box, on every side.
constexpr int kTextOverhang = 6;

// Replaces the held font (either may be null).
void HoldFont(Factory_impl& factory, IFont*& slot, IFont* font);
// Replaces the held sound (either may be null).
void HoldSound(Factory_impl& factory, ISound*& slot, ISound* sound);
// Plays a held sound once from the start; nothing for null.
void PlayOnce(ISound* sound);

// The box a text of that font occupies with its top-left at `topLeft`,
// padded by kTextOverhang; empty without a font or text.
[[nodiscard]] VORect TextExtent(IFont* font, std::string_view text, const VOPoint& topLeft);
// Top-left of a text placed at `at` with the drawing services' alignments
// (horizontal 1 centres on x, 2 ends at x; vertical likewise on y).
[[nodiscard]] VOPoint AlignedTextTopLeft(IFont* font, std::string_view text, const VOPoint& at,
                                         int horizontal, int vertical);
// Both rects in one; an empty one adds nothing.
[[nodiscard]] VORect UniteBounds(const VORect& a, const VORect& b);

// Whether a character of the one-byte character set can be shown and typed:
// 0x20 and above, except 0x7F.
[[nodiscard]] constexpr bool IsPrintableCharacter(char character)
{
    const auto code = static_cast<unsigned char>(character);
    return code >= 0x20 && code != 0x7F;
}

} // namespace ControlLibrary
