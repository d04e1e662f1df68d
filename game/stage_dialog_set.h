// The stage module's dialogs behind one small face: show, hide, ask what they answered.
// SPDX-License-Identifier: MIT
//
// Rules of this module:
// - Owned by the stage module; Load makes every dialog (the factory exists),
//   Release gives every one back (it still exists). The dialogs report their
//   hiding to the stage module through its DialogMessageObserver.
// - Before Load and after Release no dialog exists: nothing is visible and
//   every answer is the default.
// - Every call needs the game lock.
#pragma once

#include "game/game_mgr.h"

#include <optional>

namespace ControlLibrary
{
class DialogMessageObserver;
}

namespace Gamespace
{

class StageDialogs
{
  public:
    explicit StageDialogs(ControlLibrary::DialogMessageObserver* owner);
    ~StageDialogs();
    StageDialogs(const StageDialogs&) = delete;
    StageDialogs& operator=(const StageDialogs&) = delete;

    void Load();
    void Release();

    void Show(StageDialog dialog, bool visible);
    bool IsVisible(StageDialog dialog) const;
    // Which dialog an OnDialogShow id belongs to.
    std::optional<StageDialog> Find(int id) const;

    // Answers, read when a dialog has been hidden.
    bool GetReplay() const;
    Medal GetMedal() const;
    // The vaze the result dialog presents.
    bool IsMedalVisible() const;
    bool GetBreakStage() const;
    // The map is up with nothing over it.
    bool IsMapOpenToClicks() const;
    // The start dialog was left with Escape: back to the map.
    bool GetBackToMap() const;
    bool GetProfilesRequested() const;
    void SetHintPage(int page);
    int GetHintPage() const;
    // The result dialog's Ok, without the medal dialog: the vaze is counted
    // and the dialog hides.
    void CompleteResultAsOk();

  private:
    struct Dialogs;
    ControlLibrary::DialogMessageObserver* owner;
    std::unique_ptr<Dialogs> dialogs;
};

} // namespace Gamespace
