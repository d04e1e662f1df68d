// Words drawn into pictures, in every language the game speaks.
// SPDX-License-Identifier: MIT
//
// A picture with words is drawn once per language: the English picture under
// its own name, and a translation's beside it (Lumo::LocalisedFileName,
// "images/play.de.png") whenever one of its words reads differently there;
// the game shows the player's language's picture and falls back to English.
// The words come from the game's own catalogues (the built .mo files),
// through the gettext lookup the game itself uses, so a picture and the texts
// around it never disagree. Every word keeps to its room: one too wide is
// drawn smaller, down to kSmallestWordScale of its size, and one that still
// does not fit is an overflow that fails the generator.
#pragma once

#include "tools/assetgen/asset_store.h"
#include "tools/assetgen/canvas.h"
#include "tools/assetgen/font_book.h"

#include <functional>
#include <string>
#include <vector>

namespace AssetGen
{

inline constexpr double kSmallestWordScale = 0.7;

// Reads the catalogues below the folder (the game folder's locale/); until
// then, and for a language without one, pictures are drawn in English only.
void UseCatalogues(const std::string& localeFolder);

// The English word (a literal, which the template extraction finds by this
// name) in the language being drawn, UTF-8.
[[nodiscard]] std::string Word(const char* english);

// The size at which the text's ink is at most `room` pixels wide: `size`
// when it fits, else smaller; an overflow is recorded when even
// kSmallestWordScale × size is too wide.
[[nodiscard]] double FittedSize(cairo_t* cr, const std::string& text, Face face, double size,
                                double room);

// Draws a width × height picture once per language (English first) and adds
// each that has words of its own to the store.
void AddInEveryLanguage(AssetStore& store, const std::string& path, int width, int height,
                        const std::function<void(Canvas&)>& draw);

// Every word that did not fit, as "<picture>: '<word>' <width> px in <room>".
[[nodiscard]] const std::vector<std::string>& WordOverflows();

} // namespace AssetGen
