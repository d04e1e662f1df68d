// Fuzz target: an effect description parsed, and what it yields checked against the file's rules.
// SPDX-License-Identifier: MIT
#include "effects/effect_file.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace
{

// What a loaded description promises to the animation effect that plays it.
void CheckPromises(const EffectLibrary::EffectFileResult& result)
{
    if (!result.loaded)
    {
        if (!result.description.animations.empty() || result.problem.empty())
        {
            std::abort();
        }
        return;
    }
    const EffectLibrary::EffectDescription& description = result.description;
    if (description.imagePath.empty() || description.frameWidth < 0 ||
        description.frameHeight < 0 || description.animations.empty())
    {
        std::abort();
    }
    for (std::size_t i = 0; i < description.animations.size(); ++i)
    {
        const EffectLibrary::EffectAnimation& animation = description.animations[i];
        // Only the last animation may be the damaged one that stopped the reading.
        if (!animation.playable && i + 1 != description.animations.size())
        {
            std::abort();
        }
        if (!animation.playable)
        {
            continue;
        }
        if (animation.name.empty())
        {
            std::abort();
        }
        for (const EffectLibrary::EffectFrame& frame : animation.frames)
        {
            if (frame.timeMs <= 0 || frame.imagePath.empty())
            {
                std::abort();
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckPromises(EffectLibrary::ParseEffectText(text));
    return 0;
}
