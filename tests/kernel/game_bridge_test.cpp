// The bridge widget on the real input path: widget manager -> bridge -> visual objects, and its
// frames. SPDX-License-Identifier: MIT
#include "common/game_lock.h"
#include "controls/factory.h"
#include "controls/observers.h"
#include "controls/rect_vo.h"
#include "framework/app/clock.h"
#include "framework/app/lumo_app_base.h"
#include "framework/graphics/memory_image.h"
#include "framework/widgets/widget_manager.h"
#include "kernel/game_interface.h"
#include "kernel/internal/game_bridge.h"
#include "time/time_system_impl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace ControlLibrary;

// Every hook is empty: the bridge only needs some game to hold.
class QuietGame : public KernelLibrary::IGame
{
  public:
    void AttachSysApp(KernelLibrary::ISysApp*) override {}
    void LoadResources() override {}
    void Unload() override {}
    void Start() override {}
    void StopPlay() override {}
    void GetTitle(std::string& text) override { text = "bridge test"; }
    void GetVersion(std::string& text) override { text = "1"; }
    void GetRegistryPath(std::string& text) override { text = "bridge-test"; }
    void OnCloseRequest() override {}
};

// An application that is never initialised: it draws into a plain image.
class ScreenApp : public Lumo::LumoAppBase
{
  public:
    // The size is set by hand because the app is never initialised; it matches the 320 by 240
    // image it draws into.
    ScreenApp() : LumoAppBase(std::make_unique<Lumo::ManualClock>())
    {
        width = 320;
        height = 240;
    }
    Lumo::Image* GetScreenImage() override { return &screen; }

    Lumo::MemoryImage screen{320, 240};
};

// Records each mouse and key event as "id text" in arrival order, so a test can compare the whole
// sequence at once.
class Recorder : public MouseMessageObserver, public KeybdMessageObserver
{
  public:
    void OnMouseDown(int id, int button) override { Note(id, "down " + std::to_string(button)); }
    void OnMouseUp(int id, int button) override { Note(id, "up " + std::to_string(button)); }
    void OnMouseEnter(int id) override { Note(id, "enter"); }
    void OnMouseLeave(int id) override { Note(id, "leave"); }
    void OnKeyDown(int id, int keyCode) override { Note(id, "key " + std::to_string(keyCode)); }
    void Note(int id, const std::string& text) { log.push_back(std::to_string(id) + " " + text); }
    std::vector<std::string> log;
};

class GameBridgeTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The time system is made before the factory and destroyed after it in TearDown. The
        // bridge covers the whole 320 by 240 screen, so every point falls on it.
        timeSystem = TimeLibrary::CreateTimeSystem();
        factory = CreateFactory(&app);
        ASSERT_NE(factory, nullptr);
        bridge = std::make_unique<KernelLibrary::IGameBridge>(&app, &game);
        bridge->Resize(0, 0, 320, 240);
        manager()->AddWidget(bridge.get());
    }

    void TearDown() override
    {
        // The widget is removed before the bridge is freed, so the manager keeps no pointer to a
        // destroyed widget.
        manager()->RemoveWidget(bridge.get());
        bridge.reset();
        DestroyFactory();
        TimeLibrary::DestroyTimeSystem();
    }

    Lumo::WidgetManager* manager() { return app.GetWidgetManager(); }

    // Builds a filled square with the recorder on both its mouse and key events; the caller
    // releases it through the factory.
    IRectVO* Box(int x, int y, int size, VOColor color)
    {
        IRectVO* box = factory->CreateRectVO();
        box->SetStyle(IRectVO::kStyleFilled);
        box->SetPosition(x, y);
        box->SetSize(size, size);
        box->SetColor(color);
        box->AddMouseObserver(&recorder);
        box->AddKeyboardObserver(&recorder);
        box->SetVisible(true);
        return box;
    }

    // The image is read row by row with a stride of 320 pixels.
    std::uint32_t Pixel(int x, int y) { return app.screen.GetBits()[y * 320 + x]; }

    // One update and one draw pass, as the loop runs them.
    void Frame()
    {
        manager()->UpdateFrame();
        manager()->DrawScreen();
    }

    // Declared first, the guard holds the game lock from before SetUp until every other member is
    // gone.
    CommonLibrary::GameLockGuard gameLock;
    TimeLibrary::TimeSystem_impl* timeSystem = nullptr;
    ScreenApp app;
    QuietGame game;
    IFactory* factory = nullptr;
    std::unique_ptr<KernelLibrary::IGameBridge> bridge;
    Recorder recorder;
};

