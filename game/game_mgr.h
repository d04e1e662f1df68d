// The stage module: one stage from its announcement to its result, and the map between stages.
// SPDX-License-Identifier: MIT
//
// Rules of this module:
// - Module id 2. It owns the stage's backdrop, clock, hints, sounds and
//   dialogs, and drives the lanes, the basket, the bonus line and the
//   control panel. It decides what a catch does, when a stage ends, whether
//   it was passed, and what goes into the player's profile.
// - The stage keeps an explicit phase (see StagePhase): catches, clock ticks
//   and explosions count only while Playing; a stage ends once; it resumes
//   only while Playing and while none of its dialogs is up.
// - Every time object and effect it starts is stopped when the module is
//   deactivated and given back in Unload; late notifications find nothing to
//   do.
// - Every call needs the game lock: module calls, input and dialog
//   notifications come from the window thread, catches, clock ticks and
//   effect ends from the clock thread; the lock serialises them. The profile
//   is written only on the window thread.
#pragma once

#include "controls/observers.h"
#include "effects/effect.h"
#include "game/backdrop.h"
#include "game/bonus_line_mgr.h"
#include "game/dialogs/base_dialog.h"
#include "game/dialogs/dialog_keys.h"
#include "game/game_module.h"
#include "game/game_options.h"
#include "game/rows_mgr.h"
#include "game/stage_rules.h"
#include "time/time_system.h"

#include <array>
#include <cstdint>
#include <memory>

namespace ControlLibrary
{
class IButtonVO;
class IFont;
class ISound;
class IStringVO;
} // namespace ControlLibrary

