// The start screen module: greeting, profile link, and the play, rules and options buttons.
// SPDX-License-Identifier: MIT
//
// Rules of this module:
// - Module id 1. Pressing play ends it with result 0; the game then starts
//   the stage module.
// - Everything it shows is made in LoadResources and released in Unload.
// - Main thread with the game lock held, like every module call.
#pragma once

#include "game/game_module.h"

namespace Gamespace
{

class StartMgr : public GameModule
{
  public:
    explicit StartMgr(GameModuleObserver* observer) : GameModule(observer, kStartModuleId) {}

    void LoadResources() override;
    void Unload() override;
    void Activate() override;
    void Deactivate() override;
};

} // namespace Gamespace
