// Small helpers the visual-object kinds share.
// SPDX-License-Identifier: MIT
#include "controls/internal/kind_support.h"

#include "controls/font.h"
#include "controls/internal/dirty_list.h"
#include "controls/internal/factory_impl.h"
#include "controls/sound.h"

namespace ControlLibrary
{

// Adds lastPainted, the union of every place painted since the last whole repaint, then resets it.
// The base adds the previous places and the current drawn bounds, so text drawn wider than the
// bounds now, for example after SetTextOnly, is still erased.
void PaintedAreaVO_impl::CollectDirtyRects(DirtyList& dirty)
{
    if ((IsDirty() || IsAlwaysRedraw()) && !lastPainted.IsEmpty())
    {
        dirty.Add(lastPainted);
        lastPainted = VORect();
    }
    VisibleObject_impl::CollectDirtyRects(dirty);
}

void PaintedAreaVO_impl::DrawWhole()
{
    // Kept until the next repaint of the object as a whole: a text changed
    // without a repaint (SetTextOnly) may have been drawn in part meanwhile.
    lastPainted = UniteBounds(lastPainted, GetDrawnBounds());
    Paint();
}

// Takes a reference on the new font before giving back the old one. The early return for the same
// pointer keeps a slot that holds the last reference from releasing it and then reading it. A null
// font just empties the slot.
void HoldFont(Factory_impl& factory, IFont*& slot, IFont* font)
{
    if (font == slot)
    {
        return;
    }
    if (font != nullptr)
    {
        font->AddRef();
    }
    IFont* old = slot;
    slot = font;
    factory.ReleaseFont(old);
}

// Same ownership rule as HoldFont, for sounds: the new sound gets its reference first, then the
// old one is given back.
void HoldSound(Factory_impl& factory, ISound*& slot, ISound* sound)
{
    if (sound == slot)
    {
        return;
    }
    if (sound != nullptr)
    {
        sound->AddRef();
    }
    ISound* old = slot;
    slot = sound;
    factory.ReleaseSound(old);
}

void PlayOnce(ISound* sound)
{
    if (sound != nullptr)
    {
        sound->Play(false);
    }
}

// The text's box grown by kTextOverhang on every side. For a 40 by 12 text at (10, 20) it starts
// kTextOverhang left of 10 and above 20, and is 2 * kTextOverhang wider and higher. No font or no
// text gives an empty rect.
VORect TextExtent(IFont* font, std::string_view text, const VOPoint& topLeft)
{
    if (font == nullptr || text.empty())
    {
        return VORect();
    }
    return VORect(topLeft.x - kTextOverhang, topLeft.y - kTextOverhang,
                  font->GetTextWidth(text) + 2 * kTextOverhang,
                  font->GetHeight() + 2 * kTextOverhang);
}

// Integer halves: a 41-pixel-wide text centred on x = 100 starts at 100 - 20 = 80. Alignments
// other than 1 and 2 leave `at` unchanged on that axis, as does a missing font.
VOPoint AlignedTextTopLeft(IFont* font, std::string_view text, const VOPoint& at, int horizontal,
                           int vertical)
{
    VOPoint topLeft = at;
    if (font == nullptr)
    {
        return topLeft;
    }
    const int width = font->GetTextWidth(text);
    const int height = font->GetHeight();
    if (horizontal == 1)
    {
        topLeft.x -= width / 2;
    }
    else if (horizontal == 2)
    {
        topLeft.x -= width;
    }
    if (vertical == 1)
    {
        topLeft.y -= height / 2;
    }
    else if (vertical == 2)
    {
        topLeft.y -= height;
    }
    return topLeft;
}

// An empty side is skipped, so an empty rect never stretches the union toward its own position.
VORect UniteBounds(const VORect& a, const VORect& b)
{
    if (a.IsEmpty())
    {
        return b;
    }
    if (b.IsEmpty())
    {
        return a;
    }
    return UniteRects(a, b);
}

} // namespace ControlLibrary
