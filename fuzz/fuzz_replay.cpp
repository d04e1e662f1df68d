// Fuzz target for the replay file reader.
// SPDX-License-Identifier: MIT
//
// Every input is decoded as a replay, once as it is and once with its check
// sum made right, so that the body's reader meets the damage. Besides memory errors it stops on a
// broken rule: a replay that is read must encode to bytes that read back to
// the same replay, and a refusal must say why.
#include "game/replay_file.h"

#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

namespace
{

void Check(bool rule)
{
    if (!rule)
    {
        std::abort();
    }
}

void DecodeAndCheck(std::span<const std::uint8_t> bytes)
{
    using namespace Gamespace;
    const ReplayReadResult read = DecodeReplay(bytes);
    if (!read.replay.has_value())
    {
        Check(!read.error.empty());
        return;
    }
    const Replay& replay = *read.replay;
    const ReplayReadResult again = DecodeReplay(EncodeReplay(replay));
    Check(again.replay.has_value());
    Check(again.replay->entries == replay.entries);
    Check(again.replay->checks == replay.checks);
    Check(again.replay->end == replay.end);
    Check(again.replay->startRecord == replay.startRecord);
    Check(again.replay->gameVersion == replay.gameVersion);
    (void)TraceHash(replay);
    Check(CompareReplays(replay, *again.replay).empty());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    DecodeAndCheck(std::span(data, size));
    if (size >= 8)
    {
        std::vector<std::uint8_t> fixed(data, data + size);
        const std::uint64_t sum = Gamespace::ReplayCheckSum(std::span(data, size - 8));
        for (int i = 0; i < 8; ++i)
        {
            fixed[size - 8 + static_cast<std::size_t>(i)] =
                static_cast<std::uint8_t>(sum >> (8 * i));
        }
        DecodeAndCheck(fixed);
    }
    return 0;
}
