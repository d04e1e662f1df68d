// stage-pilot: the game in its real window with a pilot at the basket, for screenshots.
// SPDX-License-Identifier: MIT
//
// The pictures it serves: a stage in play and the dialogs that only a
// well-played stage reaches.
//
//   stage-pilot [--fill | --line | --harm] -changedir FOLDER [other game options]
//
// The pilot moves the basket under the lowest jewel of any lane, as a player
// would with the arrow keys (key messages through the application's queue).
// With --fill, each stage's jewel count is topped up to one short of a full
// basket as play starts, so the next jewel caught ends the stage through the
// game's own flow: result, vaze, new area or the end of the game. With --line
// it is topped up to one short of the next bonus line instead, so a line
// comes with the next jewel even where lines are far apart. With --harm the
// pilot steers under garbage instead, so the basket breaks and the stage
// ends failed.
// It prints "dialog NAME" whenever a stage dialog comes up, for the script
// that takes the pictures. Not part of the game; nothing is saved outside
// FOLDER.
#include "common/game_lock.h"
#include "framework/app/window_message.h"
#include "game/basket_mgr.h"
#include "game/baskets.h"
#include "game/bonus_line_mgr.h"
#include "game/control_panel_mgr.h"
#include "game/game_impl.h"
#include "game/game_mgr.h"
#include "game/one_row_mgr.h"
#include "game/player_list.h"
#include "game/rows_mgr.h"
#include "game/stage_dialog_set.h"
#include "kernel/kernel.h"
#include "kernel/main_app.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

namespace
{

using namespace Gamespace;

struct NamedDialog
{
    StageDialog dialog;
    const char* name;
};

constexpr NamedDialog kDialogs[] = {
    {StageDialog::Start, "start"},   {StageDialog::NewArtefact, "new-artefact"},
    {StageDialog::Help, "hint"},     {StageDialog::Menu, "menu"},
    {StageDialog::Result, "result"}, {StageDialog::NewArea, "new-area"},
    {StageDialog::Final, "final"},   {StageDialog::Map, "map"},
};

void PressKey(KernelLibrary::MainApp& app, int keyCode)
{
    for (auto kind : {Lumo::WindowMessageKind::KeyDown, Lumo::WindowMessageKind::KeyUp})
    {
        Lumo::WindowMessage message;
        message.kind = kind;
        message.keyCode = keyCode;
        app.PostWindowMessage(message);
    }
}

// The lane of the lowest object of the wanted kind still above the catch
// zone's foot; the basket's own lane when none falls.
int LaneOfLowest(ObjectType wanted)
{
    RowsMgr& rows = GetRowsMgr();
    const int basketLane = GetBasketMgr().GetLane();
    int target = basketLane;
    int best = -100000;
    std::vector<OneRowMgr::Falling> objects;
    for (int lane = 0; lane < rows.GetStage().laneCount; ++lane)
    {
        objects.clear();
        rows.GetLane(lane)->CollectObjects(objects);
        for (const OneRowMgr::Falling& object : objects)
        {
            const int score =
                object.y - 40 * (lane > basketLane ? lane - basketLane : basketLane - lane);
            if (object.type == wanted && object.y < kCatchTop + 20 && score > best)
            {
                best = score;
                target = lane;
            }
        }
    }
    return target;
}

} // namespace

int main(int argc, char** argv)
{
    bool fill = false;
    bool line = false;
    ObjectType wanted = ObjectType::Jewel;
    std::vector<char*> gameArguments;
    for (int i = 0; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--fill") == 0)
        {
            fill = true;
        }
        else if (std::strcmp(argv[i], "--line") == 0)
        {
            line = true;
        }
        else if (std::strcmp(argv[i], "--harm") == 0)
        {
            wanted = ObjectType::Garbage;
        }
        else
        {
            gameArguments.push_back(argv[i]);
        }
    }
    gameArguments.push_back(nullptr);
    GameImpl game;
    const KernelLibrary::InstanceHandle instance{static_cast<int>(gameArguments.size()) - 1,
                                                 gameArguments.data()};
    KernelLibrary::KernelOptions options;
    options.runLoop = false; // the loop's steps run here, with the pilot between them
    if (!KernelLibrary::KernelInit(&instance, &game, options))
    {
        std::fprintf(stderr, "stage-pilot: the game could not start\n");
        return 1;
    }
    KernelLibrary::MainApp* app = KernelLibrary::GetMainApp();
    {
        CommonLibrary::GameLockGuard lock;
        app->LoadingCompleted();
    }
    using Clock = std::chrono::steady_clock;
    Clock::time_point nextSteer = Clock::now();
    std::vector<bool> shown(std::size(kDialogs), false);
    bool filled = false;
    bool updated = false;
    while (app->Step(updated))
    {
        CommonLibrary::GameLockGuard lock;
        GameMgr& stage = game.GetStageModule();
        for (std::size_t i = 0; i < std::size(kDialogs); ++i)
        {
            const bool visible =
                stage.IsActive() && stage.GetDialogs().IsVisible(kDialogs[i].dialog);
            if (visible && !shown[i])
            {
                std::printf("dialog %s\n", kDialogs[i].name);
                std::fflush(stdout);
            }
            shown[i] = visible;
        }
        const bool playing = stage.IsActive() && stage.GetPhase() == StagePhase::Playing &&
                             !stage.IsPaused() && GetBasketMgr().IsShown();
        if (!playing)
        {
            filled = filled && stage.GetPhase() == StagePhase::Playing;
            continue;
        }
        if ((fill || line) && !filled)
        {
            filled = true;
            const std::uint16_t volume = GetOwnedBasket(GetCurrentPlayer()).volume;
            const std::uint16_t perLine = GetRowsMgr().GetStage().jewelsPerLine;
            const int jewels = fill ? volume - 1 : std::min(perLine - 1, volume - 2);
            StageCounters::SetStageJewels(static_cast<std::uint16_t>(std::max(jewels, 0)));
            GetControlPanelMgr().Refresh();
            GetBonusLineMgr().UpdateCounter();
        }
        if (Clock::now() >= nextSteer)
        {
            nextSteer = Clock::now() + std::chrono::milliseconds(120);
            const int lane = GetBasketMgr().GetLane();
            const int target = LaneOfLowest(wanted);
            if (target != lane)
            {
                PressKey(*app, target < lane ? kKeyLeft : kKeyRight);
            }
        }
    }
    KernelLibrary::KernelShutdown(&instance);
    return 0;
}
