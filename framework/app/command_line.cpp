// The program's command line options.
// SPDX-License-Identifier: MIT
#include "framework/app/command_line.h"

#include <charconv>
#include <strings.h>

namespace Lumo
{

namespace
{

// Compares without regard to case, so "-PLAY" matches "-play".
bool Is(const std::string& argument, const char* option)
{
    return strcasecmp(argument.c_str(), option) == 0;
}

// A number that cannot be read counts as 0, as the counting options expect.
int ReadNumber(const std::string& text)
{
    // Reads leading digits and ignores what follows: "12abc" gives 12, while "abc", "+3" or a
    // value outside int gives 0.
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() ? value : 0;
}

} // namespace

CommandLineResult ParseCommandLine(const std::vector<std::string>& arguments,
                                   const std::string& currentDirectory)
{
    CommandLineResult result;
    CommandLineOptions& options = result.options;
    // Each refusal returns a copy of the result with the offending argument, ending the parse at
    // the first bad argument.
    const auto refuse = [&result](const std::string& argument)
    {
        result.valid = false;
        result.invalidArgument = argument;
        return result;
    };

    for (std::size_t i = 0; i < arguments.size(); ++i)
    {
        const std::string& argument = arguments[i];
        const bool takesValue = Is(argument, "-recnum") || Is(argument, "-playnum") ||
                                Is(argument, "-demofile") || Is(argument, "-changedir") ||
                                Is(argument, "-attractwait");
        // Checked before any option is handled, so a value-taking option as the last argument is
        // refused instead of reading past the list.
        if (takesValue && i + 1 == arguments.size())
        {
            return refuse(argument);
        }
        if (Is(argument, "-play"))
        {
            options.demoMode = DemoMode::Play;
        }
        else if (Is(argument, "-record"))
        {
            options.demoMode = DemoMode::Record;
        }
        else if (Is(argument, "-recnum"))
        {
            options.demoMode = DemoMode::Record;
            // The ++i takes the next argument as the value, so the loop then skips it; a count of
            // 0 or less, as from "-recnum x", becomes 5.
            options.demoFileCount = ReadNumber(arguments[++i]);
            if (options.demoFileCount <= 0)
            {
                options.demoFileCount = 5;
            }
        }
        else if (Is(argument, "-playnum"))
        {
            options.demoMode = DemoMode::Play;
            // Any number is kept here, including 0 or a negative one.
            options.demoFileNumber = ReadNumber(arguments[++i]);
        }
        else if (Is(argument, "-demofile"))
        {
            const std::string& name = arguments[++i];
            // A relative name is joined to the current folder: "demo.dat" in "/tmp" gives
            // "/tmp/demo.dat".
            options.demoFile =
                !name.empty() && name[0] == '/' ? name : currentDirectory + "/" + name;
        }
        else if (Is(argument, "-crash"))
        {
            options.crashRequested = true;
        }
        else if (Is(argument, "-screensaver"))
        {
            options.screensaverMode = true;
        }
        else if (Is(argument, "-diagnostics"))
        {
            options.diagnostics = true;
        }
        else if (Is(argument, "-changedir"))
        {
            options.changeDirectory = arguments[++i];
        }
        else if (Is(argument, "-attractwait"))
        {
            // Whole seconds and nothing else: "10s" or "-1" is a mistake to
            // tell, not a wait to guess.
            const std::string& value = arguments[++i];
            int seconds = -1;
            const auto [end, error] =
                std::from_chars(value.data(), value.data() + value.size(), seconds);
            // The end check refuses trailing text such as "10s", and the range check refuses
            // values outside 0 to 86400.
            if (error != std::errc() || end != value.data() + value.size() || seconds < 0 ||
                seconds > kMostAttractWaitSeconds)
            {
                // The refused argument here is the value, not the option name.
                return refuse(value);
            }
            options.attractWaitSeconds = seconds;
        }
        else
        {
            // Any unknown option or stray word is refused.
            return refuse(argument);
        }
    }
    // A repeated option takes its last value, since each occurrence overwrites the field.
    return result;
}

} // namespace Lumo
