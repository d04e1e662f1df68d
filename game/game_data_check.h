// The check of the game's package at start: without it the game is a window of bare boxes.
// SPDX-License-Identifier: MIT
//
// Rules of this module:
// - The check reads only the package file, through a package reader of its
//   own (the process-wide one is not touched); any thread, no lock needed.
// - A package passes when it opens, its directory holds together (the
//   package layer's own test of magic, version and extents) and every file
//   in NeededPackageFiles is in it. Whether each picture decodes is left to
//   the places that load them: they fail one picture at a time.
#pragma once

#include <string>
#include <vector>

namespace Gamespace
{

// The packaged files the game opens (pictures, font descriptors, effects,
// the attract mode's replays), by their names in the package. Sounds are
// loose files and not among them.
const std::vector<std::string>& NeededPackageFiles();

// Checks the package at path. Returns an empty string when the game can run
// on it, else one sentence for the player saying what is wrong with which
// file (missing, unreadable, damaged, or lacking needed files).
[[nodiscard]] std::string CheckGamePackage(const std::string& path);

} // namespace Gamespace
