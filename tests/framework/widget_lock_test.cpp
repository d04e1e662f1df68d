// The widget manager's entry points check that they run on the window thread under the game lock.
// SPDX-License-Identifier: MIT
#include "common/game_lock.h"
#include "widget_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace
{

using Lumo::WidgetManager;
using WidgetTest::FakeHost;
using WidgetTest::LogWidget;

struct Entry
{
    const char* what;
    std::function<void(WidgetManager&, LogWidget&)> call;
};

const Entry kEntries[] = {
    {"update pass", [](WidgetManager& m, LogWidget&) { (void)m.UpdateFrame(); }},
    {"draw pass", [](WidgetManager& m, LogWidget&) { (void)m.DrawScreen(); }},
    {"mouse", [](WidgetManager& m, LogWidget&) { m.MouseMove(5, 5); }},
    {"keyboard", [](WidgetManager& m, LogWidget&) { m.KeyDown(32); }},
    {"focus", [](WidgetManager& m, LogWidget& w) { m.SetFocus(&w); }},
    {"tree change", [](WidgetManager& m, LogWidget& w) { m.RemoveWidget(&w); }},
};

// A manager with one widget, built under the lock as the loop would build it;
// the entry is then called the wrong way.
void CallWrongly(const Entry& entry, bool holdLock, bool onOtherThread)
{
    FakeHost host;
    WidgetTest::EventLog log;
    LogWidget widget("w", &log);
    widget.Resize(0, 0, 10, 10);
    WidgetManager* manager = nullptr;
    {
        CommonLibrary::GameLockGuard lock;
        manager = new WidgetManager(&host); // left behind: the call ends the process
        manager->AddWidget(&widget);
    }
    CommonLibrary::SetMainThread();
    auto call = [&]
    {
        if (holdLock)
        {
            CommonLibrary::GameLockGuard lock;
            entry.call(*manager, widget);
        }
        else
        {
            entry.call(*manager, widget);
        }
    };
    if (onOtherThread)
    {
        std::thread(call).join();
    }
    else
    {
        call();
    }
}

TEST(WidgetLockDeathTest, EntriesRefuseToRunWithoutTheLockOrOffTheWindowThread)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const Entry& entry : kEntries)
    {
        SCOPED_TRACE(entry.what);
        EXPECT_DEATH(CallWrongly(entry, false, false), "needs the game lock held");
        EXPECT_DEATH(CallWrongly(entry, true, true), "belongs to the window thread");
    }
}

} // namespace
