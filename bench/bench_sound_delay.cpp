// How late a catch is heard: the whole program with its real clock thread and main loop steps,
// from the clock pass that counts a catch to the main-thread step that starts its sound.
// SPDX-License-Identifier: MIT
//
// The clock thread never calls the audio device; it queues the catch's sound,
// and the main loop carries the queue out at the start of its next step.
// Goal: every catch is heard within one main-loop step (10 ms). Run it as
// bench_stage_cost is run (xvfb-run, or SDL_VIDEODRIVER=dummy), with
// ZADI_GAME_DIR naming a game folder that holds data.pak when this build
// made none.
#include "common/game_lock.h"
#include "framework/sound/music_interface.h"
#include "game/basket_mgr.h"
#include "game/game_impl.h"
#include "game/game_mgr.h"
#include "game/one_row_mgr.h"
#include "game/player_list.h"
#include "game/rows_mgr.h"
#include "game/stage_rules.h"
#include "kernel/kernel.h"
#include "kernel/main_app.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace
{

using namespace Gamespace;
using Clock = std::chrono::steady_clock;

// The sounds a catch plays, one per catch.
const std::set<std::string> kCatchSounds = {"sounds/jewel1.wav", "sounds/jewel2.ogg",
                                            "sounds/zeve.ogg", "sounds/garbage.ogg",
                                            "sounds/bonus.ogg"};

// Stands in for the audio device and notes when each catch sound starts.
class TimedMusic : public Lumo::MusicInterface
{
  public:
    bool LoadMusic(int id, const std::string& path) override
    {
        files[id] = path;
        return true;
    }
    void PlayMusic(int id, int, bool) override
    {
        if (kCatchSounds.count(files[id]) != 0)
        {
            std::scoped_lock guard(lock);
            starts.push_back(Clock::now());
        }
    }
    std::vector<Clock::time_point> Starts()
    {
        std::scoped_lock guard(lock);
        return starts;
    }

  private:
    std::map<int, std::string> files; // main thread only
    std::mutex lock;
    std::vector<Clock::time_point> starts;
};

// Notes when the clock thread counts each catch (game lock held).
class CatchTimes : public IStageWatcher
{
  public:
    void OnCatchCounted(ObjectType, int) override { counted.push_back(Clock::now()); }
    std::vector<Clock::time_point> counted;
};

void BM_CatchToSound(benchmark::State& state)
{
    const char* gameDir = std::getenv("ZADI_GAME_DIR");
    const std::filesystem::path gameFolder = gameDir != nullptr ? gameDir : ZADI_BENCH_GAME_DIR;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("zadi_sound_delay_" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "save");
    std::error_code ignored;
    std::filesystem::create_symlink(gameFolder / "data.pak", folder / "data.pak", ignored);
    PlayerInfo player;
    player.isCurrent = true;
    player.name = "Echo";
    player.keysHintShown = player.timerHintShown = player.bonusLineHintShown = true;
    const SaveRecord record = EncodePlayerRecord(player);
    std::ofstream(folder / "save" / PlayerFileName(player.name), std::ios::binary)
        .write(reinterpret_cast<const char*>(record.data()), record.size());
    setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);

    std::string argFolder = folder.string();
    char program[] = "saltmere-zadi";
    char option[] = "-changedir";
    std::vector<char*> arguments = {program, option, argFolder.data(), nullptr};
    KernelLibrary::InstanceHandle instance{3, arguments.data()};
    GameImpl game;
    KernelLibrary::KernelOptions options;
    options.runLoop = false; // the loop's steps are run here, one by one
    if (!KernelLibrary::KernelInit(&instance, &game, options))
    {
        state.SkipWithError("the kernel could not start (no display?)");
        return;
    }
    KernelLibrary::MainApp* app = KernelLibrary::GetMainApp();
    auto timed = std::make_unique<TimedMusic>();
    TimedMusic& music = *timed;
    app->ReplaceMusicInterface(std::move(timed));
    CatchTimes catches;
    {
        CommonLibrary::GameLockGuard lock;
        game.GetStageModule().SetWatcher(&catches);
        app->LoadingCompleted();
    }
    const auto press = [app](int keyCode)
    {
        for (auto kind : {Lumo::WindowMessageKind::KeyDown, Lumo::WindowMessageKind::KeyUp})
        {
            Lumo::WindowMessage message;
            message.kind = kind;
            message.keyCode = keyCode;
            app->PostWindowMessage(message);
        }
    };
    // Runs loop steps; when steering, the basket heads for the lowest object
    // still above the catch line, whatever it is, so that catches come often.
    const auto runFor = [app, &press](double seconds, bool steer)
    {
        const Clock::time_point start = Clock::now();
        Clock::time_point nextKey = start;
        std::vector<OneRowMgr::Falling> falling;
        bool updated = false;
        while (Clock::now() - start < std::chrono::duration<double>(seconds) && app->Step(updated))
        {
            if (steer && Clock::now() >= nextKey)
            {
                nextKey += std::chrono::milliseconds(120);
                CommonLibrary::GameLockGuard lock;
                RowsMgr& rows = GetRowsMgr();
                int target = -1;
                int lowest = -100000;
                for (int k = 0; k < rows.GetStage().laneCount; ++k)
                {
                    falling.clear();
                    rows.GetLane(k)->CollectObjects(falling);
                    for (const OneRowMgr::Falling& object : falling)
                    {
                        if (object.y < kLaneEndY && object.y > lowest)
                        {
                            lowest = object.y;
                            target = k;
                        }
                    }
                }
                const int lane = GetBasketMgr().GetLane();
                if (target >= 0 && target != lane)
                {
                    press(target > lane ? 39 : 37);
                }
            }
        }
    };

    for (auto _ : state)
    {
        runFor(2, false);
        // The start screen's play, then the stage's opening dialogs.
        for (int i = 0; i < 4; ++i)
        {
            press(13);
            runFor(1, false);
        }
        runFor(40, true);
    }
    std::vector<Clock::time_point> counted;
    {
        CommonLibrary::GameLockGuard lock;
        game.GetStageModule().SetWatcher(nullptr);
        counted = catches.counted;
    }
    const std::vector<Clock::time_point> starts = music.Starts();
    KernelLibrary::KernelShutdown(&instance);
    std::filesystem::remove_all(folder, ignored);

    // Each catch plays one sound, in the order of the catches.
    std::vector<double> delaysMs;
    for (std::size_t i = 0; i < std::min(counted.size(), starts.size()); ++i)
    {
        delaysMs.push_back(std::max(
            0.0, std::chrono::duration<double, std::milli>(starts[i] - counted[i]).count()));
    }
    if (delaysMs.empty() || counted.size() != starts.size())
    {
        state.SkipWithError("the catches and their sounds do not pair up");
        return;
    }
    std::sort(delaysMs.begin(), delaysMs.end());
    double sum = 0;
    for (double delay : delaysMs)
    {
        sum += delay;
    }
    const double mean = sum / static_cast<double>(delaysMs.size());
    const double p99 = delaysMs[(delaysMs.size() * 99 + 99) / 100 - 1];
    const double worst = delaysMs.back();
    const auto late =
        std::count_if(delaysMs.begin(), delaysMs.end(), [](double ms) { return ms > 10.0; });
    state.counters["catches"] = static_cast<double>(delaysMs.size());
    state.counters["mean_ms"] = mean;
    state.counters["p99_ms"] = p99;
    state.counters["max_ms"] = worst;
    state.counters["over_10ms"] = static_cast<double>(late);
    std::printf("catch to sound: %zu catches, mean %.2f ms, p99 %.2f ms, max %.2f ms, "
                "%ld over 10 ms\n",
                delaysMs.size(), mean, p99, worst, static_cast<long>(late));
}

BENCHMARK(BM_CatchToSound)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
