// Every kind changed from clock-thread notifications while the window thread routes input and
// draws: nothing breaks and, under the thread checker, nothing races. SPDX-License-Identifier: MIT
#include "kinds_test_support.h"

#include "controls/button_vo.h"
#include "controls/check_box_vo.h"
#include "controls/dialog_vo.h"
#include "controls/edit_box_vo.h"
#include "controls/image_vo.h"
#include "controls/string_vo.h"
#include "controls/text_box_vo.h"
#include "time/clock_source.h"

#include <atomic>
#include <latch>

namespace KindsTest
{
namespace
{

// The number of ticks the clock side handles before the test ends.
constexpr int kClockTicks = 1000;

// A clock that never waits: the clock thread ticks as fast as the game lock lets it.
class RushingClock : public TimeLibrary::ClockSource
{
  public:
    // Now returns the stored time and SleepUntil only jumps it to the deadline, so no sleep ever
    // waits.
    std::int64_t CountsPerSecond() const override { return 1000000; }
    std::int64_t Now() override { return now.load(); }
    void SleepUntil(std::int64_t deadline) override { now.store(deadline); }

  private:
    std::atomic<std::int64_t> now{0};
};

// The objects of a small screen, changed on the clock thread at every tick
// the way the game's stage logic changes them.
class ClockSideScene : public TimeLibrary::TimeObjectMessageObserver
{
  public:
    void OnTimeObjectTick(int id) override
    {
        // Keeps pace with the window thread, so that both sides interleave
        // however the threads are scheduled.
        if (id != timerId || finished || windowFrames.load() < ticks / 4)
        {
            return;
        }
        // ticks is a plain int: the clock thread changes it under the game lock for each tick, and
        // the test reads it only under the same lock.
        const int n = ++ticks;
        IFactory* factory = GetFactory();
        label->SetText("tick " + std::to_string(n));
        picture->SetPosition(n % 200, 40 + n % 50);
        picture->SetRotation((n % 8) * 0.2, VOPoint(8, 8));
        button->SetEnabled(n % 7 != 0);
        check->SetChecked(n % 2 == 0);
        dialog->SetVisible(n % 60 < 30);
        // Every 50th tick adds text to the box, and every 400th clears it, so pages grow and empty
        // over the run.
        if (n % 50 == 0)
        {
            text->AddText("more words for the page", font, n % 3, VOColor(255, 255, 255));
        }
        if (n % 400 == 0)
        {
            text->Clear();
        }
        // Objects made and given back from here, as falling objects are.
        IImageVO* spark = factory->CreateImageVO();
        spark->SetPosition(n % 300, n % 200);
        spark->SetVisible(true);
        if (previous != nullptr)
        {
            factory->ReleaseVO(previous);
        }
        previous = spark;
        // At the last tick finished stops further changes and the latch lets the window loop end.
        if (n == kClockTicks)
        {
            finished = true;
            done.count_down();
        }
    }

    int timerId = 0;
    int ticks = 0;
    // Written by the window thread after each frame and read by the clock thread for the pacing
    // above.
    std::atomic<int> windowFrames{0};
    bool finished = false;
    // Counted down once, at the last tick; the window loop polls it with try_wait.
    std::latch done{1};
    IFont* font = nullptr;
    IStringVO* label = nullptr;
    IImageVO* picture = nullptr;
    IButtonVO* button = nullptr;
    ICheckBoxVO* check = nullptr;
    IDialogVO* dialog = nullptr;
    ITextBoxVO* text = nullptr;
    IImageVO* previous = nullptr;
};

// No game lock held by the fixture: the clock thread takes it for each tick.
class KindsClockThreadTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The time system and factory are made under the game lock, before any clock thread runs.
        CommonLibrary::GameLockGuard lock;
        timeSystem = TimeLibrary::CreateTimeSystem();
        auto fake = std::make_unique<FontServices>();
        services = fake.get();
        ASSERT_NE(CreateFactory(std::move(fake)), nullptr);
        factory = GetFactoryImpl();
    }

    void TearDown() override
    {
        // The clock is stopped before the lock is taken, since the clock thread takes the same
        // lock for each tick.
        timeSystem->StopClock();
        {
            CommonLibrary::GameLockGuard lock;
            DestroyFactory();
        }
        TimeLibrary::DestroyTimeSystem();
    }

