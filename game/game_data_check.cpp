// The check of the game's package at start: without it the game is a window of bare boxes.
// SPDX-License-Identifier: MIT
#include "game/game_data_check.h"

#include "framework/pak/pak_interface.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Gamespace
{

namespace
{

// A run of numbered files: '#' in the pattern stands for first..last.
struct NeededFiles
{
    // When the pattern holds '#', first and last bound an inclusive range; entries without '#'
    // keep the defaults and the range is not read.
    const char* pattern;
    int first = 0;
    int last = 0;
};

constexpr NeededFiles kNeeded[] = {
    // The playfield.
    {"images/objects/1/#.png", 1, 6},
    {"images/obj_jew/#.png", 1, 6},
    {"images/obj_bomb/#.png", 1, 6},
    {"images/bonuses/health_kit.png"},
    {"images/bonuses/speed_up.png"},
    {"images/bonuses/speed_down.png"},
    {"images/bonuses/trash2zeve.png"},
    {"images/bonuses/zeve2jewel.png"},
    {"images/bonuses/time.png"},
    {"images/bonuses/magic_palka.png"},
    {"images/bonuses/extra_line.png"},
    {"images/bonuses/time_freeze.png"},
    {"images/bonuses/dynamit.png"},
    {"images/baskets/1.png"},
    {"images/baskets/2.png"},
    {"images/baskets/4.png"},
    {"images/game_fon/ocean_#.png", 1, 4},
    {"images/game_fon/layer_#.png", 1, 4},
    {"images/bubbles/#.png", 1, 4},
    {"images/fishes.png"},
    {"images/snow.png"},
    {"images/load.png"},
    {"images/zeve_cp.png"},
    {"images/jewel_cp.png"},
    {"images/health_cp.png"},
    // The start screen, the map and the buttons.
    {"images/fon_start.jpg"},
    {"images/play.png"},
    {"images/rules.png"},
    {"images/options.png"},
    {"images/quit.png"},
    {"images/btn_def.png"},
    {"images/btn_opt_tab.png"},
    {"images/btn_left.png"},
    {"images/btn_right.png"},
    {"images/dialog/achivements.jpg"},
    {"images/waypt/#.png", 1, 3},
    {"images/waypt/star_#.png", 1, 3},
    {"images/dialog/btn_achive_play.png"},
    {"images/dialog/shop.png"},
    {"images/dialog/workshop.png"},
    // The dialogs.
    {"images/dialog/exit_window.png"},
    {"images/dialog/btn_yes.png"},
    {"images/dialog/btn_no.png"},
    {"images/dialog/btn_ok.png"},
    {"images/dialog/shop/dlg_finish.png"},
    {"images/dialog/shop/dlg.png"},
    {"images/dialog/clear/dlg_2.png"},
    {"images/dialog/stage_start/dlg.png"},
    {"images/dialog/stage_finish/dlg.png"},
    {"images/dialog/stage_finish/replay.png"},
    {"images/dialog/stage_finish/ok.png"},
    {"images/great_job.png"},
    {"images/try_again.png"},
    {"images/dialog/bonus/dlg.png"},
    {"images/medals/zeve.png"},
    {"images/medals/silver.png"},
    {"images/medals/bronz.png"},
    {"images/dialog/rules/dlg.png"},
    {"images/dialog/game_menu/menu.png"},
    {"images/dialog/btn_full_screen.png"},
    {"images/dialog/profiles.png"},
    {"images/dialog/pl_name_cover.png"},
    {"images/dialog/btn_new.png"},
    {"images/dialog/btn_delete.png"},
    {"images/dialog/new_player.png"},
    {"images/dialog_add_del.png"},
    {"images/dialog/btn_buy.png"},
    {"images/dialog/btn_return.png"},
    {"images/dialog/btn_use_jewels.png"},
    // Every text is drawn in one of these.
    {"fonts/ArtNouveau-Bistro26Bold.txt"},
    {"fonts/GiddyupStd26.txt"},
    {"fonts/MonotypeCorsiva14Italics.txt"},
    {"fonts/Pristina18.txt"},
    {"fonts/Sylfaen19Bold.txt"},
    {"fonts/Sylfaen20.txt"},
    {"fonts/a_BosaNova14.txt"},
    {"fonts/a_BosaNova20.txt"},
    // The effects.
    {"effects/boom.eff"},
    {"effects/t2g.eff"},
    {"effects/g2j.eff"},
    // The replays the start screen shows when left alone, at either size.
    {"replays/attract-#-1024x768.zrp", 1, 4},
    {"replays/attract-#-1280x800.zrp", 1, 4},
};

// Keeps the table's order and replaces only the first '#': {"images/waypt/#.png", 1, 3} gives
// images/waypt/1.png, 2.png and 3.png.
std::vector<std::string> ExpandNeededFiles()
{
    std::vector<std::string> names;
    for (const NeededFiles& files : kNeeded)
    {
        const std::string pattern = files.pattern;
        const std::size_t mark = pattern.find('#');
        if (mark == std::string::npos)
        {
            names.push_back(pattern);
            continue;
        }
        for (int number = files.first; number <= files.last; ++number)
        {
            names.push_back(pattern.substr(0, mark) + std::to_string(number) +
                            pattern.substr(mark + 1));
        }
    }
    return names;
}

// Why the file cannot be read at all, or empty when it can.
std::string WhyUnreadable(const std::string& path)
{
    // O_CLOEXEC keeps the descriptor from passing into any process started through exec while the
    // file is open.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
    {
        // ENOENT gets its own short wording; every other failure carries the system's text for
        // errno.
        return errno == ENOENT ? "is missing"
                               : std::string("cannot be opened (") + std::strerror(errno) + ")";
    }
    struct stat info
    {
    };
    // A failed fstat counts as not regular; the descriptor is closed before any return, so no path
    // leaves it open.
    const bool regular = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    close(fd);
    if (!regular)
    {
        return "is not a regular file";
    }
    // Any non-empty regular file passes here; whether its contents hold together is left to the
    // package check.
    return info.st_size == 0 ? "is empty" : "";
}

} // namespace

const std::vector<std::string>& NeededPackageFiles()
{
    // Built once on the first call and shared afterwards; initialising a function-local static is
    // thread-safe in C++11 and later.
    static const std::vector<std::string> names = ExpandNeededFiles();
    return names;
}

// Returns an empty string when the package is usable, otherwise a message. The checks run in order
// (the file can be read, its table of contents loads, every needed name is in it), and the first
// failing step decides the message.
std::string CheckGamePackage(const std::string& path)
{
    // In short lines: a message box does not wrap them.
    const std::string start = "The game's data cannot be read:\n\"" + path + "\"\n";
    const std::string advice = "\nInstalling or building the game again (./run.sh)\n"
                               "puts a sound one in its place.";
    if (const std::string why = WhyUnreadable(path); !why.empty())
    {
        return start + "The file " + why + "." + advice;
    }
    // The package is opened only for this check and dropped when the function returns.
    Lumo::PakInterface package;
    if (!package.AddPakFile(path))
    {
        return start +
               "The file is damaged: its table of contents does not hold together\n"
               "(it was cut short or overwritten)." +
               advice;
    }
    // Every missing name is collected for the count, but the message names only the first: three
    // missing give "It lacks 3 files the game needs (first-name, ...)".
    std::vector<std::string> missing;
    for (const std::string& name : NeededPackageFiles())
    {
        if (!package.IsPackaged(name))
        {
            missing.push_back(name);
        }
    }
    if (missing.empty())
    {
        return {};
    }
    return start + "It lacks " + std::to_string(missing.size()) +
           (missing.size() == 1 ? " file" : " files") + " the game needs (" + missing.front() +
           (missing.size() > 1 ? ", ..." : "") + ")." + advice;
}

} // namespace Gamespace
