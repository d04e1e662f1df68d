// The stage module: one stage from its announcement to its result, and the map between stages.
// SPDX-License-Identifier: MIT
#include "game/game_mgr.h"

#include "common/game_lock.h"

namespace Gamespace
{

void GameMgr::LoadResources()
{
    ZADI_REQUIRE_GAME_LOCK();
}

void GameMgr::Unload()
{
    ZADI_REQUIRE_GAME_LOCK();
}

void GameMgr::Activate()
{
    ZADI_REQUIRE_GAME_LOCK();
    GameModule::Activate();
}

void GameMgr::Deactivate()
{
    ZADI_REQUIRE_GAME_LOCK();
    GameModule::Deactivate();
}

void GameMgr::PauseUnlessDialog(bool paused, bool musicToo)
{
    ZADI_REQUIRE_GAME_LOCK();
    (void)paused;
    (void)musicToo;
}

bool GameMgr::IsMapVisible() const
{
    return false;
}

} // namespace Gamespace
