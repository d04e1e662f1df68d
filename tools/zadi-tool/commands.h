// The command groups of zadi-tool, the command-line companion of the game.
// SPDX-License-Identifier: MIT
//
// Each group gets the arguments after its own name ("pak list X" gives the
// pak group {"list", "X"}). A group prints its results to standard output and
// a one-line error to standard error, and returns the process exit code:
// 0 on success, 1 on bad data, 2 on bad arguments.
#pragma once

#include <string>
#include <vector>

namespace Lumo
{
class PakInterface;
}

namespace ZadiTool
{

using Args = std::vector<std::string>;

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

int RunPakCommand(const Args& args);
int RunImageCommand(const Args& args);
int RunFontCommand(const Args& args);
int RunSaveCommand(const Args& args);
int RunEffCommand(const Args& args);

// The "-pak FILE" options of a command that reads game data, and its other arguments.
struct PathArgs
{
    std::vector<std::string> packages;
    std::vector<std::string> positional;
};

// Splits the arguments after the sub-command (args[0]); false on a "-pak" without its file or an
// unknown option.
bool ParsePathArgs(const Args& args, PathArgs& parsed);

// Adds the packages in order; prints the error and returns false at the first that cannot be added.
bool AddPackages(const std::vector<std::string>& packages, Lumo::PakInterface& pak);

// Prints "zadi-tool: " and the message to standard error; returns the code.
int Fail(int exitCode, const std::string& message);

} // namespace ZadiTool