namespace Gamespace
{

class StageDialogs;
class ReplayRecorder;

// The stage's own dialogs, as the flow names them.
enum class StageDialog
{
    Start,
    NewArtefact,
    Result,
    NewArea,
    Final,
    Menu,
    Help,
    Map,
};

// What the stage module reports to whoever watches a stage (tests, tools).
class IStageWatcher
{
  public:
    virtual ~IStageWatcher() = default;
    virtual void OnStageStarted() {}
    virtual void OnCatchCounted(ObjectType type, int value) { (void)type, (void)value; }
    virtual void OnStageEnded() {}
    virtual void OnProfileSaved() {}
};

class GameMgr : public GameModule,
                public ControlLibrary::MouseMessageObserver,
                public ControlLibrary::DialogMessageObserver,
                public EffectLibrary::EffectMessageObserver,
                public TimeLibrary::TimeObjectMessageObserver,
                public IOptionObserver,
                public IGameMgrForRows,
                public IGameMgrForBonusLine,
                public IDialogKeyTarget,
                public ISystemNoticeObserver
{
  public:
    explicit GameMgr(GameModuleObserver* observer);
    ~GameMgr() override;

    // GameModule
    void LoadResources() override;
    void Unload() override;
    void Activate() override;
    void Deactivate() override;

    void SetPaused(bool paused, bool musicToo);
    // Pauses or resumes the stage unless one of its own dialogs holds it.
    void PauseUnlessDialog(bool paused, bool musicToo);
    // Whether the map between stages is on screen.
    bool IsMapVisible() const;
    // Whether a stage is under way (announced, playing or showing its result).
    bool IsInStage() const;
    // The player confirmed quitting: a result still on screen is taken as Ok
    // and folded into the profile before the game saves and leaves.
    void CompletePendingResult();
    // Leaves the stage, or the map, without a result: the module stops, then
    // every stage dialog hides without acting; nothing is saved.
    void Leave();
    // Off, the stage's music stays silent (a replay shown over the start
    // screen); its sound effects still play.
    void SetMusicOn(bool on);

    StagePhase GetPhase() const { return phase; }
    bool IsPaused() const { return paused; }
    bool IsClockWaiting() const { return clockWaiting; }
    bool IsClockRunning() const;
    std::uint16_t GetTimeLeft() const { return timeLeft; }
    std::int16_t GetFrozenSeconds() const { return frozenSeconds; }
    int GetEndStageCount() const { return endStageCount; }
    const std::array<int, kColourCountSlots>& GetColourCounts() const { return colourCounts; }
    Backdrop& GetBackdrop() { return backdrop; }
    StageDialogs& GetDialogs() { return *dialogs; }
    ControlLibrary::IStringVO* GetClockText() const { return clockText; }
    ControlLibrary::IButtonVO* GetMenuButton() const { return menuButton; }
    void SetWatcher(IStageWatcher* newWatcher) { watcher = newWatcher; }
    // Not owned; hears every stage start, result and leave.
    void SetReplayRecorder(ReplayRecorder* recorder) { replayRecorder = recorder; }

    // IGameMgrForRows
    std::uint16_t NextJewelColour() override;
    bool OnObjectInCatchZone(std::uint16_t colour, std::uint16_t lane, ObjectType type,
                             int value) override;
    void OnDynamiteExploded(std::uint16_t lane) override;

    // IGameMgrForBonusLine
    void AddTime(int seconds) override;

    // MouseMessageObserver: the menu button.
    void OnMouseUp(int id, int button) override;
    // DialogMessageObserver: the stage's dialogs.
    void OnDialogShow(int id, bool shown) override;
    // TimeObjectMessageObserver: clock, hints, bubble sound, loading.
    void OnTimeObjectTick(int id) override;
    void OnTimeObjectFinish(int id) override;
    // IOptionObserver
    void OnOptionsChanged() override;
    // Pauses the stage in play and shows the pause menu, as the Menu button
    // does (the window lost the focus, say); false when no stage is in play
    // or it is paused already.
    bool OpenPauseMenu();
    // Pauses a stage in play and shows its pause menu whatever covers it (a
    // notice, a question): the window lost the focus, or a system notice
    // came up. False when no stage is in play or it is paused already.
    bool PauseForInterruption();
    // ISystemNoticeObserver
    void OnSystemNoticeShown(bool shown) override;

    // IDialogKeyTarget: Escape or P opens the pause menu, as the Menu button.
    bool TakeKey(int keyCode) override;
    int GetKeyLayer() const override;

    // The flow's reactions to a dialog being hidden (the dialogs call in
    // through OnDialogShow).
    void OnStageDialogHidden(StageDialog dialog);

  private:
    // The words on screen outside the dialogs, in the language of the moment.
    void FollowLanguage();

    enum Sound
    {
        kBackMusic,
        kJewel1,
        kJewel2,
        kZeve,
        kGarbage,
        kBonus,
        kClockTick,
        kStageStart,
        kSoundCount
    };

    void StartStage();
    void StartPlay();
    void OnCatch(std::uint16_t colour, std::uint16_t lane, ObjectType type, int value);
    void ApplyArtefact(ObjectType type);
    void Damage(int amount);
    void EndStage();
    void AfterStage();
    void RefreshClockText();
    void StartClock();
    void ApplyVolumes();
    void StopEverything();
    void SaveProfile();
    void ShowHint(int page);
    bool IsAnyStageDialogVisible() const;
    void PlaySound(Sound sound);

    std::array<ControlLibrary::ISound*, kSoundCount> sounds{};
    ControlLibrary::ISound* bubbleSound = nullptr;
    Backdrop backdrop;
    ControlLibrary::IStringVO* clockText = nullptr;
    ControlLibrary::IFont* clockFont = nullptr;
    ControlLibrary::IFont* menuFont = nullptr;
    ControlLibrary::IButtonVO* menuButton = nullptr;
    std::unique_ptr<StageDialogs> dialogs;

    TimeLibrary::ITimeObject* clock = nullptr;
    TimeLibrary::ITimeObject* keysHintTimer = nullptr;
    TimeLibrary::ITimeObject* bonusLineHintTimer = nullptr;
    TimeLibrary::ITimeObject* bubbleSoundTimer = nullptr;
    TimeLibrary::ITimeObject* loadingTimer = nullptr;

    StagePhase phase = StagePhase::Idle;
    bool paused = false;
    std::uint16_t timeLeft = 0;
    std::int16_t frozenSeconds = 0;
    bool clockWaiting = true;
    std::array<int, kColourCountSlots> colourCounts{};
    struct HeldCatch
    {
        bool held = false;
        std::uint16_t colour = 0;
        std::uint16_t lane = 0;
        ObjectType type = ObjectType::Jewel;
        int value = 0;
    } savedCatch;
    bool firstStart = true;
    bool loaded = false;
    bool musicOn = true;
    // The player confirmed quitting: results are folded in, nothing new opens.
    bool quitting = false;
    int endStageCount = 0;
    IStageWatcher* watcher = nullptr;
    ReplayRecorder* replayRecorder = nullptr;
};

} // namespace Gamespace
