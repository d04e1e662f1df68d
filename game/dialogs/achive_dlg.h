// AchiveDlg: the achievements map between stages, with its waypoints, totals, music and the way to
// the next stage. SPDX-License-Identifier: MIT
//
// Rules of this module (beside those of base_dialog.h):
// - Full screen (1024 x 768 at the screen's centre). The stage module owns it
//   and reads GetProfilesRequested when it hides: true for the profiles
//   (start screen), false for the next stage.
// - Play (or Enter) starts the current player's next stage only when the
//   basket can play it; otherwise the map stays and says why.
// - The workshop is offered only while the owned basket has damage.
// - The map's music phrase plays 2.5 s after the map is shown and then at
//   random intervals of 3.5 to 8 s, from a time object on the clock thread;
//   it stops when the map hides.
// - Main thread, game lock held; the music notifications arrive on the clock
//   thread with the game lock held.
#pragma once

#include "game/dialogs/base_dialog.h"
#include "game/dialogs/dialogs_shop.h"
#include "game/dialogs/simple_dialogs.h"
#include "time/time_system.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Gamespace
{

// The marker picture of stage (area, stage) for a player about to play
// (playerArea, playerStage): passed, current or ahead; stars mark the first
// stage of an area.
std::string WaypointPicture(int area, int stage, int playerArea, int playerStage);

class AchiveDlg : public BaseDialog, public TimeLibrary::TimeObjectMessageObserver
{
  public:
    explicit AchiveDlg(ControlLibrary::DialogMessageObserver* owner);
    ~AchiveDlg() override;

    bool GetProfilesRequested() const { return profilesRequested; }
    // Whether a click on Play would reach the map now: it is up and no
    // dialog covers it.
    bool IsOpenToClicks() const { return CanPress(playButton); }

    ShopDlg& GetShopDialog() { return shopDialog; }
    RepairDlg& GetRepairDialog() { return repairDialog; }
    MessageDlg& GetMessageDialog() { return messageDialog; }

    void OnTimeObjectFinish(int id) override;

  protected:
    void Refresh() override;
    void OnShown() override;
    void OnHiding() override;
    void OnButtonClick(int buttonId) override;
    void OnDialogShow(int id, bool shown) override;

  private:
    struct Waypoint
    {
        ControlLibrary::IImageVO* picture = nullptr;
        int area = 0;
        int stage = 0;
    };

    void RefreshTotals();
    void Play();

    ControlLibrary::IButtonVO* playButton = nullptr;
    ControlLibrary::IButtonVO* shopButton = nullptr;
    ControlLibrary::IButtonVO* workshopButton = nullptr;
    ControlLibrary::IButtonVO* profilesButton = nullptr;
    ControlLibrary::IStringVO* areaNameText = nullptr;
    ControlLibrary::IStringVO* positionText = nullptr;
    ControlLibrary::IStringVO* zeveText = nullptr;
    ControlLibrary::IStringVO* jewelsText = nullptr;
    ControlLibrary::IStringVO* zeveVazesText = nullptr;
    ControlLibrary::IStringVO* silverVazesText = nullptr;
    ControlLibrary::IStringVO* bronzeVazesText = nullptr;
    std::vector<Waypoint> waypoints;
    ControlLibrary::ISound* music = nullptr;
    TimeLibrary::ITimeObject* musicTimer = nullptr;
    ShopDlg shopDialog{this};
    RepairDlg repairDialog{this};
    MessageDlg messageDialog{this};
    bool profilesRequested = false;
};

} // namespace Gamespace
