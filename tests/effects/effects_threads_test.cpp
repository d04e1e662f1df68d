// Effects on the real clock thread: moves step visual objects there while the main thread draws
// the scene, each side under the game lock. Run under ThreadSanitizer to check the locking.
// SPDX-License-Identifier: MIT
#include "controls/rect_vo.h"
#include "effects/effect_kinds.h"
#include "effects/internal/effect_system_impl.h"
#include "tests/controls/controls_test_support.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace
{

using ControlsTest::FakeServices;

constexpr int kMoves = 24;

// Sends every move back the way it came when it arrives, for as long as the test runs.
class ShuttleObserver : public EffectLibrary::EffectMessageObserver
{
  public:
    void OnEffectStep(int) override { ++steps; }
    void OnEffectFinish(int id) override
    {
        ++arrivals;
        for (EffectLibrary::IState2MoveEffect* move : moves)
        {
            if (move->GetId() == id)
            {
                const ControlLibrary::VOPoint from = move->GetFrom();
                const ControlLibrary::VOPoint to = move->GetTo();
                move->SetFrom(to.x, to.y);
                move->SetTo(from.x, from.y);
                started += move->Start(false, 0) ? 1 : 0;
            }
        }
    }

    // Written before the clock starts; read on the clock thread under the game lock.
    std::vector<EffectLibrary::IState2MoveEffect*> moves;
    int steps = 0;
    int arrivals = 0;
    int started = 0;
};

TEST(EffectsOnTheClockThread, MovesStepWhileTheMainThreadDraws)
{
    TimeLibrary::TimeSystem_impl* timeSystem = nullptr;
    ControlLibrary::IFactory* factory = nullptr;
    std::unique_ptr<EffectLibrary::EffectSystem_impl> effects;
    ShuttleObserver observer;
    {
        CommonLibrary::GameLockGuard lock;
        timeSystem = TimeLibrary::CreateTimeSystem();
        ASSERT_NE(ControlLibrary::CreateFactory(std::make_unique<FakeServices>()), nullptr);
        factory = ControlLibrary::GetFactory();
        effects = std::make_unique<EffectLibrary::EffectSystem_impl>(timeSystem);
        for (int i = 0; i < kMoves; ++i)
        {
            ControlLibrary::IRectVO* box = factory->CreateRectVO();
            ASSERT_NE(box, nullptr);
            box->SetStyle(1);
            box->SetSize(6, 6);
            box->SetColor(ControlLibrary::VOColor(40, 200, 90));
            EffectLibrary::IState2MoveEffect* move = effects->CreateMoveEffect(&observer, box, 0);
            ASSERT_NE(move, nullptr);
            move->SetFrom(5 + i * 12, 4);
            move->SetTo(5 + i * 12 + (i % 3), 200);
            move->SetSpeed(400 + 50 * i);
            move->SetHideAtEnd(i % 2 == 0);
            factory->ReleaseVO(box); // the move keeps it alive
            ASSERT_TRUE(move->Start(false, 0));
            observer.moves.push_back(move);
        }
    }

    ASSERT_TRUE(timeSystem->StartClock());
    Lumo::MemoryImage screen(320, 240);
    int frames = 0;
    for (bool enough = false; !enough; ++frames)
    {
        CommonLibrary::GameLockGuard lock;
        Lumo::Graphics g(&screen);
        ControlLibrary::GetFactoryFrontEnd()->Draw(&g);
        (void)ControlLibrary::GetFactoryFrontEnd()->TakeRedrawRequest();
        enough = observer.arrivals >= 3 * kMoves;
    }
    timeSystem->StopClock();

    CommonLibrary::GameLockGuard lock;
    EXPECT_GT(frames, 0);
    EXPECT_GE(observer.steps, observer.arrivals);
    EXPECT_EQ(observer.started, observer.arrivals);
    effects.reset();
    ControlLibrary::DestroyFactory();
    TimeLibrary::DestroyTimeSystem();
}

} // namespace
