// ButtonLook: the state a button and a check box share.
// SPDX-License-Identifier: MIT
#include "controls/internal/button_look.h"

#include "controls/font.h"
#include "controls/internal/factory_impl.h"
#include "controls/internal/font_impl.h"
#include "controls/internal/kind_support.h"

namespace ControlLibrary
{

// The three sound slots are each passed to HoldSound with their new sound; Release passes null to
// every slot.
void ButtonLook::SetSounds(Factory_impl& factory, ISound* entered, ISound* down, ISound* up)
{
    HoldSound(factory, sounds[kSoundEntered], entered);
    HoldSound(factory, sounds[kSoundDown], down);
    HoldSound(factory, sounds[kSoundUp], up);
}

// A null entry takes the first font, so {F, null, null, null} gives F in all four slots.
void ButtonLook::SetFonts(Factory_impl& factory, const std::array<IFont*, 4>& newFonts)
{
    for (std::size_t i = 0; i < fonts.size(); ++i)
    {
        HoldFont(factory, fonts[i], newFonts[i] != nullptr ? newFonts[i] : newFonts[0]);
    }
}

// An empty name takes the first name; when that is empty too, the slot stays -1 and does not count
// as a failure. Every new image is loaded before any old one is released. The look keeps whatever
// did load, even when this returns false because one load gave a negative index.
bool ButtonLook::SetImages(Factory_impl& factory, const std::array<std::string, 4>& names)
{
    std::array<int, 4> loaded{-1, -1, -1, -1};
    bool allLoaded = true;
    for (std::size_t i = 0; i < names.size(); ++i)
    {
        const std::string& name = names[i].empty() ? names[0] : names[i];
        if (name.empty())
        {
            continue;
        }
        loaded[i] = factory.LoadImage(name);
        allLoaded = allLoaded && loaded[i] >= 0;
    }
    for (int& index : images)
    {
        factory.ReleaseImage(index);
    }
    images = loaded;
    return allLoaded;
}

// Called both from OnRelease and from the LookedVO_impl destructor.
void ButtonLook::Release(Factory_impl& factory)
{
    for (ISound*& sound : sounds)
    {
        HoldSound(factory, sound, nullptr);
    }
    for (IFont*& font : fonts)
    {
        HoldFont(factory, font, nullptr);
    }
    for (int& index : images)
    {
        factory.ReleaseImage(index);
    }
}

// The sound argument indexes sounds; callers pass the kSound constants.
void ButtonLook::Play(int sound) const
{
    PlayOnce(sounds[static_cast<std::size_t>(sound)]);
}

void ButtonLook::DrawBackground(Factory_impl& factory, int slot, const VORect& rect,
                                const VOColor& fill) const
{
    const auto index = static_cast<std::size_t>(slot);
    // The slot picks both the image and its source rectangle; when DrawImage reports false, rect
    // is filled with the plain colour.
    if (!factory.DrawImage(images[index], imageRects[index], rect))
    {
        factory.FillRect(rect, fill);
    }
}

void ButtonLook::DrawText(Factory_impl& factory, int slot, const VOPoint& at, int horizontal,
                          int vertical) const
{
    const auto index = static_cast<std::size_t>(slot);
    factory.DrawText(text, FontCacheIndex(fonts[index]), at, horizontal, vertical,
                     textColors[index]);
}

// Unites the text's extent under each of the four fonts, so the bounds cover the text in whichever
// slot is drawn.
VORect ButtonLook::TextBounds(const VOPoint& at, int horizontal, int vertical) const
{
    VORect bounds;
    for (IFont* font : fonts)
    {
        bounds = UniteBounds(
            bounds,
            TextExtent(font, text, AlignedTextTopLeft(font, text, at, horizontal, vertical)));
    }
    return bounds;
}

LookedVO_impl::~LookedVO_impl()
{
    look.Release(factory);
}

void LookedVO_impl::PointerEntered()
{
    look.Play(ButtonLook::kSoundEntered);
    MarkDirty();
    VisibleObject_impl::PointerEntered();
}

void LookedVO_impl::PointerLeft()
{
    MarkDirty();
    VisibleObject_impl::PointerLeft();
}

void LookedVO_impl::MouseDown(int x, int y, int button, int clickCount)
{
    look.Play(ButtonLook::kSoundDown);
    MarkDirty();
    VisibleObject_impl::MouseDown(x, y, button, clickCount);
}

void LookedVO_impl::MouseUp(int x, int y, int button, int clickCount)
{
    look.Play(ButtonLook::kSoundUp);
    MarkDirty();
    VisibleObject_impl::MouseUp(x, y, button, clickCount);
}

// Runs a press and a release with hovered forced true, so both sounds play and the base handlers
// see the pointer over the object. Hover is then restored, and the object is marked dirty again
// because that change comes after MouseUp's mark.
void LookedVO_impl::Click()
{
    const bool wasHovered = hovered;
    hovered = true;
    MouseDown(0, 0, 0, 0);
    MouseUp(0, 0, 0, 0);
    hovered = wasHovered;
    MarkDirty();
}

void LookedVO_impl::OnRelease()
{
    look.Release(factory);
}

} // namespace ControlLibrary
