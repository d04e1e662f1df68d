// Input routing: hover, presses and releases with capture, disabled objects, focus, keys and system
// observers. SPDX-License-Identifier: MIT
#include "controls_test_support.h"

namespace ControlsTest
{

class InputRoutingTest : public FactoryFixture
{
  protected:
    // Puts the shared log on both mouse and keyboard lists of the box, so every event the box
    // hears becomes one text entry in log.log.
    IRectVO* Observed(IRectVO* box)
    {
        box->AddMouseObserver(&log);
        box->AddKeyboardObserver(&log);
        return box;
    }
    std::string Id(IVisibleObject* object) const { return std::to_string(object->GetId()); }
    // Hands back the entries so far and empties the log, so each check sees only the events since
    // the last take.
    std::vector<std::string> TakeLog() { return std::exchange(log.log, {}); }

    LogObserver log;
};

TEST_F(InputRoutingTest, EnterMoveAndLeaveGoToTheTopmostObjectEdgesIncluded)
{
    IRectVO* under = Observed(MakeBox(10, 10, 20, 20, 1));
    // over lies on the higher layer and covers under's corner from 20, 20 to 30, 30.
    IRectVO* over = Observed(MakeBox(20, 20, 20, 20, 2));
    const std::string u = Id(under);
    const std::string o = Id(over);
    // The move that brings the enter is not logged as a move too: 12,12 shows up only as the
    // enter, and 13,12 as the first move.
    factory->PointerMove(12, 12);
    factory->PointerMove(13, 12);
    factory->PointerMove(25, 25); // both: the higher layer wins
    // The box at 20, 20 with size 20 reaches 40 on both axes, so 40,40 still hits it; 41,40 is
    // outside and brings the leave.
    factory->PointerMove(40, 40); // right and bottom edges still hit
    factory->PointerMove(41, 40);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{u + " enter", u + " move 13,12", u + " leave",
                                                   o + " enter", o + " move 40,40", o + " leave"}));
}

TEST_F(InputRoutingTest, ReleaseGoesToThePressedObjectWherePointerIs)
{
    IRectVO* a = Observed(MakeBox(10, 10, 20, 20));
    IRectVO* b = Observed(MakeBox(100, 10, 20, 20));
    factory->PointerMove(15, 15);
    // Drops the enter on a so that only the press and what follows are checked.
    TakeLog();
    // The third argument is the one logged, as down 1 here and up 0 below.
    factory->MouseDown(15, 15, 1, 1);
    // Drags are not routed; the release comes over b.
    factory->MouseUp(105, 15, 0, 1);
    // The up goes to a, the pressed object, though the pointer is over b; only after it does hover
    // move on, with a leave for a and an enter for b.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{Id(a) + " down 1", Id(a) + " up 0",
                                                   Id(a) + " leave", Id(b) + " enter"}));
}

TEST_F(InputRoutingTest, PressHitTestsAtItsOwnPosition)
{
    IRectVO* below = Observed(MakeBox(10, 10, 20, 20, 1));
    IRectVO* dialogButton = Observed(MakeBox(10, 10, 20, 20, 5));
    factory->PointerMove(15, 15);
    factory->MouseDown(15, 15, 0, 1);
    factory->MouseUp(15, 15, 0, 1);
    // The clock thread hides the button; the player clicks again without moving.
    dialogButton->SetVisible(false);
    // Drops the entries of the first click, which went to dialogButton on layer 5.
    TakeLog();
    factory->MouseDown(15, 15, 0, 1);
    factory->MouseUp(15, 15, 0, 1);
    // The press is hit-tested at 15,15 itself rather than taken from the hover: with the button
    // hidden and no move between, below still gets the enter, then the down and the up.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{Id(below) + " enter", Id(below) + " down 0",
                                                   Id(below) + " up 0"}));
}

