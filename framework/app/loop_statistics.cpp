// What one run of the main loop did, and the lines written about it at the end.
// SPDX-License-Identifier: MIT
#include "framework/app/loop_statistics.h"

#include <cstdio>

namespace Lumo
{

// Each line is formatted into a fixed 128-byte buffer, which snprintf truncates instead of
// overrunning.
std::string FormatLoopStatistics(const LoopStatistics& statistics)
{
    char line[128];
    std::string text;
    // %g keeps the fraction: 12345 ms prints as 12.345.
    std::snprintf(line, sizeof line, "Seconds       = %g\n", statistics.runMs / 1000.0);
    text += line;
    std::snprintf(line, sizeof line, "Sleep Count   = %d\n", statistics.sleepCount);
    text += line;
    std::snprintf(line, sizeof line, "Update Count  = %d\n", statistics.updateCount);
    text += line;
    std::snprintf(line, sizeof line, "Draw Count    = %d\n", statistics.drawCount);
    text += line;
    std::snprintf(line, sizeof line, "Draw Time     = %d\n",
                  static_cast<int>(statistics.drawTimeMs));
    text += line;
    std::snprintf(line, sizeof line, "Screen Blt    = %d\n",
                  static_cast<int>(statistics.presentTimeMs));
    text += line;
    // The average counts only drawing and presenting time, not sleeps: 500 draws in 2000 + 500
    // busy ms give 200.
    const std::int64_t busyMs = statistics.drawTimeMs + statistics.presentTimeMs;
    // With no busy time the line is left out, which avoids dividing by zero.
    if (busyMs > 0)
    {
        std::snprintf(line, sizeof line, "Avg FPS       = %d\n",
                      static_cast<int>(statistics.drawCount * 1000LL / busyMs));
        text += line;
    }
    return text;
}

} // namespace Lumo
