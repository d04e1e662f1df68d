// Pictures of a stage at chosen moments, taken while it is recorded and again while its replay
// plays, to prove that the replay draws what the stage drew, pixel for pixel.
// SPDX-License-Identifier: MIT
//
// Rules of this module:
// - A moment is a stage tick and the number of the stage's inputs handled by
//   then. The replay fixes the stage's state at a moment whatever the clock
//   thread or the window did around it, so a picture is named after its
//   moment ("tick-0001234-inputs-0042.png") and one taken at the same moment
//   of the replay must be the same picture.
// - A picture is the game's own frame (LumoAppBase::CaptureFrame): before
//   the window's scaling, repainted whole, without the note over it. Nothing
//   else goes into it: the main thread's updates only ask for frames, hover
//   follows the recorded pointer moves, and the game draws no cursor, no
//   time of day and no frame rate. The note (F12's, say) is the
//   application's and never in the replay, so it is left out by design.
// - While a stage is recorded, a picture is taken at the first main-loop
//   update at or past every interval of ticks, and named by the moment it
//   really was. While a replay plays, the one driving the clock stops at
//   exactly the moments listed (the names of a folder of earlier pictures),
//   after that moment's inputs and before the next; without a list, at every
//   interval once the tick's inputs are in.
// - Off unless configured: developers and tools turn it on with
//   ZADI_REPLAY_SHOTS (see ReplayShotSettingsFromEnvironment); off, it costs
//   one test per update. The pictures of a later stage of the same run
//   replace those of an earlier one at the same moments.
// - Main thread with the game lock held; OnStageStarting may come from the
//   clock thread and only resets what was taken.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Gamespace
{

constexpr std::uint32_t kReplayShotDefaultInterval = 200; // one picture a second

struct ShotMoment
{
    std::uint32_t tick = 0;   // stage ticks
    std::uint32_t inputs = 0; // the stage's inputs handled by then

    auto operator<=>(const ShotMoment& other) const = default;
};

// "tick-0001234-inputs-0042.png".
[[nodiscard]] std::string ShotFileName(const ShotMoment& moment);
// The moment a picture's file name stands for; empty for any other name.
[[nodiscard]] std::optional<ShotMoment> ParseShotFileName(const std::string& name);
// The moments of the pictures in folder, in order; empty when it holds none
// or cannot be read.
[[nodiscard]] std::vector<ShotMoment> ShotMomentsIn(const std::string& folder);

struct ReplayShotSettings
{
    std::string folder; // where pictures go; empty: off
    std::uint32_t interval = kReplayShotDefaultInterval;
    std::vector<ShotMoment> moments; // a playback's exact moments; empty: every interval
};

// ZADI_REPLAY_SHOTS=FOLDER turns pictures on, into FOLDER (made when
// missing). ZADI_REPLAY_SHOTS_AT names when: a number of ticks between two
// pictures, or a folder of earlier pictures whose moments a playback takes
// again. Anything else there is refused with a line on standard error, and
// the default interval applies.
[[nodiscard]] ReplayShotSettings ReplayShotSettingsFromEnvironment();

class ReplayShots
{
  public:
    ReplayShots();

    void Configure(ReplayShotSettings newSettings);
    bool IsOn() const { return !settings.folder.empty(); }
    const ReplayShotSettings& GetSettings() const { return settings; }

    // A stage (recorded or played back) begins: nothing of it taken yet.
    void OnStageStarting();
    // Recording: a main-loop update came at this moment of the stage.
    void OnLiveUpdate(const ShotMoment& now);
    // Playback: the replay's inputs up to now.inputs are in, and more are
    // due at this tick when moreDue.
    void OnPlaybackPoint(const ShotMoment& now, bool moreDue);

    // Pictures taken since the configuration, and listed moments a playback
    // passed without taking (its stage went another way).
    int GetTakenCount() const { return taken; }
    int GetMissedCount() const { return missed; }

  private:
    void Take(const ShotMoment& moment);

    ReplayShotSettings settings;
    std::uint32_t nextDueTick = 0;
    std::size_t nextMoment = 0;
    std::optional<ShotMoment> lastTaken;
    int taken = 0;
    int missed = 0;
};

} // namespace Gamespace
