// What one run of the main loop did, and the lines written about it at the end.
// SPDX-License-Identifier: MIT
//
// Filled by the main loop on the main thread; read by anyone after the run.
#pragma once

#include <cstdint>
#include <string>

namespace Lumo
{

struct LoopStatistics
{
    std::int64_t runMs = 0;
    int sleepCount = 0;
    int updateCount = 0;
    int drawCount = 0;
    std::int64_t drawTimeMs = 0;
    std::int64_t presentTimeMs = 0;
};

// The statistics lines written when the loop ends, in their order.
std::string FormatLoopStatistics(const LoopStatistics& statistics);

} // namespace Lumo
