// The modal scope: what a modal dialog disables, popping in and out of order, releases held by a
// scope. SPDX-License-Identifier: MIT
#include "controls_test_support.h"

#include <memory>

namespace ControlsTest
{

using ModalScopeTest = FactoryFixture;

TEST_F(ModalScopeTest, PushDisablesWhatIsShownAndPopRestoresIt)
{
    IRectVO* scene = MakeBox(0, 0, 10, 10);
    IRectVO* exempt = MakeBox(0, 0, 10, 10);
    exempt->SetModalExempt(true);
    IRectVO* alreadyOff = MakeBox(0, 0, 10, 10);
    alreadyOff->SetEnabled(false);
    IRectVO* hidden = MakeHiddenBox();

    const int scope = factory->PushModalScope();
    EXPECT_FALSE(scene->IsEnabled());
    EXPECT_TRUE(exempt->IsEnabled());
    EXPECT_TRUE(hidden->IsEnabled());
    // Shown after the push (a dialog's children): stays enabled.
    IRectVO* child = MakeBox(0, 0, 10, 10);
    EXPECT_TRUE(child->IsEnabled());

    factory->PopModalScope(scope);
    EXPECT_TRUE(scene->IsEnabled());
    EXPECT_FALSE(alreadyOff->IsEnabled()) << "only what the scope disabled comes back";
    EXPECT_EQ(factory->GetModalDepth(), 0);
    factory->PopModalScope(scope); // a second pop of the same scope does nothing
    EXPECT_TRUE(scene->IsEnabled());
}

TEST_F(ModalScopeTest, ClosingTheLowerDialogFirstKeepsTheUpperOneModal)
{
    IRectVO* scene = MakeBox(0, 0, 10, 10);
    const int first = factory->PushModalScope();
    IRectVO* firstDialog = MakeBox(0, 0, 10, 10, 100);
    const int second = factory->PushModalScope();
    EXPECT_FALSE(firstDialog->IsEnabled());

    // The first dialog closes while the second is still open.
    firstDialog->SetVisible(false);
    factory->PopModalScope(first);
    EXPECT_FALSE(scene->IsEnabled()) << "the scene stays blocked under the open dialog";
    EXPECT_EQ(factory->GetModalDepth(), 1);

    factory->PopModalScope(second);
    EXPECT_TRUE(scene->IsEnabled());
    EXPECT_TRUE(firstDialog->IsEnabled());
}

TEST_F(ModalScopeTest, AnObjectReleasedUnderAScopeLeavesAtOnceAndItsOwnerHearsNothing)
{
    IRectVO* scene = MakeBox(0, 0, 10, 10);
    auto owner = std::make_unique<LogObserver>();
    scene->AddMouseObserver(owner.get());
    const int scope = factory->PushModalScope();
    factory->ReleaseVO(scene);
    owner.reset(); // the owner goes with what it released
    EXPECT_EQ(factory->GetObjectCount(), 0);
    EXPECT_EQ(factory->GetVisibleCount(), 0);
    // Over where it lay: nothing there is hit, nobody is told.
    factory->PointerMove(5, 5);
    factory->MouseDown(5, 5, 0, 1);
    factory->MouseUp(5, 5, 0, 1);
    EXPECT_EQ(factory->GetHoveredObject(), nullptr);

    // The scope remembers the released object by its slot: the object made
    // next in that slot is not the one it disabled, and stays as it is.
    IRectVO* next = MakeBox(0, 0, 10, 10);
    next->SetEnabled(false);
    factory->PopModalScope(scope);
    EXPECT_FALSE(next->IsEnabled());
    EXPECT_EQ(factory->GetModalDepth(), 0);
}

} // namespace ControlsTest
