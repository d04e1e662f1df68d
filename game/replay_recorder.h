// Recording a stage as a replay, and playing one back with proof that it ended the same.
// SPDX-License-Identifier: MIT
//
// Rules of this module:
// - A stage is recorded from the moment it is announced until its result is
//   taken. Each window message the game handles in between is kept with the
//   number of clock ticks since the start; a state hash is taken on the
//   clock every kReplayCheckMs; at the end come the counters and the record
//   the game saves. A stage left before its result is dropped.
// - Recording: the finished replay is written into the player folder's
//   "replays/" on the window thread, keeping the newest few; a failed write
//   loses the replay and nothing else.
// - Playing back: the stage starts from the replay's generator state, the
//   window messages from elsewhere are ignored and the replay's own are fed
//   after exactly the tick they followed (FeedDueInputs, called by whoever
//   drives the clock right after each tick). The stage is recorded again as
//   it plays, and at its end the two are compared (GetDifferences). A stage
//   played back never writes the player's save.
// - Pictures of the stage (replay_shots.h), when turned on, are taken on
//   the window thread's updates while recording and between the fed inputs
//   while playing back.
// - The clock thread's part (the start from a loading notification, the
//   state checks) allocates nothing and touches no disk: its buffers are
//   reserved when the resources load.
// - Every call needs the game lock; the input, the end and the feeding come
//   on the window thread.
#pragma once

#include "framework/app/window_message.h"
#include "game/player_list.h"
#include "game/replay_file.h"
#include "game/replay_shots.h"
#include "time/time_system.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Gamespace
{

class GameMgr;

constexpr int kReplayCheckMs = 250;
constexpr int kReplayDefaultKeep = 5;

// "<folder>/replay-NNNNNN.zrp", the file a recording numbered number goes to.
[[nodiscard]] std::string ReplayFilePath(const std::string& folder, int number);

// The number of the newest replay in folder, 0 when it holds none.
[[nodiscard]] int NewestReplayNumber(const std::string& folder);

enum class ReplayMode
{
    Off,
    Record,
    Play,
};

class ReplayRecorder : public TimeLibrary::TimeObjectMessageObserver
{
  public:
    ReplayRecorder();

    void LoadResources(const GameMgr* stage, const std::string& gameVersion);
    void Unload();

    // Recording into folder, keeping the newest keep files (0 keeps none).
    void StartRecording(const std::string& folder, int keep);
    // Plays expected back from the next stage start on.
    void StartPlayback(const Replay& expected);
    void Stop();
    ReplayMode GetMode() const { return mode; }
    bool IsPlayingBack() const { return mode == ReplayMode::Play; }

    // The stage module's hooks.
    // Before the stage draws anything: the generator and the record it starts from.
    void OnStageStarting(const PlayerInfo& player);
    // The result was taken; the record is what the game saves.
    void OnStageFinished(const PlayerInfo& player);
    // The stage ended without a result (left for the map, the game quit).
    void OnStageLeft();

    // A window message about to reach the game (positions in picture
    // pixels). False when it must not: during playback only the replay's own
    // messages reach the stage.
    [[nodiscard]] bool OnInput(const Lumo::WindowMessage& message);

    // Playback: dispatches the replay's messages due after the ticks run so
    // far, taking the pictures due between them. Window thread.
    void FeedDueInputs();
    // Recording: a main-loop update, where the stage's pictures are taken.
    // Window thread.
    void OnMainLoopUpdate();
    // The pictures of the stage; off unless the environment or a caller
    // configures them (taken from the environment when resources load).
    ReplayShots& GetShots() { return shots; }
    // False while a replay plays its stage and the message is not its own:
    // the window's own focus changes must not pause it either.
    bool TakesLiveInput() const { return !(mode == ReplayMode::Play && stageRunning && !feeding); }
    // Playback: a message being dispatched is the replay's own.
    bool IsFeeding() const { return feeding; }
    // Playback: whether the replay's stage ran to its result.
    bool IsStageRunning() const { return stageRunning; }
    bool IsPlaybackDone() const { return playbackDone; }
    // Ticks since the recorded stage started.
    std::uint32_t GetStageTick() const;

    // The last stage recorded or played back, and for a playback what differed.
    const Replay& GetLastReplay() const { return current; }
    const std::vector<std::string>& GetDifferences() const { return differences; }
    // The file the last recording went to, or why it could not be written.
    const std::string& GetLastFile() const { return lastFile; }
    const std::string& GetLastError() const { return lastError; }

    // TimeObjectMessageObserver: the state check.
    void OnTimeObjectTick(int id) override;

  private:
    std::uint32_t StateHash();
    void WriteFinished();

    ReplayMode mode = ReplayMode::Off;
    const GameMgr* stageModule = nullptr;
    TimeLibrary::ITimeObject* checkTimer = nullptr;
    std::string folder;
    int keep = kReplayDefaultKeep;
    Replay current;
    Replay expected;
    std::size_t nextFeed = 0;
    bool feeding = false;
    bool stageRunning = false;
    bool playbackDone = false;
    std::uint64_t originTick = 0;
    ReplayShots shots;
    std::vector<int> falling; // reused by the state check
    std::vector<std::string> differences;
    std::string lastFile;
    std::string lastError;
};

} // namespace Gamespace
