// Tests of the effect system's slot table: ids, release by address, running out of slots or time
// objects.
// SPDX-License-Identifier: MIT
#include "effect_test_support.h"

namespace
{

using namespace EffectTest;

using EffectSystemTest = EffectFixture;

// Three creates take ids 1, 2 and 3. Releasing the effect with id 2 frees that slot, so the next
// create gets id 2 and not 4, even though it makes another kind of effect, and three slots stay in
// use.
TEST_F(EffectSystemTest, IdsAreTheLowestFreeSlots)
{
    EffectLibrary::IEffect* a = effects.CreateSwitcherEffect(&recorder);
    EffectLibrary::IEffect* b = effects.CreateAnimationEffect(&recorder);
    EffectLibrary::IEffect* c = effects.CreateTimerEffect(&recorder, nullptr, 1000);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->GetId(), 1);
    EXPECT_EQ(b->GetId(), 2);
    EXPECT_EQ(c->GetId(), 3);
    effects.ReleaseEffect(b);
    EffectLibrary::IEffect* d = effects.CreateMoveEffect(&recorder, nullptr, 1000);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->GetId(), 2);
    EXPECT_EQ(effects.CountInUse(), 3);
}

TEST_F(EffectSystemTest, ReleasingTwiceOrReleasingNothingChangesNothing)
{
    // The null release comes first, while the table is still empty, and must leave nothing
    // changed.
    EffectLibrary::IEffect* none = nullptr;
    effects.ReleaseEffect(none);
    EffectLibrary::IEffect* a = effects.CreateSwitcherEffect(&recorder);
    EffectLibrary::IEffect* b = effects.CreateSwitcherEffect(&recorder);
    effects.ReleaseEffect(a);
    // ReleaseEffect nulls the pointer it was handed, so the later release through a passes null
    // and cannot reach the effect that now holds slot 1.
    EXPECT_EQ(a, nullptr) << "the release clears the caller's pointer";
    // The next effect may be made at the freed address and in the freed slot;
    // the second release through the same pointer must not end it.
    EffectLibrary::ISwitcherVoEffect* next = effects.CreateSwitcherEffect(&recorder);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->GetId(), 1);
    effects.ReleaseEffect(a);
    // Only b and next are in use; the first release of a is the only one that counted.
    EXPECT_EQ(effects.CountInUse(), 2);
    FakeVO shown;
    next->AddVO(&shown);
    next->SetPeriod(5);
    // A successful Start, with one object and a positive period, shows that the second release
    // left next alive.
    EXPECT_TRUE(next->Start(false, 0)) << "the next effect still lives";
    // b sits in slot 2 and is untouched by either release.
    EXPECT_EQ(b->GetId(), 2);
}

TEST_F(EffectSystemTest, CreationFailsCleanlyWhenNoSlotIsLeft)
{
    // Ids start at 1, so the loop makes kSlotCount - 1 effects and expects each one to succeed;
    // the creates after it are expected to return null.
    for (int i = 1; i < EffectLibrary::EffectSystem_impl::kSlotCount; ++i)
    {
        ASSERT_NE(effects.CreateSwitcherEffect(&recorder), nullptr) << i;
    }
    FakeVO object;
    EXPECT_EQ(effects.CreateMoveEffect(&recorder, &object, 100), nullptr);
    EXPECT_EQ(effects.CreateAnimationEffect(&recorder), nullptr);
    // The failed move create must leave the object at its starting count of 1: no reference is
    // kept and none is given back.
    EXPECT_EQ(object.references, 1);
}

TEST_F(EffectSystemTest, CreationFailsCleanlyWhenNoTimeObjectIsLeft)
{
    TimeLibrary::TimeObjectMessageObserver idle;
    // Takes time objects with an idle observer until the time system returns null, so none are
    // left for the effects.
    while (timeSystem.CreateTimeObject(&idle, -1, 5) != nullptr)
    {
    }
    FakeVO object;
    EXPECT_EQ(effects.CreateMoveEffect(&recorder, &object, 100), nullptr);
    EXPECT_EQ(effects.CreateTimerEffect(&recorder, &object, 100), nullptr);
    // The switcher and animation effects take no object, yet they are expected to fail too, so
    // every kind of effect needs a time object.
    EXPECT_EQ(effects.CreateSwitcherEffect(&recorder), nullptr);
    EXPECT_EQ(effects.CreateAnimationEffect(&recorder), nullptr);
    // Nothing is left in the table, the object's reference count is back at 1, and the object was
    // never moved.
    EXPECT_EQ(effects.CountInUse(), 0);
    EXPECT_EQ(object.references, 1);
    EXPECT_TRUE(object.moves.empty());
}

TEST_F(EffectSystemTest, ReleaseAllDeletesEveryEffectEvenInsideANotification)
{
    EffectLibrary::ISwitcherVoEffect* switcher = effects.CreateSwitcherEffect(&recorder);
    FakeVO a;
    switcher->AddVO(&a);
    switcher->SetPeriod(5);
    ASSERT_TRUE(switcher->Start(false, 0));
    effects.CreateTimerEffect(&recorder, nullptr, 1000);
    // The reaction runs inside the first Step notification, while the time system is still
    // ticking, and releases every effect from there.
    recorder.reaction = [&](Sent kind, int)
    {
        if (kind == Sent::Step)
        {
            effects.ReleaseAll();
        }
    };
    // At 5 ms a tick, the switcher's 5 ms period steps on each tick. Three ticks run, but only the
    // first can notify, because the reaction deletes both effects during it.
    Tick(3);
    EXPECT_EQ(recorder.Count(Sent::Step), 1);
    EXPECT_EQ(effects.CountInUse(), 0);
}

} // namespace
