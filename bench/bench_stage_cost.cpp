// The cost of play: the whole program on a real display (run it under Xvfb), on the start
// screen, on the map and in a stage, with its real clock thread and main loop steps.
// SPDX-License-Identifier: MIT
//
// Goals: a stage in play uses at most 10 % of one core for the whole process,
// and 99 % of its frames are drawn and presented within 8 ms (the loop's own
// draw and present times, whole milliseconds). Run the Release build:
// xvfb-run -s '-screen 0 1280x1024x24' ./bench_stage_cost, with ZADI_GAME_DIR
// naming a game folder that holds data.pak when this build made none. The
// last line, "machine", times the same memory work without the game: read the
// game's frame figures beside it.
#include "common/game_lock.h"
#include "controls/factory.h"
#include "game/basket_mgr.h"
#include "game/game_impl.h"
#include "game/game_mgr.h"
#include "game/player_list.h"
#include "game/replay_recorder.h"
#include "game/rows_mgr.h"
#include "game/stage_dialog_set.h"
#include "kernel/kernel.h"
#include "kernel/main_app.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace
{

using namespace Gamespace;
using Clock = std::chrono::steady_clock;

double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double Percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
    {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1));
    return values[index];
}

struct Phase
{
    const char* name;
    double cpuPercent = 0;
    double p99FrameMs = 0;
    double withinGoal = 0; // share of frames within 8 ms
    int frames = 0;
    double paintedPixels = 0; // repainted per frame, on average
    double p99DrawMs = 0;
    double p99PresentMs = 0;
};

