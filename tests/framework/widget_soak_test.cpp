// A long seeded run of mixed input and tree changes, checking the manager's links after each step.
// SPDX-License-Identifier: MIT
#include "common/game_lock.h"
#include "widget_test_support.h"

#include <random>

namespace WidgetTest
{
namespace
{

// A widget that sometimes changes the tree from inside its own notifications.
class RestlessWidget : public Widget
{
  public:
    using Widget::MouseDown;
    using Widget::MouseUp;

    // The pointer is the fixture's own generator, so every widget draws from the one seeded
    // sequence and a whole run repeats exactly for the same seed.
    explicit RestlessWidget(std::mt19937* random) : random(random) {}

    // The base handler runs first, and then the widget may remove itself from its parent while the
    // manager is still delivering the mouse-up.
    void MouseUp(int x, int y, int button, int count) override
    {
        Widget::MouseUp(x, y, button, count);
        Maybe([this] { GetParent()->RemoveWidget(this); });
    }
    void MouseEnter() override
    {
        // Reorders the widget within its parent while the manager is in the middle of hover
        // tracking.
        Maybe([this] { GetParent()->BringToBack(this); });
    }
    void LostFocus() override
    {
        // Toggles visibility from inside a focus change, so the manager sees the tree change while
        // it is moving focus.
        Maybe([this] { SetVisible(!IsVisible()); });
    }
    void Update() override
    {
        Widget::Update();
        // Reorders the widget during the update pass, so the pass has to carry on over a list that
        // is changing.
        Maybe([this] { GetParent()->BringToFront(this); });
    }

  private:
    // Runs fn about one time in eight, and only while the widget is attached, which keeps every
    // GetParent() dereference in the lambdas valid. The generator is only drawn from when a parent
    // exists, so the sequence depends on the tree state, but it stays reproducible.
    template <typename Fn> void Maybe(Fn&& fn)
    {
        if (GetParent() != nullptr && (*random)() % 8 == 0)
        {
            fn();
        }
    }

    std::mt19937* random;
};

class WidgetSoak : public ::testing::Test
{
  protected:
    static constexpr int kPoolSize = 12;

    // Returns a value in [0, bound); bound must be positive. For example, Pick(320) - 10 gives -10
    // to 309, which reaches a little past both edges of the 300 by 300 screen.
    int Pick(int bound) { return static_cast<int>(random() % static_cast<unsigned>(bound)); }
    Widget* AnyWidget() { return pool[static_cast<std::size_t>(Pick(kPoolSize))].get(); }
    Lumo::WidgetContainer* AnyContainer()
    {
        // One pick in three returns the manager, so case 14 both attaches widgets at top level and
        // nests them in other widgets.
        return Pick(3) == 0 ? static_cast<Lumo::WidgetContainer*>(&manager) : AnyWidget();
    }
    // x and y fall in -20 to 279, and width and height in 0 to 199, so empty rects and rects lying
    // partly off-screen both occur.
    Rect AnyRect() { return Rect(Pick(300) - 20, Pick(300) - 20, Pick(200), Pick(200)); }

    void Replace(std::size_t index)
    {
        // The assignment deletes the old widget wherever it currently sits, possibly while it is
        // attached or linked from the manager; the new widget starts detached.
        pool[index] = std::make_unique<RestlessWidget>(&random);
        pool[index]->Resize(AnyRect());
        pool[index]->SetWantsFocus(Pick(2) == 0);
    }

    void Step()
    {
        const int x = Pick(320) - 10;
        const int y = Pick(320) - 10;
        // Counts include negative values and a 3, so MouseDown and MouseUp receive more than the
        // ordinary single and double clicks.
        const int clickCounts[] = {1, 2, -1, -2, 3};
        // Kept so that an assertion failure in CheckLinks can name the action that broke the
        // links.
        lastAction = Pick(22);
        switch (lastAction)
        {
        case 0:
        case 1:
            manager.MouseMove(x, y);
            break;
        case 2:
            manager.MouseDrag(x, y);
            break;
        case 3:
            manager.MouseDown(x, y, clickCounts[Pick(5)]);
            break;
        case 4:
            manager.MouseUp(x, y, clickCounts[Pick(5)]);
            break;
        case 5:
            // Tab half the time, so focus cycling is exercised often; otherwise any key code from
            // 0 to 255.
            manager.KeyDown(Pick(2) == 0 ? Lumo::kKeyTab : Pick(256));
            break;
        case 6:
            manager.KeyUp(Pick(2) == 0 ? Lumo::kKeyTab : Pick(256));
            break;
        case 7:
            manager.SetFocus(AnyWidget());
            break;
        case 8:
            if (Pick(2) == 0)
            {
                manager.AddBaseModal(AnyWidget());
            }
            else
            {
                manager.RemoveBaseModal(AnyWidget());
            }
            break;
        case 9:
            AnyWidget()->SetVisible(Pick(2) == 0);
            break;
        case 10:
            AnyWidget()->SetDisabled(Pick(3) == 0);
            break;
        case 11:
            AnyWidget()->Resize(AnyRect());
            break;
        case 12:
        {
            Widget* widget = AnyWidget();
            if (widget->GetParent() != nullptr)
            {
                // The references are random widgets and may be the widget itself or a widget in
                // another container.
                widget->GetParent()->PutBehind(widget, AnyWidget());
                widget->GetParent()->PutInFront(widget, AnyWidget());
            }
            break;
        }
        case 13:
        {
            Widget* widget = AnyWidget();
            if (widget->GetParent() != nullptr)
            {
                widget->GetParent()->RemoveWidget(widget);
            }
            break;
        }
        case 14:
        {
            // Adding a widget below itself is refused by the tree.
            Widget* widget = AnyWidget();
            Lumo::WidgetContainer* parent = AnyContainer();
            // Walks from the chosen parent up to the root. If the widget is the parent or any of
            // its ancestors, the add is skipped; for example, when parent == widget, the first
            // iteration already sets loop.
            bool loop = false;
            for (const Lumo::WidgetContainer* up = parent; up != nullptr; up = up->GetParent())
            {
                loop = loop || up == widget;
            }
            if (!loop)
            {
                parent->AddWidget(widget);
            }
            break;
        }
        case 15:
            Replace(static_cast<std::size_t>(Pick(kPoolSize)));
            break;
        case 16:
            AnyWidget()->SetZOrder(Pick(3));
            break;
        case 17:
            // Both update passes run back to back, so the fractional pass follows a full pass in
            // the same step.
            manager.UpdateFrame();
            manager.UpdateFrameF(0.5f);
            break;
        case 18:
            manager.DrawScreen();
            break;
        case 19:
            manager.MouseExit();
            break;
        case 20:
            if (Pick(2) == 0)
            {
                manager.LostFocus();
            }
            else
            {
                manager.GotFocus();
            }
            break;
        case 21:
            // The targets may be detached, or may all be the same widget.
            manager.SetPopupWidget(AnyWidget());
            AnyWidget()->SetTabNeighbours(AnyWidget(), AnyWidget());
            break;
        }
    }

