// The scene under two threads: clock-thread notifications change objects while the main thread
// draws and routes input. SPDX-License-Identifier: MIT
#include "controls/image_vo.h"
#include "controls_test_support.h"

#include <atomic>
#include <thread>

namespace ControlsTest
{

namespace
{

// Runs on the clock thread with the game lock held: moves, shows, hides,
// re-layers and releases objects, and makes new ones.
class SceneShaker : public TimeLibrary::TimeObjectMessageObserver
{
  public:
    // Keeps the factory pointer as given; the observer does not own or release the factory.
    explicit SceneShaker(Factory_impl* factory) : factory(factory) {}

    // Runs once per tick and counts it in ticks. An empty slot gets a new 30 by 30 visible image
    // and is left alone until the next tick. A filled slot moves every tick, then acts on phase
    // (step + i) % 7: 2 flips visibility, 4 changes layer, and 6 releases it, for even slots only.
    // For example, at step 4 slot 2 has phase 6 and is released, while at step 5 slot 1 also has
    // phase 6 but is odd and stays.
    void OnTimeObjectTick(int) override
    {
        const int step = ++ticks;
        for (std::size_t i = 0; i < objects.size(); ++i)
        {
            IImageVO*& object = objects[i];
            if (object == nullptr)
            {
                object = factory->CreateImageVO();
                // If creation fails, the slot stays null and creation is tried again on the next
                // tick.
                if (object != nullptr)
                {
                    object->SetSize(30, 30);
                    object->SetVisible(true);
                }
                continue;
            }
            const int phase = (step + static_cast<int>(i)) % 7;
            // Positions wrap to x 0..299 and y 0..219. For example, step 10 in slot 2 gives x (30
            // + 50) % 300 = 80 and y (10 + 22) % 220 = 32.
            object->SetPosition((step * 3 + static_cast<int>(i) * 25) % 300,
                                (step + static_cast<int>(i) * 11) % 220);
            if (phase == 2)
            {
                object->SetVisible(!object->IsVisible());
            }
            else if (phase == 4)
            {
                object->SetLayer(static_cast<std::uint16_t>(step % 5));
            }
            else if (phase == 6 && i % 2 == 0)
            {
                factory->ReleaseVO(object);
                // Clearing the slot makes the next tick create a fresh object in its place.
                object = nullptr;
            }
        }
    }

    // Hands every slot to ReleaseVO and clears it, so the object counts checked at the end can
    // reach zero.
    void ReleaseAll()
    {
        for (IImageVO*& object : objects)
        {
            factory->ReleaseVO(object);
            object = nullptr;
        }
    }

    Factory_impl* factory;
    std::array<IImageVO*, 12> objects{};
    // Atomic because the main thread's loop condition reads it without holding the game lock.
    std::atomic<int> ticks{0};
};

} // namespace

TEST(ThreadedSceneTest, ClockThreadChangesObjectsWhileTheMainThreadDrawsAndRoutes)
{
    TimeLibrary::TimeSystem_impl* timeSystem = TimeLibrary::CreateTimeSystem();
    auto fake = std::make_unique<FakeServices>();
    FakeServices* services = fake.get();
    Factory_impl* factory = nullptr;
    std::unique_ptr<SceneShaker> shaker;
    TimeLibrary::ITimeObject* timer = nullptr;
    {
        // Factory, observer and timer are set up under the game lock, the same lock the clock
        // thread's ticks run under.
        CommonLibrary::GameLockGuard gameLock;
        ASSERT_NE(CreateFactory(std::move(fake)), nullptr);
        factory = GetFactoryImpl();
        shaker = std::make_unique<SceneShaker>(factory);
        timer = timeSystem->CreateTimeObject(shaker.get(), 5, 5);
        ASSERT_NE(timer, nullptr);
        timer->SetEndless(true);
        ASSERT_TRUE(timer->Start(false, 0));
    }
    Lumo::MemoryImage screen(320, 240);
    LogObserver observer;
    // From here on, OnTimeObjectTick runs on the clock thread, concurrently with the frame loop
    // below.
    ASSERT_TRUE(timeSystem->StartClock());
    int frame = 0;
    while (shaker->ticks.load() < 300)
    {
        ++frame;
        // Outside the lock, so the clock thread gets its turn.
        std::this_thread::yield();
        // The lock is taken once per frame, so each tick falls wholly between two frames.
        CommonLibrary::GameLockGuard gameLock;
        // The pointer walks the screen and wraps. For example, frame 50 gives (350 % 320, 250 %
        // 240) = (30, 10).
        const int x = (frame * 7) % 320;
        const int y = (frame * 5) % 240;
        services->pointer = VOPoint(x, y);
        factory->PointerMove(x, y);
        if (frame % 3 == 0)
        {
            factory->MouseDown(x, y, 0, 1);
            factory->MouseUp(x + 1, y, 0, 1);
        }
        factory->KeyDown(65);
        factory->KeyUp(65);
        // Draws when something asked for a redraw, and on every fourth frame regardless.
        if (factory->TakeRedrawRequest() || frame % 4 == 0)
        {
            Lumo::Graphics g(&screen);
            factory->Draw(&g);
        }
    }
    // The clock stops before the final cleanup, so no tick can run while the objects are being
    // released.
    timeSystem->StopClock();
    {
        CommonLibrary::GameLockGuard gameLock;
        timeSystem->ReleaseTimeObject(timer);
        shaker->ReleaseAll();
        EXPECT_EQ(factory->GetObjectCount(), 0);
        EXPECT_EQ(factory->GetVisibleCount(), 0);
        DestroyFactory();
    }
    TimeLibrary::DestroyTimeSystem();
}

} // namespace ControlsTest