class Run
{
  public:
    explicit Run(const std::filesystem::path& gameFolder)
    {
        folder = std::filesystem::temp_directory_path() / ("zadi_cost_" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "save");
        for (const char* item : {"data.pak", "sounds"})
        {
            std::error_code ignored;
            std::filesystem::create_symlink(gameFolder / item, folder / item, ignored);
        }
        PlayerInfo player;
        player.isCurrent = true;
        player.name = "Gauge";
        player.area = 1;
        player.stage = 2;
        player.basket = 2;
        player.basketHealth = 40;
        player.keysHintShown = player.timerHintShown = player.bonusLineHintShown = true;
        const SaveRecord record = EncodePlayerRecord(player);
        std::ofstream(folder / "save" / "Gauge.usr", std::ios::binary)
            .write(reinterpret_cast<const char*>(record.data()), record.size());
        setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
        argFolder = folder.string();
        arguments = {program, option, argFolder.data(), nullptr};
        instance = {3, arguments.data()};
        KernelLibrary::KernelOptions options;
        options.runLoop = false; // the loop's steps are run here, one by one
        ok = KernelLibrary::KernelInit(&instance, &game, options);
        app = KernelLibrary::GetMainApp();
        if (ok && app != nullptr)
        {
            CommonLibrary::GameLockGuard lock;
            app->LoadingCompleted();
            // ZADI_BENCH_NO_REPLAY=1 measures play without the stage's
            // replay being recorded, to hold beside the usual run.
            if (const char* off = std::getenv("ZADI_BENCH_NO_REPLAY");
                off != nullptr && *off == '1')
            {
                game.GetReplayRecorder().Stop();
            }
        }
    }
    ~Run()
    {
        KernelLibrary::KernelShutdown(&instance);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // Runs loop steps for a while, pressing keys as a player would, and
    // measures the process's CPU share and each frame's draw and present.
    Phase Measure(const char* name, double seconds, bool steer)
    {
        Phase phase{name};
        std::vector<double> frames;
        frames.reserve(4096);
        double painted = 0;
        std::vector<double> draws;
        std::vector<double> presents;
        const Clock::time_point start = Clock::now();
        const double cpuStart = CpuSeconds();
        Clock::time_point nextKey = start;
        int direction = 1;
        while (Clock::now() - start < std::chrono::duration<double>(seconds))
        {
            if (steer && Clock::now() >= nextKey)
            {
                nextKey += std::chrono::milliseconds(350);
                CommonLibrary::GameLockGuard lock;
                const int lane = GetBasketMgr().GetLane();
                const int lanes = GetRowsMgr().GetStage().laneCount;
                if (lane + direction < 0 || lane + direction >= lanes)
                {
                    direction = -direction;
                }
                Press(direction > 0 ? 39 : 37);
            }
            const Lumo::LoopStatistics before = app->GetStatistics();
            bool updated = false;
            if (!app->Step(updated))
            {
                break;
            }
            const Lumo::LoopStatistics& after = app->GetStatistics();
            if (after.drawCount != before.drawCount)
            {
                // Drawing and presenting only: the pacing's waits are not the frame's cost.
                draws.push_back(static_cast<double>(after.drawTimeMs - before.drawTimeMs));
                presents.push_back(static_cast<double>(after.presentTimeMs - before.presentTimeMs));
                frames.push_back(draws.back() + presents.back());
                painted += PaintedPixels();
            }
        }
        const double wall = std::chrono::duration<double>(Clock::now() - start).count();
        phase.cpuPercent = 100.0 * (CpuSeconds() - cpuStart) / wall;
        phase.p99FrameMs = Percentile(frames, 0.99);
        phase.p99DrawMs = Percentile(draws, 0.99);
        phase.p99PresentMs = Percentile(presents, 0.99);
        phase.frames = static_cast<int>(frames.size());
        // An idle screen's frames are the once-a-second presents of nothing
        // new; the scene's last painted rects would describe an older frame.
        phase.paintedPixels =
            !steer || frames.empty() ? 0 : painted / static_cast<double>(frames.size());
        const auto fast =
            std::count_if(frames.begin(), frames.end(), [](double ms) { return ms <= 8.0; });
        phase.withinGoal = frames.empty() ? 1.0 : static_cast<double>(fast) / frames.size();
        return phase;
    }

    static double PaintedPixels()
    {
        CommonLibrary::GameLockGuard lock;
        const ControlLibrary::IFactoryFrontEnd* scene = ControlLibrary::GetFactoryFrontEnd();
        double pixels = 0;
        for (const ControlLibrary::VORect& rect :
             scene != nullptr ? scene->GetPaintedRects() : std::vector<ControlLibrary::VORect>{})
        {
            pixels += static_cast<double>(rect.width) * rect.height;
        }
        return pixels;
    }

    void Press(int keyCode)
    {
        for (auto kind : {Lumo::WindowMessageKind::KeyDown, Lumo::WindowMessageKind::KeyUp})
        {
            Lumo::WindowMessage message;
            message.kind = kind;
            message.keyCode = keyCode;
            app->PostWindowMessage(message);
        }
    }

    bool ok = false;
    GameImpl game;
    KernelLibrary::MainApp* app = nullptr;

  private:
    std::filesystem::path folder;
    std::string argFolder;
    char program[14] = "saltmere-zadi";
    char option[11] = "-changedir";
    std::vector<char*> arguments;
    KernelLibrary::InstanceHandle instance;
};

// The machine's own share: a stage frame's memory work alone, without the
// game. Each frame copies 30 pieces of 70 x 72 pixels from a 1280 x 800
// picture, as a stage repaints the sea under its moving objects, then sleeps
// a display frame. Where even this misses 8 ms, the machine (a shared or
// virtual one) stalls plain memory reads, and the game's frame figures
// carry those stalls too.
Phase MeasureMachine(double seconds)
{
    constexpr int kSourceWidth = 1280;
    constexpr int kSourceHeight = 800;
    constexpr int kScreenWidth = 1024;
    constexpr int kPieceWidth = 70;
    constexpr int kPieceHeight = 72;
    std::vector<std::uint32_t> source(static_cast<std::size_t>(kSourceWidth) * kSourceHeight);
    std::vector<std::uint32_t> screen(static_cast<std::size_t>(kScreenWidth) * 768);
    std::mt19937 random(7);
    for (std::uint32_t& pixel : source)
    {
        pixel = static_cast<std::uint32_t>(random());
    }
    Phase phase{"machine"};
    std::vector<double> frames;
    const Clock::time_point start = Clock::now();
    while (Clock::now() - start < std::chrono::duration<double>(seconds))
    {
        const Clock::time_point frameStart = Clock::now();
        for (int piece = 0; piece < 30; ++piece)
        {
            const int x = static_cast<int>(random() % (kScreenWidth - kPieceWidth));
            const int y = static_cast<int>(random() % (768 - kPieceHeight));
            for (int row = 0; row < kPieceHeight; ++row)
            {
                std::copy_n(&source[static_cast<std::size_t>(y + row) * kSourceWidth + x],
                            kPieceWidth,
                            &screen[static_cast<std::size_t>(y + row) * kScreenWidth + x]);
            }
        }
        frames.push_back(
            std::chrono::duration<double, std::milli>(Clock::now() - frameStart).count());
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    benchmark::DoNotOptimize(screen.data());
    phase.frames = static_cast<int>(frames.size());
    phase.p99FrameMs = Percentile(frames, 0.99);
    phase.p99DrawMs = phase.p99FrameMs;
    const auto fast =
        std::count_if(frames.begin(), frames.end(), [](double ms) { return ms <= 8.0; });
    phase.withinGoal =
        frames.empty() ? 1.0 : static_cast<double>(fast) / static_cast<double>(frames.size());
    return phase;
}

void Report(benchmark::State& state, const Phase& phase, const std::string& prefix)
{
    state.counters[prefix + "_cpu_percent"] = phase.cpuPercent;
    state.counters[prefix + "_p99_frame_ms"] = phase.p99FrameMs;
    state.counters[prefix + "_frames_within_8ms"] = phase.withinGoal;
    state.counters[prefix + "_frames"] = phase.frames;
    if (phase.paintedPixels > 0)
    {
        state.counters[prefix + "_painted_kpixels"] = phase.paintedPixels / 1000;
    }
    std::printf("%-12s cpu %5.1f %%  frames %5d  p99 draw+present %5.1f ms (draw %4.1f, present "
                "%4.1f)  within 8 ms %6.2f %%",
                phase.name, phase.cpuPercent, phase.frames, phase.p99FrameMs, phase.p99DrawMs,
                phase.p99PresentMs, 100.0 * phase.withinGoal);
    if (phase.paintedPixels > 0)
    {
        std::printf("  repainted %.0f kpx/frame", phase.paintedPixels / 1000);
    }
    std::printf("\n");
}

void BM_CostOfPlay(benchmark::State& state)
{
    const char* gameDir = std::getenv("ZADI_GAME_DIR");
    const std::filesystem::path gameFolder = gameDir != nullptr ? gameDir : ZADI_BENCH_GAME_DIR;
    for (auto _ : state)
    {
        Run run(gameFolder);
        if (!run.ok)
        {
            state.SkipWithError("the kernel could not start (no display?)");
            return;
        }
        // ZADI_WINDOW_SCALE=2 measures the picture scaled in a window twice
        // its size; without it the window keeps the size it opened at.
        int width = 0;
        int height = 0;
        run.app->GetScreenSize(width, height);
        if (const char* scale = std::getenv("ZADI_WINDOW_SCALE"))
        {
            const int times = std::max(1, std::atoi(scale));
            run.app->SetWindowSize(width * times, height * times);
        }
        // The screens are measured once their opening frames are drawn: what
        // an idle screen costs while the player reads it.
        run.Measure("settling", 1, false);
        const Phase start = run.Measure("start screen", 5, false);
        run.Press(13); // play: the player stands on 2-3, so the map comes
        run.Measure("settling", 1, false);
        const Phase map = run.Measure("map", 5, false);
        run.Press(13); // the map's play
        run.Measure("loading", 2, false);
        for (int i = 0; i < 2; ++i) // the start dialog, then any new artefact
        {
            run.Press(13);
            run.Measure("opening", 1, false);
        }
        const Phase stage = run.Measure("stage", 20, true);
        int windowWidth = 0;
        int windowHeight = 0;
        (void)run.app->GetWindowedSize(windowWidth, windowHeight);
        std::printf("picture %d x %d in a window of %d x %d\n", width, height, windowWidth,
                    windowHeight);
        state.counters["window_width"] = windowWidth;
        state.counters["window_height"] = windowHeight;
        Report(state, start, "start");
        Report(state, map, "map");
        Report(state, stage, "stage");
        Report(state, MeasureMachine(10), "machine");
    }
}

BENCHMARK(BM_CostOfPlay)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
