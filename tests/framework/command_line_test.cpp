// The command line: every option, values, and the refusal of anything else.
// SPDX-License-Identifier: MIT
#include "framework/app/command_line.h"

#include <gtest/gtest.h>

namespace
{

using Lumo::CommandLineResult;
using Lumo::DemoMode;
using Lumo::ParseCommandLine;

TEST(CommandLineTest, OptionsAreRecognisedWithTheirValues)
{
    // Option names ignore case, and when both demo options appear the later one wins ("-RECORD"
    // then "-Play" gives Play). -recnum sets Record mode and -playnum sets Play. A -recnum count
    // of 0 or a non-number falls back to 5. A relative -demofile is joined to the base folder
    // ("a.dmo" becomes "/games/a.dmo"), while an absolute one is kept as it is.
    const struct
    {
        std::vector<std::string> arguments;
        DemoMode demoMode;
        int fileCount;
        int fileNumber;
        std::string demoFile;
        std::string changeDirectory;
        bool crash;
        bool screensaver;
        bool diagnostics;
    } cases[] = {
        {{}, DemoMode::None, 0, 0, "", "", false, false, false},
        {{"-play"}, DemoMode::Play, 0, 0, "", "", false, false, false},
        {{"-record"}, DemoMode::Record, 0, 0, "", "", false, false, false},
        {{"-RECORD", "-Play"}, DemoMode::Play, 0, 0, "", "", false, false, false},
        {{"-recnum", "3"}, DemoMode::Record, 3, 0, "", "", false, false, false},
        {{"-recnum", "0"}, DemoMode::Record, 5, 0, "", "", false, false, false},
        {{"-recnum", "many"}, DemoMode::Record, 5, 0, "", "", false, false, false},
        {{"-playnum", "2"}, DemoMode::Play, 0, 2, "", "", false, false, false},
        {{"-demofile", "a.dmo"}, DemoMode::None, 0, 0, "/games/a.dmo", "", false, false, false},
        {{"-demofile", "/tmp/b.dmo"}, DemoMode::None, 0, 0, "/tmp/b.dmo", "", false, false, false},
        {{"-changedir", "/opt/zadi"}, DemoMode::None, 0, 0, "", "/opt/zadi", false, false, false},
        {{"-crash"}, DemoMode::None, 0, 0, "", "", true, false, false},
        {{"-screensaver"}, DemoMode::None, 0, 0, "", "", false, true, false},
        {{"-Diagnostics", "-play"}, DemoMode::Play, 0, 0, "", "", false, false, true},
        // A value that looks like an option is still the value.
        {{"-changedir", "-play"}, DemoMode::None, 0, 0, "", "-play", false, false, false},
    };
    for (const auto& c : cases)
    {
        // The second argument is the base folder that relative demo file names are resolved
        // against.
        const CommandLineResult result = ParseCommandLine(c.arguments, "/games");
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        // ASSERT ends the loop at the first refused row and prints the argument that was refused.
        ASSERT_TRUE(result.valid) << result.invalidArgument;
        EXPECT_EQ(result.options.demoMode, c.demoMode);
        EXPECT_EQ(result.options.demoFileCount, c.fileCount);
        EXPECT_EQ(result.options.demoFileNumber, c.fileNumber);
        EXPECT_EQ(result.options.demoFile, c.demoFile);
        EXPECT_EQ(result.options.changeDirectory, c.changeDirectory);
        EXPECT_EQ(result.options.crashRequested, c.crash);
        EXPECT_EQ(result.options.screensaverMode, c.screensaver);
        EXPECT_EQ(result.options.diagnostics, c.diagnostics);
    }
}

// The start screen's wait before it shows a replay: whole seconds from none
// (never) to a day; anything else is refused by its value.
TEST(CommandLineTest, TheAttractWaitIsWholeSeconds)
{
    // The accepted range is 0 to 86400 inclusive. An out-of-range, negative, suffixed or empty
    // value is refused, and the value itself is named. When the value is missing altogether, the
    // option is named instead.
    const struct
    {
        std::vector<std::string> arguments;
        bool valid;
        int seconds;         // -1: the game's own
        std::string refused; // the argument named when refused
    } cases[] = {
        {{}, true, -1, ""},
        {{"-attractwait", "10"}, true, 10, ""},
        {{"-AttractWait", "0"}, true, 0, ""},
        {{"-attractwait", "86400"}, true, 86400, ""},
        {{"-attractwait", "86401"}, false, -1, "86401"},
        {{"-attractwait", "-1"}, false, -1, "-1"},
        {{"-attractwait", "10s"}, false, -1, "10s"},
        {{"-attractwait", ""}, false, -1, ""},
        {{"-attractwait"}, false, -1, "-attractwait"},
    };
    for (const auto& c : cases)
    {
        const CommandLineResult result = ParseCommandLine(c.arguments, "/games");
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        // Every row is checked for validity and for the named argument, but the parsed wait is
        // compared only on valid rows.
        ASSERT_EQ(result.valid, c.valid);
        EXPECT_EQ(result.invalidArgument, c.refused);
        if (c.valid)
        {
            // Without -attractwait the value stays at -1, so the game keeps its own wait.
            EXPECT_EQ(result.options.attractWaitSeconds, c.seconds);
        }
    }
}

// Parsing stops at the first offender, so "-bogus" is named and "-worse" is not. Bare words, the
// empty string, a value-taking option at the end of the list, and double-dash spellings are all
// refused.
TEST(CommandLineTest, AnythingElseIsRefusedNamingTheFirstOffender)
{
    const struct
    {
        std::vector<std::string> arguments;
        std::string offender;
    } cases[] = {
        {{"-bogus"}, "-bogus"},
        {{"-play", "-bogus", "-worse"}, "-bogus"},
        {{"savegame.usr"}, "savegame.usr"},
        {{""}, ""},
        {{"-changedir"}, "-changedir"},
        {{"-play", "-recnum"}, "-recnum"},
        {{"--play"}, "--play"},
    };
    for (const auto& c : cases)
    {
        const CommandLineResult result = ParseCommandLine(c.arguments, "/games");
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        // Every row here is invalid, and invalidArgument holds the exact offending text, including
        // an empty string.
        EXPECT_FALSE(result.valid);
        EXPECT_EQ(result.invalidArgument, c.offender);
    }
}

} // namespace
