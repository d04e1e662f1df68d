// A whole game run headless for scripted stage tests: the real kernel without its clock
// thread or main loop, a recording audio stand-in, ticks and updates by hand, input as
// window messages, an autopilot for the basket and checks after every tick.
// SPDX-License-Identifier: MIT
#pragma once

#include "framework/app/window_message.h"
#include "framework/sound/music_interface.h"
#include "game/game_impl.h"
#include "game/game_mgr.h"
#include "game/player_list.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace StageTest
{

// Every sound the game plays, by file, instead of an audio device; and every call that
// reached it off the main thread, where the real device must never be called.
class RecordingMusic : public Lumo::MusicInterface
{
  public:
    bool LoadMusic(int id, const std::string& path) override;
    void PlayMusic(int id, int offset, bool noLoop) override;
    void StopMusic(int id) override;
    void PauseMusic(int id) override;
    void ResumeMusic(int id) override;
    void UnloadMusic(int id) override;
    bool IsPlaying(int id) override;
    void SetSongVolume(int id, double volume) override;
    void SetSongMaxVolume(int id, double volume) override;
    void PauseAllMusic() override;
    void ResumeAllMusic() override;
    void SetMasterVolume(double volume) override;
    void Update() override;

    int Plays(const std::string& file) const;
    bool IsPlayingFile(const std::string& file) const;
    bool IsPausedFile(const std::string& file) const;
    // "call file" for each call made off the main thread, in order.
    const std::vector<std::string>& OffMainThreadCalls() const { return offMainThread; }

  private:
    void NoteThread(const char* call, int id);

    std::vector<std::string> offMainThread;
    std::map<int, std::string> files;
    std::map<std::string, int> plays;
    std::set<int> playing;
    std::set<int> paused;
};

// What the autopilot steers for.
enum class Steering
{
    Jewels,               // the lowest jewel (gold when no jewel is in reach)
    Harm,                 // the lowest garbage or dynamite
    FirstOfTypeThenDodge, // waits for one object of a type, catches it, then dodges
    Dodge,                // keeps out of every object's way
    Idle,                 // never moves
    Random,               // left and right at random
};

// How each stage dialog is answered: the key pressed, or none to leave it.
struct Answers
{
    int result = 13; // Enter: Ok; 27: Replay
    int newArea = 13;
    int map = 13;
    // How many times the map is answered (play pressed); a negative count
    // answers it every time.
    int mapTimes = -1;
    // Whether the start and new-artefact dialogs are answered.
    bool opening = true;
};

class StageHarness : public Gamespace::IStageWatcher
{
  public:
    StageHarness();
    ~StageHarness() override;
    StageHarness(const StageHarness&) = delete;
    StageHarness& operator=(const StageHarness&) = delete;

    // Writes a save file before the run starts.
    void WritePlayer(const Gamespace::PlayerInfo& player);
    // Writes a save file holding exactly these record bytes.
    void WritePlayerRecord(const Gamespace::SaveRecord& record);
    // The save folder becomes a file: from now on no save can work.
    void BreakSaveFolder();
    // The window opens at row index of the resolution table.
    void WriteResolution(std::uint16_t index);
    std::vector<std::uint8_t> ReadPlayerFile(const std::string& name) const;

    // The kernel without its loop, and without its clock thread unless
    // realClock; the game comes in.
    void Boot(std::uint32_t seed, bool realClock = false);
    // Ends the run as the loop would after a quit, then tears the kernel down.
    void Shutdown();
    bool IsRunning() const;

    // One 5 ms tick: the time objects, every other tick an update, then the
    // queued input, the checks and the autopilot's next keys.
    void Tick();
    // With the real clock: one pass of the main thread (an update, the
    // queued input, the checks and the next keys) while the clock thread
    // moves everything.
    void Pump();
    // Ticks until the condition holds; fails the test past the cap.
    template <class Condition> bool RunUntil(Condition condition, int maxTicks)
    {
        for (int i = 0; i < maxTicks && IsRunning(); ++i)
        {
            if (condition())
            {
                return true;
            }
            Tick();
        }
        return condition();
    }

    // Where the run stands, for failure messages.
    std::string Describe();

    void PressKey(int keyCode);
    // A key down alone, as a held key sends again at the keyboard's repeat rate.
    void HoldKey(int keyCode);
    void ReleaseKey(int keyCode);
    // The window's close button.
    void CloseWindow();

    Gamespace::GameImpl& Game() { return *game; }
    Gamespace::GameMgr& Stage() { return game->GetStageModule(); }
    RecordingMusic* Music() { return music; }

    Steering steering = Steering::Jewels;
    Gamespace::ObjectType wantedType = Gamespace::ObjectType::Jewel;
    Answers answers;
    bool answerDialogs = true;
    // Tick runs each clock pass on a thread of its own (started and joined
    // within the tick, so the run stays deterministic), as the real clock
    // thread would: what the game hands the main thread shows.
    bool clockOnOwnThread = false;
    // Options after the game folder's on the command line Boot gives.
    std::vector<std::string> commandLine;
    // The run's own folder: the game folder, the player's files beside it.
    const std::filesystem::path& GetFolder() const { return folder; }
    // Test help for filling a basket within its clock: every falling object
    // becomes a jewel, through the artefact rules.
    bool turnEverythingIntoJewels = false;

    // What happened.
    int tick = 0;
    int stagesStarted = 0;
    int stageEnds = 0;
    int profileSaves = 0;
    int catchesThisStage = 0;
    int jewelsThisStage = 0;
    std::int32_t zeveThisStage = 0;
    int lastCatchTick = -1;
    int firstCatchTick = -1;
    int stageEndTick = -1;
    std::uint64_t firstCatchTimeMs = 0;
    std::uint64_t stageEndTimeMs = 0;
    std::uint64_t traceHash = 14695981039346656037ull;
    std::vector<std::string> failures;

    // IStageWatcher
    void OnStageStarted() override;
    void OnCatchCounted(Gamespace::ObjectType type, int value) override;
    void OnStageEnded() override;
    void OnProfileSaved() override;

  private:
    void Post(Lumo::WindowMessageKind kind, int keyCode);
    void Trace(std::uint64_t value);
    void CheckInvariants();
    void AnswerDialogs();
    void Steer();
    int ChooseLane();

    std::filesystem::path folder;
    std::filesystem::path startFolder;
    std::unique_ptr<Gamespace::GameImpl> game;
    RecordingMusic* music = nullptr;
    bool booted = false;
    bool keyHeld = false;
    int endsAtStageStart = 0;
    bool wasPaused = false;
    std::vector<int> pausedPositions;
    int lastAnsweredTick = -100;
    bool caughtWanted = false;
    std::string argFolder;
    bool realClock = false;
    std::uint32_t randomKeys = 12345; // the test's own draws, not the game's
};

} // namespace StageTest
