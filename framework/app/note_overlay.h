// A short line at the foot of the picture, shown for a few seconds over
// everything the widgets draw: how the game tells the player where a
// screenshot went, or why it was not saved.
// SPDX-License-Identifier: MIT
//
// Rules of this module:
// - One note at a time; a new one replaces the old at once.
// - The note keeps its text in the fonts' Latin-1, converted once when shown.
// - It only draws into the picture it is given and reports the box it drew
//   and when it went away; redrawing what lay under it is the caller's.
// - Main thread; the application draws it under the game lock with the rest
//   of the frame.
#pragma once

#include "framework/graphics/color.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Lumo
{

class DDImage;
class Font;

class NoteOverlay
{
  public:
    NoteOverlay();
    ~NoteOverlay();
    NoteOverlay(const NoteOverlay&) = delete;
    NoteOverlay& operator=(const NoteOverlay&) = delete;

    // The picture font's descriptor the note is written in; without one (or
    // when it does not load) the note is kept but not drawn.
    void SetFontPath(const std::string& descriptorPath) { fontPath = descriptorPath; }

    // Shows utf8Text from nowMs on. True when an older note was still up:
    // the picture under it must be drawn anew.
    bool Show(const std::string& utf8Text, std::int64_t nowMs);
    // Ends the note when its time is up. True when it went away now.
    bool Expire(std::int64_t nowMs);
    // Draws the note into a screen of width x height when it has not been
    // drawn yet, or when the widgets drew over it this frame. The box it
    // drew, if any.
    std::optional<Rect> Draw(DDImage& screen, int width, int height, bool widgetsDrawn);

    // The note as the font draws it (Latin-1); empty when none is up.
    const std::string& GetText() const { return text; }

  private:
    Font* GetFont();

    std::string fontPath;
    std::string text;
    std::int64_t untilMs = 0;
    bool fresh = false;
    std::unique_ptr<Font> font;
    bool fontTried = false;
};

} // namespace Lumo
