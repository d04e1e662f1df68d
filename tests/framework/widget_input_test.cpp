// Input through the widget manager: hit test, hover, capture, focus, keys, modal widgets.
// SPDX-License-Identifier: MIT
#include "widget_test_support.h"

#include <gmock/gmock.h>

namespace WidgetTest
{
namespace
{

using Lumo::FlagsMod;
using Lumo::kWidgetFlagAllowFocus;
using Lumo::kWidgetFlagAllowMouse;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// ---------------------------------------------------------------------------
// Hit test

struct HitCase
{
    // Text streamed after each failed expectation, so a failure in the loop names its row.
    const char* what;
    // Builds the tree; the widgets "low" (0,0,200,200) and "high" (100,100,200,200) exist.
    std::function<void(WidgetFixture&, LogWidget* low, LogWidget* high)> setUp;
    // The probe point, in the manager's absolute coordinates.
    int x;
    int y;
    // Name compared with NameOf of the result. Rows where nothing is hit expect "none", so NameOf
    // must give that for a null widget.
    const char* expected;
};

// The fixture on its own, built afresh for every row of a table.
class HitTest : public WidgetFixture
{
  public:
    // gtest declares TestBody pure virtual, so this empty body is what lets the plain TEST below
    // create a fresh fixture for every row and build the two base widgets itself.
    void TestBody() override {}
};

// "low" spans 0..199 and "high" spans 100..299 on both axes, so they overlap on 100..199. Rects
// exclude their right and bottom edges, which is why 300,300 misses. The two pick-order rows bound
// the default pick order: low at 600 beats high's default, and high at 100 loses to low's default.
// The default therefore lies strictly between 100 and 600, since a tie goes to the later sibling.
const HitCase kHitCases[] = {
    {"the later of two overlapping siblings is on top", nullptr, 150, 150, "high"},
    {"outside the upper sibling the lower one is hit", nullptr, 50, 50, "low"},
    {"outside every widget nothing is hit", nullptr, 350, 350, "none"},
    {"the right and bottom edges are outside", nullptr, 300, 300, "none"},
    {"a higher pick order wins over the topmost",
     [](WidgetFixture&, LogWidget* low, LogWidget*) { low->SetPickOrder(600); }, 150, 150, "low"},
    {"a lower pick order of the upper sibling loses",
     [](WidgetFixture&, LogWidget*, LogWidget* high) { high->SetPickOrder(100); }, 150, 150, "low"},
    {"a child is hit before its parent",
     [](WidgetFixture& f, LogWidget*, LogWidget* high)
     { f.Make("child", Rect(40, 40, 20, 20), high); },
     145, 145, "child"},
    {"a child of the lower sibling does not take a point the upper sibling covers",
     [](WidgetFixture& f, LogWidget* low, LogWidget*)
     { f.Make("child", Rect(140, 140, 20, 20), low); },
     150, 150, "high"},
    {"a child of the upper sibling is answered at once, whatever the lower one's pick order",
     [](WidgetFixture& f, LogWidget* low, LogWidget* high)
     {
         // Child offsets are relative to the parent, so this child covers 140..159 and contains
         // 145,145.
         f.Make("child", Rect(40, 40, 20, 20), high);
         // Even a raised pick order on low cannot take a point that lies inside a child of the
         // upper sibling.
         low->SetPickOrder(600);
     },
     145, 145, "child"},
    {"so is a grandchild of the upper sibling",
     [](WidgetFixture& f, LogWidget* low, LogWidget* high)
     {
         // This child fills high exactly (100..199). The grandchild covers 110..129, which
         // contains 115,115.
         LogWidget* child = f.Make("child", Rect(0, 0, 100, 100), high);
         f.Make("grandchild", Rect(10, 10, 20, 20), child);
         low->SetPickOrder(900);
     },
     115, 115, "grandchild"},
    {"and a child whose own pick order is low",
     [](WidgetFixture& f, LogWidget* low, LogWidget* high)
     {
         // The child's own pick order of 100 is below low's 600, yet the child still wins.
         f.Make("child", Rect(40, 40, 20, 20), high)->SetPickOrder(100);
         low->SetPickOrder(600);
     },
     145, 145, "child"},
    {"beside the upper sibling's child the pick order decides again",
     [](WidgetFixture& f, LogWidget* low, LogWidget* high)
     {
         // Same tree as the earlier child row, but 180,180 misses the child (140..159). The point
         // then falls back to the sibling contest, where low's 600 wins.
         f.Make("child", Rect(40, 40, 20, 20), high);
         low->SetPickOrder(600);
     },
     180, 180, "low"},
    {"a child outside its parent's rect is still hit",
     [](WidgetFixture& f, LogWidget*, LogWidget* high)
     { f.Make("child", Rect(300, 300, 20, 20), high); },
     410, 410, "child"},
    {"insets shrink the hit area",
     [](WidgetFixture&, LogWidget*, LogWidget* high) { high->SetInsets(10, 10, 10, 10); }, 105, 150,
     "low"},
    {"inside the insets the widget is hit",
     [](WidgetFixture&, LogWidget*, LogWidget* high) { high->SetInsets(10, 10, 10, 10); }, 111, 150,
     "high"},
    {"a point the widget calls invisible falls through",
     [](WidgetFixture&, LogWidget*, LogWidget* high)
     { high->pointVisible = [](int x, int) { return x >= 60; }; },
     150, 150, "low"},
    {"an invisible widget is passed over",
     [](WidgetFixture&, LogWidget*, LogWidget* high) { high->SetVisible(false); }, 150, 150, "low"},
    {"a widget that is not mouse-visible is passed over, its children are not",
     [](WidgetFixture& f, LogWidget*, LogWidget* high)
     {
         // Only high stops taking the mouse. Its child at 100..119 still takes 105,105, and
         // without the child the point would go to low.
         high->SetMouseVisible(false);
         f.Make("child", Rect(0, 0, 20, 20), high);
     },
     105, 105, "child"},
    {"without the mouse flag a widget and its subtree are passed over",
     [](WidgetFixture& f, LogWidget*, LogWidget* high)
     {
         f.Make("child", Rect(0, 0, 20, 20), high);
         // The second FlagsMod member is the set of flags to remove, as
         // GetBelowModalFlagsMod().removeFlags shows further down. Clearing the mouse flag here
         // hides high's whole subtree.
         high->SetFlagsMod(FlagsMod{0, kWidgetFlagAllowMouse});
     },
     105, 105, "low"},
    {"a child cannot win back the mouse flag its parent lacks",
     [](WidgetFixture& f, LogWidget*, LogWidget* high)
     {
         LogWidget* child = f.Make("child", Rect(0, 0, 20, 20), high);
         high->SetFlagsMod(FlagsMod{0, kWidgetFlagAllowMouse});
         // The first member adds flags, but adding the mouse flag on the child does not override
         // the parent's removal.
         child->SetFlagsMod(FlagsMod{kWidgetFlagAllowMouse, 0});
     },
     105, 105, "low"},
    {"a disabled widget is never returned and covers what lies below",
     [](WidgetFixture&, LogWidget*, LogWidget* high) { high->SetDisabled(true); }, 150, 150,
     "none"},
    {"below a modal widget nothing takes the mouse",
     [](WidgetFixture& f, LogWidget*, LogWidget* high) { f.manager.AddBaseModal(high); }, 50, 50,
     "none"},
    {"the modal widget itself is hit",
     [](WidgetFixture& f, LogWidget*, LogWidget* high) { f.manager.AddBaseModal(high); }, 150, 150,
     "high"},
    {"the children of the modal widget are hit",
     [](WidgetFixture& f, LogWidget*, LogWidget* high)
     {
         // The child is created before the modal push, and the modal state still covers it as part
         // of high's subtree.
         f.Make("child", Rect(0, 0, 20, 20), high);
         f.manager.AddBaseModal(high);
     },
     105, 105, "child"},
    {"widgets above the modal widget keep the mouse",
     [](WidgetFixture& f, LogWidget* low, LogWidget*)
     {
         // "top" is made after the push, so it sits above the modal widget and keeps the mouse at
         // 10,10, inside both low and top.
         f.manager.AddBaseModal(low);
         f.Make("top", Rect(0, 0, 20, 20));
     },
     10, 10, "top"},
    {"below-flags that keep the mouse let widgets below be hit",
     [](WidgetFixture& f, LogWidget*, LogWidget* high) {
         // Only the focus flag is removed below the modal widget, so low still takes the mouse at
         // 50,50.
         f.manager.AddBaseModal(high, FlagsMod{0, kWidgetFlagAllowFocus});
     },
     50, 50, "low"},
    {"a pick order below the modal widget does not get past it",
     [](WidgetFixture& f, LogWidget* low, LogWidget* high)
     {
         // Low's 900 would beat high without the modal state. Because low is below the modal
         // widget it loses its mouse flag, so the point stays with high.
         low->SetPickOrder(900);
         f.manager.AddBaseModal(high);
     },
     150, 150, "high"},
};

// Every row builds its own fixture, so pick orders, flags and modal states set by one row never
// reach the next.
TEST(WidgetHitTest, FindsTheWidgetUnderThePoint)
{
    for (const HitCase& hitCase : kHitCases)
    {
        HitTest fixture;
        LogWidget* low = fixture.Make("low", Rect(0, 0, 200, 200));
        LogWidget* high = fixture.Make("high", Rect(100, 100, 200, 200));
        if (hitCase.setUp)
        {
            hitCase.setUp(fixture, low, high);
        }
        // The local coordinates must be relative to the hit widget. For example, high at 100,100
        // probed at 150,150 must report 50,50.
        int localX = -1;
        int localY = -1;
        Widget* hit = fixture.manager.GetWidgetAt(hitCase.x, hitCase.y, &localX, &localY);
        EXPECT_EQ(WidgetFixture::NameOf(hit), hitCase.expected) << hitCase.what;
        // With no hit, the local outputs are left unchecked.
        if (hit != nullptr)
        {
            const Lumo::Point origin = hit->GetAbsPos();
            EXPECT_EQ(localX, hitCase.x - origin.x) << hitCase.what;
            EXPECT_EQ(localY, hitCase.y - origin.y) << hitCase.what;
        }
    }
}

// ---------------------------------------------------------------------------
// Hover

class WidgetHover : public WidgetFixture
{
};

TEST_F(WidgetHover, EnterMoveAndLeaveFollowThePointer)
{
    LogWidget* a = Make("a", Rect(0, 0, 100, 100));
    LogWidget* b = Make("b", Rect(100, 0, 100, 100));
    // The first move onto a sends enter before move, and move carries a-local coordinates, which
    // equal the absolute ones since a sits at the origin.
    manager.MouseMove(10, 20);
    EXPECT_THAT(Take(), ElementsAre("a:enter", "a:move 10,20"));
    EXPECT_TRUE(a->IsOver());
    // A move to the unchanged position is dropped entirely, with no move event either.
    manager.MouseMove(10, 20);
    EXPECT_THAT(Take(), IsEmpty()) << "a repeated position changes nothing";
    // The old widget's leave comes before the new one's enter. b starts at x=100, so 150,5 arrives
    // as 50,5.
    manager.MouseMove(150, 5);
    EXPECT_THAT(Take(), ElementsAre("a:leave", "b:enter", "b:move 50,5"));
    EXPECT_FALSE(a->IsOver());
    EXPECT_TRUE(b->IsOver());
    // MouseExit sends leave, clears the over widget and marks the mouse as out of the window.
    manager.MouseExit();
    EXPECT_THAT(Take(), ElementsAre("b:leave"));
    EXPECT_EQ(manager.GetOverWidget(), nullptr);
    EXPECT_FALSE(manager.IsMouseIn());
}

TEST_F(WidgetHover, HandCursorFollowsTheFlaggedWidget)
{
    LogWidget* a = Make("a", Rect(0, 0, 100, 100));
    Make("b", Rect(100, 0, 100, 100));
    // host.cursorKinds records each cursor kind the manager asks the host for: 1 while over a with
    // its hand flag on, 0 elsewhere.
    a->ShowHandCursor(true);
    manager.MouseMove(10, 10);
    manager.MouseMove(150, 10);
    EXPECT_THAT(host.cursorKinds, ElementsAre(1, 0));
    manager.MouseMove(10, 10);
    // Switching the flag off while a is hovered requests the change at once, without waiting for
    // another move.
    a->ShowHandCursor(false);
    EXPECT_THAT(host.cursorKinds, ElementsAre(1, 0, 1, 0));
}

TEST_F(WidgetHover, MovingAWidgetUnderThePointerChangesTheHover)
{
    LogWidget* a = Make("a", Rect(0, 0, 100, 100));
    manager.MouseMove(10, 10);
    Take();
    // Moving a widget re-runs the hover check with no mouse event. The leave and the later enter
    // arrive without any move event.
    a->Move(200, 200);
    EXPECT_THAT(Take(), ElementsAre("a:leave"));
    a->Move(0, 0);
    EXPECT_THAT(Take(), ElementsAre("a:enter"));
}

// ---------------------------------------------------------------------------
// Buttons and capture

struct ClickCase
{
    // Signed click count passed to MouseDown and MouseUp: positive counts and 3 decode to left and
    // middle, negative ones to the right button with the magnitude as count.
    int clickCount;
    const char* delivered; // what the widget's button form receives
    // Bit GetDownButtons reports while the button is held.
    int pressedBit;
    // Value GetLastDownButtonId reports: 1 left, -1 right, 2 middle in these rows.
    int buttonId;
};

// Worked rows: -2 decodes to button 1 with count 2, and 3 decodes to button 2 with count 1.
const ClickCase kClickCases[] = {
    {1, "b0 c1", WidgetManager::kButtonLeft, 1},    {2, "b0 c2", WidgetManager::kButtonLeft, 1},
    {-1, "b1 c1", WidgetManager::kButtonRight, -1}, {-2, "b1 c2", WidgetManager::kButtonRight, -1},
    {3, "b2 c1", WidgetManager::kButtonMiddle, 2},
};

class WidgetButtons : public WidgetFixture
{
};

TEST_F(WidgetButtons, ClickCountsDecodeToButtons)
{
    LogWidget* a = Make("a", Rect(0, 0, 100, 100));
    for (const ClickCase& click : kClickCases)
    {
        // Drops what the previous row, or the first row's enter and move, left in the log.
        Take();
        manager.MouseDown(5, 6, click.clickCount);
        EXPECT_EQ(manager.GetDownButtons(), click.pressedBit) << click.clickCount;
        EXPECT_EQ(manager.GetLastDownButtonId(), click.buttonId) << click.clickCount;
        EXPECT_TRUE(a->IsDown());
        manager.MouseUp(5, 6, click.clickCount);
        EXPECT_EQ(manager.GetDownButtons(), 0);
        EXPECT_FALSE(a->IsDown());
        const EventLog events = Take();
        // Contains rather than ElementsAre, because the first press also logs enter and move.
        EXPECT_THAT(events, ::testing::Contains(std::string("a:down 5,6 ") + click.delivered));
        EXPECT_THAT(events, ::testing::Contains(std::string("a:up 5,6 ") + click.delivered));
        // Checks the public decoder against what the widget received, so the widget form and
        // DecodeClickCount cannot drift apart.
        const Lumo::DecodedClick decoded = Lumo::DecodeClickCount(click.clickCount);
        EXPECT_EQ(std::string("b") + std::to_string(decoded.button) + " c" +
                      std::to_string(decoded.clickCount),
                  click.delivered);
    }
}

TEST_F(WidgetButtons, ReleaseElsewhereGoesToThePressedWidget)
{
    LogWidget* a = Make("a", Rect(0, 0, 100, 100));
    LogWidget* b = Make("b", Rect(100, 0, 100, 100));
    // A press with no prior move still sends enter and move at the press point before the down.
    manager.MouseDown(10, 10, -1);
    EXPECT_THAT(Take(), ElementsAre("a:enter", "a:move 10,10", "a:down 10,10 b1 c1"));
    // While a holds the press, a leaves the over state, b never enters, and the drag stays with a
    // in a-local coordinates outside a's rect.
    manager.MouseDrag(150, 10);
    EXPECT_THAT(Take(), ElementsAre("a:leave", "a:drag 150,10"))
        << "the pressed widget leaves the over state but keeps the drag";
    EXPECT_FALSE(b->IsOver());
    manager.MouseDrag(50, 10);
    EXPECT_THAT(Take(), ElementsAre("a:enter", "a:drag 50,10"));
    manager.MouseDrag(160, 20);
    Take();
    // The release goes to the capturing widget at 160,20 even though the point is over b. Only
    // then is hover recomputed, so b's enter and move (60,20 in b's space) follow the up.
    manager.MouseUp(160, 20, -1);
    EXPECT_THAT(Take(), ElementsAre("a:up 160,20 b1 c1", "b:enter", "b:move 60,20"));
    EXPECT_EQ(manager.GetLastDownWidget(), nullptr);
    EXPECT_FALSE(a->IsDown());
}

TEST_F(WidgetButtons, ASecondButtonGoesToTheCapturingWidget)
{
    LogWidget* a = Make("a", Rect(0, 0, 100, 100));
    Make("b", Rect(100, 0, 100, 100));
    manager.MouseDown(10, 10, 1);
    manager.MouseDrag(150, 10);
    Take();
    // The second press lands over b, but capture sends it to a.
    manager.MouseDown(150, 10, -1);
    EXPECT_THAT(Take(), ::testing::Contains("a:down 150,10 b1 c1"));
    // Releasing one of two held buttons keeps the capture; only the last release ends it.
    manager.MouseUp(150, 10, 1);
    EXPECT_TRUE(a->IsDown()) << "the right button still holds it";
    EXPECT_EQ(manager.GetLastDownWidget(), a);
    manager.MouseUp(150, 10, -1);
    EXPECT_EQ(manager.GetLastDownWidget(), nullptr);
    // Both ups go to a in release order before the hover moves to b at local 50,10.
    EXPECT_THAT(Take(),
                ElementsAre("a:up 150,10 b0 c1", "a:up 150,10 b1 c1", "b:enter", "b:move 50,10"));
}

TEST_F(WidgetButtons, AReleaseOfAButtonPressedOverNothingReachesNoWidget)
{
    Make("a", Rect(0, 0, 100, 100));
    // 500,500 lies outside a, so the press sets no capture.
    manager.MouseDown(500, 500, 1);
    manager.MouseDrag(10, 10);
    Take();
    // The release over a delivers nothing, since no widget held the press.
    manager.MouseUp(10, 10, 1);
    EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(WidgetButtons, WheelGoesToTheFocusWidget)
{
    LogWidget* a = Make("a", Rect(0, 0, 100, 100));
    // This wheel turn comes before any focus widget exists; the Take below discards whatever it
    // and the gotfocus produced.
    manager.MouseWheel(-2);
    manager.SetFocus(a);
    Take();
    // The wheel goes to the focus widget even though the pointer never moved over it.
    manager.MouseWheel(-2);
    EXPECT_THAT(Take(), ElementsAre("a:wheel -2"));
}

TEST_F(WidgetButtons, APressOutsideThePopupRemovesIt)
{
    LogWidget* base = Make("base", Rect(0, 0, 800, 600));
    LogWidget* popup = Make("popup", Rect(100, 100, 50, 50));
    manager.SetPopupWidget(popup);
    // The popup is already a child of the manager. A press inside it leaves it attached.
    manager.MouseDown(120, 120, 1);
    manager.MouseUp(120, 120, 1);
    EXPECT_EQ(popup->GetParent(), &manager) << "a press inside keeps it";
    Take();
    // A press outside detaches the popup and clears the link before the press is dispatched, and
    // the press then reaches base underneath.
    manager.MouseDown(10, 10, 1);
    EXPECT_EQ(popup->GetParent(), nullptr);
    EXPECT_EQ(manager.GetPopupWidget(), nullptr);
    EXPECT_THAT(Take(), ::testing::Contains("base:down 10,10 b0 c1"));
    EXPECT_EQ(manager.GetLastDownWidget(), base);
}

// ---------------------------------------------------------------------------
// Focus and keys

class WidgetFocus : public WidgetFixture
{
};

TEST_F(WidgetFocus, SetFocusMovesTheFocusOnce)
{
    LogWidget* a = Make("a", Rect(0, 0, 10, 10));
    LogWidget* b = Make("b", Rect(10, 0, 10, 10));
    manager.SetFocus(a);
    // Focusing the widget that already has the focus sends nothing.
    manager.SetFocus(a);
    manager.SetFocus(b);
    EXPECT_THAT(Take(), ElementsAre("a:gotfocus", "a:lostfocus", "b:gotfocus"));
    EXPECT_FALSE(a->HasFocus());
    EXPECT_TRUE(b->HasFocus());

    WidgetManager other(&host);
    LogWidget stranger("stranger", &log);
    other.AddWidget(&stranger);
    // A widget from another manager is refused. The current focus is still taken away, so b loses
    // it and the focus ends up null.
    manager.SetFocus(&stranger);
    EXPECT_THAT(Take(), ElementsAre("b:lostfocus"));
    EXPECT_EQ(manager.GetFocusWidget(), nullptr);
    other.RemoveWidget(&stranger);
}

TEST_F(WidgetFocus, WithoutTheWindowFocusTheWidgetIsToldWhenItComes)
{
    LogWidget* a = Make("a", Rect(0, 0, 10, 10));
    // With the window unfocused, SetFocus records the widget silently, and the gotfocus waits for
    // GotFocus.
    host.appFocus = false;
    manager.SetFocus(a);
    EXPECT_THAT(Take(), IsEmpty());
    EXPECT_EQ(manager.GetFocusWidget(), a);
    host.appFocus = true;
    manager.GotFocus();
    EXPECT_THAT(Take(), ElementsAre("a:gotfocus"));
}

TEST_F(WidgetFocus, APressGivesTheFocusOnlyToWidgetsThatWantIt)
{
    LogWidget* a = Make("a", Rect(0, 0, 10, 10));
    LogWidget* b = Make("b", Rect(10, 0, 10, 10));
    // Only a asks for focus on press. Pressing b afterwards leaves a focused instead of clearing
    // the focus.
    a->SetWantsFocus(true);
    manager.MouseDown(5, 5, 1);
    manager.MouseUp(5, 5, 1);
    EXPECT_EQ(manager.GetFocusWidget(), a);
    manager.MouseDown(15, 5, 1);
    manager.MouseUp(15, 5, 1);
    EXPECT_EQ(manager.GetFocusWidget(), a);
    EXPECT_FALSE(b->HasFocus());
}

TEST_F(WidgetFocus, KeysGoToTheFocusWidgetThenTheListener)
{
    LogWidget* a = Make("a", Rect(0, 0, 10, 10));
    LogWidget* listener = Make("listener", Rect(10, 0, 10, 10));
    manager.SetFocus(a);
    manager.SetKeyListener(listener);
    Take();
    // Each key event reaches the focus widget first and then the listener, before the next event
    // is handled.
    manager.KeyDown(65);
    manager.KeyChar('a');
    manager.KeyUp(65);
    EXPECT_THAT(Take(), ElementsAre("a:keydown 65", "listener:keydown 65", "a:char 97",
                                    "listener:char 97", "a:keyup 65", "listener:keyup 65"));
}

TEST_F(WidgetFocus, KeyTableMarksCodesUpTo254)
{
    manager.KeyDown(65);
    EXPECT_TRUE(manager.IsKeyDown(65));
    manager.KeyUp(65);
    EXPECT_FALSE(manager.IsKeyDown(65));
    // Codes -1, 255 and 1000 are accepted but never recorded as held. 254 is the highest code
    // recorded.
    for (int code : {-1, 255, 1000})
    {
        manager.KeyDown(code);
        EXPECT_FALSE(manager.IsKeyDown(code)) << code;
    }
    manager.KeyDown(254);
    EXPECT_TRUE(manager.IsKeyDown(254));
}

TEST_F(WidgetFocus, LosingTheWindowFocusReleasesHeldKeys)
{
    LogWidget* a = Make("a", Rect(0, 0, 10, 10));
    manager.SetFocus(a);
    manager.KeyDown(65);
    manager.KeyDown(38);
    Take();
    // Losing the window focus sends a keyup for every held key before lostfocus and clears the key
    // table. The focus widget pointer is kept, so GotFocus can send gotfocus to it again.
    manager.LostFocus();
    EXPECT_THAT(Take(), ElementsAre("a:keyup 38", "a:keyup 65", "a:lostfocus"));
    EXPECT_FALSE(manager.IsKeyDown(65));
    EXPECT_EQ(manager.GetFocusWidget(), a) << "the widget gets the focus back with the window";
    manager.GotFocus();
    EXPECT_THAT(Take(), ElementsAre("a:gotfocus"));
}

class WidgetTab : public WidgetFixture
{
  protected:
    void SetUp() override
    {
        a = Make("a", Rect(0, 0, 10, 10));
        b = Make("b", Rect(10, 0, 10, 10));
        c = Make("c", Rect(20, 0, 10, 10));
        // The first argument is the Shift+Tab target and the second the Tab target, forming the
        // ring a, b, c.
        a->SetTabNeighbours(c, b);
        b->SetTabNeighbours(a, c);
        c->SetTabNeighbours(b, a);
    }

    // Shift is pressed before and released after the Tab pair, so the manager sees it held while
    // Tab goes down.
    void PressTab(bool shift)
    {
        if (shift)
        {
            manager.KeyDown(Lumo::kKeyShift);
        }
        manager.KeyDown(Lumo::kKeyTab);
        manager.KeyUp(Lumo::kKeyTab);
        if (shift)
        {
            manager.KeyUp(Lumo::kKeyShift);
        }
    }

    LogWidget* a = nullptr;
    LogWidget* b = nullptr;
    LogWidget* c = nullptr;
};

TEST_F(WidgetTab, TabAndShiftTabFollowTheNeighbours)
{
    struct Step
    {
        bool shift;
        const char* focusAfter;
    };
    // Trace from a: Tab gives b, c, then back to a; Shift+Tab from a gives c, then b.
    const Step steps[] = {{false, "b"}, {false, "c"}, {false, "a"}, {true, "c"}, {true, "b"}};
    manager.SetFocus(a);
    for (const Step& step : steps)
    {
        PressTab(step.shift);
        EXPECT_EQ(NameOf(manager.GetFocusWidget()), step.focusAfter);
    }
}

TEST_F(WidgetTab, NeighboursThatCannotHoldTheFocusArePassedOver)
{
    manager.SetFocus(a);
    // A disabled neighbour is skipped and the walk continues along its own link, so a reaches c.
    b->SetDisabled(true);
    PressTab(false);
    EXPECT_EQ(NameOf(manager.GetFocusWidget()), "c");
    b->SetDisabled(false);
    // With c hidden, a goes to b, and b's Tab target c is skipped back round to a.
    c->SetVisible(false);
    manager.SetFocus(a);
    PressTab(false);
    PressTab(false);
    EXPECT_EQ(NameOf(manager.GetFocusWidget()), "a") << "hidden c is passed over";
}

TEST_F(WidgetTab, TabDoesNotLeaveAModalWidgetForOneBelowIt)
{
    LogWidget* dialog = Make("dialog", Rect(100, 100, 100, 100));
    LogWidget* ok = Make("ok", Rect(0, 0, 10, 10), dialog);
    LogWidget* cancel = Make("cancel", Rect(10, 0, 10, 10), dialog);
    // ok's Tab target a lies below the modal dialog, so it is skipped. The walk follows a's own
    // Tab target to cancel, which is inside the dialog.
    ok->SetTabNeighbours(nullptr, a);
    a->SetTabNeighbours(ok, cancel);
    manager.AddBaseModal(dialog);
    manager.SetFocus(ok);
    PressTab(false);
    EXPECT_EQ(NameOf(manager.GetFocusWidget()), "cancel");
}

TEST_F(WidgetTab, ControlTabGoesToTheDefaultTabWidgetAndItsReleaseIsSwallowed)
{
    LogWidget* tabber = Make("tabber", Rect(100, 100, 10, 10));
    manager.SetDefaultTab(tabber);
    manager.SetFocus(a);
    manager.KeyDown(Lumo::kKeyControl);
    Take();
    // With Control held, the Tab character goes to the default tab widget rather than the focus
    // widget, and the matching Tab keyup is swallowed.
    manager.KeyChar(static_cast<char>(Lumo::kKeyTab));
    manager.KeyUp(Lumo::kKeyTab);
    EXPECT_THAT(Take(), ElementsAre("tabber:char 9"));
    manager.KeyUp(Lumo::kKeyControl);
    manager.KeyChar(static_cast<char>(Lumo::kKeyTab));
    manager.KeyUp(Lumo::kKeyTab);
    // Once Control is up, its own release and the next Tab character and keyup reach a normally.
    // The logged 17 is kKeyControl's code.
    EXPECT_THAT(Take(), ElementsAre("a:keyup 17", "a:char 9", "a:keyup 9"));
}

// ---------------------------------------------------------------------------
// Modal widgets

class WidgetModal : public WidgetFixture
{
  protected:
    void SetUp() override
    {
        // game fills the window, and the dialog covers 300..499 by 200..399. Points like 10,10
        // therefore lie on game alone.
        game = Make("game", Rect(0, 0, 800, 600));
        dialog = Make("dialog", Rect(300, 200, 200, 200));
        // The dialog starts hidden; tests that want it on screen show it themselves.
        dialog->SetVisible(false);
    }

    LogWidget* game = nullptr;
    LogWidget* dialog = nullptr;
};

TEST_F(WidgetModal, PushingLeavesReleasesAndUnfocusesWhatLiesBelow)
{
    manager.SetFocus(game);
    manager.MouseDown(10, 10, 1);
    manager.MouseDown(10, 10, -1);
    Take();
    dialog->SetVisible(true);
    // The push releases what lies below in this order: leave, an up for each held button (left
    // before right), then lostfocus. It also clears the over, pressed and focus links.
    manager.AddBaseModal(dialog);
    EXPECT_THAT(Take(), ElementsAre("game:leave", "game:up 10,10 b0 c1", "game:up 10,10 b1 c1",
                                    "game:lostfocus"));
    EXPECT_EQ(manager.GetOverWidget(), nullptr);
    EXPECT_EQ(manager.GetLastDownWidget(), nullptr);
    EXPECT_EQ(manager.GetFocusWidget(), nullptr);
    EXPECT_FALSE(game->IsDown());

    // These releases, the new press and the key reach nothing below the modal dialog.
    manager.MouseUp(10, 10, 1);
    manager.MouseUp(10, 10, -1);
    manager.MouseDown(20, 20, 1);
    manager.KeyDown(65);
    EXPECT_THAT(Take(), IsEmpty()) << "nothing below the dialog hears input";

    // Popping the state gives the focus back to the widget that had it and restores hover at the
    // last pointer position, with gotfocus sent before enter.
    manager.RemoveBaseModal(dialog);
    EXPECT_EQ(manager.GetBaseModalWidget(), nullptr);
    EXPECT_EQ(manager.GetFocusWidget(), game) << "the focus comes back";
    EXPECT_THAT(Take(), ElementsAre("game:gotfocus", "game:enter"));
}

TEST_F(WidgetModal, BelowFlagsThatKeepMouseAndFocusChangeNothing)
{
    manager.SetFocus(game);
    manager.MouseMove(10, 10);
    Take();
    // An empty FlagsMod removes nothing below the dialog, so pushing it sends no events and keeps
    // hover and focus.
    manager.AddBaseModal(dialog, FlagsMod{});
    EXPECT_THAT(Take(), IsEmpty());
    EXPECT_EQ(manager.GetOverWidget(), game);
    EXPECT_EQ(manager.GetFocusWidget(), game);
}

TEST_F(WidgetModal, WidgetsAboveTheModalWidgetKeepTheirState)
{
    dialog->SetVisible(true);
    // Made after the dialog, the tooltip lies above it and keeps its hover and focus through the
    // push.
    LogWidget* tooltip = Make("tooltip", Rect(0, 0, 50, 50));
    manager.SetFocus(tooltip);
    manager.MouseMove(10, 10);
    Take();
    manager.AddBaseModal(dialog);
    EXPECT_THAT(Take(), IsEmpty());
    EXPECT_EQ(manager.GetOverWidget(), tooltip);
    EXPECT_EQ(manager.GetFocusWidget(), tooltip);
}

TEST_F(WidgetModal, StatesStackAndComeOffInAnyOrder)
{
    LogWidget* second = Make("second", Rect(0, 0, 10, 10));
    // Removes only the mouse flag below, so the focus would be kept.
    const FlagsMod keepFocus{0, kWidgetFlagAllowMouse};
    manager.AddBaseModal(dialog, keepFocus);
    manager.AddBaseModal(second);
    EXPECT_EQ(manager.GetBaseModalWidget(), second);
    // Removing a lower state leaves the top one in force.
    manager.RemoveBaseModal(dialog);
    EXPECT_EQ(manager.GetBaseModalWidget(), second) << "the top state stays";
    // dialog's entry was removed earlier, so popping second empties the stack and the below-flags
    // remove nothing.
    manager.RemoveBaseModal(second);
    EXPECT_EQ(manager.GetBaseModalWidget(), nullptr) << "dialog's state went with it";
    EXPECT_EQ(manager.GetBelowModalFlagsMod().removeFlags, 0);

    manager.AddBaseModal(dialog, keepFocus);
    manager.AddBaseModal(second);
    // Popping the top entry restores the one beneath together with its own below-flags.
    manager.RemoveBaseModal(second);
    EXPECT_EQ(manager.GetBaseModalWidget(), dialog);
    EXPECT_EQ(manager.GetBelowModalFlagsMod().removeFlags, kWidgetFlagAllowMouse);
    // second has no entry left, so this removal changes nothing.
    manager.RemoveBaseModal(second);
    EXPECT_EQ(manager.GetBaseModalWidget(), dialog) << "removing twice pops nothing more";
}

TEST_F(WidgetModal, RemovingTheModalWidgetFromTheTreeEndsItsModality)
{
    manager.SetFocus(game);
    dialog->SetVisible(true);
    manager.AddBaseModal(dialog);
    // Taking the modal widget out of the tree ends its modal state and restores the focus that
    // game had before the push.
    manager.RemoveWidget(dialog);
    EXPECT_EQ(manager.GetBaseModalWidget(), nullptr);
    EXPECT_EQ(manager.GetFocusWidget(), game);
}

TEST_F(WidgetModal, AWidgetMadeModalTwiceLosesBothStatesWhenRemoved)
{
    dialog->SetVisible(true);
    manager.AddBaseModal(dialog);
    // Pushing the same widget twice makes two entries, and removing the widget drops both. The
    // later press at 10,10 reaches game, so nothing still blocks it.
    manager.AddBaseModal(dialog);
    manager.RemoveWidget(dialog);
    EXPECT_EQ(manager.GetBaseModalWidget(), nullptr);
    manager.MouseDown(10, 10, 1);
    EXPECT_EQ(manager.GetLastDownWidget(), game);
}

TEST_F(WidgetModal, LinksRefuseWidgetsOutsideTheManager)
{
    LogWidget stranger("stranger", &log);
    // Every link setter refuses a widget that belongs to no manager, and each getter stays null.
    manager.AddBaseModal(&stranger);
    manager.SetPopupWidget(&stranger);
    manager.SetDefaultTab(&stranger);
    manager.SetKeyListener(&stranger);
    manager.SetFocus(&stranger);
    EXPECT_EQ(manager.GetBaseModalWidget(), nullptr);
    EXPECT_EQ(manager.GetPopupWidget(), nullptr);
    EXPECT_EQ(manager.GetDefaultTab(), nullptr);
    EXPECT_EQ(manager.GetKeyListener(), nullptr);
    EXPECT_EQ(manager.GetFocusWidget(), nullptr);
}

TEST_F(WidgetModal, ModalFlagsReachTheEffectiveFlags)
{
    LogWidget* part = Make("part", Rect(0, 0, 10, 10), game);
    dialog->SetVisible(true);
    manager.AddBaseModal(dialog);
    // The default push removes both the mouse and focus flags from everything below, including
    // game's children. The modal widget keeps the default flags.
    EXPECT_EQ(manager.GetWidgetFlags(part) & (kWidgetFlagAllowMouse | kWidgetFlagAllowFocus), 0);
    EXPECT_EQ(manager.GetWidgetFlags(dialog), Lumo::kWidgetDefaultFlags);
    EXPECT_FALSE(manager.IsBelowModal(dialog));
    EXPECT_TRUE(manager.IsBelowModal(part));
}

// ---------------------------------------------------------------------------
// Widgets leaving the tree or being disabled

class WidgetRemoval : public WidgetFixture
{
};

TEST_F(WidgetRemoval, DisablingTheWidgetUnderThePointerLeavesIt)
{
    LogWidget* a = Make("a", Rect(0, 0, 100, 100));
    manager.MouseMove(10, 10);
    Take();
    // Disabling the hovered widget sends leave at once. While disabled it gets no moves, presses
    // or releases.
    a->SetDisabled(true);
    EXPECT_THAT(Take(), ElementsAre("a:leave"));
    manager.MouseMove(20, 20);
    manager.MouseDown(20, 20, 1);
    manager.MouseUp(20, 20, 1);
    EXPECT_THAT(Take(), IsEmpty());
    // Re-enabling sends enter without any mouse event.
    a->SetDisabled(false);
    EXPECT_THAT(Take(), ElementsAre("a:enter"));
}

TEST_F(WidgetRemoval, DisablingUncoversTheWidgetBelowOnlyWhenHidden)
{
    LogWidget* low = Make("low", Rect(0, 0, 100, 100));
    LogWidget* high = Make("high", Rect(0, 0, 100, 100));
    manager.MouseMove(10, 10);
    // A disabled widget still covers the point, so nothing is hovered. Hiding it lets the hover
    // fall to low.
    high->SetDisabled(true);
    EXPECT_EQ(manager.GetOverWidget(), nullptr);
    high->SetVisible(false);
    EXPECT_EQ(manager.GetOverWidget(), low);
}

TEST_F(WidgetRemoval, RemovingTheCapturedWidgetReleasesItsButtons)
{
    LogWidget* a = Make("a", Rect(0, 0, 100, 100));
    LogWidget* b = Make("b", Rect(0, 0, 800, 600));
    // b is moved beneath a, so 10,10 lands on a.
    manager.BringToBack(b);
    manager.MouseDown(10, 10, 3);
    Take();
    manager.RemoveWidget(a);
    // Removal sends leave, releases the middle button at the press position, then lets b take the
    // hover.
    EXPECT_THAT(Take(), ElementsAre("a:leave", "a:up 10,10 b2 c1", "b:enter"));
    EXPECT_EQ(manager.GetLastDownWidget(), nullptr);
    manager.MouseDrag(20, 20);
    // With the capture gone, the drag reaches b as a plain move. The release belongs to the
    // removed widget, so nothing is delivered.
    manager.MouseUp(20, 20, 3);
    EXPECT_THAT(Take(), ElementsAre("b:move 20,20"));
}

TEST_F(WidgetRemoval, RemovingAParentDropsTheFocusOfItsChild)
{
    LogWidget* panel = Make("panel", Rect(0, 0, 100, 100));
    LogWidget* field = Make("field", Rect(0, 0, 10, 10), panel);
    manager.SetFocus(field);
    manager.SetDefaultTab(field);
    manager.SetKeyListener(field);
    Take();
    // Removing a parent clears focus, default tab and key listener that point into its subtree.
    manager.RemoveWidget(panel);
    EXPECT_THAT(Take(), ElementsAre("field:lostfocus"));
    EXPECT_EQ(manager.GetFocusWidget(), nullptr);
    EXPECT_EQ(manager.GetDefaultTab(), nullptr);
    EXPECT_EQ(manager.GetKeyListener(), nullptr);
    EXPECT_EQ(field->GetManager(), nullptr);
    // The child stays attached to its parent and only loses its manager. Adding the parent back
    // reattaches the whole subtree.
    EXPECT_EQ(field->GetParent(), panel) << "the subtree stays together";
    manager.AddWidget(panel);
    EXPECT_EQ(field->GetManager(), &manager);
}

TEST_F(WidgetRemoval, DeletingAWidgetInTheTreeLeavesNoDanglingReference)
{
    LogWidget* a = Make("a", Rect(0, 0, 100, 100));
    LogWidget* b = Make("b", Rect(100, 0, 100, 100));
    a->SetTabNeighbours(b, b);
    b->SetTabNeighbours(a, a);
    // The unique_ptr owns doomed, and it is also a's child, a's Tab neighbour, and the pressed,
    // hovered, focused, modal and popup widget.
    auto doomed = std::make_unique<LogWidget>("doomed", &log);
    doomed->Resize(Rect(0, 0, 50, 50));
    a->AddWidget(doomed.get());
    // This replaces the b links set above, so a's only Tab target is doomed.
    a->SetTabNeighbours(doomed.get(), doomed.get());
    doomed->SetTabNeighbours(a, a);
    manager.MouseDown(10, 10, 1);
    manager.SetFocus(doomed.get());
    manager.AddBaseModal(doomed.get());
    manager.SetPopupWidget(doomed.get());
    // Destroying the widget clears every link to it. Hover is recomputed onto a, and a's child
    // list and Tab target are emptied.
    doomed.reset();
    EXPECT_EQ(manager.GetOverWidget(), a);
    EXPECT_EQ(manager.GetLastDownWidget(), nullptr);
    EXPECT_EQ(manager.GetFocusWidget(), nullptr);
    EXPECT_EQ(manager.GetBaseModalWidget(), nullptr);
    EXPECT_EQ(manager.GetPopupWidget(), nullptr);
    EXPECT_EQ(a->GetTabNext(), nullptr);
    EXPECT_THAT(a->GetChildren(), IsEmpty());
    // These inputs follow the release and Tab paths after the deletion, which would reach the
    // freed widget if any link to it survived.
    manager.MouseUp(10, 10, 1);
    manager.KeyDown(Lumo::kKeyTab);
}

TEST_F(WidgetRemoval, AWidgetMayRemoveItselfFromItsOwnNotification)
{
    LogWidget* a = Make("a", Rect(0, 0, 100, 100));
    // The handler runs during a's own up notification and removes a while the manager is still
    // dispatching the release.
    a->OnEvent("up", [&] { manager.RemoveWidget(a); });
    manager.MouseDown(10, 10, 1);
    manager.MouseUp(10, 10, 1);
    // After the callback, the manager holds no pressed or hovered link to a, and a is no longer
    // down.
    EXPECT_EQ(a->GetParent(), nullptr);
    EXPECT_EQ(manager.GetLastDownWidget(), nullptr);
    EXPECT_EQ(manager.GetOverWidget(), nullptr);
    EXPECT_FALSE(a->IsDown());
}

// ---------------------------------------------------------------------------
// Mouse mapping

TEST(WidgetMouseMapping, MapsWindowPixelsIntoApplicationPixels)
{
    struct Case
    {
        Rect source;
        Rect destination;
        int windowX, windowY;
        int mappedX, mappedY;
    };
    // Mapping scales from the source rect to the destination and rounds down. For example,
    // 1001*1024/2048 = 500.5 becomes 500. On the barred screen, (100-160)*1024/1600 = -38.4
    // becomes -39, and 159 becomes -1 rather than 0. An empty source maps points through
    // unchanged.
    const Case cases[] = {
        {Rect(0, 0, 1024, 768), Rect(0, 0, 1024, 768), 512, 300, 512, 300},
        {Rect(0, 0, 2048, 1536), Rect(0, 0, 1024, 768), 1001, 3, 500, 1},
        // A full-screen picture centred with bars at the sides.
        {Rect(160, 0, 1600, 1200), Rect(0, 0, 1024, 768), 160, 1199, 0, 767},
        // On the bar: off the picture, rounded down, never onto its first column.
        {Rect(160, 0, 1600, 1200), Rect(0, 0, 1024, 768), 100, 0, -39, 0},
        {Rect(160, 0, 1600, 1200), Rect(0, 0, 1024, 768), 159, 0, -1, 0},
        {Rect(0, 0, 800, 600), Rect(10, 20, 800, 600), 0, 0, 10, 20},
        {Rect(0, 0, 0, 0), Rect(0, 0, 800, 600), 33, 44, 33, 44},
    };
    FakeHost host;
    WidgetManager manager(&host);
    for (const Case& c : cases)
    {
        manager.SetMouseMapping(c.source, c.destination);
        EXPECT_EQ(manager.MapMouse(c.windowX, c.windowY), Lumo::Point(c.mappedX, c.mappedY))
            << c.windowX << "," << c.windowY;
        // The reported size is the destination size plus its offset on both sides. For example,
        // 800 + 2*10 = 820 and 600 + 2*20 = 640.
        EXPECT_EQ(manager.GetWidth(), c.destination.width + 2 * c.destination.x);
        EXPECT_EQ(manager.GetHeight(), c.destination.height + 2 * c.destination.y);
    }
}

} // namespace
} // namespace WidgetTest
