// A whole game run headless for scripted stage tests: the real kernel without its clock
// thread or main loop, a recording audio stand-in, ticks and updates by hand, input as
// window messages, an autopilot for the basket and checks after every tick.
// SPDX-License-Identifier: MIT
#include "stage_harness.h"

#include "common/game_lock.h"
#include "game/basket_mgr.h"
#include "game/game_random.h"
#include "game/one_row_mgr.h"
#include "game/rows_mgr.h"
#include "game/stage_dialog_set.h"
#include "game/start_mgr.h"
#include "kernel/kernel.h"
#include "kernel/main_app.h"
#include "time/time_system_impl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <unistd.h>

namespace StageTest
{

using namespace Gamespace;

namespace
{

// The kernel handle that KernelInit and KernelShutdown receive. It sits at file scope so that it,
// and the argument array it points into, outlive the Boot call that fills them.
KernelLibrary::InstanceHandle instance;
char programName[] = "saltmere-zadi";
char changeDirOption[] = "-changedir";
// Holds pointers into programName, changeDirOption, argFolder and the commandLine strings. Those
// must stay alive and unchanged while the kernel may read them, and the list always ends with a
// nullptr.
std::vector<char*> arguments;

// Checked in AnswerDialogs as tick - lastAnsweredTick. Because lastAnsweredTick starts at -100,
// the first dialog can be answered from tick 0 on.
constexpr int kAnswerDelayTicks = 20; // a player reads for 100 ms at least
// Objects lower than this y are left out of the autopilot's threat and target choices.
constexpr int kCatchBottom = kLaneEndY;
// The start screen and the stage dialogs do not take keys yet: answered by
// hand until they do.
constexpr bool kStubScreens = false;

} // namespace

// ---- recording audio ------------------------------------------------------

void RecordingMusic::NoteThread(const char* call, int id)
{
    // Only calls made off the main thread are recorded. Each entry names the loaded path for the
    // id, or the bare id when no file is known for it.
    if (!CommonLibrary::IsMainThread())
    {
        const auto file = files.find(id);
        offMainThread.push_back(std::string(call) + " " +
                                (file != files.end() ? file->second : std::to_string(id)));
    }
}

bool RecordingMusic::LoadMusic(int id, const std::string& path)
{
    // The path is stored before NoteThread runs, so an off-thread load is recorded with its file
    // name.
    files[id] = path;
    NoteThread("LoadMusic", id);
    return true;
}

void RecordingMusic::PlayMusic(int id, int, bool)
{
    NoteThread("PlayMusic", id);
    // Plays are counted per path, not per id, so two ids loading the same file add to one count.
    ++plays[files[id]];
    playing.insert(id);
    // Playing again clears an earlier pause, so IsPlaying and IsPlayingFile report the id as
    // playing.
    paused.erase(id);
}

void RecordingMusic::StopMusic(int id)
{
    NoteThread("StopMusic", id);
    playing.erase(id);
    paused.erase(id);
}

void RecordingMusic::PauseMusic(int id)
{
    NoteThread("PauseMusic", id);
    // A pause only sticks to an id that is playing; pausing a stopped id leaves IsPausedFile
    // false.
    if (playing.count(id) != 0)
    {
        paused.insert(id);
    }
}

void RecordingMusic::ResumeMusic(int id)
{
    NoteThread("ResumeMusic", id);
    paused.erase(id);
}

void RecordingMusic::UnloadMusic(int id)
{
    NoteThread("UnloadMusic", id);
    // Unload drops the id from every set. Together with PlayMusic's files[id], this keeps each id
    // in playing present in files, which the at() lookups below rely on.
    files.erase(id);
    playing.erase(id);
    paused.erase(id);
}

bool RecordingMusic::IsPlaying(int id)
{
    NoteThread("IsPlaying", id);
    // An id counts as playing only while it is in playing and not in paused.
    return playing.count(id) != 0 && paused.count(id) == 0;
}

void RecordingMusic::SetSongVolume(int id, double)
{
    NoteThread("SetSongVolume", id);
}

void RecordingMusic::SetSongMaxVolume(int id, double)
{
    NoteThread("SetSongMaxVolume", id);
}

// The all-song calls are only noted, with id 0. They change no per-id state, so IsPausedFile stays
// false after PauseAllMusic.
void RecordingMusic::PauseAllMusic()
{
    NoteThread("PauseAllMusic", 0);
}

void RecordingMusic::ResumeAllMusic()
{
    NoteThread("ResumeAllMusic", 0);
}

void RecordingMusic::SetMasterVolume(double)
{
    NoteThread("SetMasterVolume", 0);
}

void RecordingMusic::Update()
{
    NoteThread("Update", 0);
}

int RecordingMusic::Plays(const std::string& file) const
{
    const auto found = plays.find(file);
    // A file that was never played gives 0.
    return found == plays.end() ? 0 : found->second;
}

bool RecordingMusic::IsPlayingFile(const std::string& file) const
{
    // A linear scan: true as soon as any unpaused playing id was loaded from this file.
    for (int id : playing)
    {
        if (files.at(id) == file && paused.count(id) == 0)
        {
            return true;
        }
    }
    return false;
}

bool RecordingMusic::IsPausedFile(const std::string& file) const
{
    for (int id : paused)
    {
        if (files.at(id) == file)
        {
            return true;
        }
    }
    return false;
}

// ---- the run --------------------------------------------------------------

StageHarness::StageHarness()
{
    // The folder name joins the process id and the test name, so parallel test processes and
    // separate tests never share a folder. Removing it first clears what an earlier run left
    // behind.
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    folder = std::filesystem::temp_directory_path() /
             ("zadi_stage_" + std::to_string(getpid()) + "_" + info->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "save");
    // The variable is optional. The data.pak link is made only when the file exists, and link
    // errors are ignored, so the folder may have no pak at all.
    if (const char* binary = std::getenv("ZADI_BINARY_DIR"))
    {
        const std::filesystem::path pak = std::filesystem::path(binary) / "game" / "data.pak";
        std::error_code ignored;
        if (std::filesystem::exists(pak))
        {
            std::filesystem::create_symlink(pak, folder / "data.pak", ignored);
        }
    }
    // Both variables are overwritten, pointing into the run folder, so the game's data and runtime
    // paths stay inside it.
    setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    // Recorded because Boot starts the kernel with -changedir. Shutdown and the destructor return
    // here before the folder is removed.
    startFolder = std::filesystem::current_path();
}

StageHarness::~StageHarness()
{
    // The kernel is torn down first, then the working directory is restored, and only then is the
    // folder deleted; errors in the last two steps are ignored.
    Shutdown();
    std::error_code ignored;
    std::filesystem::current_path(startFolder, ignored);
    std::filesystem::remove_all(folder, ignored);
}

void StageHarness::WritePlayer(const PlayerInfo& player)
{
    const SaveRecord record = EncodePlayerRecord(player);
    std::ofstream out(folder / "save" / PlayerFileName(player.name), std::ios::binary);
    out.write(reinterpret_cast<const char*>(record.data()), record.size());
}

void StageHarness::WritePlayerRecord(const SaveRecord& record)
{
    PlayerInfo player;
    // The record is decoded only to learn the player's name for the file name. The bytes are then
    // written unchanged, not re-encoded.
    DecodePlayerRecord(record, player);
    std::ofstream out(folder / "save" / PlayerFileName(player.name), std::ios::binary);
    out.write(reinterpret_cast<const char*>(record.data()), record.size());
}

void StageHarness::BreakSaveFolder()
{
    // A one-byte file named save takes the folder's place, so creating or writing files under it
    // fails.
    std::filesystem::remove_all(folder / "save");
    std::ofstream(folder / "save") << "x";
}

void StageHarness::WriteResolution(std::uint16_t index)
{
    // The index is written high byte first, then a zero byte, 3 bytes in all. For example, index
    // 258 becomes 0x01 0x02 0x00.
    const char bytes[] = {static_cast<char>(index >> 8), static_cast<char>(index & 0xff), 0};
    std::ofstream(folder / "resolution.opt", std::ios::binary).write(bytes, sizeof bytes);
}

std::vector<std::uint8_t> StageHarness::ReadPlayerFile(const std::string& name) const
{
    // A missing file leaves the stream failed, so the iterators compare equal and the vector comes
    // back empty.
    std::ifstream in(folder / "save" / PlayerFileName(name), std::ios::binary);
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
}

void StageHarness::Boot(std::uint32_t seed, bool withRealClock)
{
    realClock = withRealClock;
    game = std::make_unique<GameImpl>();
    argFolder = folder.string();
    // The argv layout is program, -changedir, the run folder, any extra options, then nullptr. The
    // argc passed at 247 leaves out the terminator: with two options the size is 6 and argc is 5.
    arguments = {programName, changeDirOption, argFolder.data()};
    for (std::string& argument : commandLine)
    {
        arguments.push_back(argument.data());
    }
    arguments.push_back(nullptr);
    instance = {static_cast<int>(arguments.size()) - 1, arguments.data()};
    KernelLibrary::KernelOptions options;
    options.startClock = realClock;
    // Without the loop, nothing updates the game until Tick or Pump calls UpdateOnce.
    options.runLoop = false;
    // On failure ASSERT returns from Boot before booted is set, so Shutdown later does nothing.
    ASSERT_TRUE(KernelLibrary::KernelInit(&instance, game.get(), options));
    KernelLibrary::MainApp* app = KernelLibrary::GetMainApp();
    ASSERT_NE(app, nullptr);
    // The app takes ownership of the recorder; the harness keeps only a raw pointer to read it.
    auto recording = std::make_unique<RecordingMusic>();
    music = recording.get();
    app->ReplaceMusicInterface(std::move(recording));
    booted = true;
    // Seeding, the watcher and LoadingCompleted happen under the game lock, since with realClock
    // the clock thread is already running.
    CommonLibrary::GameLockGuard lock;
    // The seed is set before LoadingCompleted, so the game's first draws after loading come from
    // it.
    SeedRandom(seed);
    Stage().SetWatcher(this);
    app->LoadingCompleted();
}

bool StageHarness::IsRunning() const
{
    const KernelLibrary::MainApp* app = KernelLibrary::GetMainApp();
    return booted && app != nullptr && !app->IsShuttingDown();
}

void StageHarness::Shutdown()
{
    if (!booted)
    {
        return;
    }
    // The flag is cleared first, so a second call, or the destructor after an explicit Shutdown,
    // returns early.
    booted = false;
    if (game != nullptr)
    {
        CommonLibrary::GameLockGuard lock;
        // The watcher is detached under the lock before the kernel goes down, so no stage callback
        // reaches the harness during teardown.
        game->GetStageModule().SetWatcher(nullptr);
    }
    KernelLibrary::KernelShutdown(&instance);
    game.reset();
    std::error_code ignored;
    std::filesystem::current_path(startFolder, ignored);
}

std::string StageHarness::Describe()
{
    std::string text = "tick " + std::to_string(tick) + (IsRunning() ? " running" : " stopped");
    // When the run is stopped, only the tick and state are reported; nothing inside the game is
    // touched.
    if (!IsRunning() || game == nullptr)
    {
        return text;
    }
    CommonLibrary::GameLockGuard lock;
    GameMgr& stage = Stage();
    text += ", start module " + std::string(Game().GetStartModule().IsActive() ? "on" : "off") +
            ", stage module " + (stage.IsActive() ? "on" : "off") + ", phase " +
            std::to_string(static_cast<int>(stage.GetPhase())) +
            (stage.IsPaused() ? " paused" : "") + ", stages " + std::to_string(stagesStarted) +
            ", catches " + std::to_string(catchesThisStage) + ", jewels " +
            std::to_string(StageCounters::GetStageJewels()) + ", time left " +
            std::to_string(stage.GetTimeLeft()) + ", falling " +
            std::to_string(GetRowsMgr().CountAlive()) + ", dialogs";
    // Lists, by number, each StageDialog value from 0 through Map that is visible.
    for (int d = 0; d <= static_cast<int>(StageDialog::Map); ++d)
    {
        if (stage.GetDialogs().IsVisible(static_cast<StageDialog>(d)))
        {
            text += " " + std::to_string(d);
        }
    }
    return text;
}

void StageHarness::Post(Lumo::WindowMessageKind kind, int keyCode)
{
    Lumo::WindowMessage message;
    message.kind = kind;
    message.keyCode = keyCode;
    // Post only queues the message; each caller dispatches the queue itself.
    KernelLibrary::GetMainApp()->PostWindowMessage(message);
}

void StageHarness::PressKey(int keyCode)
{
    // The press is folded into traceHash together with the current tick, so two runs with the same
    // seed and inputs end with the same hash.
    Trace(0x4b000000ull | static_cast<std::uint64_t>(keyCode));
    Post(Lumo::WindowMessageKind::KeyDown, keyCode);
    Post(Lumo::WindowMessageKind::KeyUp, keyCode);
    // Dispatching at once lets the game see the key within the current tick.
    KernelLibrary::GetMainApp()->DispatchQueuedMessages();
}

void StageHarness::HoldKey(int keyCode)
{
    Trace(0x4b100000ull | static_cast<std::uint64_t>(keyCode));
    Post(Lumo::WindowMessageKind::KeyDown, keyCode);
    KernelLibrary::GetMainApp()->DispatchQueuedMessages();
}

void StageHarness::ReleaseKey(int keyCode)
{
    Trace(0x4b200000ull | static_cast<std::uint64_t>(keyCode));
    Post(Lumo::WindowMessageKind::KeyUp, keyCode);
    KernelLibrary::GetMainApp()->DispatchQueuedMessages();
}

void StageHarness::CloseWindow()
{
    Trace(0xC105Eull);
    // Traced like a key, but the request goes straight to the app rather than through the message
    // queue.
    KernelLibrary::GetMainApp()->CloseRequest();
}

void StageHarness::Trace(std::uint64_t value)
{
    // FNV-1a over the value's bytes and the tick it happened on.
    for (std::uint64_t part : {static_cast<std::uint64_t>(tick), value})
    {
        for (int i = 0; i < 8; ++i)
        {
            // Each value is fed one byte at a time, lowest byte first: the tick's eight bytes,
            // then the value's.
            traceHash ^= (part >> (8 * i)) & 0xffu;
            traceHash *= 1099511628211ull;
        }
    }
}

void StageHarness::Tick()
{
    // The cast assumes the time system is the implementation type. TickAll advances every time
    // object by one pass.
    auto* timeSystem = static_cast<TimeLibrary::TimeSystem_impl*>(TimeLibrary::GetTimeSystem());
    const auto pass = [timeSystem]
    {
        CommonLibrary::GameLockGuard lock;
        timeSystem->TickAll();
    };
    if (clockOnOwnThread)
    {
        // The thread is started and joined inside the tick, so the pass finishes before anything
        // below reads the game.
        std::thread(pass).join();
    }
    else
    {
        pass();
    }
    ++tick;
    KernelLibrary::MainApp* app = KernelLibrary::GetMainApp();
    // Updates run on even ticks only. With 5 ms ticks, that is one update every 10 ms.
    if (tick % 2 == 0)
    {
        (void)app->UpdateOnce();
    }
    app->DispatchQueuedMessages();
    // The pictures an update took are written as the loop's next step does.
    (void)app->SaveCapturedFrames();
    // If the update or the queued messages ended the run, no checks or keys follow.
    if (!IsRunning())
    {
        return;
    }
    CommonLibrary::GameLockGuard lock;
    CheckInvariants();
    // The conversion happens only while play runs unpaused: garbage first becomes zeve, then all
    // zeve becomes jewels.
    if (turnEverythingIntoJewels && Stage().GetPhase() == StagePhase::Playing &&
        !Stage().IsPaused())
    {
        GetRowsMgr().TrashToZeveAll();
        GetRowsMgr().ZeveToJewelAll();
    }
    // Checks run on the state the tick left; dialogs are answered before the autopilot steers.
    AnswerDialogs();
    Steer();
}

void StageHarness::Pump()
{
    KernelLibrary::MainApp* app = KernelLibrary::GetMainApp();
    (void)app->UpdateOnce();
    app->DispatchQueuedMessages();
    (void)app->SaveCapturedFrames();
    if (!IsRunning())
    {
        return;
    }
    CommonLibrary::GameLockGuard lock;
    // With the real clock, the harness tick is derived from clock milliseconds. For example, 1237
    // ms gives tick 247.
    const int now = static_cast<int>(TimeLibrary::GetTimeSystem()->GetTime() / 5);
    // Passes within the same tick skip the checks, so the pause comparison never sees the same
    // moment twice.
    if (now == tick)
    {
        return; // nothing moved since the last pass
    }
    tick = now;
    CheckInvariants();
    AnswerDialogs();
    Steer();
}

void StageHarness::CheckInvariants()
{
    GameMgr& stage = Stage();
    const StagePhase phase = stage.GetPhase();
    auto fail = [this](const std::string& what)
    {
        // Only the first 20 failures are kept, so a broken run cannot flood the report.
        if (failures.size() < 20)
        {
            failures.push_back("tick " + std::to_string(tick) + ": " + what);
        }
    };
    if (phase == StagePhase::Playing || phase == StagePhase::Ended)
    {
        // The sums come from watcher callbacks and are reset at stage start, so they are compared
        // only while playing or after the end.
        if (StageCounters::GetStageJewels() != jewelsThisStage)
        {
            fail("jewel counter " + std::to_string(StageCounters::GetStageJewels()) +
                 " but the catches sum to " + std::to_string(jewelsThisStage));
        }
        if (StageCounters::GetStageZeve() != zeveThisStage)
        {
            fail("gold counter " + std::to_string(StageCounters::GetStageZeve()) +
                 " but the catches sum to " + std::to_string(zeveThisStage));
        }
    }
    // endsAtStageStart is read in OnStageStarted, so more than one end since then means one stage
    // ended twice.
    if (stage.GetEndStageCount() - endsAtStageStart > 1)
    {
        fail("the stage ended twice");
    }
    const bool paused = stage.IsActive() && stage.IsPaused() &&
                        (phase == StagePhase::Playing || phase == StagePhase::Ended);
    std::vector<int> positions;
    if (paused)
    {
        RowsMgr& rows = GetRowsMgr();
        for (int k = 0; k < rows.GetLaneCount(); ++k)
        {
            rows.GetLane(k)->CollectFalling(positions);
            // A marker of -1000 - k closes each lane's positions, so the same values in a
            // different lane never compare equal.
            positions.push_back(-1000 - k);
        }
        positions.push_back(GetBasketMgr().GetPictureX());
        positions.push_back(stage.GetTimeLeft());
        // The comparison needs a previous paused check; the first paused tick only takes the
        // snapshot.
        if (wasPaused && positions != pausedPositions)
        {
            fail("something moved while the stage was paused");
        }
    }
    wasPaused = paused;
    pausedPositions = std::move(positions);
}

void StageHarness::AnswerDialogs()
{
    // Answers wait for the answer switch and for at least the delay since the last answer.
    if (!answerDialogs || tick - lastAnsweredTick < kAnswerDelayTicks)
    {
        return;
    }
    if (Game().GetStartModule().IsActive())
    {
        lastAnsweredTick = tick;
        // The start screen is answered with Enter.
        PressKey(13);
        if (Game().GetStartModule().IsActive() && kStubScreens)
        {
            Game().OnModuleFinished(kStartModuleId);
        }
        return;
    }
    StageDialogs& dialogs = Stage().GetDialogs();
    // The first visible dialog in this list decides what happens, and at most one key is pressed
    // per call.
    const struct
    {
        StageDialog dialog;
        int key;
        bool answer;
    } order[] = {
        {StageDialog::Help, 13, true},
        {StageDialog::Start, 13, answers.opening},
        {StageDialog::NewArtefact, 13, answers.opening},
        {StageDialog::Result, answers.result, true},
        {StageDialog::NewArea, answers.newArea, true},
        {StageDialog::Final, 13, true},
        {StageDialog::Map, answers.map, answers.mapTimes != 0},
    };
    for (const auto& entry : order)
    {
        if (dialogs.IsVisible(entry.dialog))
        {
            if (entry.answer)
            {
                // A positive mapTimes counts down to 0 and then stops answering the map; a
                // negative one never changes.
                if (entry.dialog == StageDialog::Map && answers.mapTimes > 0)
                {
                    --answers.mapTimes;
                }
                lastAnsweredTick = tick;
                PressKey(entry.key);
                if (kStubScreens && dialogs.IsVisible(entry.dialog))
                {
                    dialogs.Show(entry.dialog, false);
                }
            }
            // The function returns even when a visible dialog is not answered, so that dialog
            // blocks every later entry in the list.
            return;
        }
    }
}

int StageHarness::ChooseLane()
{
    RowsMgr& rows = GetRowsMgr();
    const int laneCount = rows.GetStage().laneCount;
    const int basketLane = GetBasketMgr().GetLane();
    // A per-lane copy of the objects, read once per call.
    std::vector<std::vector<OneRowMgr::Falling>> lanes(static_cast<std::size_t>(laneCount));
    for (int k = 0; k < laneCount; ++k)
    {
        rows.GetLane(k)->CollectObjects(lanes[static_cast<std::size_t>(k)]);
    }
    // Dodge, Idle and Random match no type, so for them only threats matter.
    auto wanted = [this](ObjectType type)
    {
        switch (steering)
        {
        case Steering::Jewels:
            return type == ObjectType::Jewel;
        case Steering::Harm:
            return type == ObjectType::Garbage || type == ObjectType::Dynamite;
        case Steering::FirstOfTypeThenDodge:
            return !caughtWanted && type == wantedType;
        default:
            return false;
        }
    };
    // How close the lowest unwanted object of a lane is to the basket.
    auto threat = [&](int lane)
    {
        // -1000 stands for no unwanted object above kCatchBottom in the lane. Otherwise the
        // largest y, meaning the lowest object, is the lane's threat.
        int lowest = -1000;
        for (const auto& object : lanes[static_cast<std::size_t>(lane)])
        {
            if (!wanted(object.type) && object.y <= kCatchBottom)
            {
                lowest = std::max(lowest, object.y);
            }
        }
        return lowest;
    };
    constexpr int kSafeAbove = kCatchTop - 150;
    int target = basketLane;
    int bestScore = -100000;
    for (int k = 0; k < laneCount; ++k)
    {
        for (const auto& object : lanes[static_cast<std::size_t>(k)])
        {
            // Wanted objects within 4 of kCatchBottom are skipped as too late to reach.
            if (!wanted(object.type) || object.y > kCatchBottom - 4)
            {
                continue;
            }
            // Lower objects and nearer lanes score higher. For example, y 300 in the basket lane
            // scores 300, while y 360 two lanes away scores 280, so the nearer lane wins; ties
            // keep the earlier lane.
            const int score = object.y - 40 * std::abs(k - basketLane);
            if (score > bestScore)
            {
                bestScore = score;
                target = k;
            }
        }
    }
    // Only Dodge and FirstOfTypeThenDodge weigh threats; the other modes head straight for the
    // target.
    const bool careful = steering == Steering::Dodge || steering == Steering::FirstOfTypeThenDodge;
    if (!careful)
    {
        return target;
    }
    auto inZone = [&](int lane) { return threat(lane) >= kCatchTop - 6; };
    // The basket lane has something at or below kSafeAbove, so the basket must move.
    if (threat(basketLane) >= kSafeAbove)
    {
        // Out of the way: the nearest quiet lane that can be reached without
        // passing under anything already in the catch zone.
        for (int distance = 1; distance < laneCount; ++distance)
        {
            for (int k : {basketLane - distance, basketLane + distance})
            {
                if (k < 0 || k >= laneCount || threat(k) >= kSafeAbove)
                {
                    continue;
                }
                const int step = k > basketLane ? 1 : -1;
                bool clear = true;
                // Every lane from the first step up to and including lane k must be free of
                // objects in the catch zone.
                for (int lane = basketLane + step; lane != k + step; lane += step)
                {
                    clear = clear && !inZone(lane);
                }
                if (clear)
                {
                    // Only one step is returned, because Steer presses one key per tick.
                    return basketLane + step;
                }
            }
        }
        // With no clear path, the basket moves only to a neighbour that is not in the zone and has
        // a lower threat than its own lane.
        int best = basketLane;
        for (int k : {basketLane - 1, basketLane + 1})
        {
            if (k >= 0 && k < laneCount && !inZone(k) && threat(k) < threat(best))
            {
                best = k;
            }
        }
        return best;
    }
    if (target != basketLane)
    {
        const int next = basketLane + (target > basketLane ? 1 : -1);
        // Heading for a target, the basket waits while the next lane is threatened.
        if (threat(next) >= kSafeAbove)
        {
            return basketLane; // wait rather than pass under something
        }
    }
    return target;
}

void StageHarness::Steer()
{
    GameMgr& stage = Stage();
    // The autopilot acts only during unpaused play while the basket is shown.
    if (steering == Steering::Idle || stage.GetPhase() != StagePhase::Playing || stage.IsPaused() ||
        !GetBasketMgr().IsShown())
    {
        return;
    }
    if (steering == Steering::FirstOfTypeThenDodge && caughtWanted)
    {
        // The switch to Dodge lasts for the rest of the run, since OnStageStarted resets
        // caughtWanted but never steering.
        steering = Steering::Dodge;
    }
    const int lane = GetBasketMgr().GetLane();
    if (steering == Steering::Random)
    {
        // A linear congruential step on the harness's own state. A key is pressed when (randomKeys
        // >> 16) % 40 == 0, roughly one tick in 40.
        randomKeys = randomKeys * 1103515245u + 12345u;
        if ((randomKeys >> 16) % 40 == 0)
        {
            PressKey((randomKeys >> 8) % 2 == 0 ? kKeyLeft : kKeyRight);
        }
        return;
    }
    const int target = ChooseLane();
    // At most one press per tick, one lane toward the target.
    if (target < lane)
    {
        PressKey(kKeyLeft);
    }
    else if (target > lane)
    {
        PressKey(kKeyRight);
    }
}

void StageHarness::OnStageStarted()
{
    ++stagesStarted;
    // These per-stage sums are what CheckInvariants compares with the game's counters.
    catchesThisStage = 0;
    jewelsThisStage = 0;
    zeveThisStage = 0;
    firstCatchTick = -1;
    stageEndTick = -1;
    caughtWanted = false;
    // The baseline for the "ended twice" check.
    endsAtStageStart = Stage().GetEndStageCount();
    Trace(0x5747ull);
}

void StageHarness::OnCatchCounted(ObjectType type, int value)
{
    ++catchesThisStage;
    // A jewel catch adds one to the jewel sum, while a Zadi catch adds its value to the gold sum.
    if (type == ObjectType::Jewel)
    {
        ++jewelsThisStage;
    }
    else if (type == ObjectType::Zadi)
    {
        zeveThisStage += value;
    }
    if (type == wantedType)
    {
        caughtWanted = true;
    }
    // Only the first catch of a stage records its tick and clock time; lastCatchTick moves on
    // every catch.
    if (firstCatchTick < 0)
    {
        firstCatchTick = tick;
        firstCatchTimeMs = TimeLibrary::GetTimeSystem()->GetTime();
    }
    lastCatchTick = tick;
    // The type and value are both folded into the trace, so a catch of another type or value
    // changes the hash.
    Trace(0xCA00ull + static_cast<std::uint64_t>(type) * 16 + static_cast<std::uint64_t>(value));
}

void StageHarness::OnStageEnded()
{
    ++stageEnds;
    stageEndTick = tick;
    stageEndTimeMs = TimeLibrary::GetTimeSystem()->GetTime();
    // The stage's jewel count is folded into the trace at each end.
    Trace(0xE4Dull + static_cast<std::uint64_t>(StageCounters::GetStageJewels()));
}

void StageHarness::OnProfileSaved()
{
    // Each save is counted and traced.
    ++profileSaves;
    Trace(0x5A7Eull);
}

} // namespace StageTest
