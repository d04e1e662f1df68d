// Replays: the file format's round trip and refusals, a recorded stage playing back to the
// same end, and the corpus of autopilot stages in tests/replays played back headless.
// SPDX-License-Identifier: MIT
//
// A change to the rules, the timing or the save shows up here as named
// differences per replay. When such a change is meant, record the corpus
// again: ZADI_RECORD_REPLAYS=tests/replays ./build/tests/game_tests
// --gtest_filter='Replays.RecordCorpus' (run from the source folder), and
// review the new files with the change.
#include "stage_harness.h"

#include "common/game_lock.h"
#include "framework/images/image_lib.h"
#include "game/baskets.h"
#include "game/game_options.h"
#include "game/replay_file.h"
#include "game/replay_recorder.h"
#include "game/replay_shots.h"
#include "game/rows_mgr.h"
#include "kernel/kernel.h"
#include "kernel/main_app.h"
#include "time/time_system.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

namespace
{

using namespace Gamespace;
using StageTest::StageHarness;
using StageTest::Steering;

constexpr int kTicksPerSecond = 200;
constexpr int kTickCap = 400 * kTicksPerSecond;

PlayerInfo Player(std::uint16_t area, std::uint16_t stage, std::uint16_t basket)
{
    PlayerInfo player;
    player.isCurrent = true;
    player.name = "Oda";
    player.area = area;
    player.stage = stage;
    player.basket = basket;
    player.basketHealth = GetBasket(basket).maxHealth;
    player.zeve = 300;
    player.jewels = 50;
    player.keysHintShown = true;
    player.timerHintShown = true;
    player.bonusLineHintShown = true;
    return player;
}

// One stage played by the autopilot from the map to its result, recorded.
struct Recorded
{
    Replay replay;
    int laneCount = 0;
    int artefacts = 0;
    bool bonusLine = false;
    std::vector<std::uint8_t> saved;
};

Recorded RecordStage(const PlayerInfo& player, Steering steering, std::uint32_t seed,
                     ObjectType wanted = ObjectType::Jewel, const ReplayShotSettings& shots = {},
                     std::uint16_t resolution = 0)
{
    Recorded out;
    StageHarness run;
    run.WritePlayer(player);
    run.WriteResolution(resolution);
    run.steering = steering;
    run.wantedType = wanted;
    run.answers.mapTimes = 1;
    run.Boot(seed);
    ReplayRecorder& recorder = run.Game().GetReplayRecorder();
    if (shots.folder.size() > 0)
    {
        CommonLibrary::GameLockGuard lock;
        recorder.GetShots().Configure(shots);
    }
    const bool ended = run.RunUntil(
        [&]
        {
            CommonLibrary::GameLockGuard lock;
            if (run.Stage().GetPhase() == StagePhase::Playing)
            {
                out.laneCount = GetRowsMgr().GetStage().laneCount;
                out.bonusLine = out.bonusLine || GetBonusLineMgr().IsFixed();
            }
            return run.profileSaves == 1;
        },
        kTickCap);
    EXPECT_TRUE(ended) << run.Describe();
    {
        CommonLibrary::GameLockGuard lock;
        out.replay = recorder.GetLastReplay();
    }
    EXPECT_FALSE(recorder.GetLastFile().empty()) << recorder.GetLastError();
    out.saved = run.ReadPlayerFile(player.name);
    return out;
}

struct PlayedBack
{
    std::vector<std::string> differences;
    bool saveUntouched = false;
};

// Boots a fresh game on the replay's starting record, lets it reach the
// stage, then feeds the replay with the clock driven tick by tick, taking
// the pictures shots asks for.
PlayedBack PlayBack(const Replay& expected, const ReplayShotSettings& shots = {})
{
    PlayedBack out;
    StageHarness run;
    run.WritePlayerRecord(expected.startRecord);
    // Laid out at the size it was recorded at: where the lanes lie and how
    // far things fall follow the screen.
    for (std::uint16_t row = 0; row < kResolutions.size(); ++row)
    {
        if (kResolutions[row].width == expected.screenWidth &&
            kResolutions[row].height == expected.screenHeight)
        {
            run.WriteResolution(row);
        }
    }
    PlayerInfo player;
    DecodePlayerRecord(expected.startRecord, player);
    const std::vector<std::uint8_t> before = run.ReadPlayerFile(player.name);
    run.steering = Steering::Idle;
    run.answers.mapTimes = 1;
    run.Boot(1);
    ReplayRecorder& recorder = run.Game().GetReplayRecorder();
    {
        CommonLibrary::GameLockGuard lock;
        if (shots.folder.size() > 0)
        {
            recorder.GetShots().Configure(shots);
        }
        recorder.StartPlayback(expected);
    }
    if (!run.RunUntil([&] { return recorder.IsStageRunning(); }, kTickCap))
    {
        out.differences = {"the replay's stage never started: " + run.Describe()};
        return out;
    }
    run.answerDialogs = false;
    for (std::uint32_t i = 0; i <= expected.end.tick + 10 * kTicksPerSecond && run.IsRunning(); ++i)
    {
        {
            CommonLibrary::GameLockGuard lock;
            recorder.FeedDueInputs();
            if (recorder.IsPlaybackDone())
            {
                break;
            }
        }
        run.Tick();
    }
    (void)KernelLibrary::GetMainApp()->SaveCapturedFrames();
    CommonLibrary::GameLockGuard lock;
    if (recorder.IsPlaybackDone())
    {
        out.differences = recorder.GetDifferences();
    }
    else
    {
        // Where the two parted is still worth knowing.
        out.differences = {"no result by tick " + std::to_string(recorder.GetStageTick())};
        for (const std::string& line : CompareReplays(expected, recorder.GetLastReplay()))
        {
            out.differences.push_back(line);
        }
    }
    out.saveUntouched = run.ReadPlayerFile(player.name) == before;
    return out;
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
    {
        text += "\n  " + line;
    }
    return text;
}

// The stages of the corpus: each ends a different way or plays a different field.
struct CorpusStage
{
    const char* name;
    PlayerInfo player;
    Steering steering;
    std::uint32_t seed;
    ObjectType wanted = ObjectType::Jewel;
};

std::vector<CorpusStage> CorpusStages()
{
    return {
        {"won-four-lanes", Player(0, 0, 2), Steering::Jewels, 4},
        {"timed-out-five-lanes", Player(1, 4, 2), Steering::Jewels, 314159},
        {"failed-health", Player(3, 0, 2), Steering::Harm, 41},
        {"timed-out-extra-time", Player(2, 6, 2), Steering::FirstOfTypeThenDodge, 99,
         ObjectType::ExtraTime},
        {"bonus-line-random-keys", Player(1, 2, 1), Steering::Random, 2718},
        {"seven-lanes", Player(3, 9, 2), Steering::Jewels, 1234},
    };
}

// The stages the game ships for its attract mode (attract-N-WxH.zrp in the
// game's data, once for each screen size), one of each area, played by the
// autopilot through to the end of the clock with the basket whole: the first
// two pass, the later areas ask for more jewels than the autopilot finds.
std::vector<CorpusStage> ShippedStages()
{
    return {
        {"attract-1", Player(0, 5, 2), Steering::Jewels, 21},
        {"attract-2", Player(1, 0, 2), Steering::Jewels, 21},
        {"attract-3", Player(2, 0, 2), Steering::Jewels, 34},
        {"attract-4", Player(3, 0, 2), Steering::Jewels, 34},
    };
}

std::filesystem::path CorpusFolder()
{
    const char* source = std::getenv("ZADI_SOURCE_DIR");
    return std::filesystem::path(source != nullptr ? source : ".") / "tests" / "replays";
}

TEST(ReplayFile, RoundTripAndRefusals)
{
    Replay replay;
    replay.gameVersion = "1.2";
    replay.seed = 0xdeadbeef;
    replay.startRecord = EncodePlayerRecord(Player(1, 2, 1));
    replay.area = 1;
    replay.stage = 2;
    replay.screenWidth = 1024;
    replay.screenHeight = 768;
    Lumo::WindowMessage key;
    key.kind = Lumo::WindowMessageKind::KeyDown;
    key.keyCode = 37;
    Lumo::WindowMessage click;
    click.kind = Lumo::WindowMessageKind::MouseDown;
    click.x = -3;
    click.y = 700;
    click.clickCount = -1;
    Lumo::WindowMessage typed;
    typed.kind = Lumo::WindowMessageKind::KeyChar;
    typed.character = 0xe9;
    replay.entries = {MakeReplayEntry(0, key), MakeReplayEntry(0, click),
                      MakeReplayEntry(70000, typed)};
    replay.checks = {{50, 1}, {100, 0xffffffffu}};
    replay.end.tick = 70001;
    replay.end.zeve = -5;
    replay.end.traceHash = TraceHash(replay);

    const std::vector<std::uint8_t> bytes = EncodeReplay(replay);
    const ReplayReadResult read = DecodeReplay(bytes);
    ASSERT_TRUE(read.replay.has_value()) << read.error;
    EXPECT_EQ(read.replay->entries, replay.entries);
    EXPECT_EQ(read.replay->checks, replay.checks);
    EXPECT_EQ(read.replay->end, replay.end);
    EXPECT_EQ(read.replay->startRecord, replay.startRecord);
    EXPECT_EQ(read.replay->gameVersion, "1.2");
    EXPECT_TRUE(CompareReplays(replay, *read.replay).empty());

    const auto changed = [&](auto change)
    {
        std::vector<std::uint8_t> copy = bytes;
        change(copy);
        return copy;
    };
    const struct
    {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* error;
    } refused[] = {
        {"empty", {}, "not a replay file"},
        {"another format", changed([](auto& b) { b[8] = 2; }), "replay format 2"},
        {"a flipped byte", changed([](auto& b) { b[20] ^= 1; }), "damaged replay file"},
        {"cut short", changed([](auto& b) { b.resize(b.size() - 3); }), "damaged replay file"},
        {"one byte more", changed([](auto& b) { b.push_back(0); }), "damaged replay file"},
    };
    for (const auto& c : refused)
    {
        SCOPED_TRACE(c.what);
        const ReplayReadResult result = DecodeReplay(c.bytes);
        EXPECT_FALSE(result.replay.has_value());
        EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
    }
}

// A stage recorded through the real input path plays back to the same end,
// without writing the save; a replay whose end was changed is told apart by
// name.
TEST(Replays, RecordedStagePlaysBackToTheSameEnd)
{
    const Recorded recorded = RecordStage(Player(1, 4, 2), Steering::Jewels, 77);
    ASSERT_GT(recorded.replay.entries.size(), 10u);
    ASSERT_GT(recorded.replay.checks.size(), 10u);
    const PlayedBack played = PlayBack(recorded.replay);
    EXPECT_TRUE(played.differences.empty()) << Joined(played.differences);
    EXPECT_TRUE(played.saveUntouched);

    Replay changed = recorded.replay;
    changed.end.jewels = static_cast<std::uint16_t>(changed.end.jewels + 1);
    changed.checks[5].stateHash ^= 1;
    const std::vector<std::string> differences = CompareReplays(changed, recorded.replay);
    ASSERT_EQ(differences.size(), 2u) << Joined(differences);
    EXPECT_EQ(differences[0], "state first differs at tick " +
                                  std::to_string(changed.checks[5].tick) + " (the same at tick " +
                                  std::to_string(changed.checks[4].tick) + ")");
    EXPECT_EQ(differences[1], "jewels: expected " + std::to_string(changed.end.jewels) + ", got " +
                                  std::to_string(recorded.replay.end.jewels));
}

// The pictures in folder by file name, as their bytes.
std::map<std::string, std::vector<std::uint8_t>> Pictures(const std::filesystem::path& folder)
{
    std::map<std::string, std::vector<std::uint8_t>> pictures;
    std::error_code error;
    for (const auto& item : std::filesystem::directory_iterator(folder, error))
    {
        std::ifstream in(item.path(), std::ios::binary);
        pictures[item.path().filename().string()] = std::vector<std::uint8_t>(
            (std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    return pictures;
}

// The pixels in which two PNG files differ; -1 when either does not decode or
// their sizes differ.
long DifferentPixels(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b)
{
    if (a == b)
    {
        return 0; // the same pixels, written the same way
    }
    const Lumo::ImageLib::ImagePtr first = Lumo::ImageLib::DecodePng(a);
    const Lumo::ImageLib::ImagePtr second = Lumo::ImageLib::DecodePng(b);
    if (first == nullptr || second == nullptr || first->width != second->width ||
        first->height != second->height)
    {
        return -1;
    }
    long count = 0;
    for (std::size_t i = 0; i < first->bits.size(); ++i)
    {
        count += first->bits[i] != second->bits[i] ? 1 : 0;
    }
    return count;
}

// A picture's name is its moment and back; other names and a ZADI_REPLAY_SHOTS_AT
// that is neither a number nor a folder are refused, the default taking over.
TEST(ReplayShots, NamesAndSettings)
{
    EXPECT_EQ(ShotFileName({1234, 42}), "tick-0001234-inputs-0042.png");
    EXPECT_EQ(ParseShotFileName("tick-0001234-inputs-0042.png"), (ShotMoment{1234, 42}));
    EXPECT_EQ(ParseShotFileName("tick-12345678-inputs-12345.png"), (ShotMoment{12345678, 12345}));
    for (const char* name : {"tick-0001234-inputs-0042.png.tmp", "tick-1-inputs-.png",
                             "tick--1-inputs-2.png", "tick-1-inputs-2.jpg", "shot.png", ""})
    {
        EXPECT_FALSE(ParseShotFileName(name).has_value()) << name;
    }

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("zadi_shot_names_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    for (const char* name : {"tick-0000300-inputs-0002.png", "tick-0000100-inputs-0000.png",
                             "tick-0000300-inputs-0001.png", "notes.txt"})
    {
        std::ofstream(folder / name) << "x";
    }
    const struct
    {
        const char* at; // null: unset
        std::uint32_t interval;
        std::vector<ShotMoment> moments;
    } cases[] = {
        {nullptr, kReplayShotDefaultInterval, {}},
        {"50", 50, {}},
        {folder.c_str(), kReplayShotDefaultInterval, {{100, 0}, {300, 1}, {300, 2}}},
        {"0", kReplayShotDefaultInterval, {}},
        {"12 ticks", kReplayShotDefaultInterval, {}},
        {"/no/such/folder", kReplayShotDefaultInterval, {}},
    };
    setenv("ZADI_REPLAY_SHOTS", (folder / "out").c_str(), 1);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.at != nullptr ? c.at : "unset");
        if (c.at != nullptr)
        {
            setenv("ZADI_REPLAY_SHOTS_AT", c.at, 1);
        }
        else
        {
            unsetenv("ZADI_REPLAY_SHOTS_AT");
        }
        const ReplayShotSettings settings = ReplayShotSettingsFromEnvironment();
        EXPECT_EQ(settings.folder, (folder / "out").string());
        EXPECT_EQ(settings.interval, c.interval);
        EXPECT_EQ(settings.moments, c.moments);
    }
    unsetenv("ZADI_REPLAY_SHOTS");
    unsetenv("ZADI_REPLAY_SHOTS_AT");
    EXPECT_TRUE(ReplayShotSettingsFromEnvironment().folder.empty()) << "off without the folder";
    std::filesystem::remove_all(folder);
}

// Every live picture has its twin among the played ones, pixel for pixel.
void ExpectSamePictures(const std::map<std::string, std::vector<std::uint8_t>>& live,
                        const std::map<std::string, std::vector<std::uint8_t>>& played)
{
    for (const auto& [name, bytes] : live)
    {
        const auto other = played.find(name);
        if (other == played.end())
        {
            ADD_FAILURE() << name << " was not taken in the playback";
            continue;
        }
        EXPECT_EQ(DifferentPixels(bytes, other->second), 0) << name;
    }
}

// The pictures taken while a stage was recorded, at whatever tick an update
// came, are the very pictures its playback takes when it stops at the same
// moments. A playback with one input changed draws the same up to that
// input, within its tick, and otherwise at once and after.
TEST(ReplayShots, PlaybackDrawsWhatTheStageDrew)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("zadi_replay_shots_" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    const auto settings = [&](const char* name, std::vector<ShotMoment> moments = {})
    {
        ReplayShotSettings shots;
        shots.folder = (folder / name).string();
        shots.interval = 2500;
        shots.moments = std::move(moments);
        return shots;
    };
    const Recorded recorded =
        RecordStage(Player(1, 4, 2), Steering::Jewels, 77, ObjectType::Jewel, settings("live"));
    const auto live = Pictures(folder / "live");
    const std::vector<ShotMoment> moments = ShotMomentsIn((folder / "live").string());
    ASSERT_GE(moments.size(), 4u);
    ASSERT_EQ(moments.size(), live.size());

    // A key in the middle of the stage, and the moments just before and
    // after it within its tick.
    const auto middle =
        std::find_if(recorded.replay.entries.begin() +
                         static_cast<std::ptrdiff_t>(recorded.replay.entries.size() / 2),
                     recorded.replay.entries.end(),
                     [](const ReplayEntry& entry)
                     { return entry.message.kind == Lumo::WindowMessageKind::KeyDown; });
    ASSERT_NE(middle, recorded.replay.entries.end());
    const ShotMoment change{middle->tick,
                            static_cast<std::uint32_t>(middle - recorded.replay.entries.begin())};
    const ShotMoment afterChange{change.tick, change.inputs + 1};
    std::vector<ShotMoment> withChange = moments;
    withChange.push_back(change);
    withChange.push_back(afterChange);

    const PlayedBack played = PlayBack(recorded.replay, settings("played", withChange));
    EXPECT_TRUE(played.differences.empty()) << Joined(played.differences);
    const auto replayed = Pictures(folder / "played");
    EXPECT_EQ(replayed.size(), live.size() + 2);
    ExpectSamePictures(live, replayed);

    // Escape instead of that key: the pause menu.
    Replay changed = recorded.replay;
    changed.entries[change.inputs].message.keyCode = 27;
    const PlayedBack other = PlayBack(changed, settings("changed", withChange));
    EXPECT_FALSE(other.differences.empty());
    const auto otherPictures = Pictures(folder / "changed");
    ASSERT_EQ(otherPictures.size(), replayed.size());
    int differentAfter = 0;
    for (const ShotMoment& moment : withChange)
    {
        const std::string name = ShotFileName(moment);
        const long different = DifferentPixels(replayed.at(name), otherPictures.at(name));
        if (moment <= change)
        {
            EXPECT_EQ(different, 0) << name << " comes before the changed input";
        }
        else
        {
            differentAfter += different > 0 ? 1 : 0;
        }
    }
    EXPECT_GT(differentAfter, 0) << "no picture after tick " << change.tick << " shows the change";
    // The playback stopped between the inputs of one tick.
    EXPECT_GT(DifferentPixels(replayed.at(ShotFileName(afterChange)),
                              otherPictures.at(ShotFileName(afterChange))),
              0);
    std::filesystem::remove_all(folder);
}

// A stage recorded at each screen size plays back to the same end, and to
// the same pictures, at that size.
TEST(ReplayShots, EachScreenSizePlaysBackAtItsOwnSize)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("zadi_size_shots_" + std::to_string(getpid()));
    for (std::uint16_t row = 0; row < kResolutions.size(); ++row)
    {
        SCOPED_TRACE(kResolutions[row].width);
        std::filesystem::remove_all(folder);
        const Recorded recorded =
            RecordStage(Player(2, 3, 2), Steering::Jewels, 5, ObjectType::Jewel,
                        {(folder / "live").string(), 4000, {}}, row);
        EXPECT_EQ(recorded.replay.screenWidth, kResolutions[row].width);
        const auto live = Pictures(folder / "live");
        EXPECT_GE(live.size(), 2u);
        const PlayedBack played =
            PlayBack(recorded.replay, {(folder / "played").string(), 4000,
                                       ShotMomentsIn((folder / "live").string())});
        EXPECT_TRUE(played.differences.empty()) << Joined(played.differences);
        ExpectSamePictures(live, Pictures(folder / "played"));
    }
    std::filesystem::remove_all(folder);
}