TEST_F(InputRoutingTest, DisabledObjectsHearNothingNorTakeFocus)
{
    IRectVO* box = Observed(MakeBox(10, 10, 20, 20));
    box->SetEnabled(false);
    factory->PointerMove(15, 15);
    factory->MouseDown(15, 15, 0, 1);
    factory->MouseUp(15, 15, 0, 1);
    factory->PointerMove(50, 50);
    // A disabled box gets no enter, down or up, and since no enter was sent the move away sends no
    // leave.
    EXPECT_EQ(TakeLog(), std::vector<std::string>{}) << "no enter, so no leave either";
    EXPECT_FALSE(box->HasFocus());

    // Enabled again under a still pointer: the next move brings the enter first.
    factory->PointerMove(15, 15);
    box->SetEnabled(true);
    factory->PointerMove(16, 15);
    factory->PointerMove(50, 50);
    // Once enabled, the move to 16,15 brings both the enter and its own move entry, and the move
    // away brings the leave.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{Id(box) + " enter", Id(box) + " move 16,15",
                                                   Id(box) + " leave"}));
}

TEST_F(InputRoutingTest, FocusFollowsPressesAndKeysGoOnlyToAFocusableHolder)
{
    IRectVO* first = Observed(MakeBox(10, 10, 20, 20));
    IRectVO* second = Observed(MakeBox(100, 10, 20, 20));
    // A press and release on first gives it the focus; the press on second below takes it over.
    factory->MouseDown(15, 15, 0, 1);
    factory->MouseUp(15, 15, 0, 1);
    EXPECT_TRUE(first->HasFocus());
    factory->MouseDown(105, 15, 0, 1);
    factory->MouseUp(105, 15, 0, 1);
    EXPECT_FALSE(first->HasFocus());
    EXPECT_TRUE(second->HasFocus());
    TakeLog();
    // Key down, char and key up all go to second, the focus holder; first hears none.
    factory->KeyDown(65);
    factory->KeyChar('a');
    factory->KeyUp(65);
    EXPECT_EQ(TakeLog(),
              (std::vector<std::string>{Id(second) + " keydown 65", Id(second) + " char a",
                                        Id(second) + " keyup 65"}));
    // A press on empty space keeps the focus.
    factory->MouseDown(200, 200, 0, 1);
    EXPECT_TRUE(second->HasFocus());
    // The press hits nothing, so the only entry is the hover's leave from second.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{Id(second) + " leave"}));
    // Disabled, the holder keeps the focus but hears no keys until enabled again.
    second->SetEnabled(false);
    factory->KeyDown(66);
    // The disabled holder still has the focus but hears no key.
    EXPECT_TRUE(TakeLog().empty());
    second->SetEnabled(true);
    factory->KeyDown(67);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{Id(second) + " keydown 67"}));
    // Hidden, it loses the focus for good.
    second->SetVisible(false);
    EXPECT_FALSE(second->HasFocus());
    second->SetVisible(true);
    factory->KeyDown(68);
    // Hiding dropped the focus and showing again does not bring it back, so the key reaches no
    // one.
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(InputRoutingTest, SystemObserversHearKeyUpsByTheirStateAtKeyDown)
{
    // Logs each system call; IsActive reports the active flag, which the test flips between the
    // key down and the key up.
    class SysLog : public KeybdSysMessageObserver
    {
      public:
        void OnSysKeyDown(int keyCode) override
        {
            log.push_back("down " + std::to_string(keyCode));
        }
        void OnSysKeyUp(int keyCode) override { log.push_back("up " + std::to_string(keyCode)); }
        void OnSysMouseMove(int x, int y) override
        {
            log.push_back("move " + std::to_string(x) + "," + std::to_string(y));
        }
        bool IsActive() override { return active; }
        bool active = true;
        std::vector<std::string> log;
    };
    SysLog turnsOff;
    SysLog turnsOn;
    turnsOn.active = false;
    factory->AddSysKeyboardObserver(&turnsOff);
    factory->AddSysKeyboardObserver(&turnsOn);
    // At this key down turnsOff is active and turnsOn is not; the flags are swapped before the key
    // up.
    factory->KeyDown(27);
    turnsOff.active = false;
    turnsOn.active = true;
    factory->KeyUp(27);
    factory->PointerMove(3, 4);
    EXPECT_EQ(turnsOff.log, (std::vector<std::string>{"down 27", "up 27"}));
    // turnsOff hears the up though it is now inactive and turnsOn does not though it is active,
    // since key ups follow the state at key down; the mouse move follows the state at the time, so
    // only turnsOn hears it.
    EXPECT_EQ(turnsOn.log, (std::vector<std::string>{"move 3,4"}));
}