TEST_F(GameBridgeTest, ADragIsNotAMoveAndTheReleaseGoesToThePressedObject)
{
    IRectVO* a = Box(10, 10, 20, VOColor(255, 0, 0));
    IRectVO* b = Box(100, 10, 20, VOColor(0, 255, 0));
    const std::string ia = std::to_string(a->GetId());
    const std::string ib = std::to_string(b->GetId());
    // The move onto a gives its enter before the press.
    manager()->MouseMove(15, 15);
    manager()->MouseDown(15, 15, -1); // right button
    manager()->MouseDrag(60, 15);
    manager()->MouseDrag(105, 15); // over b: b hears nothing while the button is held
    manager()->MouseUp(105, 15, -1);
    // In the expected log a hears the press as button 1 and the release as button 0, even with the
    // pointer over b. Only after the release does the pointer leave a and enter b.
    EXPECT_EQ(recorder.log, (std::vector<std::string>{ia + " enter", ia + " down 1", ia + " up 0",
                                                      ia + " leave", ib + " enter"}));
    factory->ReleaseVO(a);
    factory->ReleaseVO(b);
}

TEST_F(GameBridgeTest, KeysReachTheFocusedObject)
{
    IRectVO* box = Box(10, 10, 20, VOColor(255, 0, 0));
    manager()->MouseMove(15, 15);
    // Clicking the box gives it focus; the log is cleared so that only the key event is compared.
    manager()->MouseDown(15, 15, 1);
    manager()->MouseUp(15, 15, 1);
    recorder.log.clear();
    manager()->KeyDown(9); // Tab stays with the game
    EXPECT_EQ(recorder.log, (std::vector<std::string>{std::to_string(box->GetId()) + " key 9"}));
    factory->ReleaseVO(box);
}

TEST_F(GameBridgeTest, AChangedSceneDrawsAndPresentsOnlyWhatChanged)
{
    IRectVO* backdrop = Box(0, 0, 320, VOColor(0, 0, 255));
    IRectVO* mover = Box(10, 10, 20, VOColor(255, 0, 0));
    // The first frame paints everything in 0xAARRGGBB form: red at the mover, and the backdrop's
    // blue elsewhere.
    Frame();
    EXPECT_EQ(Pixel(15, 15), 0xFFFF0000u);
    EXPECT_EQ(Pixel(200, 200), 0xFF0000FFu);
    Frame(); // nothing changed: nothing drawn
    // A second frame with no change leaves the bridge clean.
    EXPECT_FALSE(bridge->IsDirty());

    mover->SetPosition(40, 10);
    Frame();
    EXPECT_EQ(Pixel(15, 15), 0xFF0000FFu);
    EXPECT_EQ(Pixel(45, 15), 0xFFFF0000u);
    const auto& presented = app.GetFrameDirtyRects();
    ASSERT_FALSE(presented.empty());
    int area = 0;
    for (const auto& rect : presented)
    {
        area += rect.width * rect.height;
    }
    // The presented rectangles may cover no more than two 21 by 21 squares, one for the mover's
    // old place and one for its new one.
    EXPECT_LE(area, 2 * 21 * 21) << "only the old and new place of the mover";
    factory->ReleaseVO(mover);
    factory->ReleaseVO(backdrop);
}

} // namespace
