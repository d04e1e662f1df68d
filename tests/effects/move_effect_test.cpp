// Tests of the move effect driven tick by tick: the worked moves, speed changes, blocked steps,
// paused starts and the ways a move ends.
// SPDX-License-Identifier: MIT
#include "effect_test_support.h"

namespace
{

using namespace EffectTest;
using ControlLibrary::VOPoint;
using EffectLibrary::IState2MoveEffect;

// 200 ticks a second makes each Tick 5 ms; the periods in these tests are given in those terms.
constexpr int kTicksPerSecond = 200;

class MoveEffectTest : public EffectFixture
{
  protected:
    // The fixture's object goes to the effect, which takes a reference on it. EXPECT rather than
    // ASSERT is used because gtest's ASSERT macros need a function that returns void.
    IState2MoveEffect* MakeMove(VOPoint from, VOPoint to, int durationMs)
    {
        IState2MoveEffect* move = effects.CreateMoveEffect(&recorder, &object, durationMs);
        EXPECT_NE(move, nullptr);
        move->SetFrom(from.x, from.y);
        move->SetTo(to.x, to.y);
        return move;
    }

    FakeVO object;
};

struct DurationCase
{
    const char* what;
    VOPoint from;
    VOPoint to;
    int steps; // step notifications over the whole move
};

TEST_F(MoveEffectTest, DurationMovesEndOnTheirTargetAfterTheirTime)
{
    // Step counts: 100 px in 1000 ms is 100 steps of 1 px, one every 10 ms. 40 px is 40 steps of
    // 25 ms. 150 px is 100 steps of 1.5 px. The diagonal case is 40 steps of 1 px on each axis.
    const DurationCase cases[] = {
        {"100 px in 1000 ms, a step every 10 ms", {0, 0}, {100, 0}, 100},
        {"40 px in 1000 ms, a step every 25 ms", {0, 0}, {40, 0}, 40},
        {"1 px in 1000 ms, one step", {0, 0}, {1, 0}, 1},
        {"150 px in 1000 ms: a 6 ms period kept as 10 ms", {0, 0}, {150, 0}, 100},
        {"up and to the left", {50, 50}, {10, 90}, 40},
    };
    for (const DurationCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        recorder.sent.clear();
        // The object and the recorder are reset for each case, so visibility, position, moves and
        // the notification list start fresh.
        object = FakeVO();
        IState2MoveEffect* move = MakeMove(c.from, c.to, 1000);
        ASSERT_TRUE(move->Start(false, 0));
        EXPECT_TRUE(object.visible);
        EXPECT_EQ(object.position, c.from);
        const int startTick = recorder.ticksRun;

        // Whatever the step count, every case is expected to finish exactly 200 ticks (1000 ms)
        // after it started.
        EXPECT_EQ(TickUntil(Sent::Finish, 2 * kTicksPerSecond), kTicksPerSecond);
        EXPECT_EQ(recorder.Count(Sent::Step), c.steps);
        // The Start notification is sent from inside Start, so it carries the tick count from
        // before any of this case's ticks.
        EXPECT_EQ(recorder.sent.front(), (Notification{Sent::Start, move->GetId(), startTick}));
        EXPECT_EQ(recorder.sent.back().kind, Sent::Finish);
        // One pixel of slack allows the summed float steps to stop just short of the target.
        EXPECT_NEAR(object.position.x, c.to.x, 1);
        EXPECT_NEAR(object.position.y, c.to.y, 1);
        EXPECT_FALSE(object.visible) << "hidden at the end by default";
        EXPECT_FALSE(move->IsRunning());
        // Released in each round, so the slot and the reference on the object are given up before
        // the next case.
        effects.ReleaseEffect(move);
    }
}

TEST_F(MoveEffectTest, StepsGoTheWayOfTheTarget)
{
    IState2MoveEffect* move = MakeMove({50, 50}, {10, 90}, 1000);
    ASSERT_TRUE(move->Start(false, 0));
    // The 25 ms period is five ticks. The first step goes from (50, 50) to (49, 51): x falls and y
    // rises, toward (10, 90).
    Tick(5); // one 25 ms period
    EXPECT_EQ(object.position, VOPoint(49, 51));
}

TEST_F(MoveEffectTest, SpeedMoveSnapsToItsTargetOnTheStepPastIt)
{
    IState2MoveEffect* move = MakeMove({300, 0}, {300, 400}, 1000);
    // Speed 80 gives a 5 ms period and a 0.4 px step (80 px/s times 5 ms), as the plan test also
    // shows.
    move->SetSpeed(80);
    ASSERT_TRUE(move->Start(false, 0));
    int furthest = 0;
    recorder.reaction = [&](Sent kind, int)
    {
        if (kind == Sent::Step)
        {
            furthest = std::max(furthest, object.position.y);
        }
    };
    // 0.4 px a tick: 400 px take 1000 ticks; the step that goes beyond them ends the move.
    const int ticks = TickUntil(Sent::Finish, 2000);
    // After 1000 steps the object is at 400 px. Tick 1001 would go past the target, so that tick
    // snaps the object onto the target and sends Finish but no Step.
    EXPECT_EQ(ticks, 1001);
    EXPECT_EQ(recorder.Count(Sent::Step), 1000);
    // No Step notification ever saw the object beyond its target.
    EXPECT_LE(furthest, 400);
    EXPECT_EQ(object.position, VOPoint(300, 400));
    EXPECT_FALSE(object.visible);
    EXPECT_FALSE(move->IsRunning());
    Tick(10);
    // Once finished, ten more ticks bring no second Finish.
    EXPECT_EQ(recorder.Count(Sent::Finish), 1);
}

TEST_F(MoveEffectTest, AVeryFastShortMoveEndsOnItsFirstStep)
{
    IState2MoveEffect* move = MakeMove({0, 0}, {10, 0}, 1000);
    // The first step already goes past the 10 px target, so the move finishes on tick 1 with the
    // object exactly at (10, 0).
    move->SetSpeed(100000);
    ASSERT_TRUE(move->Start(false, 0));
    EXPECT_EQ(TickUntil(Sent::Finish, 10), 1);
    EXPECT_EQ(object.position, VOPoint(10, 0));
}

TEST_F(MoveEffectTest, ChangeSpeedScalesTheStepOfASpeedMove)
{
    IState2MoveEffect* move = MakeMove({0, 0}, {1000, 0}, 1000);
    move->SetSpeed(100); // 0.5 px a tick
    // Called before Start, ChangeSpeed is ignored, so the speed still reads 100.
    move->ChangeSpeed(300);
    EXPECT_EQ(move->GetSpeed(), 100) << "ignored while not running";
    ASSERT_TRUE(move->Start(false, 0));
    Tick(10);
    // 10 ticks at 0.5 px each give x = 5.
    EXPECT_EQ(object.position.x, 5);

    // Saves the running speed of 100 and its step, so RestoreMotion can bring them back later.
    move->SaveMotion();
    move->ChangeSpeed(200); // 1 px a tick
    EXPECT_EQ(move->GetSpeed(), 200);
    Tick(10);
    // 10 more ticks at 1 px each: 5 + 10 = 15.
    EXPECT_EQ(object.position.x, 15);

    // ChangeSpeed(0) makes the speed read 1 but keeps the 1 px step, so 10 more ticks give 25.
    move->ChangeSpeed(0);
    EXPECT_EQ(move->GetSpeed(), 1);
    Tick(10);
    EXPECT_EQ(object.position.x, 25) << "the step stays as it was";

    // Brings back the saved speed of 100 and its 0.5 px step: 25 + 5 = 30.
    move->RestoreMotion();
    EXPECT_EQ(move->GetSpeed(), 100);
    Tick(10);
    EXPECT_EQ(object.position.x, 30);
}

TEST_F(MoveEffectTest, ChangeSpeedLeavesADurationMoveAlone)
{
    // A duration move reports speed 0 and ignores ChangeSpeed. Its 1 px step every 10 ms (two
    // ticks) gives x = 10 after 20 ticks.
    IState2MoveEffect* move = MakeMove({0, 0}, {100, 0}, 1000);
    ASSERT_TRUE(move->Start(false, 0));
    move->ChangeSpeed(50);
    EXPECT_EQ(move->GetSpeed(), 0);
    Tick(20);
    EXPECT_EQ(object.position.x, 10);
}

TEST_F(MoveEffectTest, ABlockedStepIsTakenBack)
{
    IState2MoveEffect* move = MakeMove({0, 0}, {100, 0}, 1000);
    ASSERT_TRUE(move->Start(false, 0));
    // Steps land on even ticks, so after four ticks the object is at x = 2.
    Tick(4);
    EXPECT_TRUE(move->HasMoved());
    object.blocked = true;
    // The step on tick 6 is refused. The move sends Blocked tagged with tick 6 and reports that it
    // has not moved.
    Tick(2);
    EXPECT_EQ(recorder.sent.back(), (Notification{Sent::Blocked, move->GetId(), 6}));
    EXPECT_FALSE(move->HasMoved());
    object.blocked = false;
    Tick(2);
    // The next step, on tick 8, starts from the held x = 2 and goes to 3; the refused step is not
    // counted.
    EXPECT_EQ(object.position.x, 3) << "goes on from where it was held";
    EXPECT_TRUE(move->HasMoved());
}

TEST_F(MoveEffectTest, StartFailsAndTouchesNothingWhenTheMoveIsImpossible)
{
    struct Case
    {
        const char* what;
        std::function<void(IState2MoveEffect&)> setUp;
    };
    // Each case breaks one condition on an otherwise valid 100 px, 1000 ms move.
    const Case cases[] = {
        {"from equals to", [](IState2MoveEffect& m) { m.SetTo(0, 0); }},
        {"neither a duration nor a speed", [](IState2MoveEffect& m) { m.SetSpeed(0); }},
        {"a duration of 0", [](IState2MoveEffect& m) { m.SetDuration(0); }},
        {"a negative speed", [](IState2MoveEffect& m) { m.SetSpeed(-40); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        object = FakeVO();
        IState2MoveEffect* move = MakeMove({0, 0}, {100, 0}, 1000);
        c.setUp(*move);
        EXPECT_FALSE(move->Start(false, 0));
        // A failed Start must not move the object, show it or leave the move running.
        EXPECT_TRUE(object.moves.empty());
        EXPECT_FALSE(object.visible);
        EXPECT_FALSE(move->IsRunning());
        effects.ReleaseEffect(move);
    }
    IState2MoveEffect* without = effects.CreateMoveEffect(&recorder, nullptr, 1000);
    ASSERT_NE(without, nullptr);
    without->SetTo(10, 10);
    EXPECT_FALSE(without->Start(false, 0));
    // A move with no object cannot start either, and no failed Start sent any notification.
    EXPECT_TRUE(recorder.sent.empty());
}

TEST_F(MoveEffectTest, AMoveStartedPausedShowsItsObjectWhenResumed)
{
    IState2MoveEffect* move = MakeMove({0, 0}, {100, 0}, 1000);
    // Starting paused still succeeds, but the object stays hidden and no Start is sent until the
    // move is resumed.
    ASSERT_TRUE(move->Start(true, 0));
    EXPECT_FALSE(object.visible);
    Tick(10);
    EXPECT_TRUE(recorder.sent.empty());
    move->SetPaused(false);
    EXPECT_TRUE(object.visible);
    // The Start notification is sent when the move resumes, so it carries tick 10.
    EXPECT_EQ(recorder.sent, (std::vector<Notification>{{Sent::Start, move->GetId(), 10}}));
    Tick(2);
    // The period counts from the resume: two ticks later the first step gives x = 1.
    EXPECT_EQ(object.position.x, 1);

    // Pausing and resuming a running move later shows nothing new.
    move->SetPaused(true);
    move->SetPaused(false);
    EXPECT_EQ(recorder.Count(Sent::Start), 1);
}

TEST_F(MoveEffectTest, AMoveStartedPausedWithADelayShowsWhenTheDelayRunsOut)
{
    IState2MoveEffect* move = MakeMove({0, 0}, {100, 0}, 1000);
    // With a delay of 5, resuming shows nothing yet; the object appears, and Start is sent, on the
    // first tick, when the delay runs out.
    ASSERT_TRUE(move->Start(true, 5));
    move->SetPaused(false);
    EXPECT_FALSE(object.visible);
    EXPECT_TRUE(recorder.sent.empty());
    Tick();
    EXPECT_TRUE(object.visible);
    EXPECT_EQ(recorder.sent, (std::vector<Notification>{{Sent::Start, move->GetId(), 1}}));
}

TEST_F(MoveEffectTest, BackToDurationModeAfterASpeedMove)
{
    IState2MoveEffect* move = MakeMove({0, 0}, {100, 0}, 1000);
    // Speed 100 on 100 px would take 200 ticks at 0.5 px a tick. After SetDuration(500) the next
    // run has to finish in 100 ticks (500 ms), back in duration mode.
    move->SetSpeed(100);
    ASSERT_TRUE(move->Start(false, 0));
    Tick(3);
    move->Stop();
    move->SetDuration(500);
    ASSERT_TRUE(move->Start(false, 0));
    EXPECT_EQ(TickUntil(Sent::Finish, 1000), 100) << "no longer endless";
}

TEST_F(MoveEffectTest, StopHidesUnlessToldNotTo)
{
    IState2MoveEffect* move = MakeMove({0, 0}, {100, 0}, 1000);
    ASSERT_TRUE(move->Start(false, 0));
    Tick(4);
    // Stopped at x = 2: the object is hidden, as hiding at the end is the default, it moves no
    // further, and no Finish is sent.
    move->Stop();
    EXPECT_FALSE(object.visible);
    Tick(400);
    EXPECT_EQ(object.position.x, 2);
    EXPECT_EQ(recorder.Count(Sent::Finish), 0);

    move->SetHideAtEnd(false);
    // With hiding turned off, the new run goes on to x = 100 and the object stays visible.
    ASSERT_TRUE(move->Start(false, 0));
    TickUntil(Sent::Finish, 400);
    EXPECT_TRUE(object.visible);
    EXPECT_EQ(object.position.x, 100);
}

TEST_F(MoveEffectTest, RestartedInItsLastStepItMissesTheOldRunsFinish)
{
    IState2MoveEffect* move = MakeMove({0, 0}, {100, 0}, 1000);
    int restarts = 0;
    // The reaction restarts the move from inside the Step that reaches x = 100, on tick 200. The
    // old run then sends no Finish; the new run keeps the object visible and finishes a full 200
    // ticks later.
    recorder.reaction = [&](Sent kind, int)
    {
        if (kind == Sent::Step && object.position.x == 100 && restarts == 0)
        {
            ++restarts;
            EXPECT_TRUE(move->Start(false, 0));
        }
    };
    ASSERT_TRUE(move->Start(false, 0));
    Tick(kTicksPerSecond);
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(recorder.Count(Sent::Finish), 0);
    EXPECT_TRUE(object.visible);
    EXPECT_TRUE(move->IsRunning());
    EXPECT_EQ(TickUntil(Sent::Finish, 1000), kTicksPerSecond);
}

TEST_F(MoveEffectTest, ReleasedInsideItsOwnStepItSendsNothingMore)
{
    IState2MoveEffect* move = MakeMove({0, 0}, {100, 0}, 1000);
    recorder.reaction = [&](Sent kind, int)
    {
        if (kind == Sent::Step)
        {
            // The first release nulls move, so the second one passes null. Only one Step was sent,
            // no effect is left in use, and the object was hidden when the move was stopped.
            effects.ReleaseEffect(move);
            effects.ReleaseEffect(move); // the first one cleared the pointer
        }
    };
    ASSERT_TRUE(move->Start(false, 0));
    Tick(kTicksPerSecond);
    EXPECT_EQ(recorder.Count(Sent::Step), 1);
    EXPECT_EQ(effects.CountInUse(), 0);
    EXPECT_FALSE(object.visible) << "stopped on release, so hidden";
}

TEST_F(MoveEffectTest, TheMoveHoldsAReferenceOnItsObject)
{
    IState2MoveEffect* move = MakeMove({0, 0}, {100, 0}, 1000);
    // Creating the move took one reference (1 to 2). Setting the same object again takes no second
    // one, and SetVO(nullptr) keeps the current object, as GetVO shows.
    EXPECT_EQ(object.references, 2);
    move->SetVO(&object);
    EXPECT_EQ(object.references, 2) << "the same object again takes no second reference";
    move->SetVO(nullptr);
    EXPECT_EQ(move->GetVO(), &object);
}

} // namespace
