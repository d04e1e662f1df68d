// Test support for the effects: a stand-in visual object, a recording observer and a fixture that
// drives the clock by hand.
// SPDX-License-Identifier: MIT
#pragma once

#include "common/game_lock.h"
#include "controls/string_vo.h"
#include "effects/effect_kinds.h"
#include "effects/internal/effect_system_impl.h"
#include "time/time_system_impl.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace EffectTest
{

// A string object that only remembers what it was told. A blocked one
// refuses to move, as an object held in place would.
class FakeVO final : public ControlLibrary::IStringVO
{
  public:
    // position is the last point SetPosition accepted. moves keeps every accepted point in order,
    // so a test can tell whether any move happened at all.
    ControlLibrary::VOPoint position;
    bool visible = false;
    // While blocked is true, both SetPosition overloads drop the call and leave position and moves
    // as they were. The move tests use this to make a step fail.
    bool blocked = false;
    // Starts at 1 for the test's own hold, so an effect that takes a reference raises it to 2.
    // Release stops at 0 and never goes negative.
    int references = 1;
    std::string text;
    std::vector<ControlLibrary::VOPoint> moves;

    // A fixed value with no tie to effect ids.
    int GetId() const override { return 99; }
    void AddRef() override { ++references; }
    void Release() override { references = references > 0 ? references - 1 : 0; }
    // Forwards to the point overload, so the blocked check covers both ways of setting a position.
    void SetPosition(int x, int y) override { SetPosition(ControlLibrary::VOPoint(x, y)); }
    void SetPosition(const ControlLibrary::VOPoint& p) override
    {
        if (!blocked)
        {
            position = p;
            moves.push_back(p);
        }
    }
    ControlLibrary::VOPoint GetPosition() const override { return position; }
    ControlLibrary::VOPoint GetAbsolutePosition() const override { return position; }
    void SetSize(int, int) override {}
    void SetSize(const ControlLibrary::VOSize&) override {}
    ControlLibrary::VOSize GetSize() const override { return {}; }
    void SetColor(const ControlLibrary::VOColor&) override {}
    ControlLibrary::VOColor GetColor() const override { return {}; }
    void SetAnchor(int, int) override {}
    int GetHorzAnchor() const override { return 0; }
    int GetVertAnchor() const override { return 0; }
    ControlLibrary::VORect GetRect() const override { return {}; }
    ControlLibrary::VORect GetAbsoluteRect() const override { return {}; }
    void SetVisible(bool v) override { visible = v; }
    bool IsVisible() const override { return visible; }
    void SetMark(bool) override {}
    bool GetMark() const override { return true; }
    void SetEnabled(bool) override {}
    bool IsEnabled() const override { return true; }
    void SetLayer(std::uint16_t) override {}
    int GetLayer() const override { return 0; }
    void SetCursor(ControlLibrary::ICursor*) override {}
    void SetToolTip(ControlLibrary::IToolTip*) override {}
    ControlLibrary::IToolTip* GetToolTip() const override { return nullptr; }
    void SetFocusable(bool) override {}
    bool CanFocus() const override { return false; }
    void SetFocus(bool) override {}
    bool HasFocus() const override { return false; }
    void SetTag(std::uint16_t) override {}
    void AddMouseObserver(ControlLibrary::MouseMessageObserver*) override {}
    void RemoveMouseObserver(ControlLibrary::MouseMessageObserver*) override {}
    void AddKeyboardObserver(ControlLibrary::KeybdMessageObserver*) override {}
    void RemoveKeyboardObserver(ControlLibrary::KeybdMessageObserver*) override {}
    void SetModalExempt(bool) override {}
    bool IsModalExempt() const override { return false; }
    void SetParent(ControlLibrary::IVisibleObject*) override {}
    void SetUserData(int) override {}
    int GetUserData() const override { return 0; }
    void SetAlwaysRedraw(bool) override {}
    std::uint16_t GetTag() const override { return 0; }

    void SetFont(ControlLibrary::IFont*) override {}
    void SetText(const std::string& t) override { text = t; }
    void SetTextOnly(const std::string& t) override { text = t; }
    void SetShadow(bool) override {}
    void SetShadowOffset(std::int16_t, std::int16_t) override {}
    void SetShadowColor(const ControlLibrary::VOColor&) override {}
    std::string GetText() const override { return text; }
};

// The order must match the names array in operator<< below, which is indexed by each value's
// number.
enum class Sent
{
    Start,
    Signal,
    Finish,
    Step,
    Blocked,
};

struct Notification
{
    Sent kind;
    int id;
    int tick; // clock ticks run before it was sent

    // The defaulted comparison checks kind, id and tick, so a test that expects one notification
    // also fixes the tick it came on.
    bool operator==(const Notification&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Notification& n)
{
    // Indexed by the enum's value: a new Sent value needs a name added at the same position.
    static const char* const names[] = {"Start", "Signal", "Finish", "Step", "Blocked"};
    return out << names[static_cast<int>(n.kind)] << "(id " << n.id << ", tick " << n.tick << ")";
}

// Records every notification with the tick it came on, and runs an optional
// reaction inside it.
class Recorder : public EffectLibrary::EffectMessageObserver
{
  public:
    // All five callbacks go through Record, so sent keeps every notification in the order it was
    // sent.
    void OnEffectStart(int id) override { Record(Sent::Start, id); }
    void OnEffectSignal(int id) override { Record(Sent::Signal, id); }
    void OnEffectFinish(int id) override { Record(Sent::Finish, id); }
    void OnEffectStep(int id) override { Record(Sent::Step, id); }
    void OnEffectBlocked(int id) override { Record(Sent::Blocked, id); }

    // A linear count over all notifications kept since sent was last cleared.
    int Count(Sent kind) const
    {
        int count = 0;
        for (const Notification& n : sent)
        {
            count += n.kind == kind ? 1 : 0;
        }
        return count;
    }

    std::vector<Notification> sent;
    // Only the fixture's Tick raises this, and it does so before TickAll. A notification sent
    // during the nth tick therefore carries n, and one sent outside a tick (from Start, for
    // example) carries the number of ticks run so far.
    int ticksRun = 0;
    // Runs inside the effect's own callback, so a test can release, restart or release everything
    // in the middle of a notification.
    std::function<void(Sent, int)> reaction;

  private:
    void Record(Sent kind, int id)
    {
        // Stored before the reaction runs, so the notification is kept even if the reaction
        // deletes the effect that sent it.
        sent.push_back({kind, id, ticksRun});
        if (reaction)
        {
            reaction(kind, id);
        }
    }
};

// The time system and an effect system of the test's own, the game lock
// held, and the clock driven by hand.
class EffectFixture : public ::testing::Test
{
  protected:
    // Each tick is counted before the time objects run, so notifications sent during it see the
    // new count.
    void Tick(int count = 1)
    {
        for (int i = 0; i < count; ++i)
        {
            ++recorder.ticksRun;
            timeSystem.TickAll();
        }
    }

    // Ticks until the recorder has seen a notification of that kind, at most limit ticks.
    int TickUntil(Sent kind, int limit)
    {
        // Counts only notifications that arrive after this point, so earlier ones of the same kind
        // do not stop it. Returns the number of ticks run, which equals limit when none came, and
        // also when one came on the last allowed tick.
        const int before = recorder.Count(kind);
        int ticks = 0;
        while (recorder.Count(kind) == before && ticks < limit)
        {
            Tick();
            ++ticks;
        }
        return ticks;
    }

    // Members are built in the order they are declared: the lock first, then the time system, then
    // the effect system, which takes the time system's address. They are destroyed in reverse
    // order, so the lock is held while the others are destroyed.
    CommonLibrary::GameLockGuard gameLock;
    TimeLibrary::TimeSystem_impl timeSystem;
    EffectLibrary::EffectSystem_impl effects{&timeSystem};
    Recorder recorder;
};

} // namespace EffectTest
