// Tests of the clock and the switcher effects driven tick by tick.
// SPDX-License-Identifier: MIT
#include "effect_test_support.h"
#include "effects/internal/timer_effect.h"

namespace
{

using namespace EffectTest;

// 200 ticks a second: each Tick is 5 ms, so 200 ticks is one second of effect time.
constexpr int kTicksPerSecond = 200;

TEST(ClockTextTest, MinutesAndSecondsWithTwoDigitsAtLeast)
{
    // Minutes never wrap at 60: 6000 s reads 100 : 00, and 65535 s, the largest uint16, is 1092
    // minutes (65520 s) plus 15.
    const std::pair<int, const char*> cases[] = {
        {0, "00 : 00"},  {9, "00 : 09"},    {59, "00 : 59"},    {60, "01 : 00"},
        {64, "01 : 04"}, {3599, "59 : 59"}, {6000, "100 : 00"}, {65535, "1092 : 15"},
    };
    for (const auto& [seconds, text] : cases)
    {
        EXPECT_EQ(EffectLibrary::FormatClockText(static_cast<std::uint16_t>(seconds)), text);
    }
}

class ClockEffectTest : public EffectFixture
{
  protected:
    FakeVO text;
};

TEST_F(ClockEffectTest, CountsDownFromItsDurationToZero)
{
    // 65000 ms is 65 s, so the text shows 64 s (01 : 04) after one second. One Step comes each
    // second, and the last one, 64 s later, finishes the clock, for 65 Steps in all.
    EffectLibrary::ITimerEffect* clock = effects.CreateTimerEffect(&recorder, &text, 65000);
    ASSERT_NE(clock, nullptr);
    clock->SetCountDown(true);
    ASSERT_TRUE(clock->Start(false, 0));
    Tick(kTicksPerSecond);
    EXPECT_EQ(text.text, "01 : 04");
    EXPECT_EQ(recorder.Count(Sent::Step), 1);
    EXPECT_EQ(TickUntil(Sent::Finish, 100 * kTicksPerSecond), 64 * kTicksPerSecond);
    EXPECT_EQ(text.text, "00 : 00");
    EXPECT_EQ(recorder.Count(Sent::Step), 65);
}

TEST_F(ClockEffectTest, NeverShowsANegativeTime)
{
    // For 2500 ms, Steps come at 1 s and 2 s, and the final one at 2.5 s shows 00 : 00 rather than
    // a negative time.
    EffectLibrary::ITimerEffect* clock = effects.CreateTimerEffect(&recorder, &text, 2500);
    clock->SetCountDown(true);
    ASSERT_TRUE(clock->Start(false, 0));
    TickUntil(Sent::Finish, 10 * kTicksPerSecond);
    EXPECT_EQ(recorder.Count(Sent::Step), 3) << "1 s, 2 s, and the finishing step at 2.5 s";
    EXPECT_EQ(text.text, "00 : 00");
}

TEST_F(ClockEffectTest, AnEndlessClockCountsUpAndStaysWhereItIsPut)
{
    EffectLibrary::ITimerEffect* clock = effects.CreateTimerEffect(&recorder, nullptr, 1000);
    // A position set before there is an object is applied when SetVO attaches one; later calls
    // move the object at once.
    clock->SetTextPosition(40, 12);
    clock->SetVO(&text);
    EXPECT_EQ(text.position, ControlLibrary::VOPoint(40, 12));
    clock->SetTextPosition(41, 13);
    EXPECT_EQ(text.position, ControlLibrary::VOPoint(41, 13));
    clock->SetCountDown(true); // ignored by an endless clock
    clock->SetEndless(true);
    ASSERT_TRUE(clock->Start(false, 0));
    // 61 s counting up reads 01 : 01, and no Finish comes even though the duration was 1000 ms.
    Tick(61 * kTicksPerSecond);
    EXPECT_EQ(text.text, "01 : 01");
    EXPECT_EQ(recorder.Count(Sent::Finish), 0);
    // SetVisible goes through to the text object.
    clock->SetVisible(true);
    EXPECT_TRUE(text.visible);
}

class SwitcherEffectTest : public EffectFixture
{
  protected:
    // Which objects are visible, as a string of 0/1.
    std::string Shown() const
    {
        // One character per object, in the order of the objects array.
        std::string shown;
        for (const FakeVO& o : objects)
        {
            shown += o.visible ? '1' : '0';
        }
        return shown;
    }

    FakeVO objects[3];
};

TEST_F(SwitcherEffectTest, ShowsTheNextObjectEveryPeriodInTurn)
{
    EffectLibrary::ISwitcherVoEffect* switcher = effects.CreateSwitcherEffect(&recorder);
    for (FakeVO& o : objects)
    {
        switcher->AddVO(&o);
    }
    // A 200 ms period is 40 ticks.
    switcher->SetPeriod(200);
    ASSERT_TRUE(switcher->Start(false, 0));
    EXPECT_EQ(Shown(), "000") << "Start does not show the first object";
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i)
    {
        Tick(40); // 200 ms
        seen.push_back(Shown());
    }
    // The first period shows objects[1], not objects[0], and after the last object the turn goes
    // back to the first.
    EXPECT_EQ(seen, (std::vector<std::string>{"010", "001", "100", "010"}));
    EXPECT_EQ(recorder.Count(Sent::Step), 4);

    // Hiding the switcher hides every object and stops its steps: 100 more ticks (500 ms) bring no
    // Step.
    switcher->SetVisible(false);
    EXPECT_EQ(Shown(), "000");
    Tick(100);
    EXPECT_EQ(recorder.Count(Sent::Step), 4) << "paused while hidden";
}

TEST_F(SwitcherEffectTest, NeedsObjectsAndAPositivePeriod)
{
    EffectLibrary::ISwitcherVoEffect* switcher = effects.CreateSwitcherEffect(&recorder);
    switcher->SetPeriod(200);
    // With no objects Start fails. With an object, a period of 0 or a negative period also fails,
    // and none of these failures sends a notification.
    EXPECT_FALSE(switcher->Start(false, 0));
    switcher->AddVO(&objects[0]);
    switcher->SetPeriod(0);
    EXPECT_FALSE(switcher->Start(false, 0));
    switcher->SetPeriod(-5);
    EXPECT_FALSE(switcher->Start(false, 0));
    EXPECT_TRUE(recorder.sent.empty());
}

} // namespace
