// The replays the game ships for its attract mode, read from its package.
// SPDX-License-Identifier: MIT
#include "game/attract_replays.h"

#include "framework/pak/pak_interface.h"

#include <cstdint>

namespace Gamespace
{

// Example: number 2 at 1024 by 768 gives "replays/attract-2-1024x768.zrp".
std::string ShippedReplayName(int number, int width, int height)
{
    return "replays/attract-" + std::to_string(number) + "-" + std::to_string(width) + "x" +
           std::to_string(height) + ".zrp";
}

// Numbers 1 to kShippedReplayCount are tried in order. Each failure adds one refusal and moves on
// to the next number, so one bad file never stops the others. The result holds at most
// kShippedReplayCount replays, in number order.
ShippedReplays LoadShippedReplays(const std::string& gameVersion, int width, int height)
{
    ShippedReplays shipped;
    for (int number = 1; number <= kShippedReplayCount; ++number)
    {
        const std::string name = ShippedReplayName(number, width, height);
        // Every refusal names the file and ends with a full stop, e.g. "The shipped replay
        // replays/attract-1-1024x768.zrp is missing."
        const auto refuse = [&](const std::string& why)
        { shipped.refusals.push_back("The shipped replay " + name + " " + why + "."); };
        const Lumo::PakFilePtr file(Lumo::PakFOpen(name.c_str(), "rb"));
        if (file == nullptr)
        {
            refuse("is missing");
            continue;
        }
        // Measured first: a damaged package entry must not make us read
        // more than any replay can hold.
        if (Lumo::PakFSeek(file.get(), 0, SEEK_END) != 0)
        {
            refuse("cannot be read");
            continue;
        }
        // A negative tell or a size above kReplayMaxFileBytes is refused before any byte is read.
        // Rewinding to offset 0 is part of the same test, so the read only follows a successful
        // return to the start.
        const long size = Lumo::PakFTell(file.get());
        if (size < 0 || static_cast<std::size_t>(size) > kReplayMaxFileBytes ||
            Lumo::PakFSeek(file.get(), 0, SEEK_SET) != 0)
        {
            refuse("is too large or cannot be read");
            continue;
        }
        std::vector<std::uint8_t> bytes;
        if (!Lumo::PakReadAll(file.get(), bytes))
        {
            refuse("cannot be read");
            continue;
        }
        ReplayReadResult read = DecodeReplay(bytes);
        if (!read.replay.has_value())
        {
            // The decoder's own error text goes into the refusal unchanged.
            refuse("cannot be played: " + read.error);
            continue;
        }
        // Version and screen size are compared only after a successful decode; the version must
        // match exactly as a string.
        if (read.replay->gameVersion != gameVersion)
        {
            refuse("was recorded by version " + read.replay->gameVersion +
                   " of the game, this is " + gameVersion);
            continue;
        }
        if (read.replay->screenWidth != width || read.replay->screenHeight != height)
        {
            refuse("was recorded at " + std::to_string(read.replay->screenWidth) + " x " +
                   std::to_string(read.replay->screenHeight) + ", the screen is " +
                   std::to_string(width) + " x " + std::to_string(height));
            continue;
        }
        // The replay is moved out of the read result, which is not used again.
        shipped.replays.push_back(std::move(*read.replay));
    }
    return shipped;
}

} // namespace Gamespace
