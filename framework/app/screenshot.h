// Screenshots: the game's picture saved as a PNG file in the player's pictures folder.
// SPDX-License-Identifier: MIT
//
// Rules of this module:
// - A screenshot is the picture at its own size, whatever the window's
//   scale, written as an opaque PNG. Files are named by the local date and
//   time; a second shot within the same second gets a number, never
//   replacing the first.
// - The file is written whole or not at all (png_writer.h); a failure comes
//   back as a message and touches nothing else.
// - Main thread (the disk is written there, outside any clock notification).
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

namespace Lumo
{

// "2026-12-13 01-52-07.png", with " (2)", " (3)"... before the extension
// for the attempt after the first.
std::string ScreenshotFileName(const std::tm& when, int attempt = 1);

// The folder screenshots go in: the desktop's pictures folder (as
// `xdg-user-dir PICTURES` names it, else ~/Pictures), then productName.
// Ends with a slash; empty when there is no home folder.
std::string ScreenshotFolder(const std::string& picturesFolder, const std::string& productName);

struct ScreenshotResult
{
    bool ok = false;
    std::string path;  // the file written, or the one that could not be
    std::string error; // one line, empty on success
};

// Writes width x height 0xAARRGGBB pixels (rows of pitch words) into folder,
// made when missing, named after when.
[[nodiscard]] ScreenshotResult SaveScreenshot(const std::uint32_t* argb, int width, int height,
                                              int pitch, const std::string& folder,
                                              const std::tm& when);

// Writes width x height 0xAARRGGBB pixels (rows of pitch words) to path as
// an opaque PNG, replacing it; the folder must exist.
[[nodiscard]] ScreenshotResult SavePicture(const std::uint32_t* argb, int width, int height,
                                           int pitch, const std::string& path);

} // namespace Lumo
