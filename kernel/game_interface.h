// The game as the kernel sees it.
// SPDX-License-Identifier: MIT
//
// The entry point creates the game before KernelInit and destroys it after
// KernelShutdown; the kernel never owns it. Every call comes on the main
// thread with the game lock held. LoadResources and Start follow the bridge
// widget's arrival in the widget tree, StopPlay and Unload its removal; the
// removal comes on every way the program ends, while the time system, the
// factory and the effect system still exist. By the time the game is
// destroyed they are gone: its destructor must not touch any of them (give
// everything back in Unload).
#pragma once

#include "framework/app/window_message.h"

#include <string>

namespace KernelLibrary
{

class ISysApp;

// What happened to the game's window.
enum class WindowChange
{
    FocusLost,
    FocusGained,
    Minimized,
    Restored,
};

class IGame
{
  public:
    virtual ~IGame() = default;

    virtual void AttachSysApp(ISysApp* sysApp) = 0;
    // Checks, before anything is shown, that the data the game cannot run
    // without can be read from the game folder (the working folder). Returns
    // an empty string when it can, else a sentence for the player; the start
    // then ends with it shown. The default has nothing to check.
    virtual std::string FindDataProblem() { return {}; }
    // Opens the game's package and loads profiles, options and module resources.
    virtual void LoadResources() = 0;
    // Saves everything and releases the module resources.
    virtual void Unload() = 0;
    // Shows the first screen.
    virtual void Start() = 0;
    // Leaves the stage being played.
    virtual void StopPlay() = 0;
    virtual void GetTitle(std::string& title) = 0;
    virtual void GetVersion(std::string& version) = 0;
    // "Maker\Game": where the application's settings live.
    virtual void GetRegistryPath(std::string& path) = 0;
    // The window was asked to close: quit now (ISysApp::Quit) or ask the player first.
    virtual void OnCloseRequest() = 0;
    // The program must end at once, without leaving in order (the display
    // went away): save everything the player would lose, a result on screen
    // counted as accepted. Nothing is shown or released. The default saves
    // nothing.
    virtual void SaveEverything() {}
    // The window lost or gained the keyboard focus, or was minimised or
    // restored. Sounds are paused while minimised before this call and
    // resumed before the restore's call. The default ignores it.
    virtual void OnWindowChange(WindowChange change) { (void)change; }
    // A window message is about to reach the game, positions already in
    // picture pixels; false keeps it away from the game (a replay playing).
    // The default lets everything through.
    virtual bool OnWindowMessage(const Lumo::WindowMessage& message)
    {
        (void)message;
        return true;
    }
    // When the main loop drives the clock (a replay playing in the window):
    // called after each tick it ran, under the game lock.
    virtual void AfterLoopTick() {}
    // Once the player folder is chosen, before the window is made, under the
    // game lock: the picture size the game must start at instead of the one
    // its resolution file names (a replay played from the command line is
    // laid out as it was recorded). False keeps the file's size.
    virtual bool GetStartupScreenSize(int& width, int& height)
    {
        (void)width;
        (void)height;
        return false;
    }
    // After each of the main loop's updates, whoever drives the clock, under
    // the game lock: where a stage being recorded takes its pictures.
    virtual void AfterUpdate() {}
};

} // namespace KernelLibrary