// -play lays the game out at the size its replay was recorded at, whatever
// the player's resolution file says, and leaves that file as it was.
TEST(Replays, PlayFromTheCommandLineTakesTheReplaysScreenSize)
{
    Replay replay;
    replay.gameVersion = "1.2";
    replay.startRecord = EncodePlayerRecord(Player(1, 2, 1));
    replay.screenWidth = 1280;
    replay.screenHeight = 800;
    StageHarness run;
    const std::string file = (run.GetFolder() / "wide.zrp").string();
    ASSERT_TRUE(WriteReplayFile(file, replay));
    run.WriteResolution(0);
    std::ifstream in(run.GetFolder() / "resolution.opt", std::ios::binary);
    const std::vector<char> before((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
    run.commandLine = {"-play", "-demofile", file};
    run.Boot(1);
    int width = 0;
    int height = 0;
    {
        CommonLibrary::GameLockGuard lock;
        KernelLibrary::GetMainApp()->GetScreenSize(width, height);
        EXPECT_EQ(GetResolution().width, 1280);
        EXPECT_EQ(GetResolution().height, 800);
    }
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 800);
    run.Shutdown();
    // The options and the player list are the process's, and a replay's
    // run ends the process: the next run here starts as a fresh one would.
    GetGameOptions().resolutionIndex = 0;
    GetPlayerList().SetSavingOff(false);
    std::ifstream after(run.GetFolder() / "resolution.opt", std::ios::binary);
    EXPECT_EQ(std::vector<char>((std::istreambuf_iterator<char>(after)),
                                std::istreambuf_iterator<char>()),
              before);
}

// A stage recorded against the real clock thread, with the main thread
// pumping as the loop does, plays back tick by tick to the same end: the
// recording stamps each input with the tick after which it really ran. The
// pictures the main thread took meanwhile, wherever the clock had got to,
// are those the playback takes at the same moments.
TEST(Replays, ARealClockStagePlaysBackExactly)
{
    if (std::getenv("ZADI_REAL_CLOCK_TESTS") == nullptr)
    {
        GTEST_SKIP() << "takes about 40 s of real time; set ZADI_REAL_CLOCK_TESTS=1 "
                        "(the thread sanitizer run does)";
    }
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("zadi_real_clock_shots_" + std::to_string(getpid()));
    const std::filesystem::path live = folder / "live";
    std::filesystem::remove_all(folder);
    Replay recorded;
    std::string file;
    {
        StageHarness run;
        PlayerInfo player = Player(0, 0, 0);
        player.name = "Tess";
        run.WritePlayer(player);
        run.steering = Steering::Random;
        run.answers.mapTimes = 0;
        run.Boot(77, true);
        {
            CommonLibrary::GameLockGuard lock;
            run.Game().GetReplayRecorder().GetShots().Configure({live.string(), 1000, {}});
        }
        constexpr std::uint64_t kCapMs = 150'000;
        const auto playing = [&run]
        {
            CommonLibrary::GameLockGuard lock;
            return run.IsRunning() && run.profileSaves == 0 &&
                   TimeLibrary::GetTimeSystem()->GetTime() < kCapMs;
        };
        while (playing())
        {
            run.Pump();
        }
        {
            CommonLibrary::GameLockGuard lock;
            EXPECT_EQ(run.profileSaves, 1) << run.Describe();
            recorded = run.Game().GetReplayRecorder().GetLastReplay();
            file = run.Game().GetReplayRecorder().GetLastFile();
        }
        run.Shutdown();
    }
    EXPECT_FALSE(file.empty()) << "the replay was written at the stage's end";
    ASSERT_GT(recorded.entries.size(), 0u);
    const auto livePictures = Pictures(live);
    EXPECT_GE(livePictures.size(), 3u);
    const PlayedBack played =
        PlayBack(recorded, {(folder / "played").string(), 1000, ShotMomentsIn(live.string())});
    EXPECT_TRUE(played.differences.empty()) << Joined(played.differences);
    ExpectSamePictures(livePictures, Pictures(folder / "played"));
    std::filesystem::remove_all(folder);
}

// Every replay of the corpus plays back to its recorded end: counters, the
// saved record and the trace hash.
TEST(Replays, CorpusPlaysBackExactly)
{
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& item : std::filesystem::directory_iterator(CorpusFolder(), error))
    {
        if (item.path().extension() == ".zrp")
        {
            files.push_back(item.path());
        }
    }
    std::sort(files.begin(), files.end());
    ASSERT_GE(files.size(), CorpusStages().size()) << CorpusFolder();
    for (const auto& file : files)
    {
        SCOPED_TRACE(file.filename().string());
        const ReplayReadResult read = ReadReplayFile(file.string());
        ASSERT_TRUE(read.replay.has_value()) << read.error;
        const PlayedBack played = PlayBack(*read.replay);
        EXPECT_TRUE(played.differences.empty())
            << file.filename().string()
            << " played back differently:" << Joined(played.differences);
        EXPECT_TRUE(played.saveUntouched);
    }
}

