// The note over the picture: its time, its font and its box.
// SPDX-License-Identifier: MIT
#include "framework/app/note_overlay.h"

#include "framework/fonts/image_font.h"
#include "framework/graphics/dd_image.h"
#include "framework/graphics/graphics.h"
#include "framework/text/translation.h"

#include <algorithm>

namespace Lumo
{

namespace
{

// How long a note stays up: shown at 1000 ms, it expires at the first Expire call whose nowMs is
// 5000 or more.
constexpr std::int64_t kNoteShownMs = 4000;
constexpr int kNoteMargin = 8;
constexpr int kNotePadding = 6;

} // namespace

NoteOverlay::NoteOverlay() = default;
NoteOverlay::~NoteOverlay() = default;

bool NoteOverlay::Show(const std::string& utf8Text, std::int64_t nowMs)
{
    // The old note may be longer than the new one: it goes first.
    const bool replaced = !text.empty();
    // Converted once here, so Draw and GetText use the fonts' Latin-1 text every frame without
    // converting it again.
    text = FontTextFromUtf8(utf8Text);
    untilMs = nowMs + kNoteShownMs;
    fresh = true;
    return replaced;
}

bool NoteOverlay::Expire(std::int64_t nowMs)
{
    if (text.empty() || nowMs < untilMs)
    {
        return false;
    }
    text.clear();
    fresh = false;
    return true;
}

Font* NoteOverlay::GetFont()
{
    // The load is tried only once: a missing path, or a font that fails to load, leaves font null
    // for good, and Draw then returns nothing.
    if (!fontTried)
    {
        fontTried = true;
        if (!fontPath.empty())
        {
            auto loaded = std::make_unique<ImageFont>(fontPath);
            if (loaded->IsLoaded())
            {
                font = std::move(loaded);
            }
        }
    }
    return font.get();
}

std::optional<Rect> NoteOverlay::Draw(DDImage& screen, int width, int height, bool widgetsDrawn)
{
    if (text.empty() || (!widgetsDrawn && !fresh))
    {
        return std::nullopt;
    }
    // Cleared even when no font can be had, so a note that cannot be drawn is not tried again
    // every frame.
    fresh = false;
    Font* noteFont = GetFont();
    if (noteFont == nullptr)
    {
        return std::nullopt;
    }
    const int textWidth = noteFont->StringWidth(text);
    // For a 640x480 screen, a text 200 wide and a font 12 high, this gives a box of 212x24 at (8,
    // 448); the width is capped at 624 so both margins stay.
    const int boxWidth = std::min(textWidth + 2 * kNotePadding, width - 2 * kNoteMargin);
    const int boxHeight = noteFont->GetHeight() + 2 * kNotePadding;
    const Rect box(kNoteMargin, height - kNoteMargin - boxHeight, boxWidth, boxHeight);
    Graphics g(&screen);
    g.SetColor(Color(0, 0, 0, 170));
    g.FillRect(box);
    g.SetClipRect(box);
    g.SetFont(noteFont);
    g.SetColor(Color(255, 255, 255));
    g.DrawString(text, box.x + kNotePadding, box.y + kNotePadding + noteFont->GetAscent());
    return box;
}

} // namespace Lumo