    TimeLibrary::TimeSystem_impl* timeSystem = nullptr;
    ControlsTest::FakeServices* services = nullptr;
    Factory_impl* factory = nullptr;
};

TEST_F(KindsClockThreadTest, ClockSideChangesAndWindowSideInputAndDrawingShareTheScene)
{
    ClockSideScene scene;
    IEditBoxVO* edit = nullptr;
    TimeLibrary::ITimeObject* timer = nullptr;
    {
        // The whole scene is built under the lock and before the clock starts, so the first tick
        // finds every pointer set.
        CommonLibrary::GameLockGuard lock;
        scene.font = factory->CreateFont();
        ASSERT_TRUE(scene.font->Load("block"));
        scene.label = factory->CreateStringVO();
        scene.label->SetFont(scene.font);
        scene.label->SetVisible(true);
        scene.picture = factory->CreateImageVO();
        scene.picture->SetVisible(true);
        scene.button = factory->CreateButtonVO();
        scene.button->SetPosition(10, 150);
        scene.button->SetSize(60, 30);
        scene.button->SetVisible(true);
        scene.check = factory->CreateCheckBoxVO();
        scene.check->SetPosition(100, 150);
        scene.check->SetSize(60, 30);
        scene.check->SetVisible(true);
        scene.text = factory->CreateTextBoxVO();
        scene.text->SetPosition(200, 10);
        scene.text->SetSize(100, 60);
        scene.text->SetVisible(true);
        scene.dialog = factory->CreateDialogVO();
        scene.dialog->SetPosition(150, 100);
        IButtonVO* ok = factory->CreateButtonVO();
        ok->SetSize(20, 20);
        scene.dialog->AddChild(ok);
        factory->ReleaseVO(ok);
        edit = factory->CreateEditBoxVO();
        edit->SetPosition(10, 200);
        edit->SetSize(150, 30);
        edit->SetFont(scene.font);
        edit->SetVisible(true);
        // The edit box holds the focus, so the letters and Backspace sent each frame go to it.
        edit->SetFocus(true);
        timer = timeSystem->CreateTimeObject(&scene, -1, 5);
        scene.timerId = timer->GetId();
        // Endless, so the timer keeps ticking until the clock is stopped.
        timer->SetEndless(true);
        ASSERT_TRUE(timer->Start(false, 0));
    }
    // From here the clock thread ticks alongside the window loop below, each side taking the game
    // lock in turn.
    ASSERT_TRUE(timeSystem->StartClock(std::make_unique<RushingClock>()));

    Lumo::MemoryImage screen(320, 240);
    int frames = 0;
    while (!scene.done.try_wait())
    {
        CommonLibrary::GameLockGuard lock;
        // x sweeps 10 to 169 along y 160, pressing the button (10..70) and the check box
        // (100..160) on some frames and empty space on others.
        const int x = 10 + frames % 160;
        services->pointer = VOPoint(x, 160);
        factory->PointerMove(x, 160);
        factory->MouseDown(x, 160, 0, 1);
        factory->MouseUp(x, 160, 0, 1);
        // 20,210 lies inside the edit box at 10..160 by 200..230.
        factory->PointerMove(20, 210);
        factory->MouseDown(20, 210, 0, 1);
        factory->MouseUp(20, 210, 0, 1);
        factory->KeyChar(static_cast<char>('a' + frames % 26));
        // One letter then one Backspace each frame, so the text is empty at the end, as the last
        // check expects.
        factory->KeyDown(8);
        // Draws when the factory asks for a redraw and at least on every tenth frame.
        if (factory->TakeRedrawRequest() || frames % 10 == 0)
        {
            Lumo::Graphics g(&screen);
            factory->Draw(&g);
        }
        ++frames;
        // Stored after each frame for the pacing check in OnTimeObjectTick.
        scene.windowFrames.store(frames);
    }
    // Stopped before the checks so that no tick changes the scene while they run.
    timeSystem->StopClock();

    CommonLibrary::GameLockGuard lock;
    EXPECT_EQ(scene.ticks, kClockTicks);
    EXPECT_GE(frames, kClockTicks / 4);
    EXPECT_EQ(edit->GetText().size(), 0u) << "every typed letter was taken back by Backspace";
    timeSystem->ReleaseTimeObject(timer);
    factory->ReleaseFont(scene.font);
}

} // namespace
} // namespace KindsTest