// Plays the replay file $ZADI_PLAY_REPLAY back headless and tells how it
// ended; skipped without it. A replay from a player's machine goes here.
TEST(Replays, PlayGivenFile)
{
    const char* path = std::getenv("ZADI_PLAY_REPLAY");
    if (path == nullptr)
    {
        GTEST_SKIP() << "set ZADI_PLAY_REPLAY to a replay file to play it back";
    }
    const ReplayReadResult read = ReadReplayFile(path);
    ASSERT_TRUE(read.replay.has_value()) << read.error;
    const PlayedBack played = PlayBack(*read.replay);
    EXPECT_TRUE(played.differences.empty())
        << path << " played back differently:" << Joined(played.differences);
    std::printf("%s: %zu inputs, end tick %u, jewels %d, gold %d, health %d, time left %d\n", path,
                read.replay->entries.size(), read.replay->end.tick, read.replay->end.jewels,
                read.replay->end.zeve, read.replay->end.health, read.replay->end.timeLeft);
}

// Records the stage at the screen size of resolution row size into file, and
// says how it ended.
void RecordInto(const std::filesystem::path& file, const CorpusStage& stage, std::uint16_t size)
{
    const Recorded recorded =
        RecordStage(stage.player, stage.steering, stage.seed, stage.wanted, {}, size);
    std::string why;
    ASSERT_TRUE(WriteReplayFile(file.string(), recorded.replay, &why)) << why;
    std::printf("%s: %d lanes, %zu inputs, %zu bytes, jewels %d gold %d health %d time left "
                "%d, end tick %u, bonus line %d\n",
                file.filename().c_str(), recorded.laneCount, recorded.replay.entries.size(),
                EncodeReplay(recorded.replay).size(), recorded.replay.end.jewels,
                recorded.replay.end.zeve, recorded.replay.end.health, recorded.replay.end.timeLeft,
                recorded.replay.end.tick, recorded.bonusLine);
}

