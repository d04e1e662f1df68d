// The program's command line options.
// SPDX-License-Identifier: MIT
//
// Options are matched without regard to case; an option that takes a value
// takes the next argument. Anything else, and a value-taking option at the
// end of the line, is refused: the caller shows "Invalid command line
// parameter: " with the offending argument and ends the program. A value
// that must be a number and is not one is refused the same way. The demo,
// crash-test and screensaver options are accepted and only recorded.
#pragma once

#include <string>
#include <vector>

namespace Lumo
{

enum class DemoMode
{
    None,
    Record,
    Play,
};

struct CommandLineOptions
{
    DemoMode demoMode = DemoMode::None;
    int demoFileCount = 0;  // "-recnum": at most this many demo files
    int demoFileNumber = 0; // "-playnum": the demo file to play, from 1
    std::string demoFile;   // "-demofile", made absolute
    bool crashRequested = false;
    bool screensaverMode = false;
    // "-diagnostics": the loading time and the main loop's statistics on
    // standard error, for whoever measures the game; players see neither.
    bool diagnostics = false;
    std::string changeDirectory; // "-changedir"; empty keeps the program's folder
    // "-attractwait": seconds the start screen waits without input before it
    // shows a replay, 0 for never; -1 leaves it to the game (a minute).
    int attractWaitSeconds = -1;
};

// The longest wait "-attractwait" takes: a day.
constexpr int kMostAttractWaitSeconds = 24 * 60 * 60;

struct CommandLineResult
{
    bool valid = true;
    std::string invalidArgument; // the first argument that was refused
    CommandLineOptions options;
};

// arguments excludes the program name. currentDirectory makes a relative demo
// file name absolute.
CommandLineResult ParseCommandLine(const std::vector<std::string>& arguments,
                                   const std::string& currentDirectory);

} // namespace Lumo
