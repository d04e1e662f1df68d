// The stage module: loading, activation, the start of a stage, pausing and the clock.
// SPDX-License-Identifier: MIT
#include "game/game_mgr.h"

#include "game/replay_recorder.h"

#include "common/game_lock.h"
#include "controls/button_vo.h"
#include "controls/factory.h"
#include "controls/font.h"
#include "controls/sound.h"
#include "controls/string_vo.h"
#include "framework/text/translation.h"
#include "game/basket_mgr.h"
#include "game/baskets.h"
#include "game/control_panel_mgr.h"
#include "game/game_random.h"
#include "game/player_list.h"
#include "game/replay_recorder.h"
#include "game/stage_dialog_set.h"
#include "game/stage_support.h"

namespace Gamespace
{

namespace
{

// The clock is made with both of its timing values at 1000 ms and set endless in LoadResources, so
// OnTimeObjectTick sees it once a second and each tick counts one second of timeLeft.
constexpr int kClockPeriodMs = 1000;
// The hint, bubble-sound and loading timers act only when they finish, in OnTimeObjectFinish;
// these are their waits in milliseconds.
constexpr int kKeysHintMs = 4000;
constexpr int kBonusLineHintMs = 1900;
// The first bubble wait only: after each bubble the wait is redrawn with RandomRange(6000, 10000),
// and StartStage puts this fixed value back so that every stage begins its random draws alike.
constexpr int kBubbleSoundMs = 7000;
constexpr int kLoadingMs = 700;
// The same layer value, 650, is what GetKeyLayer reports for the dialog keys.
constexpr int kMenuLayer = 650;
// StartStage puts the bonus line and the basket on this layer at each stage start.
constexpr int kStageLayer = 500;
// RefreshClockText draws the clock black, and red while IsClockWarning holds for timeLeft.
const ControlLibrary::VOColor kClockBlack(0, 0, 0);
const ControlLibrary::VOColor kClockRed(212, 15, 15);

// Indexed by the header's Sound enum, so the order must stay kBackMusic, kJewel1, kJewel2, kZeve,
// kGarbage, kBonus, kClockTick, kStageStart: eight entries for kSoundCount.
const char* const kSoundFiles[] = {
    "sounds/back.ogg",    "sounds/jewel1.wav", "sounds/jewel2.ogg",     "sounds/zeve.ogg",
    "sounds/garbage.ogg", "sounds/bonus.ogg",  "sounds/clock_tick.ogg", "sounds/stage_start.ogg",
};

// These helpers skip a timer that MakeTimer did not give, so callers can loop over all five timer
// fields without their own null checks.
void StopTimer(TimeLibrary::ITimeObject* timer)
{
    if (timer != nullptr)
    {
        timer->Stop();
    }
}

void PauseTimer(TimeLibrary::ITimeObject* timer, bool paused)
{
    if (timer != nullptr)
    {
        timer->SetPaused(paused);
    }
}

// The timer is stopped first so that a running one starts over from zero, and it is started in the
// given paused state so that a held stage does not let it run.
void RestartTimer(TimeLibrary::ITimeObject* timer, bool paused)
{
    if (timer != nullptr)
    {
        timer->Stop();
        (void)timer->Start(paused, 0);
    }
}

} // namespace

// dialogs is created here rather than in LoadResources, so every method can dereference it, before
// loading and after Unload alike.
GameMgr::GameMgr(GameModuleObserver* observer)
    : GameModule(observer, kStageModuleId), dialogs(std::make_unique<StageDialogs>(this))
{
}

GameMgr::~GameMgr() = default;

// Runs under the game lock on the main thread. Any Make call may give nothing, and each later use
// checks for that. The flags reset at the end make the next StartStage a first start; loaded lets
// Unload run once.
void GameMgr::LoadResources()
{
    ZADI_REQUIRE_GAME_LOCK();
    ZADI_REQUIRE_MAIN_THREAD();
    for (int i = 0; i < kSoundCount; ++i)
    {
        // Only the back music is made with false as MakeSound's second argument, as the bubble
        // sound is.
        sounds[static_cast<std::size_t>(i)] = MakeSound(kSoundFiles[i], i != kBackMusic);
    }
    bubbleSound = MakeSound("sounds/bubble.ogg", false);
    backdrop.LoadResources();

    clockFont = MakeFont("fonts/Sylfaen19Bold.txt");
    clockText = MakeText(clockFont, kClockBlack, kPanelFigureLayer);
    if (clockText != nullptr)
    {
        // 75 pixels in, 127 above the screen's middle: on a 768-pixel-high screen the clock sits
        // at y = 384 - 127 = 257.
        clockText->SetPosition(75, ScreenHeight() / 2 - 127);
    }

    if (ControlLibrary::IFactory* factory = ControlLibrary::GetFactory())
    {
        menuButton = factory->CreateButtonVO();
        if (menuButton != nullptr)
        {
            menuFont = MakeFont("fonts/MonotypeCorsiva14Italics.txt");
            // The button is drawn 94 by 26, while its four image cells are 108 by 27 each, stacked
            // at y 0, 27, 54 and 81 of one picture.
            menuButton->SetSize(94, 26);
            (void)menuButton->SetImages("images/btn_def.png", "", "", "");
            menuButton->SetImageRects(
                {ControlLibrary::VORect(0, 0, 108, 27), ControlLibrary::VORect(0, 27, 108, 27),
                 ControlLibrary::VORect(0, 54, 108, 27), ControlLibrary::VORect(0, 81, 108, 27)});
            menuButton->SetFonts(menuFont, nullptr, nullptr, nullptr);
            menuButton->SetTextColors(
                {ControlLibrary::VOColor(255, 255, 255), ControlLibrary::VOColor(255, 255, 128),
                 ControlLibrary::VOColor(203, 203, 192), ControlLibrary::VOColor(0, 0, 0),
                 ControlLibrary::VOColor(0, 0, 0)});
            // The caption sits on the button's centre: the dialogs' caption
            // offset belongs to their buttons, not to this one. Centred by
            // its line box, the tall italic capital lifts the word; two
            // pixels down put "enu" on the button's middle.
            menuButton->SetTextOffset(ControlLibrary::VOPoint(0, 2));
            menuButton->SetText(Lumo::Tr("Menu"));
            menuButton->SetLayer(kMenuLayer);
            menuButton->SetAnchor(kAnchorStart, kAnchorEnd);
            menuButton->SetPosition(28, 35);
            // Clicks come back through OnMouseUp, which pauses the stage and opens the pause menu.
            menuButton->AddMouseObserver(this);
        }
    }

    dialogs->Load();

    // Endless, the clock keeps ticking until StartStage, EndStage or StopEverything stops it.
    clock = MakeTimer(this, kClockPeriodMs, kClockPeriodMs);
    if (clock != nullptr)
    {
        clock->SetEndless(true);
    }
    keysHintTimer = MakeTimer(this, kKeysHintMs, kKeysHintMs);
    bonusLineHintTimer = MakeTimer(this, kBonusLineHintMs, kBonusLineHintMs);
    bubbleSoundTimer = MakeTimer(this, kBubbleSoundMs, kBubbleSoundMs);
    loadingTimer = MakeTimer(this, kLoadingMs, kLoadingMs);

    GetBonusLineMgr().LoadResources(this);
    GetRowsMgr().LoadResources(this);
    GetBasketMgr().LoadResources();
    GetControlPanelMgr().LoadResources();
    // These three registrations are undone in Unload.
    AddOptionObserver(this);
    AddSystemNoticeObserver(this);
    GetDialogKeys().Add(this);
    // With firstStart set, the next StartStage shows the loading picture for kLoadingMs before it
    // announces the stage.
    firstStart = true;
    quitting = false;
    phase = StagePhase::Idle;
    loaded = true;
}

// The loaded flag makes a repeated call, or one made before LoadResources, do nothing.
// StopEverything comes first so that no timer fires and nothing on screen refers to what is
// released next. Each text object is released before its font.
void GameMgr::Unload()
{
    ZADI_REQUIRE_GAME_LOCK();
    ZADI_REQUIRE_MAIN_THREAD();
    if (!loaded)
    {
        return;
    }
    loaded = false;
    StopEverything();
    GetControlPanelMgr().Unload();
    GetBasketMgr().Unload();
    GetRowsMgr().Unload();
    GetBonusLineMgr().Unload();
    RemoveOptionObserver(this);
    RemoveSystemNoticeObserver(this);
    GetDialogKeys().Remove(this);
    // The loop walks the fields' addresses, so ReleaseTimer receives each member itself rather
    // than a copy of the pointer.
    for (TimeLibrary::ITimeObject** timer :
         {&clock, &keysHintTimer, &bonusLineHintTimer, &bubbleSoundTimer, &loadingTimer})
    {
        ReleaseTimer(*timer);
    }
    dialogs->Release();
    ReleaseObject(menuButton);
    ReleaseFontHandle(menuFont);
    ReleaseObject(clockText);
    ReleaseFontHandle(clockFont);
    backdrop.Unload();
    for (ControlLibrary::ISound*& sound : sounds)
    {
        ReleaseSoundHandle(sound);
    }
    ReleaseSoundHandle(bubbleSound);
}

// Called on Activate and on every options change; it re-translates the Menu caption and the
// backdrop's words.
void GameMgr::FollowLanguage()
{
    // The language may have changed on the start screen or in the pause menu's options.
    if (menuButton != nullptr)
    {
        menuButton->SetText(Lumo::Tr("Menu"));
    }
    backdrop.FollowLanguage();
}

// paused is cleared so that a new stage's timers start running. Position (0, 0) means a fresh run:
// progress is reset and the stage starts at once, behind the loading picture on the first start.
// Any other position shows the map, and closing the map starts the stage through
// OnStageDialogHidden.
void GameMgr::Activate()
{
    ZADI_REQUIRE_GAME_LOCK();
    GameModule::Activate();
    paused = false;
    FollowLanguage();
    PlayerInfo& player = GetCurrentPlayer();
    // A damaged save may name a stage the catalogue does not have.
    BoundStagePosition(player.area, player.stage);
    if (player.area == 0 && player.stage == 0)
    {
        ResetProgressForFirstStage(player);
        StartStage();
    }
    else
    {
        dialogs->Show(StageDialog::Map, true);
    }
}

// Everything is stopped before the base module deactivates.
void GameMgr::Deactivate()
{
    ZADI_REQUIRE_GAME_LOCK();
    StopEverything();
    GameModule::Deactivate();
}

// Deactivating first matters: OnStageDialogHidden returns at once when the module is inactive, so
// the dialogs hidden below start no stage, run no AfterStage and save nothing.
void GameMgr::Leave()
{
    ZADI_REQUIRE_GAME_LOCK();
    if (IsActive())
    {
        Deactivate();
    }
    // The module is inactive: hiding a dialog no longer moves the flow on.
    for (StageDialog dialog :
         {StageDialog::Help, StageDialog::Menu, StageDialog::Result, StageDialog::Start,
          StageDialog::NewArtefact, StageDialog::NewArea, StageDialog::Final, StageDialog::Map})
    {
        if (dialogs->IsVisible(dialog))
        {
            dialogs->Show(dialog, false);
        }
    }
}

// Returns the module to Idle. It stops all five timers, hides the button, the clock and the
// backdrop's effects, stops the lanes and the music, and pauses the basket. Dropping the held
// first catch keeps a later Help close from replaying it.
void GameMgr::StopEverything()
{
    if (replayRecorder != nullptr)
    {
        replayRecorder->OnStageLeft();
    }
    phase = StagePhase::Idle;
    for (TimeLibrary::ITimeObject* timer :
         {clock, keysHintTimer, bonusLineHintTimer, bubbleSoundTimer, loadingTimer})
    {
        StopTimer(timer);
    }
    if (menuButton != nullptr)
    {
        menuButton->SetVisible(false);
    }
    if (clockText != nullptr)
    {
        clockText->SetVisible(false);
    }
    backdrop.HideScene();
    backdrop.ShowSnow(false);
    backdrop.ShowLoading(false);
    backdrop.StopBubbles();
    backdrop.StopFishes();
    GetBonusLineMgr().Clear(false);
    GetRowsMgr().StartLanes(false);
    GetBasketMgr().ShowBasket(false);
    GetBasketMgr().SetPaused(true);
    GetControlPanelMgr().Show(false);
    if (ControlLibrary::ISound* music = sounds[kBackMusic])
    {
        music->Stop();
    }
    savedCatch.held = false;
}

// Takes one of two paths. On the first start it only shows the loading picture, sets the clock
// figure and counters, and starts loadingTimer, whose finish calls StartStage again, now with
// firstStart false. The normal path announces the stage, held and paused, behind the Start dialog;
// play begins in StartPlay once Start, and NewArtefact if shown, are closed.
void GameMgr::StartStage()
{
    ZADI_REQUIRE_GAME_LOCK();
    PlayerInfo& player = GetCurrentPlayer();
    BoundStagePosition(player.area, player.stage);
    // The owned basket gives the stage its time to play and its capacity.
    const BasketInfo& basket = GetOwnedBasket(player);

    if (firstStart)
    {
        // The very first stage of the run waits behind the loading picture.
        firstStart = false;
        phase = StagePhase::Loading;
        backdrop.ShowLoading(true);
        backdrop.ShowArea(player.area);
        timeLeft = basket.timeToPlay;
        RefreshClockText();
        // Only the first stage of a run refills health to basket 0's maximum; other stages start
        // with the health AfterStage stored in the profile.
        if (player.area == 0 && player.stage == 0)
        {
            player.basketHealth = GetBasket(0).maxHealth;
        }
        StageCounters::SetStageZeve(0);
        StageCounters::SetStageJewels(0);
        StageCounters::SetStageHealth(player.basketHealth);
        RestartTimer(loadingTimer, paused);
        return;
    }

    if (replayRecorder != nullptr)
    {
        replayRecorder->OnStageStarting(player);
    }
    // colourCounts starts empty for each stage, which NextJewelColour passes on with the stage's
    // jewel colours.
    colourCounts = {};
    if (menuButton != nullptr)
    {
        menuButton->SetVisible(true);
    }
    // The announced stage is held: the timers below start paused, and PauseUnlessDialog refuses to
    // resume an Announced stage, so only StartPlay releases it.
    paused = true;
    phase = StagePhase::Announced;
    backdrop.ShowArea(player.area);
    timeLeft = basket.timeToPlay;
    RefreshClockText();
    if (clockText != nullptr)
    {
        clockText->SetVisible(true);
    }
    if (player.area == 0 && player.stage == 0)
    {
        player.basketHealth = GetBasket(0).maxHealth;
    }
    StageCounters::SetStageZeve(0);
    StageCounters::SetStageJewels(0);
    StageCounters::SetStageHealth(player.basketHealth);

    // The lanes learn the stage first: the line and the panel read it.
    GetRowsMgr().SetupStage();
    BonusLineMgr& line = GetBonusLineMgr();
    line.SetLayer(kStageLayer);
    line.ResetForStage();
    line.Clear(true);
    line.SetPaused(true);
    BasketMgr& basketMgr = GetBasketMgr();
    basketMgr.SetLayer(kStageLayer);
    basketMgr.Reset();
    basketMgr.ShowBasket(true);
    GetControlPanelMgr().ResetForStage();
    GetControlPanelMgr().Show(true);

    // A freeze, and its snow, left over from the last stage does not carry into this one.
    frozenSeconds = 0;
    backdrop.ShowSnow(false);
    backdrop.StartBubbles(player.area, paused);
    backdrop.StartFishes(paused);
    // The clock stays stopped until the first catch calls StartClock, so the time runs from the
    // first catch rather than from the start of play.
    clockWaiting = true;
    StopTimer(clock);
    savedCatch.held = false;

    dialogs->Show(StageDialog::Start, true);
    PlaySound(kStageStart);

    // Only until the player has seen the keys hint; when the timer finishes during play, the stage
    // pauses and help page 2 opens.
    if (!player.keysHintShown)
    {
        RestartTimer(keysHintTimer, paused);
    }
    // Every stage waits the same first while: the last stage's random wait
    // would move the draws, and a stage would not play back as recorded.
    if (bubbleSoundTimer != nullptr)
    {
        bubbleSoundTimer->SetDuration(kBubbleSoundMs);
    }
    RestartTimer(bubbleSoundTimer, paused);
    ApplyVolumes();
    // On the path from the loading picture, it stays up until the stage is fully set.
    backdrop.ShowLoading(false);
    if (watcher != nullptr)
    {
        watcher->OnStageStarted();
    }
}

// Acts only on an Announced stage, so a second dialog close cannot restart play. SetPaused(false,
// false) releases everything but the music, which is started here, and only when musicOn.
void GameMgr::StartPlay()
{
    if (phase != StagePhase::Announced)
    {
        return;
    }
    phase = StagePhase::Playing;
    GetRowsMgr().StartLanes(true);
    SetPaused(false, false);
    if (ControlLibrary::ISound* music = sounds[kBackMusic]; music != nullptr && musicOn)
    {
        music->Play(true);
    }
}

// Turning the music on does not start it; only StartPlay does, at the next stage.
void GameMgr::SetMusicOn(bool on)
{
    ZADI_REQUIRE_GAME_LOCK();
    musicOn = on;
    if (ControlLibrary::ISound* music = sounds[kBackMusic]; music != nullptr && !on)
    {
        music->Stop();
    }
}

// Applies the state to all five timers, the line, the rows, the basket and the backdrop. Music
// follows only with musicToo, so a hint opened through PauseUnlessDialog(true, false) leaves the
// music playing under the help dialog.
void GameMgr::SetPaused(bool newPaused, bool musicToo)
{
    ZADI_REQUIRE_GAME_LOCK();
    paused = newPaused;
    for (TimeLibrary::ITimeObject* timer :
         {clock, keysHintTimer, bonusLineHintTimer, bubbleSoundTimer, loadingTimer})
    {
        PauseTimer(timer, paused);
    }
    GetBonusLineMgr().SetPaused(paused);
    GetRowsMgr().SetPaused(paused);
    GetBasketMgr().SetPaused(paused);
    backdrop.SetPaused(paused);
    if (musicToo && sounds[kBackMusic] != nullptr)
    {
        sounds[kBackMusic]->SetPaused(paused);
    }
}

bool GameMgr::IsAnyStageDialogVisible() const
{
    for (StageDialog dialog :
         {StageDialog::Help, StageDialog::Menu, StageDialog::Result, StageDialog::Start,
          StageDialog::Map, StageDialog::Final, StageDialog::NewArtefact, StageDialog::NewArea})
    {
        if (dialogs->IsVisible(dialog))
        {
            return true;
        }
    }
    return false;
}

// Ignored while the module is inactive or any stage dialog is up. Hint callers therefore pause
// before they show Help; shown first, Help would make the pause be refused. For the same reason,
// Help's close resumes only after Help is hidden.
void GameMgr::PauseUnlessDialog(bool newPaused, bool musicToo)
{
    ZADI_REQUIRE_GAME_LOCK();
    if (!IsActive() || IsAnyStageDialogVisible())
    {
        return;
    }
    // Only a stage under way (or its loading picture) runs; an announced or
    // ended stage stays held whatever asks it to resume.
    if (phase != StagePhase::Playing && phase != StagePhase::Loading)
    {
        return;
    }
    SetPaused(newPaused, musicToo);
}

bool GameMgr::IsMapVisible() const
{
    return dialogs->IsVisible(StageDialog::Map);
}

bool GameMgr::IsInStage() const
{
    return phase != StagePhase::Idle;
}

bool GameMgr::IsClockRunning() const
{
    return clock != nullptr && clock->IsRunning() && !clock->IsPaused();
}

// Every refresh during the warning plays a tick: one for each clock second, and one more for each
// AddTime.
void GameMgr::RefreshClockText()
{
    if (clockText == nullptr)
    {
        return;
    }
    clockText->SetText(ClockText(timeLeft));
    const bool warning = IsClockWarning(timeLeft);
    clockText->SetColor(warning ? kClockRed : kClockBlack);
    if (warning)
    {
        PlaySound(kClockTick);
    }
}

// The clock restarts from zero in the current paused state. Clearing clockWaiting keeps later
// catches from restarting it.
void GameMgr::StartClock()
{
    if (clock != nullptr)
    {
        clock->Stop();
        (void)clock->Start(paused, 0);
    }
    clockWaiting = false;
}

// The options hold percentages: a music volume of 75 gives 0.75 for the back music, and the
// effects volume is applied to the other seven sounds. The bubble sound is not in the array and
// keeps its volume.
void GameMgr::ApplyVolumes()
{
    const double music = GetMusicVolume() / 100.0;
    const double effects = GetEffectsVolume() / 100.0;
    for (int i = 0; i < kSoundCount; ++i)
    {
        if (ControlLibrary::ISound* sound = sounds[static_cast<std::size_t>(i)])
        {
            sound->SetVolume(i == kBackMusic ? music : effects);
        }
    }
}

void GameMgr::OnOptionsChanged()
{
    ApplyVolumes();
    FollowLanguage();
}

void GameMgr::PlaySound(Sound sound)
{
    PlayOnce(sounds[static_cast<std::size_t>(sound)]);
}

// Only clock ticks during play count. While a freeze lasts, a tick spends a frozen second instead
// of time. With timeLeft 30 and frozenSeconds 2, the ticks give frozen 1, then frozen 0 with the
// snow off, then 29. timeLeft never goes below 0, and reaching 0 ends the stage.
void GameMgr::OnTimeObjectTick(int id)
{
    ZADI_REQUIRE_GAME_LOCK();
    if (clock == nullptr || id != clock->GetId() || phase != StagePhase::Playing)
    {
        return;
    }
    if (frozenSeconds > 0)
    {
        --frozenSeconds;
        if (frozenSeconds == 0)
        {
            backdrop.ShowSnow(false);
        }
        return;
    }
    if (timeLeft > 0)
    {
        --timeLeft;
    }
    RefreshClockText();
    if (timeLeft == 0)
    {
        EndStage();
    }
}

// Each branch matches the id of its own timer. Loading restarts the stage only if it is still
// Loading and the module is still active. A hint opens once, only during play, and pauses the
// stage before it shows help.
void GameMgr::OnTimeObjectFinish(int id)
{
    ZADI_REQUIRE_GAME_LOCK();
    PlayerInfo& player = GetCurrentPlayer();
    if (loadingTimer != nullptr && id == loadingTimer->GetId())
    {
        if (phase == StagePhase::Loading && IsActive())
        {
            StartStage();
        }
    }
    else if (keysHintTimer != nullptr && id == keysHintTimer->GetId())
    {
        if (phase == StagePhase::Playing && !player.keysHintShown)
        {
            PauseUnlessDialog(true, false);
            player.keysHintShown = true;
            ShowHint(2);
        }
    }
    else if (bonusLineHintTimer != nullptr && id == bonusLineHintTimer->GetId())
    {
        if (phase == StagePhase::Playing && !player.bonusLineHintShown)
        {
            PauseUnlessDialog(true, false);
            player.bonusLineHintShown = true;
            ShowHint(1);
        }
    }
    else if (bubbleSoundTimer != nullptr && id == bubbleSoundTimer->GetId())
    {
        if (!IsMapVisible() && IsInStage())
        {
            PlayOnce(bubbleSound);
        }
        // The bubble timer re-arms itself with a random wait and runs until StopEverything stops
        // it; it plays only off the map and inside a stage.
        bubbleSoundTimer->SetDuration(RandomRange(6000, 10000));
        (void)bubbleSoundTimer->Start(paused, 0);
    }
}

void GameMgr::ShowHint(int page)
{
    dialogs->SetHintPage(page);
    dialogs->Show(StageDialog::Help, true);
}

} // namespace Gamespace
