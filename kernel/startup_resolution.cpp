// The resolution the window starts in, as the game's "resolution.opt" records it.
// SPDX-License-Identifier: MIT
#include "kernel/internal/startup_resolution.h"

#include <cstdio>

namespace KernelLibrary
{

namespace
{

struct Resolution
{
    int width;
    int height;
};

// Rows are picked by the index stored in the file; row 0 (1024x768) is also the fallback for any
// index outside the table.
constexpr Resolution kResolutions[] = {{1024, 768}, {1280, 800}};
constexpr int kResolutionCount = static_cast<int>(std::size(kResolutions));

} // namespace

void ResolutionForIndex(int index, int& width, int& height)
{
    // A negative index or one past the end falls back to row 0, so index 5 gives 1024x768.
    const Resolution& row = kResolutions[index >= 0 && index < kResolutionCount ? index : 0];
    width = row.width;
    height = row.height;
}

StartupResolution ReadStartupResolution(const std::string& filePath)
{
    StartupResolution result;
    if (FILE* file = std::fopen(filePath.c_str(), "rb"))
    {
        // Zeroed first, so a file shorter than three bytes leaves the unread bytes at 0.
        unsigned char bytes[3] = {};
        const std::size_t got = std::fread(bytes, 1, sizeof bytes, file);
        std::fclose(file);
        if (got >= 2)
        {
            // The first two bytes form a big-endian index: bytes 0x00 0x01 give 1, which is
            // 1280x800.
            result.index = (bytes[0] << 8) | bytes[1];
        }
        if (got >= 3)
        {
            // Only a third byte sets the screen mode; any non-zero value means full screen.
            result.fullScreen = bytes[2] != 0;
        }
    }
    // Two bytes can only make 0 to 65535, so only the upper bound needs checking: bytes 0x01 0x02
    // give 258, which becomes 0.
    if (result.index >= kResolutionCount)
    {
        result.index = 0;
    }
    ResolutionForIndex(result.index, result.width, result.height);
    return result;
}

} // namespace KernelLibrary
