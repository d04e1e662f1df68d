// The start screen module: greeting, profile link, and the play, rules and options buttons.
// SPDX-License-Identifier: MIT
#include "game/start_mgr.h"

#include "common/game_lock.h"

namespace Gamespace
{

void StartMgr::LoadResources()
{
    ZADI_REQUIRE_GAME_LOCK();
}

void StartMgr::Unload()
{
    ZADI_REQUIRE_GAME_LOCK();
}

void StartMgr::Activate()
{
    ZADI_REQUIRE_GAME_LOCK();
    GameModule::Activate();
}

void StartMgr::Deactivate()
{
    ZADI_REQUIRE_GAME_LOCK();
    GameModule::Deactivate();
}

} // namespace Gamespace
