// Dialog: modal show and hide with nested dialogs, children, layers, release and drawing.
// SPDX-License-Identifier: MIT
#include "kinds_test_support.h"

#include "controls/button_vo.h"
#include "controls/dialog_vo.h"

namespace KindsTest
{
namespace
{

// Logs every show and hide; when releaseOnHide is set, the next hide notification releases that
// dialog from inside the notification, clearing the field first so it is released at most once.
class ShowLog : public DialogMessageObserver
{
  public:
    void OnDialogShow(int id, bool shown) override
    {
        log.push_back(std::to_string(id) + (shown ? " shown" : " hidden"));
        if (releaseOnHide != nullptr && !shown)
        {
            IDialogVO* dialog = releaseOnHide;
            releaseOnHide = nullptr;
            GetFactory()->ReleaseVO(dialog);
        }
    }
    std::vector<std::string> log;
    IDialogVO* releaseOnHide = nullptr;
};

// Each dialog made here reports to shows, so a test can read the notifications in order.
class DialogTest : public KindsFixture
{
  protected:
    // A dialog at (x, y) of 100 x 80 with one button child at (10, 10) inside it.
    IDialogVO* MakeDialog(int x, int y, IButtonVO** child)
    {
        IDialogVO* dialog = factory->CreateDialogVO();
        dialog->SetPosition(x, y);
        dialog->SetSize(100, 80);
        dialog->AddDialogObserver(&shows);
        IButtonVO* button = factory->CreateButtonVO();
        dialog->AddChild(button);
        // The child's layer is relative to its parent: shown, it sits one above the dialog (851
        // with the dialog at 850), and reads 1 again once the parent is gone.
        button->SetLayer(1);
        button->SetPosition(10, 10);
        button->SetSize(30, 20);
        *child = button;
        return dialog;
    }

