// The stage module: one stage from its announcement to its result, and the map between stages.
// SPDX-License-Identifier: MIT
//
// Rules of this module:
// - Module id 2. It owns the stage's backdrop, clock, hints, sounds and
//   dialogs, and drives the lanes, the basket, the bonus line and the
//   control panel.
// - Every call needs the game lock: module calls, input and dialog
//   notifications come from the window thread, catches, clock ticks and
//   effect ends from the clock thread; the lock serialises them.
#pragma once

#include "game/game_module.h"

namespace Gamespace
{

class GameMgr : public GameModule
{
  public:
    explicit GameMgr(GameModuleObserver* observer) : GameModule(observer, kStageModuleId) {}

    void LoadResources() override;
    void Unload() override;
    void Activate() override;
    void Deactivate() override;

    // Pauses or resumes the stage unless one of its own dialogs holds it.
    void PauseUnlessDialog(bool paused, bool musicToo);
    // Whether the map between stages is on screen.
    bool IsMapVisible() const;
};

} // namespace Gamespace
