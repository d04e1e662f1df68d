// Tests of time objects, driven tick by tick through TimeSystem_impl::TickAll.
// SPDX-License-Identifier: MIT
#include "common/game_lock.h"
#include "time/time_system_impl.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

using TimeLibrary::ITimeObject;
using TimeLibrary::TimeObjectMessageObserver;
using TimeLibrary::TimeSystem_impl;

// The three kinds of notification an observer receives; their order matches the names table in
// operator<<, which indexes it by the enum's value.
enum class Sent
{
    Start,
    Tick,
    Finish,
};

// One notification as the Recorder saw it; tests compare whole vectors of these against expected
// lists.
struct Notification
{
    Sent kind;
    int id;
    int tick; // clock ticks run before it was sent
    // Whether the watched object reported IsRunning while this notification was being delivered;
    // it is false when no object is watched.
    bool runningInside;

    // Equality leaves out runningInside, so expected lists need not state it; tests that care
    // about it check the field by index, as the one-shot test does.
    bool operator==(const Notification& other) const
    {
        return kind == other.kind && id == other.id && tick == other.tick;
    }
};

// Lets gtest print a Notification in failure messages, for example "Tick(id 2, tick 800)".
std::ostream& operator<<(std::ostream& out, const Notification& n)
{
    static const char* const names[] = {"Start", "Tick", "Finish"};
    return out << names[static_cast<int>(n.kind)] << "(id " << n.id << ", tick " << n.tick << ")";
}

// Records every notification with the tick it came on, and runs an optional
// reaction inside it (to call back into the time system).
class Recorder : public TimeObjectMessageObserver
{
  public:
    void OnTimeObjectStart(int id) override { Record(Sent::Start, id); }
    void OnTimeObjectTick(int id) override { Record(Sent::Tick, id); }
    void OnTimeObjectFinish(int id) override { Record(Sent::Finish, id); }

    std::vector<Notification> sent;
    // Set by the fixture's Tick before each TickAll, so notifications sent during the Nth clock
    // tick carry N, and those sent synchronously from Start between ticks carry the number of
    // ticks already run.
    int ticksRun = 0;
    // Optional; it runs after the notification is recorded, so a reaction that releases or
    // restarts an object still finds its own notification in the list.
    std::function<void(Sent, int)> reaction;
    ITimeObject* watched = nullptr;

  private:
    void Record(Sent kind, int id)
    {
        // IsRunning is read before the reaction runs, so the flag shows the object's state at
        // delivery, not after a callback has changed it.
        sent.push_back({kind, id, ticksRun, watched != nullptr && watched->IsRunning()});
        if (reaction)
        {
            reaction(kind, id);
        }
    }
};

// Owns one time system whose clock thread is never started, so time moves only through TickAll,
// and holds the game lock for the whole test so that ReleaseTimeObject, which needs it, can be
// called directly.
class TimeObjectTest : public ::testing::Test
{
  protected:
    void Tick(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            // Incremented before TickAll so that every notification sent during this tick records
            // the new count.
            ++recorder.ticksRun;
            system.TickAll();
        }
    }

    // The ticks on which the given kind of notification was sent.
    std::vector<int> TicksOf(Sent kind) const
    {
        std::vector<int> ticks;
        for (const Notification& n : recorder.sent)
        {
            if (n.kind == kind)
            {
                ticks.push_back(n.tick);
            }
        }
        return ticks;
    }

    TimeSystem_impl system;
    Recorder recorder;
    // Released before the time system goes: stopping it must not hold the lock.
    CommonLibrary::GameLockGuard gameLock;
};

TEST_F(TimeObjectTest, OneShotSendsOneTickThenFinishAfterItsDuration)
{
    // 4000 ms at 5 ms per step is 800 steps: the Start arrives inside Start at tick 0 with the
    // object running, and the single tick and the finish both come on step 800, after the object
    // has already stopped.
    ITimeObject* shot = system.CreateTimeObject(&recorder, 4000, 4000);
    ASSERT_NE(shot, nullptr);
    recorder.watched = shot;
    ASSERT_TRUE(shot->Start(false, 0));
    Tick(1000);

    const int id = shot->GetId();
    const std::vector<Notification> expected = {
        {Sent::Start, id, 0, true}, {Sent::Tick, id, 800, false}, {Sent::Finish, id, 800, false}};
    EXPECT_EQ(recorder.sent, expected);
    ASSERT_EQ(recorder.sent.size(), 3u);
    EXPECT_TRUE(recorder.sent[0].runningInside);
    EXPECT_FALSE(recorder.sent[1].runningInside) << "not running any more inside its last tick";
    EXPECT_FALSE(recorder.sent[2].runningInside);
    EXPECT_FALSE(shot->IsRunning());
}

