// Recording a stage as a replay, and playing one back with proof that it ended the same.
// SPDX-License-Identifier: MIT
#include "game/replay_recorder.h"

#include "common/game_lock.h"
#include "game/basket_mgr.h"
#include "game/game_mgr.h"
#include "game/game_random.h"
#include "game/one_row_mgr.h"
#include "game/rows_mgr.h"
#include "kernel/kernel.h"
#include "kernel/main_app.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace Gamespace
{

namespace
{

// A stage of ten minutes fits without the clock thread ever growing a buffer.
constexpr std::size_t kCheckCapacity = 10 * 60 * 1000 / kReplayCheckMs;
// Room for the falling positions of one lane; StateHash reuses this buffer for every lane.
constexpr std::size_t kFallingCapacity = 1024;
// File names take the form replay-000042.zrp, built by ReplayFilePath and parsed by ReplayNumbers.
constexpr const char* kReplayPrefix = "replay-";
constexpr const char* kReplaySuffix = ".zrp";

// 32-bit FNV-1a over the four bytes of value, least significant first.
std::uint32_t Mix(std::uint32_t hash, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
    {
        hash ^= (value >> (8 * i)) & 0xffu;
        hash *= 16777619u;
    }
    return hash;
}

std::uint32_t NowTick()
{
    const TimeLibrary::ITimeSystem* time = TimeLibrary::GetTimeSystem();
    // Stage ticks are this time divided by 5. Without a time system every tick reads 0.
    return time == nullptr ? 0 : static_cast<std::uint32_t>(time->GetTime() / 5);
}

// The numbers of the replay files in folder, oldest first.
std::vector<int> ReplayNumbers(const std::string& folder)
{
    std::vector<int> numbers;
    std::error_code error;
    // The error_code overload makes a missing or unreadable folder yield an empty list instead of
    // throwing.
    for (const auto& item : std::filesystem::directory_iterator(folder, error))
    {
        const std::string name = item.path().filename().string();
        int number = 0;
        char tail[8] = {};
        // "replay-000042.zrp" gives 42 and ".zrp". "replay-3.zrp.bak" leaves ".zrp.ba" in the
        // 7-character tail, so it is skipped.
        if (std::sscanf(name.c_str(), "replay-%d%7s", &number, tail) == 2 &&
            std::string(tail) == kReplaySuffix && number > 0)
        {
            numbers.push_back(number);
        }
    }
    // Numbers are sorted by value, not by name, so the oldest comes first.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

} // namespace

int NewestReplayNumber(const std::string& folder)
{
    const std::vector<int> numbers = ReplayNumbers(folder);
    // 0 when the folder holds no replay, so the first file written is number 1.
    return numbers.empty() ? 0 : numbers.back();
}

std::string ReplayFilePath(const std::string& folder, int number)
{
    char name[32];
    // Numbers are padded to six digits, so 42 becomes replay-000042.zrp.
    std::snprintf(name, sizeof name, "%s%06d%s", kReplayPrefix, number, kReplaySuffix);
    return (std::filesystem::path(folder) / name).string();
}

ReplayRecorder::ReplayRecorder()
{
    current.entries.reserve(256);
    // OnTimeObjectTick stops at this capacity, so appending checks on the clock thread never
    // reallocates.
    current.checks.reserve(kCheckCapacity);
    falling.reserve(kFallingCapacity);
}

void ReplayRecorder::LoadResources(const GameMgr* stage, const std::string& gameVersion)
{
    ZADI_REQUIRE_GAME_LOCK();
    stageModule = stage;
    current.gameVersion = gameVersion;
    shots.Configure(ReplayShotSettingsFromEnvironment());
    if (TimeLibrary::ITimeSystem* time = TimeLibrary::GetTimeSystem(); time != nullptr)
    {
        // The recorder receives its own ticks every kReplayCheckMs. The timer only starts when a
        // stage starts.
        checkTimer = time->CreateTimeObject(this, kReplayCheckMs, kReplayCheckMs);
        if (checkTimer != nullptr)
        {
            checkTimer->SetEndless(true);
        }
    }
}

void ReplayRecorder::Unload()
{
    ZADI_REQUIRE_GAME_LOCK();
    // Cleared before the timer is released, so notifications arriving later are ignored.
    stageRunning = false;
    if (TimeLibrary::ITimeSystem* time = TimeLibrary::GetTimeSystem(); time != nullptr)
    {
        time->ReleaseTimeObject(checkTimer);
    }
    checkTimer = nullptr;
    stageModule = nullptr;
}

void ReplayRecorder::StartRecording(const std::string& toFolder, int keepCount)
{
    ZADI_REQUIRE_GAME_LOCK();
    mode = ReplayMode::Record;
    folder = toFolder;
    // A negative count is treated as 0, and 0 means WriteFinished writes nothing.
    keep = std::max(0, keepCount);
}

void ReplayRecorder::StartPlayback(const Replay& replay)
{
    ZADI_REQUIRE_GAME_LOCK();
    mode = ReplayMode::Play;
    expected = replay;
    nextFeed = 0;
    playbackDone = false;
    differences.clear();
}

void ReplayRecorder::Stop()
{
    ZADI_REQUIRE_GAME_LOCK();
    // Runs before the mode changes, so a playback still in a stage records that it was left, and
    // the timer stops.
    OnStageLeft();
    mode = ReplayMode::Off;
}

std::uint32_t ReplayRecorder::GetStageTick() const
{
    // Unsigned subtraction; it counts from originTick, which OnStageStarting sets.
    return static_cast<std::uint32_t>(NowTick() - originTick);
}

void ReplayRecorder::OnStageStarting(const PlayerInfo& player)
{
    ZADI_REQUIRE_GAME_LOCK();
    // After a playback has ended, later stages are neither recorded nor compared, so its
    // differences stay as they were.
    if (mode == ReplayMode::Off || (mode == ReplayMode::Play && playbackDone))
    {
        return;
    }
    // May come from the loading notification: clear and assign, nothing grows.
    if (mode == ReplayMode::Play)
    {
        // Seeding comes before GetRandomState below, so the played stage starts from the recorded
        // seed and the seed comparison matches.
        SeedRandom(expected.seed);
        nextFeed = 0;
    }
    stageRunning = true;
    originTick = NowTick();
    shots.OnStageStarting();
    current.entries.clear();
    current.checks.clear();
    current.seed = GetRandomState();
    current.startRecord = EncodePlayerRecord(player);
    current.area = player.area;
    current.stage = player.stage;
    current.end = {};
    if (checkTimer != nullptr)
    {
        checkTimer->Stop();
        (void)checkTimer->Start(false, 0);
    }
}

void ReplayRecorder::OnStageFinished(const PlayerInfo& player)
{
    ZADI_REQUIRE_GAME_LOCK();
    // Makes the result taken once per stage; a second call, or a call after OnStageLeft, does
    // nothing.
    if (!stageRunning)
    {
        return;
    }
    stageRunning = false;
    if (checkTimer != nullptr)
    {
        checkTimer->Stop();
    }
    current.end.tick = GetStageTick();
    current.end.jewels = StageCounters::GetStageJewels();
    current.end.zeve = StageCounters::GetStageZeve();
    current.end.health = StageCounters::GetStageHealth();
    current.end.timeLeft = stageModule != nullptr ? stageModule->GetTimeLeft() : 0;
    current.end.savedRecord = EncodePlayerRecord(player);
    // Taken before the screen size is set; the trace hash covers only entries and checks.
    current.end.traceHash = TraceHash(current);
    if (KernelLibrary::MainApp* app = KernelLibrary::GetMainApp())
    {
        int width = 0;
        int height = 0;
        // The screen size is only read on the main thread; from another thread it is stored as 0
        // by 0.
        if (CommonLibrary::IsMainThread())
        {
            app->GetScreenSize(width, height);
        }
        current.screenWidth = static_cast<std::uint16_t>(width);
        current.screenHeight = static_cast<std::uint16_t>(height);
    }
    if (mode == ReplayMode::Play)
    {
        // A playback is compared and never written to a file.
        playbackDone = true;
        differences = CompareReplays(expected, current);
        return;
    }
    if (CommonLibrary::IsMainThread())
    {
        WriteFinished();
    }
    else if (KernelLibrary::MainApp* app = KernelLibrary::GetMainApp())
    {
        // Flushing belongs to the window thread.
        app->PostToMainThread([this] { WriteFinished(); });
    }
}

void ReplayRecorder::OnStageLeft()
{
    ZADI_REQUIRE_GAME_LOCK();
    if (!stageRunning)
    {
        return;
    }
    stageRunning = false;
    if (checkTimer != nullptr)
    {
        checkTimer->Stop();
    }
    // In Record mode a stage left early writes no file.
    if (mode == ReplayMode::Play)
    {
        playbackDone = true;
        differences = {"the stage was left before its result"};
    }
}

bool ReplayRecorder::OnInput(const Lumo::WindowMessage& message)
{
    ZADI_REQUIRE_GAME_LOCK();
    if (!TakesLiveInput())
    {
        return false;
    }
    // Exposed and DisplayChanged are passed through but not recorded; neither is any message
    // outside a running stage.
    if (!stageRunning || message.kind == Lumo::WindowMessageKind::Exposed ||
        message.kind == Lumo::WindowMessageKind::DisplayChanged)
    {
        return true;
    }
    const ReplayEntry entry = MakeReplayEntry(GetStageTick(), message);
    current.entries.push_back(entry);
    return true;
}

void ReplayRecorder::FeedDueInputs()
{
    ZADI_REQUIRE_MAIN_THREAD();
    KernelLibrary::MainApp* app = KernelLibrary::GetMainApp();
    if (mode != ReplayMode::Play || !stageRunning || app == nullptr)
    {
        return;
    }
    // Every input due up to this tick is dispatched in recorded order within this one call.
    const std::uint32_t now = GetStageTick();
    feeding = true;
    // Rechecked after each dispatch, because a fed input can end the stage.
    while (stageRunning)
    {
        const bool due =
            nextFeed < expected.entries.size() && expected.entries[nextFeed].tick <= now;
        // A picture of the live stage saw the inputs handled before it and
        // none of those after, even within one tick.
        shots.OnPlaybackPoint({now, static_cast<std::uint32_t>(nextFeed)}, due);
        if (!due)
        {
            break;
        }
        const Lumo::WindowMessage message = expected.entries[nextFeed].message;
        ++nextFeed;
        app->DispatchPictureMessage(message);
    }
    feeding = false;
}

void ReplayRecorder::OnMainLoopUpdate()
{
    ZADI_REQUIRE_MAIN_THREAD();
    if (mode == ReplayMode::Record && stageRunning && shots.IsOn())
    {
        // The live counterpart of the playback point: the tick and how many inputs had been
        // recorded so far.
        shots.OnLiveUpdate({GetStageTick(), static_cast<std::uint32_t>(current.entries.size())});
    }
}

void ReplayRecorder::OnTimeObjectTick(int id)
{
    ZADI_REQUIRE_GAME_LOCK();
    // Ignores other timers, and drops checks past the reserved capacity so the clock thread never
    // allocates.
    if (checkTimer == nullptr || id != checkTimer->GetId() || !stageRunning ||
        current.checks.size() >= current.checks.capacity())
    {
        return;
    }
    current.checks.push_back({GetStageTick(), StateHash()});
}

std::uint32_t ReplayRecorder::StateHash()
{
    std::uint32_t hash = 2166136261u;
    hash = Mix(hash, GetRandomState());
    hash = Mix(hash, StageCounters::GetStageJewels());
    hash = Mix(hash, static_cast<std::uint32_t>(StageCounters::GetStageZeve()));
    hash = Mix(hash, StageCounters::GetStageHealth());
    if (stageModule != nullptr)
    {
        hash = Mix(hash, stageModule->GetTimeLeft());
        hash = Mix(hash, static_cast<std::uint32_t>(stageModule->GetFrozenSeconds()));
        hash = Mix(hash, static_cast<std::uint32_t>(stageModule->GetPhase()));
        hash = Mix(hash, stageModule->IsPaused() ? 1u : 0u);
    }
    hash = Mix(hash, static_cast<std::uint32_t>(GetBasketMgr().GetLane()));
    RowsMgr& rows = GetRowsMgr();
    for (int lane = 0; lane < rows.GetLaneCount(); ++lane)
    {
        // The lane marker below is mixed in even for an empty lane. A position in lane 0 therefore
        // hashes differently from the same position in lane 1.
        falling.clear();
        if (const OneRowMgr* row = rows.GetLane(lane))
        {
            row->CollectFalling(falling);
        }
        hash = Mix(hash, 0xfeedu + static_cast<std::uint32_t>(lane));
        for (int y : falling)
        {
            hash = Mix(hash, static_cast<std::uint32_t>(y));
        }
    }
    return hash;
}

void ReplayRecorder::WriteFinished()
{
    ZADI_REQUIRE_MAIN_THREAD();
    lastFile.clear();
    lastError.clear();
    if (keep <= 0 || folder.empty())
    {
        return;
    }
    std::error_code error;
    // A failure here is not reported separately; the write below then fails and fills lastError.
    std::filesystem::create_directories(folder, error);
    std::vector<int> numbers = ReplayNumbers(folder);
    const int number = numbers.empty() ? 1 : numbers.back() + 1;
    const std::string path = ReplayFilePath(folder, number);
    if (!WriteReplayFile(path, current, &lastError))
    {
        // Only the replay is lost; the save went its own way.
        std::fprintf(stderr, "The replay could not be written: %s\n", lastError.c_str());
        return;
    }
    lastFile = path;
    numbers.push_back(number);
    // With keep 3 and files 1 to 3 already present, writing 4 removes only file 1, leaving 2, 3
    // and 4.
    for (std::size_t i = 0; i + static_cast<std::size_t>(keep) < numbers.size(); ++i)
    {
        std::filesystem::remove(ReplayFilePath(folder, numbers[i]), error);
    }
}

} // namespace Gamespace
