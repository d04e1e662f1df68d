// The stage module in play: catches, damage, the end of a stage, the result and what the
// stage's dialogs lead to.
// SPDX-License-Identifier: MIT
#include "game/game_mgr.h"

#include "common/game_lock.h"
#include "controls/button_vo.h"
#include "controls/sound.h"
#include "game/basket_mgr.h"
#include "game/baskets.h"
#include "game/control_panel_mgr.h"
#include "game/dialogs/progress_save.h"
#include "game/game_random.h"
#include "game/player_list.h"
#include "game/replay_recorder.h"
#include "game/stage_dialog_set.h"
#include "game/stage_support.h"

namespace Gamespace
{

// Hands the stage's colourCounts, emptied at each StartStage, to the free function together with
// the jewel colours the rows manager's stage allows.
std::uint16_t GameMgr::NextJewelColour()
{
    ZADI_REQUIRE_GAME_LOCK();
    return Gamespace::NextJewelColour(colourCounts, GetRowsMgr().GetStage().jewelColours);
}

// Returns false for a catch that does not count: outside play, while paused, or outside the
// basket's lane. It returns true once the catch is taken, whether counted now or held. The first
// catch starts the clock. If the clock hint is still unseen, the stage pauses, the catch waits in
// savedCatch, and help page 0 opens; closing Help counts it.
bool GameMgr::OnObjectInCatchZone(std::uint16_t colour, std::uint16_t lane, ObjectType type,
                                  int value)
{
    ZADI_REQUIRE_GAME_LOCK();
    if (phase != StagePhase::Playing || paused)
    {
        return false;
    }
    if (GetBasketMgr().GetLane() != lane)
    {
        return false;
    }
    if (clockWaiting)
    {
        StartClock();
    }
    PlayerInfo& player = GetCurrentPlayer();
    if (player.timerHintShown)
    {
        OnCatch(colour, lane, type, value);
    }
    else
    {
        // The first catch waits behind the hint that the clock now runs.
        PauseUnlessDialog(true, false);
        savedCatch = {true, colour, lane, type, value};
        player.timerHintShown = true;
        ShowHint(0);
    }
    return true;
}

// Counts the catch, plays its sound and reports it, then checks in order for a full basket, then
// lost health, then a new bonus line. The panel and counter refresh even when the stage has just
// ended.
void GameMgr::OnCatch(std::uint16_t colour, std::uint16_t lane, ObjectType type, int value)
{
    (void)colour;
    if (phase != StagePhase::Playing)
    {
        return;
    }
    BasketMgr& basket = GetBasketMgr();
    BonusLineMgr& line = GetBonusLineMgr();
    basket.ShowCatchText(type, value);
    line.OnCatch(type, value);
    if (type == ObjectType::Jewel)
    {
        StageCounters::AddStageJewels(1);
    }
    else if (type == ObjectType::Zadi)
    {
        StageCounters::AddStageZeve(value);
    }

    switch (type)
    {
    case ObjectType::Jewel:
    {
        // One of two jewel sounds is picked at random. Stopping it first makes a quick second
        // catch play it from the start.
        ControlLibrary::ISound* sound = sounds[RandomRange(0, 2) == 0 ? kJewel1 : kJewel2];
        if (sound != nullptr)
        {
            sound->Stop();
            sound->Play(false);
        }
        break;
    }
    case ObjectType::Zadi:
        PlaySound(kZeve);
        break;
    case ObjectType::Garbage:
        PlaySound(kGarbage);
        break;
    default:
        PlaySound(kBonus); // a caught dynamite sounds like any artefact
        break;
    }
    if (watcher != nullptr)
    {
        watcher->OnCatchCounted(type, value);
    }

    const PlayerInfo& player = GetCurrentPlayer();
    const std::uint16_t jewels = StageCounters::GetStageJewels();
    // A full basket ends the stage: with a volume of 20, the 20th jewel ends it.
    if (jewels >= GetOwnedBasket(player).volume)
    {
        EndStage();
    }
    else if (static_cast<std::int16_t>(StageCounters::GetStageHealth()) <= 0)
    {
        EndStage();
    }
    else if (OffersNewLine(type, jewels, GetRowsMgr().GetStage().jewelsPerLine) && !line.IsBusy())
    {
        line.BuildLine();
        if (!player.bonusLineHintShown && bonusLineHintTimer != nullptr)
        {
            bonusLineHintTimer->Stop();
            (void)bonusLineHintTimer->Start(paused, 0);
        }
    }

    GetControlPanelMgr().Refresh();
    line.UpdateCounter();
    if (phase != StagePhase::Playing)
    {
        return; // the stage just ended: its artefacts no longer act
    }
    ApplyArtefact(type);
    if (type == ObjectType::Dynamite)
    {
        OnDynamiteExploded(lane);
    }
}

// Effects act only after the end checks in OnCatch. MagicWand works only while the bonus line is
// fixed, using its head colour. A health kit refreshes the panel, since it changes health after
// OnCatch's own refresh.
void GameMgr::ApplyArtefact(ObjectType type)
{
    RowsMgr& rows = GetRowsMgr();
    switch (type)
    {
    case ObjectType::HealthKit:
        StageCounters::SetStageHealth(HealthAfterHealthKit(
            StageCounters::GetStageHealth(), GetOwnedBasket(GetCurrentPlayer()).maxHealth));
        break;
    case ObjectType::SpeedUp:
        rows.SpeedUpAll();
        break;
    case ObjectType::SpeedDown:
        rows.SlowDownAll();
        break;
    case ObjectType::TrashToZeve:
        rows.TrashToZeveAll();
        break;
    case ObjectType::ZeveToJewel:
        rows.ZeveToJewelAll();
        break;
    case ObjectType::ExtraTime:
        AddTime(kExtraTimeSeconds);
        break;
    case ObjectType::MagicWand:
        if (GetBonusLineMgr().IsFixed())
        {
            rows.MagicWand(GetBonusLineMgr().GetHeadColour());
        }
        break;
    case ObjectType::ExtraLine:
        GetBonusLineMgr().RequestExtraLine();
        break;
    case ObjectType::TimeFreeze:
        // The seconds are added to any freeze still running, so two freezes stack;
        // OnTimeObjectTick spends them.
        frozenSeconds = static_cast<std::int16_t>(frozenSeconds + kFreezeSeconds);
        backdrop.ShowSnow(true);
        break;
    default:
        break;
    }
    if (type == ObjectType::HealthKit)
    {
        GetControlPanelMgr().Refresh();
    }
}

// Also reached from the rows when a dynamite explodes outside the basket. DynamiteDamage compares
// the basket's lane with the explosion's lane, and a result of 0 or less does nothing.
void GameMgr::OnDynamiteExploded(std::uint16_t lane)
{
    ZADI_REQUIRE_GAME_LOCK();
    if (phase != StagePhase::Playing)
    {
        return;
    }
    const int damage = DynamiteDamage(GetBasketMgr().GetLane(), lane);
    if (damage > 0)
    {
        Damage(damage);
    }
}

// The stage ends here only when health reads exactly 0 after the subtraction.
void GameMgr::Damage(int amount)
{
    StageCounters::AddStageHealth(-amount);
    GetControlPanelMgr().Refresh();
    GetBasketMgr().ShowDamage(amount);
    if (StageCounters::GetStageHealth() == 0)
    {
        EndStage();
    }
}

// Used by the bonus line and by the ExtraTime artefact; the sum is kept in 16 bits, and the
// refresh ticks if the clock is still in its warning range.
void GameMgr::AddTime(int seconds)
{
    ZADI_REQUIRE_GAME_LOCK();
    timeLeft = static_cast<std::uint16_t>(timeLeft + seconds);
    RefreshClockText();
}

// Counts each ending in endStageCount, pauses everything including the music, then stops the clock
// and the music. Hiding the Result dialog leads through OnStageDialogHidden to NewArea or
// AfterStage.
void GameMgr::EndStage()
{
    if (phase != StagePhase::Playing)
    {
        return; // a stage ends once
    }
    phase = StagePhase::Ended;
    ++endStageCount;
    SetPaused(true, true);
    if (clock != nullptr)
    {
        clock->Stop();
    }
    if (ControlLibrary::ISound* music = sounds[kBackMusic])
    {
        music->Stop();
    }
    dialogs->Show(StageDialog::Result, true);
    if (watcher != nullptr)
    {
        watcher->OnStageEnded();
    }
}

// The stage is passed when the stage's jewels reach jewelsRequired and it is no replay. In an area
// of 5 stages, passing stage 4 makes it 5, past the end, so play moves to the next area's stage 0;
// after the last area it wraps to (0, 0) and the run is finished. A stage not passed leaves the
// position and totals as they were.
void GameMgr::AfterStage()
{
    PlayerInfo& player = GetCurrentPlayer();
    StageInfo stage;
    GetStage(player.area, player.stage, stage);
    const bool replay = dialogs->GetReplay();
    const bool passed = StageCounters::GetStageJewels() >= stage.jewelsRequired && !replay;
    bool finished = false;
    if (passed)
    {
        player.stage = static_cast<std::uint16_t>(player.stage + 1);
        if (player.stage >= GetArea(player.area).stages.size())
        {
            if (player.area + 1 < GetAreaCount())
            {
                player.area = static_cast<std::uint16_t>(player.area + 1);
                player.stage = 0;
            }
            else
            {
                player.area = 0;
                player.stage = 0;
                finished = true;
            }
        }
        // Totals grow with SaturatingAdd; the stage's remaining health becomes the health for the
        // next stage.
        player.zeve = SaturatingAdd(player.zeve, StageCounters::GetStageZeve());
        player.jewels = SaturatingAdd(player.jewels, StageCounters::GetStageJewels());
        player.basketHealth = StageCounters::GetStageHealth();
    }
    phase = StagePhase::Idle;
    if (replayRecorder != nullptr)
    {
        replayRecorder->OnStageFinished(player);
    }
    // The result (and any vaze it earned) is on disk before anything else
    // can happen to the run.
    SaveProfile();
    if (quitting)
    {
        if (finished)
        {
            dialogs->Show(StageDialog::Final, true); // it records the final score
        }
        return;
    }
    if (finished)
    {
        dialogs->Show(StageDialog::Final, true);
    }
    else if (replay)
    {
        // A replay is never passed, so this restarts the same stage.
        StartStage();
    }
    else
    {
        dialogs->Show(StageDialog::Map, true);
        backdrop.ShowOcean(false);
    }
}

// The watcher is told even when the playback skips the save.
void GameMgr::SaveProfile()
{
    // The default record of a run without players is never written; a
    // failed write is told to the player once and the game goes on. A
    // replay's stage is not the player's progress.
    if (replayRecorder == nullptr || !replayRecorder->IsPlayingBack())
    {
        (void)SaveProgress(SaveScope::CurrentPlayer);
    }
    if (watcher != nullptr)
    {
        watcher->OnProfileSaved();
    }
}

// Setting quitting stops the flow from opening anything new. Hiding NewArea while the stage is
// Ended runs AfterStage, just as completing the result does.
void GameMgr::CompletePendingResult()
{
    ZADI_REQUIRE_GAME_LOCK();
    quitting = true;
    if (dialogs->IsVisible(StageDialog::Result))
    {
        // Hiding it runs AfterStage through OnDialogShow.
        dialogs->CompleteResultAsOk();
    }
    else if (dialogs->IsVisible(StageDialog::NewArea))
    {
        dialogs->Show(StageDialog::NewArea, false);
    }
}

// Returns whether the key was used. On a map open to clicks, Escape goes to the observer as the
// exit question; otherwise Escape or P counts only if the pause menu actually opens.
bool GameMgr::TakeKey(int keyCode)
{
    ZADI_REQUIRE_GAME_LOCK();
    if (keyCode == kKeyEscape && IsActive() && dialogs->IsMapOpenToClicks())
    {
        // The map has no button for leaving; Escape asks the exit question.
        if (observer != nullptr)
        {
            observer->OnExitAsked();
        }
        return true;
    }
    return (keyCode == kKeyEscape || keyCode == kKeyP) && OpenPauseMenu();
}

// Requires what a click does: a visible, enabled button, a stage in play and not paused. It then
// reuses OnMouseUp.
bool GameMgr::OpenPauseMenu()
{
    ZADI_REQUIRE_GAME_LOCK();
    if (menuButton == nullptr || !menuButton->IsVisible() || !menuButton->IsEnabled() ||
        phase != StagePhase::Playing || paused)
    {
        return false;
    }
    OnMouseUp(menuButton->GetId(), 0);
    return true;
}

// Unlike OpenPauseMenu, it ignores the button's state and any dialog already up, and it pauses the
// music too.
bool GameMgr::PauseForInterruption()
{
    ZADI_REQUIRE_GAME_LOCK();
    if (!IsActive() || phase != StagePhase::Playing || paused)
    {
        return false;
    }
    SetPaused(true, true);
    // Shown after the notice that caused it, the menu lies beneath it.
    dialogs->Show(StageDialog::Menu, true);
    return true;
}

void GameMgr::OnSystemNoticeShown(bool shown)
{
    if (shown)
    {
        (void)PauseForInterruption();
    }
}

// The same 650 as kMenuLayer, the menu button's layer.
int GameMgr::GetKeyLayer() const
{
    return 650;
}

// Ignores other ids, and any click outside play.
void GameMgr::OnMouseUp(int id, int button)
{
    (void)button;
    ZADI_REQUIRE_GAME_LOCK();
    if (menuButton == nullptr || id != menuButton->GetId() || phase != StagePhase::Playing)
    {
        return;
    }
    SetPaused(true, true);
    dialogs->Show(StageDialog::Menu, true);
}

// Only hides move the flow on; ids that Find does not know as stage dialogs are ignored.
void GameMgr::OnDialogShow(int id, bool shown)
{
    ZADI_REQUIRE_GAME_LOCK();
    if (shown)
    {
        return;
    }
    if (const std::optional<StageDialog> dialog = dialogs->Find(id))
    {
        OnStageDialogHidden(*dialog);
    }
}

// Does nothing while the module is inactive, which is what Leave relies on. Each case picks the
// next step. Start leads to the map, to NewArtefact or to play. Result leads to NewArea or
// AfterStage. Map leads to the profiles or a new stage. Menu either breaks the stage or resumes
// it. Help resumes play and replays a held catch.
void GameMgr::OnStageDialogHidden(StageDialog dialog)
{
    ZADI_REQUIRE_GAME_LOCK();
    if (!IsActive())
    {
        return;
    }
    const PlayerInfo& player = GetCurrentPlayer();
    switch (dialog)
    {
    case StageDialog::Start:
    {
        if (dialogs->GetBackToMap() && !quitting)
        {
            // As a break from the pause menu: the announced stage waits
            // behind the map until the next start.
            phase = StagePhase::Idle;
            dialogs->Show(StageDialog::Map, true);
            break;
        }
        StageInfo stage;
        GetStage(player.area, player.stage, stage);
        if (!stage.newArtefacts.empty() && !quitting)
        {
            dialogs->Show(StageDialog::NewArtefact, true);
        }
        else
        {
            StartPlay();
        }
        break;
    }
    case StageDialog::NewArtefact:
        StartPlay();
        break;
    case StageDialog::Result:
    {
        if (phase != StagePhase::Ended)
        {
            break;
        }
        StageInfo stage;
        GetStage(player.area, player.stage, stage);
        // For an area of 5 stages, stage 4 gives 4 + 1 >= 5, so it is the area's last.
        const bool lastOfArea = player.stage + 1u >= GetArea(player.area).stages.size();
        const bool anotherArea = player.area + 1 < GetAreaCount();
        // Shows NewArea only for a passed stage that closes an area other than the last, and never
        // while quitting or in a replay.
        if (!quitting && lastOfArea && anotherArea &&
            StageCounters::GetStageJewels() >= stage.jewelsRequired && !dialogs->GetReplay())
        {
            dialogs->Show(StageDialog::NewArea, true);
        }
        else
        {
            AfterStage();
        }
        break;
    }
    case StageDialog::NewArea:
        if (phase == StagePhase::Ended)
        {
            AfterStage();
        }
        break;
    case StageDialog::Map:
        if (quitting)
        {
            break;
        }
        if (dialogs->GetProfilesRequested())
        {
            Finish(1);
        }
        else
        {
            StartStage();
        }
        break;
    case StageDialog::Final:
        if (!quitting)
        {
            Finish(1);
        }
        break;
    case StageDialog::Menu:
        if (dialogs->GetBreakStage())
        {
            // The paused stage stays behind the map until the next start.
            phase = StagePhase::Idle;
            dialogs->Show(StageDialog::Map, true);
        }
        else if (phase == StagePhase::Playing && !IsAnyStageDialogVisible())
        {
            SetPaused(false, true);
        }
        break;
    case StageDialog::Help:
        PauseUnlessDialog(false, true);
        // Page 0 is the clock hint shown at the first catch, so the held catch is counted once
        // after the resume; OnCatch itself only requires the stage to be in play.
        if (dialogs->GetHintPage() == 0 && savedCatch.held)
        {
            savedCatch.held = false;
            OnCatch(savedCatch.colour, savedCatch.lane, savedCatch.type, savedCatch.value);
        }
        break;
    }
}

} // namespace Gamespace
