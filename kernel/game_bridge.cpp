// The one widget through which the framework reaches the game.
// SPDX-License-Identifier: MIT
#include "kernel/internal/game_bridge.h"

#include "common/game_lock.h"
#include "controls/factory.h"
#include "framework/app/lumo_app_base.h"
#include "framework/widgets/widget_manager.h"
#include "kernel/game_interface.h"

namespace KernelLibrary
{

// The visual-object library draws the scene and takes the input; the bridge
// only translates. The bridge covers the screen from (0, 0), so its
// coordinates are screen coordinates.

IGameBridge::IGameBridge(Lumo::LumoAppBase* app, IGame* game) : app(app), game(game) {}

IGameBridge::~IGameBridge() = default;

void IGameBridge::AddedToManager(Lumo::WidgetManager* manager)
{
    ZADI_REQUIRE_GAME_LOCK();
    ZADI_REQUIRE_MAIN_THREAD();
    Widget::AddedToManager(manager);
    manager->SetFocus(this);
    game->LoadResources();
    game->Start();
    started = true;
}

void IGameBridge::RemovedFromManager(Lumo::WidgetManager* manager)
{
    ZADI_REQUIRE_GAME_LOCK();
    ZADI_REQUIRE_MAIN_THREAD();
    Widget::RemovedFromManager(manager);
    game->StopPlay();
    game->Unload();
}

void IGameBridge::Update()
{
    ZADI_REQUIRE_GAME_LOCK();
    Widget::Update();
    if (game == nullptr || !started)
    {
        return;
    }
    // The library asks for a frame only when something it shows changed.
    if (ControlLibrary::IFactoryFrontEnd* scene = ControlLibrary::GetFactoryFrontEnd();
        scene != nullptr && scene->TakeRedrawRequest())
    {
        sceneAskedForFrame = true;
        MarkDirty();
    }
}

void IGameBridge::Draw(Lumo::Graphics* g)
{
    ZADI_REQUIRE_GAME_LOCK();
    ControlLibrary::IFactoryFrontEnd* scene = ControlLibrary::GetFactoryFrontEnd();
    if (app->IsShuttingDown() || scene == nullptr)
    {
        return;
    }
    // Drawn for the widget tree's own reasons (added, uncovered by a window
    // of the framework): the scene's pixels may be gone, so all are repainted.
    if (!sceneAskedForFrame)
    {
        scene->InvalidateScreen();
    }
    sceneAskedForFrame = false;
    scene->Draw(g);
    // Only what the scene repainted goes to the window.
    const std::vector<ControlLibrary::VORect>& painted = scene->GetPaintedRects();
    presentedRects.clear();
    for (const ControlLibrary::VORect& rect : painted)
    {
        presentedRects.emplace_back(rect.x + x, rect.y + y, rect.width, rect.height);
    }
    if (presentedRects.empty())
    {
        // Nothing changed on screen: an empty rect presents nothing.
        presentedRects.emplace_back();
    }
    app->SetFrameDirtyRects(presentedRects);
}

void IGameBridge::DisplayRecreated()
{
    ZADI_REQUIRE_GAME_LOCK();
    Widget::DisplayRecreated();
    if (ControlLibrary::IFactoryFrontEnd* scene = ControlLibrary::GetFactoryFrontEnd())
    {
        scene->SetRedrawEverything();
    }
    MarkDirty();
}

void IGameBridge::KeyChar(char character)
{
    ZADI_REQUIRE_GAME_LOCK();
    if (ControlLibrary::IFactoryFrontEnd* scene = ControlLibrary::GetFactoryFrontEnd())
    {
        scene->KeyChar(character);
    }
}

void IGameBridge::KeyDown(int keyCode)
{
    ZADI_REQUIRE_GAME_LOCK();
    // The library's keyboard observers and the focused object get every key;
    // Tab does not move the framework's focus away from the game.
    if (ControlLibrary::IFactoryFrontEnd* scene = ControlLibrary::GetFactoryFrontEnd())
    {
        scene->KeyDown(keyCode);
    }
}

void IGameBridge::KeyUp(int keyCode)
{
    ZADI_REQUIRE_GAME_LOCK();
    if (ControlLibrary::IFactoryFrontEnd* scene = ControlLibrary::GetFactoryFrontEnd())
    {
        scene->KeyUp(keyCode);
    }
}

void IGameBridge::MouseMove(int x, int y)
{
    ZADI_REQUIRE_GAME_LOCK();
    if (ControlLibrary::IFactoryFrontEnd* scene = ControlLibrary::GetFactoryFrontEnd())
    {
        scene->PointerMove(x, y);
    }
}

void IGameBridge::MouseDrag(int x, int y)
{
    ZADI_REQUIRE_GAME_LOCK();
    // Not a move: while a button is held the pressed object keeps the
    // pointer, and the release goes to it wherever the pointer is.
    (void)x;
    (void)y;
}

void IGameBridge::MouseDown(int x, int y, int button, int clickCount)
{
    ZADI_REQUIRE_GAME_LOCK();
    if (ControlLibrary::IFactoryFrontEnd* scene = ControlLibrary::GetFactoryFrontEnd())
    {
        scene->MouseDown(x, y, button, clickCount);
    }
}

void IGameBridge::MouseDown(int x, int y, int clickCount)
{
    ZADI_REQUIRE_GAME_LOCK();
    Widget::MouseDown(x, y, clickCount);
}

void IGameBridge::MouseUp(int x, int y, int button, int clickCount)
{
    ZADI_REQUIRE_GAME_LOCK();
    if (ControlLibrary::IFactoryFrontEnd* scene = ControlLibrary::GetFactoryFrontEnd())
    {
        scene->MouseUp(x, y, button, clickCount);
    }
}

void IGameBridge::MouseUp(int x, int y, int clickCount)
{
    ZADI_REQUIRE_GAME_LOCK();
    MouseUp(x, y, 0, clickCount);
}

void IGameBridge::MouseUp(int x, int y)
{
    ZADI_REQUIRE_GAME_LOCK();
    MouseUp(x, y, 0, 1);
}

} // namespace KernelLibrary
