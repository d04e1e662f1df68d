// A full-screen phase of the game (start screen or stage) and the observer it reports to.
// SPDX-License-Identifier: MIT
//
// Rules of this module:
// - Exactly one module is active at a time. A module ends itself with Finish,
//   which tells its observer (the game object); the observer deactivates it
//   and activates the other one.
// - LoadResources runs once when the game loads, Unload once when it leaves;
//   Unload releases everything the module made (objects, effects, timers)
//   while the libraries still exist, so destructors never call a library.
// - Every call needs the game lock. Activate, Deactivate, LoadResources and
//   Unload come from the window thread; Finish may come from a clock
//   notification as well.
#pragma once

namespace Gamespace
{

class GameModuleObserver
{
  public:
    virtual ~GameModuleObserver() = default;
    // The module with this id has finished.
    virtual void OnModuleFinished(int moduleId) { (void)moduleId; }
    // The module asks for the window to close (the player may be asked first).
    virtual void OnCloseRequested() {}
    // The module asks to quit at once.
    virtual void OnQuitRequested() {}
    // The player pressed Escape where nothing else answers it (the start
    // screen, the map): the exit question comes up, as over a stage.
    virtual void OnExitAsked() {}
};

constexpr int kStartModuleId = 1;
constexpr int kStageModuleId = 2;

class GameModule
{
  public:
    GameModule(GameModuleObserver* observer, int moduleId) : observer(observer), moduleId(moduleId)
    {
    }
    virtual ~GameModule() = default;
    GameModule(const GameModule&) = delete;
    GameModule& operator=(const GameModule&) = delete;

    virtual int GetId() const { return moduleId; }
    virtual void LoadResources() {}
    virtual void Unload() {}
    virtual void Activate() { active = true; }
    virtual void Deactivate() { active = false; }
    virtual bool IsActive() const { return active; }

    // Stores the result and tells the observer that this module is done.
    void Finish(int newResult);
    int GetResult() const { return result; }

  protected:
    GameModuleObserver* observer;

  private:
    int moduleId;
    int result = 2;
    bool active = false;
};

} // namespace Gamespace