// An observer listed twice hears each key once; one removed by another while
// a key is routed hears nothing more of it, its key up included; the removed
// are gone for good, the remover hears on.
TEST_F(InputRoutingTest, ObserversRemovedWhileTheyAreToldHearNothingMore)
{
    // On a system key down it removes victim from the factory's list, and on a mouse press it
    // removes mouseVictim from box; a null target means nothing is removed.
    class Remover : public KeybdSysMessageObserver, public MouseMessageObserver
    {
      public:
        void OnSysKeyDown(int keyCode) override
        {
            log.push_back("down " + std::to_string(keyCode));
            if (factory != nullptr)
            {
                factory->RemoveSysKeyboardObserver(victim);
            }
        }
        void OnSysKeyUp(int keyCode) override { log.push_back("up " + std::to_string(keyCode)); }
        void OnMouseDown(int, int button) override
        {
            log.push_back("press " + std::to_string(button));
            if (box != nullptr)
            {
                box->RemoveMouseObserver(mouseVictim);
            }
        }
        Factory_impl* factory = nullptr;
        KeybdSysMessageObserver* victim = nullptr;
        IVisibleObject* box = nullptr;
        MouseMessageObserver* mouseVictim = nullptr;
        std::vector<std::string> log;
    };
    Remover first;
    Remover second;
    first.factory = factory;
    first.victim = &second;
    factory->AddSysKeyboardObserver(&first);
    // first is listed twice, yet its log below shows each key once.
    factory->AddSysKeyboardObserver(&first);
    factory->AddSysKeyboardObserver(&second);
    // first is told first and removes second, which is later in the list, so second hears neither
    // this down nor its up nor the later key.
    factory->KeyDown(65);
    factory->KeyUp(65);
    factory->KeyDown(66);
    EXPECT_EQ(first.log, (std::vector<std::string>{"down 65", "up 65", "down 66"}));
    EXPECT_TRUE(second.log.empty());

    IRectVO* box = MakeBox(10, 10, 20, 20);
    first.box = box;
    first.mouseVictim = &second;
    box->AddMouseObserver(&first);
    box->AddMouseObserver(&second);
    // first is told first and removes second from the box during this press, so second hears
    // neither the press nor the rest.
    factory->MouseDown(15, 15, 1, 1);
    factory->MouseUp(15, 15, 1, 1);
    // With first removed too, the press with button 2 reaches no observer, so the log shows no
    // press 2.
    box->RemoveMouseObserver(&first);
    factory->MouseDown(15, 15, 2, 1);
    EXPECT_EQ(first.log, (std::vector<std::string>{"down 65", "up 65", "down 66", "press 1"}));
    EXPECT_TRUE(second.log.empty());
}

TEST_F(InputRoutingTest, AnObjectReleasedByItsOwnObserverIsDeletedAfterRouting)
{
    class Releaser : public MouseMessageObserver
    {
      public:
        explicit Releaser(Factory_impl* factory) : factory(factory) {}
        // Releases its target from inside the object's own press routing.
        void OnMouseDown(int, int) override { factory->ReleaseVO(target); }
        Factory_impl* factory;
        IVisibleObject* target = nullptr;
    };
    Releaser releaser(factory);
    IRectVO* box = MakeBox(10, 10, 20, 20);
    releaser.target = box;
    box->AddMouseObserver(&releaser);
    box->AddMouseObserver(&log); // after the release: the object tells nobody more
    factory->MouseDown(15, 15, 0, 1);
    // The box is the first object made in this test, so its id is 2; the log hears only the enter
    // that comes before the press, since the releaser runs first and the object tells nobody after
    // its release.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{std::to_string(2) + " enter"}));
    // After routing the object is deleted, and the hover and focus are cleared rather than left on
    // it.
    EXPECT_EQ(factory->GetObjectCount(), 0);
    EXPECT_EQ(factory->GetHoveredObject(), nullptr);
    EXPECT_EQ(factory->GetFocusedObject(), nullptr);
    // Later events at the same spot reach nobody.
    factory->MouseUp(15, 15, 0, 1);
    factory->PointerMove(16, 16);
    EXPECT_TRUE(TakeLog().empty());
}

} // namespace ControlsTest
