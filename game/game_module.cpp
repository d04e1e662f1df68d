// A full-screen phase of the game (start screen or stage) and the observer it reports to.
// SPDX-License-Identifier: MIT
#include "game/game_module.h"

namespace Gamespace
{

void GameModule::Finish(int newResult)
{
    result = newResult;
    if (observer != nullptr)
    {
        observer->OnModuleFinished(moduleId);
    }
}

} // namespace Gamespace