    // The manager's links and the widgets' own flags must agree.
    void CheckLinks(int step)
    {
        // Each non-null link must point at a widget that belongs to this manager; a widget that
        // has been removed or moved elsewhere would fail this check.
        const std::pair<const char*, Widget*> links[] = {
            {"over", manager.GetOverWidget()},         {"focus", manager.GetFocusWidget()},
            {"capture", manager.GetLastDownWidget()},  {"modal", manager.GetBaseModalWidget()},
            {"popup", manager.GetPopupWidget()},       {"default tab", manager.GetDefaultTab()},
            {"key listener", manager.GetKeyListener()}};
        for (const auto& [name, link] : links)
        {
            ASSERT_TRUE(link == nullptr || link->GetManager() == &manager)
                << name << " at step " << step << " after action " << lastAction;
        }
        for (const auto& widget : pool)
        {
            const Widget* w = widget.get();
            // The over and focus flags must be set on exactly the widget the manager names. Down
            // is only checked one way: a widget that is down must be the capture widget.
            ASSERT_EQ(w->IsOver(), w == manager.GetOverWidget()) << "step " << step;
            ASSERT_EQ(w->HasFocus(), w == manager.GetFocusWidget()) << "step " << step;
            if (w->IsDown())
            {
                ASSERT_EQ(w, manager.GetLastDownWidget()) << "step " << step;
            }
            // Parenthood must agree in both directions, and a widget shares its parent's manager;
            // a detached widget must have no manager.
            const Lumo::WidgetContainer* parent = w->GetParent();
            if (parent != nullptr)
            {
                ASSERT_TRUE(parent->HasWidget(w)) << "step " << step;
                ASSERT_EQ(w->GetManager(), parent->GetManager()) << "step " << step;
            }
            else
            {
                ASSERT_EQ(w->GetManager(), nullptr) << "step " << step;
            }
            const auto& children = w->GetChildren();
            // Siblings must be in non-decreasing z-order.
            for (std::size_t i = 1; i < children.size(); ++i)
            {
                ASSERT_LE(children[i - 1]->GetZOrder(), children[i]->GetZOrder())
                    << "step " << step;
            }
        }
    }

    int lastAction = -1;
    // With a fixed seed, a failure repeats at the same step number.
    std::mt19937 random{20240611};
    // Held for the whole run, as the main loop holds it around every pass.
    CommonLibrary::GameLockGuard gameLock;
    FakeHost host;
    BlankImage screen{300, 300};
    // Declared after gameLock, so the manager is built under the lock and destroyed before the
    // lock is released.
    WidgetManager manager{&host};
    // Twelve empty slots until the test fills them with Replace. Declared last, so the widgets are
    // destroyed before the manager.
    std::vector<std::unique_ptr<RestlessWidget>> pool{kPoolSize};
};

TEST_F(WidgetSoak, ManagerLinksStayValidThroughMixedInputAndTreeChanges)
{
    host.screen = &screen;
    manager.SetMouseMapping(Rect(0, 0, 300, 300), Rect(0, 0, 300, 300));
    for (std::size_t i = 0; i < pool.size(); ++i)
    {
        Replace(i);
        manager.AddWidget(pool[i].get());
    }
    for (int step = 0; step < 20000; ++step)
    {
        Step();
        CheckLinks(step);
        // An ASSERT inside CheckLinks returns only from CheckLinks, so the loop has to stop here
        // itself.
        if (HasFatalFailure())
        {
            return;
        }
    }
}

} // namespace
} // namespace WidgetTest
