// Effect description files (".eff"): named frame animations, read through the package layer.
// SPDX-License-Identifier: MIT
//
// A file holds one animation set: a header with the default picture and the
// frame size, then one "[effect]" section per animation, each a list of
// "[frame]"s with a time and a picture:
//
//   [animation]
//   image="images/effects/boom/1.png"
//   frame_w=140
//   frame_h=140
//   [effect]="boom"
//   autohide=1
//   time=70
//   [frame]
//   index=0
//   image="images/effects/boom/1.png"
//
// Values end at a double quote, a carriage return or the end of their piece
// of text; numbers are decimal and end at the first character that is not a
// digit, so bare line feeds work too. Frame times of 0, negative or not a
// number count as absent; numbers are kept within 16 bits.
//
// A damaged header or first section loads nothing. A later damaged section
// ends the reading: the animations before it stay, and the damaged one stays
// in the list (so the indexes of the others do not move) but cannot play.
//
// Reading and parsing touch no visual object and no global state except the
// package layer; they may run on any thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace EffectLibrary
{

struct EffectFrame
{
    std::int16_t index = -1;
    std::int16_t timeMs = -1;
    std::string imagePath;
};

struct EffectAnimation
{
    std::string name;
    bool autoHide = false;
    // -1 when the section names none.
    std::int16_t defaultTimeMs = -1;
    std::vector<EffectFrame> frames;
    // False for the section that ended the reading; it plays nothing.
    bool playable = true;
};

struct EffectDescription
{
    std::string imagePath;
    std::int16_t frameWidth = 0;
    std::int16_t frameHeight = 0;
    std::vector<EffectAnimation> animations;
};

struct EffectFileResult
{
    // False when nothing was loaded; the description is empty then.
    bool loaded = false;
    EffectDescription description;
    // Why nothing was loaded, or why reading stopped early; empty when the
    // whole file was read.
    std::string problem;
};

// Effect files are small; a longer one is refused rather than read for ever.
constexpr std::size_t kMaxEffectFileBytes = 1 << 20;

// Parses the text of an effect file.
[[nodiscard]] EffectFileResult ParseEffectText(std::string_view text);

// Reads the file through the package layer (read-only) and parses it. A file
// that cannot be opened or read, or is longer than kMaxEffectFileBytes, loads
// nothing.
[[nodiscard]] EffectFileResult ReadEffectFile(const std::string& name);

} // namespace EffectLibrary
