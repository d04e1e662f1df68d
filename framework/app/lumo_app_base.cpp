// The application base: start-up, from the command line to the first display.
// SPDX-License-Identifier: MIT
#include "framework/app/lumo_app_base.h"

#include "framework/app/internal/dd_interface.h"
#include "framework/app/player_folder.h"
#include "framework/graphics/dd_image.h"
#include "framework/graphics/font.h"
#include "framework/images/image_access.h"
#include "framework/pak/pak_interface.h"
#include "framework/platform/display_loss.h"
#include "framework/platform/internal/mixer_music.h"
#include "framework/platform/platform_services.h"
#include "framework/platform/termination_signals.h"
#include "framework/text/translation.h"

#include "common/game_lock.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace Lumo
{

namespace
{

constexpr int kCursorPointer = 0;
constexpr int kCursorNone = 11;

std::string CurrentFolder()
{
    char path[4096];
    return getcwd(path, sizeof path) != nullptr ? std::string(path) : std::string(".");
}

} // namespace

LumoAppBase::LumoAppBase(std::unique_ptr<Clock> clock)
    : pakInterface(std::make_unique<PakInterface>()),
      clock(clock != nullptr ? std::move(clock) : std::make_unique<SystemClock>())
{
    // The thread that makes the application runs its loop and owns the window.
    CommonLibrary::SetMainThread();
    creationTime = this->clock->NowMs();
    pacer.Skip(creationTime);
    widgetManager = std::make_unique<WidgetManager>(this);
}

LumoAppBase::~LumoAppBase()
{
    StopWatchingDisplayLoss();
    StopThreads();
    CommonLibrary::SetMainThread(std::thread::id{});
}

void LumoAppBase::SetCommandLine(std::vector<std::string> newArguments)
{
    arguments = std::move(newArguments);
}

bool LumoAppBase::ApplyCommandLine()
{
    const CommandLineResult result = ParseCommandLine(arguments, CurrentFolder());
    if (!result.valid)
    {
        const std::string text =
            GetString("INVALID_COMMANDLINE_PARAM", "Invalid command line parameter: ") +
            result.invalidArgument;
        std::fprintf(stderr, "%s\n", text.c_str());
        ShowMessage(text);
        return false;
    }
    commandLine = result.options;
    return true;
}

bool LumoAppBase::EnterStartFolder()
{
    // The game's data beside the program (portable) or where the install put
    // it relative to the program; -changedir names a portable folder.
    GameFolder game = FindGameFolder(GetProgramFolder(), ZADI_DATA_FROM_PROGRAM);
    if (!commandLine.changeDirectory.empty())
    {
        game = {commandLine.changeDirectory, true};
    }
    if (chdir(game.path.c_str()) != 0)
    {
        if (!commandLine.changeDirectory.empty())
        {
            const std::string text =
                "Cannot change to the folder \"" + game.path + "\": " + std::strerror(errno);
            std::fprintf(stderr, "%s\n", text.c_str());
            ShowMessage(text);
            return false;
        }
        game = {".", true}; // staying where we were started is as good
    }
    game.path = CurrentFolder(); // a relative -changedir would mean another folder from here on
    if (game.portable && std::filesystem::is_directory(game.path + "/locale"))
    {
        // A portable game folder named with -changedir carries its own translations.
        SetLocaleFolder(game.path + "/locale");
    }

    const std::string perUser = registry.HasKey()
                                    ? GetPreferencesFolder(registry.GetMaker(), registry.GetGame())
                                    : std::string();
    const PlayerFolderChoice choice = ChoosePlayerFolder(game, perUser);
    if (!choice.notice.empty())
    {
        std::fprintf(stderr, "%s\n", choice.notice.c_str());
    }
    SetPlayerFolder(choice);
    PlayerFolderChosen();
    return true;
}

bool LumoAppBase::StartVideo()
{
    display = std::make_unique<DDInterface>(width, height);
    sharedImages = std::make_unique<SharedImageTable>(display.get());
    std::string videoError;
    switch (display->GetWindow().InitVideo(videoError))
    {
    case VideoStart::Started:
        return true;
    case VideoStart::NoDisplay:
    {
        // Nowhere to show a message box either: the terminal is all there is.
        const std::string text =
            GetString("NO_DISPLAY", "No display could be opened, so the game cannot be shown: ") +
            videoError + ".";
        std::fprintf(stderr, "%s\n", text.c_str());
        return false;
    }
    case VideoStart::Failed:
        break;
    }
    const std::string text =
        GetString("APP_REQUIRES_DIRECTX",
                  "This application requires SDL2 video to run. SDL could not start it: ") +
        videoError;
    std::fprintf(stderr, "%s\n", text.c_str());
    if (!IsHeadless())
    {
        (void)ShowMessageBox(GetString("YOU_NEED_DIRECTX", "You need SDL2 video"), text);
    }
    return false;
}

void LumoAppBase::Init()
{
    ZADI_REQUIRE_MAIN_THREAD();
    // The environment's language already for the command line's complaints;
    // the player's own choice in the settings follows once they are read.
    const GameFolder programGame = FindGameFolder(GetProgramFolder(), ZADI_DATA_FROM_PROGRAM);
    SetLocaleFolder(programGame.portable ? programGame.path + "/locale"
                                         : GetProgramFolder() + "/" + ZADI_LOCALE_FROM_PROGRAM);
    SetLanguage(ChooseLanguage(ReadLanguageEnvironment(), ""));
    if (!ApplyCommandLine() || !EnterStartFolder())
    {
        Shutdown();
        return;
    }
    // The framework's own package; a program without one reads loose files.
    (void)AddPakFile("main.pak");
    // Before the single-instance lock and the settings: a start that cannot
    // show anything, or would show only empty boxes, leaves no trace for the
    // next one.
    if (!StartVideo())
    {
        exitStatus = 1;
        Shutdown();
        return;
    }
    if (const std::string problem = FindDataProblem(); !problem.empty())
    {
        std::fprintf(stderr, "%s\n", problem.c_str());
        ShowMessage(problem);
        exitStatus = 1;
        Shutdown();
        return;
    }

    const std::string appName = productName.empty() ? title : productName;
    if (onlyOneInstance && !commandLine.screensaverMode &&
        !instanceLock.Acquire(appName, instanceLockFolder))
    {
        std::fprintf(stderr, "%s is already running.\n", appName.c_str());
        Shutdown();
        return;
    }
    std::srand(static_cast<unsigned>(clock->NowMs()));

    ReadSettings();
    is3DAtStart = settings.is3D;
    if (screenModeFromSettings)
    {
        windowed = !settings.fullScreen;
    }
    if (registry.HasKey())
    {
        // On the disk at once: a run that never reaches its end leaves it set.
        (void)RegistryWriteBoolean("InProgress", true);
        (void)FlushSettings();
    }

    ApplyMouseMapping();

    int usableWidth = 0;
    int usableHeight = 0;
    if (windowed && display->GetWindow().GetUsableDesktopSize(usableWidth, usableHeight) &&
        (width >= usableWidth || height >= usableHeight))
    {
        windowed = false;
    }

    if (!MakeDisplay(!windowed))
    {
        Shutdown();
        return;
    }

    // Every sound plays through the music interface; the effects volume is
    // applied by whoever plays effects.
    musicInterface = std::make_unique<MainThreadMusic>(CreateMixerMusicInterface());
    musicInterface->SetWake([this] { clock->Wake(); });
    ApplyMusicVolume();
    SetCursor(commandLine.screensaverMode ? kCursorNone : kCursorPointer);
    AllowScreenSaver(allowScreenSaver);
    // From here on the settings are worth keeping: a desktop session that
    // ends under the game takes the X server with it, and Xlib would end
    // the process with nothing saved.
    (void)WatchDisplayLoss([this] { SaveBeforeDisplayLoss(); });
    InitHook();
}

void LumoAppBase::SaveBeforeDisplayLoss()
{
    ZADI_REQUIRE_MAIN_THREAD();
    std::fprintf(stderr, "The connection to the display was lost: saving the players' progress "
                         "and the options, then ending.\n");
    {
        CommonLibrary::GameLockGuard lock;
        SavePendingProgress();
    }
    if (registry.HasKey())
    {
        StoreSettings();
        // Now, even under the game lock: there is no later step to do it.
        if (!registry.Save())
        {
            std::fprintf(stderr, "The settings could not be saved.\n");
        }
    }
}

} // namespace Lumo