// Records each stage into target as <name>.zrp, or as <name>-<W>x<H>.zrp at
// every screen size.
void RecordStages(const char* target, const std::vector<CorpusStage>& stages, bool everySize)
{
    std::filesystem::create_directories(target);
    for (std::uint16_t size = 0; size < (everySize ? kResolutions.size() : 1u); ++size)
    {
        for (const CorpusStage& stage : stages)
        {
            const Resolution screen = kResolutions[size];
            const std::string name = everySize ? std::string(stage.name) + "-" +
                                                     std::to_string(screen.width) + "x" +
                                                     std::to_string(screen.height)
                                               : std::string(stage.name);
            RecordInto(std::filesystem::path(target) / (name + ".zrp"), stage, size);
        }
    }
}

// Records the corpus again into $ZADI_RECORD_REPLAYS, and the replays the
// game ships for its attract mode into $ZADI_RECORD_SHIPPED (data/replays);
// each is skipped without its folder.
TEST(Replays, RecordCorpus)
{
    if (const char* target = std::getenv("ZADI_RECORD_REPLAYS"))
    {
        RecordStages(target, CorpusStages(), false);
    }
    if (const char* target = std::getenv("ZADI_RECORD_SHIPPED"))
    {
        RecordStages(target, ShippedStages(), true);
    }
    if (std::getenv("ZADI_RECORD_REPLAYS") == nullptr &&
        std::getenv("ZADI_RECORD_SHIPPED") == nullptr)
    {
        GTEST_SKIP() << "set ZADI_RECORD_REPLAYS (the corpus) or ZADI_RECORD_SHIPPED (the "
                        "attract mode's replays) to a folder to record them";
    }
}

} // namespace
