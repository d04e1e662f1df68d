// Screenshots: the game's picture saved as a PNG file in the player's pictures folder.
// SPDX-License-Identifier: MIT
#include "framework/app/screenshot.h"

#include "framework/images/png_writer.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace Lumo
{

namespace
{

// More shots in one second than this are not a player pressing a key.
constexpr int kMaxAttempts = 100;

} // namespace

std::string ScreenshotFileName(const std::tm& when, int attempt)
{
    // tm_year counts from 1900 and tm_mon from 0, hence the two additions; attempt 3 adds " (3)"
    // before ".png", and attempt 1 adds nothing.
    char name[64];
    std::snprintf(name, sizeof name, "%04d-%02d-%02d %02d-%02d-%02d", when.tm_year + 1900,
                  when.tm_mon + 1, when.tm_mday, when.tm_hour, when.tm_min, when.tm_sec);
    std::string file = name;
    if (attempt > 1)
    {
        file += " (" + std::to_string(attempt) + ")";
    }
    return file + ".png";
}

std::string ScreenshotFolder(const std::string& picturesFolder, const std::string& productName)
{
    if (picturesFolder.empty())
    {
        return {};
    }
    std::string folder = picturesFolder;
    // Adds a slash only when it is missing: "/h/Pictures" and "P" give "/h/Pictures/P/"; an empty
    // pictures folder gives an empty result, which SaveScreenshot refuses.
    if (folder.back() != '/')
    {
        folder += '/';
    }
    return folder + productName + "/";
}

ScreenshotResult SaveScreenshot(const std::uint32_t* argb, int width, int height, int pitch,
                                const std::string& folder, const std::tm& when)
{
    ScreenshotResult result;
    if (argb == nullptr || width <= 0 || height <= 0 || folder.empty())
    {
        result.error = "there is no picture or no folder for it";
        return result;
    }
    std::error_code failure;
    // The error_code overload reports a folder that cannot be made instead of throwing; a folder
    // that already exists is not an error.
    std::filesystem::create_directories(folder, failure);
    if (failure)
    {
        result.path = folder;
        result.error = "cannot make the folder " + folder + ": " + failure.message();
        return result;
    }
    // Tries the plain name first, then " (2)" and up, and stops at the first name that no file has
    // yet.
    for (int attempt = 1; attempt <= kMaxAttempts; ++attempt)
    {
        result.path = folder + ScreenshotFileName(when, attempt);
        if (!std::filesystem::exists(result.path, failure))
        {
            break;
        }
    }
    return SavePicture(argb, width, height, pitch, result.path);
}

ScreenshotResult SavePicture(const std::uint32_t* argb, int width, int height, int pitch,
                             const std::string& path)
{
    ScreenshotResult result;
    result.path = path;
    if (argb == nullptr || width <= 0 || height <= 0)
    {
        result.error = "there is no picture";
        return result;
    }
    ImageLib::Image picture(width, height);
    for (int row = 0; row < height; ++row)
    {
        // pitch counts 32-bit words, not bytes, and may exceed width: with pitch 1024 and width
        // 1000, row 2 starts at word 2048 of the source but at word 2000 of the tightly packed
        // picture.
        const std::uint32_t* source = argb + static_cast<std::size_t>(row) * pitch;
        std::uint32_t* target = picture.bits.data() + static_cast<std::size_t>(row) * width;
        for (int column = 0; column < width; ++column)
        {
            target[column] = source[column] | 0xFF000000u; // the screen has no transparency
        }
    }
    // Only the writer's outcome is passed on; path was set above, so a failure still names the
    // file.
    const ImageLib::PngWriteResult written = ImageLib::WritePng(picture, path);
    result.ok = written.ok;
    result.error = written.error;
    return result;
}

} // namespace Lumo
