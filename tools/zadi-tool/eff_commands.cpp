// zadi-tool's "eff" command: what an effect description file holds, read as the game reads it.
// SPDX-License-Identifier: MIT
#include "effects/effect_file.h"
#include "framework/images/image_access.h"
#include "framework/pak/pak_interface.h"
#include "tools/zadi-tool/commands.h"

#include <cstdio>
#include <set>

namespace ZadiTool
{

namespace
{

constexpr const char* kUsage = "usage: zadi-tool eff info [-pak FILE] FILE.eff";

// Prints the description, and checks that every picture it names loads. Returns the number of
// pictures that do not.
int PrintDescription(const EffectLibrary::EffectDescription& description)
{
    std::printf("image \"%s\"\nframe %d x %d\nanimations %zu\n", description.imagePath.c_str(),
                description.frameWidth, description.frameHeight, description.animations.size());
    // Each path that fails to load goes into this set, so a picture named by several frames is
    // counted once and is not loaded again; for example, three frames that all name one absent
    // picture give a returned count of 1.
    std::set<std::string> missing;
    for (std::size_t i = 0; i < description.animations.size(); ++i)
    {
        const EffectLibrary::EffectAnimation& animation = description.animations[i];
        // A damaged animation prints no frames, so none of its pictures are checked or counted.
        if (!animation.playable)
        {
            std::printf("animation %zu \"%s\": damaged, plays nothing\n", i,
                        animation.name.c_str());
            continue;
        }
        std::printf("animation %zu \"%s\": autohide %s, time %d ms, %zu frames\n", i,
                    animation.name.c_str(), animation.autoHide ? "yes" : "no",
                    animation.defaultTimeMs, animation.frames.size());
        for (std::size_t f = 0; f < animation.frames.size(); ++f)
        {
            const EffectLibrary::EffectFrame& frame = animation.frames[f];
            // The short-circuit skips the load for a path already known to be missing, but a path
            // that loads is loaded again at each frame that names it; the loaded image is only
            // tested and is released at the end of the statement.
            const bool loads = missing.count(frame.imagePath) == 0 &&
                               Lumo::GetImage(nullptr, frame.imagePath) != nullptr;
            if (!loads)
            {
                missing.insert(frame.imagePath);
            }
            std::printf("  frame %zu: index %d, %d ms, \"%s\"%s\n", f, frame.index, frame.timeMs,
                        frame.imagePath.c_str(), loads ? "" : " (missing)");
        }
    }
    return static_cast<int>(missing.size());
}

} // namespace

int RunEffCommand(const Args& args)
{
    PathArgs parsed;
    // ParsePathArgs skips args[0], so "info" is never taken as the file; any option error or a
    // count of paths other than one gives exit code 2.
    if (args.empty() || args[0] != "info" || !ParsePathArgs(args, parsed) ||
        parsed.positional.size() != 1)
    {
        return Fail(kExitUsage, kUsage);
    }
    Lumo::PakInterface pak; // the process-wide package layer while the command runs
    if (!AddPackages(parsed.packages, pak))
    {
        // AddPackages has already printed the error, so this returns without calling Fail again.
        return kExitFailed;
    }
    const std::string& path = parsed.positional[0];
    const EffectLibrary::EffectFileResult result = EffectLibrary::ReadEffectFile(path);
    if (!result.loaded)
    {
        return Fail(kExitFailed, "nothing loaded from '" + path + "': " + result.problem);
    }
    // The description is printed even when a problem was reported, so a partly read file still
    // shows what was read; the damage message then takes precedence over the missing-picture
    // count, and both give exit code 1.
    const int missing = PrintDescription(result.description);
    if (!result.problem.empty())
    {
        return Fail(kExitFailed, "'" + path + "' is damaged: " + result.problem);
    }
    if (missing > 0)
    {
        // For example, two absent pictures in "a.eff" print "2 picture(s) of 'a.eff' cannot be
        // loaded".
        return Fail(kExitFailed,
                    std::to_string(missing) + " picture(s) of '" + path + "' cannot be loaded");
    }
    return kExitOk;
}

} // namespace ZadiTool