TEST_F(TimeObjectTest, EndlessTimerTicksEveryPeriodAndNeverFinishes)
{
    // A duration of -1 is accepted only once the object is endless; with a 1000 ms period it ticks
    // every 200 steps, so 1000 steps give five ticks and no finish.
    ITimeObject* timer = system.CreateTimeObject(&recorder, -1, 1000);
    ASSERT_NE(timer, nullptr);
    EXPECT_FALSE(timer->Start(false, 0)) << "a negative duration needs the endless flag";
    EXPECT_TRUE(recorder.sent.empty());

    timer->SetEndless(true);
    ASSERT_TRUE(timer->Start(false, 0));
    Tick(1000);
    EXPECT_EQ(TicksOf(Sent::Tick), (std::vector<int>{200, 400, 600, 800, 1000}));
    EXPECT_TRUE(TicksOf(Sent::Finish).empty());
    EXPECT_TRUE(timer->IsRunning());
}

TEST_F(TimeObjectTest, EndlessTimerWithTheShortestPeriodTicksOnEveryClockTick)
{
    ITimeObject* timer = system.CreateTimeObject(&recorder, 0, 5);
    timer->SetEndless(true);
    // Start(true, ...) starts paused, which sends no Start notification; unpausing then lets it
    // tick on every step.
    ASSERT_TRUE(timer->Start(true, 0));
    timer->SetPaused(false);
    Tick(4);
    EXPECT_EQ(TicksOf(Sent::Tick), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(TimeObjectTest, PeriodsAndDurationsRoundUpToWholeSteps)
{
    struct Case
    {
        int periodMs;
        std::vector<int> tickOn;
    };
    // Each period rounds up to whole 5 ms steps: 1 and 5 become one step, 7 and 10 become two, 11
    // and 15 become three, which gives these tick lists over six steps.
    const Case cases[] = {
        {1, {1, 2, 3, 4, 5, 6}},
        {5, {1, 2, 3, 4, 5, 6}},
        {7, {2, 4, 6}},
        {10, {2, 4, 6}},
        {11, {3, 6}},
        {15, {3, 6}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("period " + std::to_string(c.periodMs));
        // Reset for each case so that tick numbers count from this case's own start.
        recorder.sent.clear();
        recorder.ticksRun = 0;
        ITimeObject* timer = system.CreateTimeObject(&recorder, 1, c.periodMs);
        timer->SetEndless(true);
        ASSERT_TRUE(timer->Start(true, 0));
        timer->SetPaused(false);
        Tick(6);
        EXPECT_EQ(TicksOf(Sent::Tick), c.tickOn);
        // Released so that this case's timer adds no ticks to the next case's record.
        system.ReleaseTimeObject(timer);
    }

    // A 12 ms one-shot finishes on the third step (15 ms), with its last tick.
    recorder.sent.clear();
    ITimeObject* shot = system.CreateTimeObject(&recorder, 12, 100);
    ASSERT_TRUE(shot->Start(true, 0));
    shot->SetPaused(false);
    const int before = recorder.ticksRun;
    Tick(5);
    EXPECT_EQ(TicksOf(Sent::Finish), std::vector<int>{before + 3});
}

TEST_F(TimeObjectTest, StartDelaySendsASecondStartWhenItRunsOut)
{
    ITimeObject* timer = system.CreateTimeObject(&recorder, 0, 5);
    timer->SetEndless(true);
    // A 100 ms delay is 20 steps: Start sends a Start at once, a second Start comes on step 20
    // when the delay runs out, and the 5 ms period then ticks on steps 21 and 22.
    ASSERT_TRUE(timer->Start(false, 100));
    Tick(22);
    const int id = timer->GetId();
    const std::vector<Notification> expected = {{Sent::Start, id, 0, false},
                                                {Sent::Start, id, 20, false},
                                                {Sent::Tick, id, 21, false},
                                                {Sent::Tick, id, 22, false}};
    EXPECT_EQ(recorder.sent, expected);
}

TEST_F(TimeObjectTest, DelayThatIsNotAWholeStepRunsOutOnTheStepThatPassesIt)
{
    ITimeObject* shot = system.CreateTimeObject(&recorder, 5, 5);
    // The 12 ms delay is passed on the third step (15 ms), which sends the Start; the 5 ms
    // duration then ends on step 4.
    ASSERT_TRUE(shot->Start(true, 12));
    shot->SetPaused(false);
    Tick(4);
    EXPECT_EQ(TicksOf(Sent::Start), std::vector<int>{3});
    EXPECT_EQ(TicksOf(Sent::Finish), std::vector<int>{4});
}

TEST_F(TimeObjectTest, PausedObjectsStandStillAndResumeWhereTheyWere)
{
    ITimeObject* shot = system.CreateTimeObject(&recorder, 100, 50);
    ASSERT_TRUE(shot->Start(true, 0));
    EXPECT_TRUE(shot->IsRunning());
    EXPECT_TRUE(shot->IsPaused());
    Tick(50);
    EXPECT_TRUE(recorder.sent.empty()) << "started paused: no start notification, no ticks";

    shot->SetPaused(false);
    // Unpaused at tick 50, these five steps count 25 ms; paused again, the next 100 steps (up to
    // tick 155) count nothing.
    Tick(5); // 25 ms counted
    shot->SetPaused(true);
    Tick(100);
    EXPECT_TRUE(recorder.sent.empty());

    shot->SetPaused(false);
    Tick(20); // 125 ms counted: ticks at 50 and 100 ms, finish at 100 ms
    EXPECT_EQ(TicksOf(Sent::Start), std::vector<int>{});
    // From tick 155, the 50 ms tick needs 5 more counted steps (160) and the 100 ms end 15 more
    // (170), where the last tick and the finish come together; no Start is sent at all because the
    // object began paused.
    EXPECT_EQ(TicksOf(Sent::Tick), (std::vector<int>{160, 170}));
    EXPECT_EQ(TicksOf(Sent::Finish), std::vector<int>{170});
}

TEST_F(TimeObjectTest, StartIsRefusedWithoutNotificationOrChange)
{
    struct Case
    {
        const char* what;
        int durationMs;
        int periodMs;
        bool endless;
        bool expected;
    };
    const Case cases[] = {
        {"period zero", 100, 0, false, false},
        {"negative period", 100, -5, false, false},
        {"endless with period zero", 100, 0, true, false},
        {"duration zero", 0, 10, false, false},
        {"negative duration", -1, 10, false, false},
        {"endless ignores duration", -1, 10, true, true},
        {"smallest one-shot", 1, 1, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        recorder.sent.clear();
        ITimeObject* timer = system.CreateTimeObject(&recorder, c.durationMs, c.periodMs);
        timer->SetEndless(c.endless);
        EXPECT_EQ(timer->Start(false, 0), c.expected);
        EXPECT_EQ(timer->IsRunning(), c.expected);
        // An accepted Start sends exactly one notification, its Start, inside the call; a refused
        // one sends none and leaves the object stopped.
        EXPECT_EQ(recorder.sent.size(), c.expected ? 1u : 0u);
        system.ReleaseTimeObject(timer);
    }
}

TEST_F(TimeObjectTest, StartOnARunningObjectIsRefusedAndDoesNotResetIt)
{
    ITimeObject* shot = system.CreateTimeObject(&recorder, 50, 50);
    ASSERT_TRUE(shot->Start(false, 0));
    // Five steps into a ten-step (50 ms) one-shot; the refused Starts below must leave both its
    // count and its unpaused state alone, so it still finishes on step 10.
    Tick(5);
    EXPECT_FALSE(shot->Start(false, 0));
    EXPECT_FALSE(shot->Start(true, 100));
    EXPECT_FALSE(shot->IsPaused());
    Tick(10);
    EXPECT_EQ(TicksOf(Sent::Start), std::vector<int>{0});
    EXPECT_EQ(TicksOf(Sent::Finish), std::vector<int>{10});
}

TEST_F(TimeObjectTest, StopSendsNothingAndTheNextStartCountsAfresh)
{
    ITimeObject* shot = system.CreateTimeObject(&recorder, 50, 50);
    ASSERT_TRUE(shot->Start(false, 0));
    Tick(8);
    // Stopped at step 8 before its finish; nothing is sent, and the restart at tick 18 counts a
    // full ten steps again, finishing at 28.
    shot->Stop();
    EXPECT_FALSE(shot->IsRunning());
    Tick(10);
    EXPECT_EQ(recorder.sent.size(), 1u);

    ASSERT_TRUE(shot->Start(false, 0));
    Tick(10);
    EXPECT_EQ(TicksOf(Sent::Start), (std::vector<int>{0, 18}));
    EXPECT_EQ(TicksOf(Sent::Finish), std::vector<int>{28});
}

TEST_F(TimeObjectTest, NewTimingCountsFromTheNextTick)
{
    ITimeObject* timer = system.CreateTimeObject(&recorder, 1000, 100);
    ASSERT_TRUE(timer->Start(false, 0));
    Tick(10); // 50 ms
    // The new timing applies to an object already counting: the 50 ms counted so far is kept, not
    // reset.
    timer->SetTiming(60, 20);
    EXPECT_EQ(timer->GetDuration(), 60);
    EXPECT_EQ(timer->GetPeriod(), 20);
    Tick(4);
    // Period count was 50 when the period dropped to 20: it ticks on the
    // next step and every 4 steps after; the duration runs out at 60 ms.
    EXPECT_EQ(TicksOf(Sent::Tick), (std::vector<int>{11, 12}));
    EXPECT_EQ(TicksOf(Sent::Finish), std::vector<int>{12});
}

TEST_F(TimeObjectTest, ClockTimeGrowsByFiveMillisecondsPerTick)
{
    EXPECT_EQ(system.GetTime(), 0u);
    Tick(3);
    EXPECT_EQ(system.GetTime(), 15u);
}

TEST_F(TimeObjectTest, AllIdsTakenRefusesCreationAndAReleasedIdIsReusedFirst)
{
    std::vector<ITimeObject*> objects;
    // Ids start at 1, so a system with kSlotCount slots hands out kSlotCount - 1 objects before
    // creation returns null.
    for (int i = 1; i < TimeSystem_impl::kSlotCount; ++i)
    {
        ITimeObject* object = system.CreateTimeObject(&recorder, 10, 10);
        ASSERT_NE(object, nullptr);
        ASSERT_EQ(object->GetId(), i) << "the lowest free id is taken";
        objects.push_back(object);
    }
    EXPECT_EQ(system.CreateTimeObject(&recorder, 10, 10), nullptr);

    // objects[699] holds id 700 and objects[99] id 100; although 700 is freed first, the lower id
    // 100 is handed out first.
    system.ReleaseTimeObject(objects[699]);
    system.ReleaseTimeObject(objects[99]);
    ITimeObject* reused = system.CreateTimeObject(&recorder, 10, 10);
    ASSERT_NE(reused, nullptr);
    EXPECT_EQ(reused->GetId(), 100);
    reused = system.CreateTimeObject(&recorder, 10, 10);
    ASSERT_NE(reused, nullptr);
    EXPECT_EQ(reused->GetId(), 700);
    EXPECT_EQ(system.CreateTimeObject(&recorder, 10, 10), nullptr);
}

TEST_F(TimeObjectTest, ReleasingNullOrTwiceDoesNothing)
{
    ITimeObject* none = nullptr;
    system.ReleaseTimeObject(none);
    ITimeObject* first = system.CreateTimeObject(&recorder, 10, 10);
    system.ReleaseTimeObject(first);
    EXPECT_EQ(first, nullptr) << "the release clears the caller's pointer";
    // The next object may be made at the freed address and in the freed slot;
    // the second release through the same pointer must not end it.
    ITimeObject* second = system.CreateTimeObject(&recorder, 10, 10);
    ASSERT_EQ(second->GetId(), 1);
    // first was cleared by the earlier release, so this is the null case again and second, which
    // took id 1, is untouched; its 10 ms one-shot finishes on step 2.
    system.ReleaseTimeObject(first);
    ASSERT_TRUE(second->Start(false, 0));
    Tick(2);
    EXPECT_EQ(TicksOf(Sent::Finish), std::vector<int>{2});
}

TEST_F(TimeObjectTest, ReleasedRunningObjectSendsNothingMore)
{
    ITimeObject* timer = system.CreateTimeObject(&recorder, 10, 5);
    ASSERT_TRUE(timer->Start(false, 0));
    // Releasing a running object after its Start notification ends it: no tick or finish follows.
    system.ReleaseTimeObject(timer);
    Tick(5);
    EXPECT_EQ(recorder.sent.size(), 1u);
}

// Notifications call back into the time system on the notifying thread.
class TimeObjectCallbackTest : public TimeObjectTest
{
  protected:
    // Runs the reaction once, on the first notification of the given kind.
    void OnFirst(Sent kind, std::function<void(int)> action)
    {
        // done is captured by copy into a mutable lambda, so each OnFirst call arms the action
        // once and later matching notifications pass through.
        recorder.reaction = [kind, action, done = false](Sent sent, int id) mutable
        {
            if (sent == kind && !done)
            {
                done = true;
                action(id);
            }
        };
    }
};

TEST_F(TimeObjectCallbackTest, ObjectReleasedInsideItsOwnNotificationStopsThere)
{
    struct Case
    {
        const char* what;
        Sent releasedIn;
        bool endless;
        std::vector<Sent> expected;
    };
    // With 10 ms duration and period, a one-shot ticks and finishes on step 2; releasing inside
    // any notification cuts the list right there, even between the last tick and the finish.
    const Case cases[] = {
        {"its start", Sent::Start, false, {Sent::Start}},
        {"a periodic tick", Sent::Tick, true, {Sent::Start, Sent::Tick}},
        {"its last tick, before the finish", Sent::Tick, false, {Sent::Start, Sent::Tick}},
        {"its finish", Sent::Finish, false, {Sent::Start, Sent::Tick, Sent::Finish}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        recorder.sent.clear();
        ITimeObject* timer = system.CreateTimeObject(&recorder, 10, 10);
        timer->SetEndless(c.endless);
        OnFirst(c.releasedIn, [this, &timer](int) { system.ReleaseTimeObject(timer); });
        ASSERT_TRUE(timer->Start(false, 0));
        Tick(6);
        std::vector<Sent> kinds;
        for (const Notification& n : recorder.sent)
        {
            kinds.push_back(n.kind);
        }
        EXPECT_EQ(kinds, c.expected);
        // Its id is free again at once.
        ITimeObject* next = system.CreateTimeObject(&recorder, 10, 10);
        ASSERT_NE(next, nullptr);
        // The released object held id 1, the lowest, so a new object taking id 1 shows the slot
        // was freed inside the notification.
        EXPECT_EQ(next->GetId(), 1);
        recorder.reaction = nullptr;
        system.ReleaseTimeObject(next);
    }
}

TEST_F(TimeObjectCallbackTest, ObjectReleasedInsideItsDelayedStartStopsThere)
{
    ITimeObject* timer = system.CreateTimeObject(&recorder, 10, 5);
    // Started paused with a 10 ms (two-step) delay, the unpause sends nothing; the Start comes on
    // step 2, and the release inside it leaves no tick to follow.
    ASSERT_TRUE(timer->Start(true, 10));
    timer->SetPaused(false);
    OnFirst(Sent::Start, [this, &timer](int) { system.ReleaseTimeObject(timer); });
    Tick(6);
    EXPECT_EQ(TicksOf(Sent::Start), std::vector<int>{2});
    EXPECT_TRUE(TicksOf(Sent::Tick).empty());
}

TEST_F(TimeObjectCallbackTest, OneShotRestartedFromItsFinishRepeats)
{
    ITimeObject* shot = system.CreateTimeObject(&recorder, 15, 15);
    recorder.reaction = [shot](Sent kind, int)
    {
        if (kind == Sent::Finish)
        {
            // Restarting a finished one-shot from its own finish sends a new Start on the same
            // step and counts three fresh steps, so finishes fall on 3, 6 and 9.
            EXPECT_TRUE(shot->Start(false, 0));
        }
    };
    ASSERT_TRUE(shot->Start(false, 0));
    Tick(9);
    EXPECT_EQ(TicksOf(Sent::Finish), (std::vector<int>{3, 6, 9}));
    EXPECT_EQ(TicksOf(Sent::Start), (std::vector<int>{0, 3, 6, 9}));
}

TEST_F(TimeObjectCallbackTest, StopOrRestartInsideTheStartNotificationHolds)
{
    ITimeObject* timer = system.CreateTimeObject(&recorder, 50, 5);
    OnFirst(Sent::Start,
            [timer](int)
            {
                EXPECT_FALSE(timer->Start(false, 0)) << "already started";
                timer->Stop();
            });
    ASSERT_TRUE(timer->Start(false, 0));
    // Start returns true because it did start; the Stop inside its own Start notification holds,
    // and nothing else is sent.
    EXPECT_FALSE(timer->IsRunning());
    Tick(5);
    EXPECT_EQ(recorder.sent.size(), 1u);
}

TEST_F(TimeObjectCallbackTest, ObjectsMadeInANotificationJoinTheSamePassWhenAfterIt)
{
    // id 1 is released so that the object made later reuses the lower id.
    ITimeObject* spare = system.CreateTimeObject(&recorder, 10, 10);
    ITimeObject* maker = system.CreateTimeObject(&recorder, 0, 5);
    maker->SetEndless(true);
    // After this release spare's id 1 is free while the maker keeps id 2.
    system.ReleaseTimeObject(spare);
    ITimeObject* made[2] = {nullptr, nullptr};
    int madeCount = 0;
    recorder.reaction = [&](Sent kind, int id)
    {
        if (kind == Sent::Tick && id == maker->GetId() && madeCount < 2)
        {
            ITimeObject* object = system.CreateTimeObject(&recorder, 0, 5);
            object->SetEndless(true);
            EXPECT_TRUE(object->Start(true, 0));
            object->SetPaused(false);
            made[madeCount++] = object;
        }
    };
    ASSERT_TRUE(maker->Start(true, 0));
    maker->SetPaused(false);
    Tick(2);
    ASSERT_EQ(madeCount, 2);
    EXPECT_EQ(made[0]->GetId(), 1) << "below the maker: first advanced on the next tick";
    EXPECT_EQ(made[1]->GetId(), 3) << "above the maker: advanced in the same pass";
    std::vector<std::pair<int, int>> ticks; // (tick, id)
    for (const Notification& n : recorder.sent)
    {
        ticks.emplace_back(n.tick, n.id);
    }
    // Step 1: the maker ticks and makes id 1, below it and not reached in this pass. Step 2: id 1
    // ticks, the maker ticks and makes id 3, which the same pass reaches and ticks at once. No
    // Start appears because every object starts paused.
    EXPECT_EQ(ticks, (std::vector<std::pair<int, int>>{{1, 2}, {2, 1}, {2, 2}, {2, 3}}));
}

TEST_F(TimeObjectCallbackTest, ObjectReleasedByAnotherNotificationIsSkipped)
{
    ITimeObject* first = system.CreateTimeObject(&recorder, 0, 5);
    ITimeObject* second = system.CreateTimeObject(&recorder, 0, 5);
    for (ITimeObject* object : {first, second})
    {
        object->SetEndless(true);
        ASSERT_TRUE(object->Start(true, 0));
        object->SetPaused(false);
    }
    const int secondId = second->GetId();
    // The first tick belongs to first (id 1), which releases second before the pass reaches it, so
    // each of the two steps records only first's tick.
    OnFirst(Sent::Tick, [this, &second](int) { system.ReleaseTimeObject(second); });
    Tick(2);
    for (const Notification& n : recorder.sent)
    {
        EXPECT_NE(n.id, secondId);
    }
    EXPECT_EQ(recorder.sent.size(), 2u);
}

TEST_F(TimeObjectCallbackTest, ReleaseAllInsideANotificationEndsEveryObject)
{
    ITimeObject* first = system.CreateTimeObject(&recorder, 100, 5);
    ITimeObject* second = system.CreateTimeObject(&recorder, 100, 5);
    ASSERT_TRUE(first->Start(false, 0));
    ASSERT_TRUE(second->Start(false, 0));
    // Clears the two Start notifications so that only what happens during ticks is counted.
    recorder.sent.clear();
    OnFirst(Sent::Tick, [this](int) { system.ReleaseAll(); });
    Tick(3);
    // The first tick's notification runs ReleaseAll, so the other object's tick in that pass and
    // every later one are skipped.
    EXPECT_EQ(recorder.sent.size(), 1u);
    ITimeObject* next = system.CreateTimeObject(&recorder, 10, 10);
    ASSERT_NE(next, nullptr);
    // ReleaseAll freed every slot, so id 1 is handed out again.
    EXPECT_EQ(next->GetId(), 1);
}

TEST_F(TimeObjectCallbackTest, StartNotificationOnTheCallersThreadMayReleaseTheObject)
{
    ITimeObject* timer = system.CreateTimeObject(&recorder, 10, 5);
    OnFirst(Sent::Start, [this, &timer](int) { system.ReleaseTimeObject(timer); });
    // Start still returns true when its Start notification, delivered on the caller's thread
    // inside the call, releases the object; that release also clears timer, and no ticks follow.
    EXPECT_TRUE(timer->Start(false, 0));
    Tick(3);
    EXPECT_EQ(recorder.sent.size(), 1u);
}

} // namespace
