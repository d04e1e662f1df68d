// Arguments shared by the commands that read game data: "-pak FILE" options and paths.
// SPDX-License-Identifier: MIT
#include "framework/pak/pak_interface.h"
#include "tools/zadi-tool/commands.h"

namespace ZadiTool
{

bool ParsePathArgs(const Args& args, PathArgs& parsed)
{
    for (size_t i = 1; i < args.size(); ++i)
    {
        if (args[i] == "-pak")
        {
            if (i + 1 == args.size())
            {
                return false;
            }
            parsed.packages.push_back(args[++i]);
        }
        else if (args[i].size() > 1 && args[i][0] == '-')
        {
            return false;
        }
        else
        {
            parsed.positional.push_back(args[i]);
        }
    }
    return true;
}

bool AddPackages(const std::vector<std::string>& packages, Lumo::PakInterface& pak)
{
    for (const std::string& package : packages)
    {
        // The game skips a missing package quietly; one named on the command line must be there.
        if (!pak.AddPakFile(package))
        {
            Fail(kExitFailed,
                 "cannot add package '" + package + "' (missing, damaged or unknown version)");
            return false;
        }
    }
    return true;
}

} // namespace ZadiTool