    ShowLog shows;
};

TEST_F(DialogTest, ASecondModalDialogDisablesTheFirstAndEachClosesItsOwnScope)
{
    // The scene box sits at layer 750, below the layers the dialogs take when shown.
    IRectVO* scene = MakeBox(0, 0, 300, 200, 750);
    IButtonVO* firstButton = nullptr;
    IButtonVO* secondButton = nullptr;
    IDialogVO* first = MakeDialog(20, 20, &firstButton);
    IDialogVO* second = MakeDialog(60, 60, &secondButton);

    first->SetVisible(true);
    EXPECT_FALSE(scene->IsEnabled());
    EXPECT_TRUE(first->IsEnabled());
    EXPECT_TRUE(firstButton->IsVisible());
    EXPECT_TRUE(firstButton->IsEnabled()) << "children shown after the scope opened stay usable";
    // Traced: the first dialog lands at 850, 100 above the 750 scene, and its child at 851.
    EXPECT_EQ(first->GetLayer(), 850);
    EXPECT_EQ(firstButton->GetLayer(), 851);

    second->SetVisible(true);
    // The second dialog is placed 100 above the top of the first dialog's subtree (851), giving
    // 951.
    EXPECT_EQ(second->GetLayer(), 951) << "above the first dialog's child";
    EXPECT_FALSE(first->IsEnabled());
    EXPECT_FALSE(firstButton->IsEnabled());
    EXPECT_TRUE(secondButton->IsEnabled());
    // One modal scope per open modal dialog.
    EXPECT_EQ(factory->GetModalDepth(), 2);

    // Out of order: the first closes while the second is still open.
    first->SetVisible(false);
    EXPECT_FALSE(firstButton->IsVisible());
    // Closing the first dialog must not re-enable what the second scope still disables.
    EXPECT_FALSE(scene->IsEnabled()) << "the second dialog still holds the scene";
    EXPECT_TRUE(secondButton->IsEnabled());
    EXPECT_EQ(factory->GetModalDepth(), 1);

    second->SetVisible(false);
    EXPECT_TRUE(scene->IsEnabled());
    // Only when no scope remains is everything they disabled enabled again, the first dialog and
    // its child included.
    EXPECT_TRUE(first->IsEnabled());
    EXPECT_TRUE(firstButton->IsEnabled());
    EXPECT_EQ(factory->GetModalDepth(), 0);

    // Shown again, the first dialog works as the first time.
    first->SetVisible(true);
    // A second showing opens a fresh scope, with nothing kept from the earlier one.
    EXPECT_FALSE(scene->IsEnabled());
    EXPECT_TRUE(firstButton->IsEnabled());
    first->SetVisible(false);
    EXPECT_TRUE(scene->IsEnabled());
}

TEST_F(DialogTest, ShowingOrHidingAgainDoesNothing)
{
    MakeBox(0, 0, 300, 200);
    IButtonVO* button = nullptr;
    IDialogVO* dialog = MakeDialog(20, 20, &button);
    dialog->SetVisible(true);
    dialog->SetVisible(true);
    // A repeated show opens no second scope, and a repeated hide closes none.
    EXPECT_EQ(factory->GetModalDepth(), 1);
    dialog->SetVisible(false);
    dialog->SetVisible(false);
    EXPECT_EQ(factory->GetModalDepth(), 0);
    const std::string id = std::to_string(dialog->GetId());
    // Repeats are not reported either: exactly one shown and one hidden.
    EXPECT_EQ(shows.log, (std::vector<std::string>{id + " shown", id + " hidden"}));
}

TEST_F(DialogTest, AModelessDialogLeavesTheSceneEnabled)
{
    IRectVO* scene = MakeBox(0, 0, 300, 200);
    IButtonVO* button = nullptr;
    IDialogVO* dialog = MakeDialog(20, 20, &button);
    // With modeless set, showing opens no scope and disables nothing.
    dialog->SetModeless(1);
    dialog->SetVisible(true);
    EXPECT_TRUE(scene->IsEnabled());
    EXPECT_EQ(factory->GetModalDepth(), 0);
}

TEST_F(DialogTest, OnlyMarkedChildrenAreShownAndAChildShownEarlierGoesOnTop)
{
    IButtonVO* button = nullptr;
    IDialogVO* dialog = MakeDialog(20, 20, &button);
    IRectVO* unmarked = factory->CreateRectVO();
    // An unmarked child is left hidden when the dialog shows; the others here are marked by
    // default.
    unmarked->SetMark(false);
    dialog->AddChild(unmarked);
    IRectVO* early = factory->CreateRectVO();
    dialog->AddChild(early);
    // Shown before its parent, this child is already in the draw list when the dialog shows.
    early->SetVisible(true);

    dialog->SetVisible(true);
    EXPECT_TRUE(button->IsVisible());
    EXPECT_FALSE(unmarked->IsVisible());
    const std::vector<int> order = DrawOrder();
    EXPECT_EQ(order, (std::vector<int>{dialog->GetId(), early->GetId(), button->GetId()}))
        << "re-sorted above the dialog, below the child of a higher layer";
}

TEST_F(DialogTest, AReleasedDialogLetsGoOfItsChildrenAndItsScope)
{
    IRectVO* scene = MakeBox(0, 0, 300, 200);
    IButtonVO* button = nullptr;
    IDialogVO* dialog = MakeDialog(20, 20, &button);
    dialog->SetVisible(true);
    const int buttonId = button->GetId();

    // Releasing a shown dialog closes its modal scope as hiding would.
    factory->ReleaseVO(dialog);
    EXPECT_TRUE(scene->IsEnabled());
    EXPECT_EQ(factory->GetModalDepth(), 0);
    // The test still holds the reference CreateButtonVO gave it, so the button outlives the
    // dialog.
    ASSERT_NE(factory->FindHandleById(buttonId), nullptr) << "its owner still holds the button";
    EXPECT_FALSE(button->IsVisible());
    EXPECT_EQ(button->GetLayer(), 1) << "no parent any more";
    factory->ReleaseVO(button);
    // With the test's reference gone none is left: the dialog gave up its own on release.
    EXPECT_EQ(factory->FindHandleById(buttonId), nullptr) << "the dialog's reference went too";
}

TEST_F(DialogTest, AnObserverMayReleaseTheDialogWhenItHides)
{
    IButtonVO* button = nullptr;
    IDialogVO* dialog = MakeDialog(20, 20, &button);
    const int id = dialog->GetId();
    dialog->SetVisible(true);
    // Set only after showing, so the release happens on the hide below, inside SetVisible.
    shows.releaseOnHide = dialog;
    dialog->SetVisible(false);
    // The dialog's id no longer resolves once the observer released it during the hide.
    EXPECT_EQ(factory->FindHandleById(id), nullptr);
}

TEST_F(DialogTest, DrawsAnOutlinedPanelOrItsBackground)
{
    IButtonVO* button = nullptr;
    IDialogVO* dialog = MakeDialog(20, 20, &button);
    // Unmarked, the button stays hidden and does not cover the panel pixels checked below.
    button->SetMark(false);
    dialog->SetVisible(true);
    DrawFrame();
    const std::uint32_t outline = Opaque(VOColor(25, 250, 25));
    const std::uint32_t panel = Opaque(VOColor(128, 64, 0));
    EXPECT_EQ(Pixel(20, 20), outline);
    // The 100 x 80 panel at (20, 20) has its outline reach (120, 100): one pixel past both far
    // edges, a 101 x 81 area.
    EXPECT_EQ(Pixel(120, 100), outline) << "the outline covers the far corner";
    EXPECT_EQ(Pixel(21, 21), panel);
    EXPECT_EQ(Pixel(119, 99), panel);

    services->AddImage("panel", 50, 40, 0xFF445566u);
    // The 50 x 40 picture, solid in one colour, must cover all 100 x 80 pixels of the dialog.
    ASSERT_TRUE(dialog->SetBackground("panel"));
    DrawFrame();
    EXPECT_EQ(CountPixels(VORect(20, 20, 100, 80), 0xFF445566u), 100 * 80);
    EXPECT_EQ(Pixel(120, 100), 0xFF000000u) << "the old outline's corner is repainted";

    dialog->SetNoBackground(true);
    DrawFrame();
    // With no background the whole 101 x 81 area, outline corner included, is back to the black
    // screen.
    EXPECT_EQ(CountPixels(VORect(20, 20, 101, 81), 0xFF000000u), 101 * 81);
    // A name the fake services do not know gives no picture, and SetBackground reports failure.
    EXPECT_FALSE(dialog->SetBackground("missing"));
}

} // namespace
} // namespace KindsTest
