// Layer order, re-layering, parents, anchors and positions of visual objects.
// SPDX-License-Identifier: MIT
#include "controls_test_support.h"

namespace ControlsTest
{

using SceneOrderTest = FactoryFixture;

TEST_F(SceneOrderTest, DrawListIsSortedByLayerAndTheLastShownIsOnTop)
{
    IRectVO* high = MakeBox(0, 0, 10, 10, 50);
    IRectVO* low = MakeBox(0, 0, 10, 10, 5);
    IRectVO* sameA = MakeBox(0, 0, 10, 10, 20);
    IRectVO* sameB = MakeBox(0, 0, 10, 10, 20);
    EXPECT_EQ(DrawOrder(),
              (std::vector<int>{low->GetId(), sameA->GetId(), sameB->GetId(), high->GetId()}));
    // Shown again, the earlier one of a layer goes on top of it.
    sameA->SetVisible(false);
    sameA->SetVisible(true);
    EXPECT_EQ(DrawOrder(),
              (std::vector<int>{low->GetId(), sameB->GetId(), sameA->GetId(), high->GetId()}));
    // Re-layered, an object goes on top of its new layer.
    low->SetLayer(20);
    EXPECT_EQ(DrawOrder(),
              (std::vector<int>{sameB->GetId(), sameA->GetId(), low->GetId(), high->GetId()}));
    high->SetLayer(0);
    EXPECT_EQ(DrawOrder().front(), high->GetId());
}

TEST_F(SceneOrderTest, ChildLayersAndPositionsAreRelativeToTheParent)
{
    IRectVO* parent = MakeBox(100, 50, 60, 40, 10);
    IRectVO* child = MakeHiddenBox();
    child->SetParent(parent);
    child->SetSize(20, 20);
    child->SetLayer(1);
    child->SetPosition(5, 6);
    EXPECT_EQ(child->GetLayer(), 11);
    EXPECT_EQ(child->GetAbsolutePosition(), VOPoint(105, 56));
    EXPECT_EQ(child->GetPosition(), VOPoint(5, 6));
    EXPECT_EQ(child->GetRect(), VORect(5, 6, 20, 20));
    // Moving the parent moves the child at its next SetPosition, even an unchanged one.
    parent->SetPosition(200, 50);
    EXPECT_EQ(child->GetAbsolutePosition(), VOPoint(105, 56));
    ImplOf(child).ClearDirty();
    child->SetPosition(5, 6);
    EXPECT_EQ(child->GetAbsolutePosition(), VOPoint(205, 56));
    EXPECT_TRUE(ImplOf(child).IsDirty());
    // Releasing the parent leaves the child without one, not with a dangling link.
    factory->ReleaseVO(parent);
    EXPECT_EQ(child->GetLayer(), 1);
    child->SetPosition(5, 6);
    EXPECT_EQ(child->GetAbsolutePosition(), VOPoint(5, 6));
}

TEST_F(SceneOrderTest, UnchangedPositionWithoutParentChangesNothing)
{
    IRectVO* box = MakeBox(10, 20, 30, 30);
    DrawFrame();
    (void)factory->TakeRedrawRequest();
    ASSERT_FALSE(ImplOf(box).IsDirty());
    box->SetPosition(10, 20);
    EXPECT_FALSE(ImplOf(box).IsDirty());
    EXPECT_FALSE(factory->TakeRedrawRequest());
}

TEST_F(SceneOrderTest, AnchorsPlaceTheTopLeft)
{
    struct Case
    {
        int horizontal, vertical;
        VOPoint topLeft;
    };
    const Case cases[] = {
        {0, 0, {200, 100}}, {1, 1, {150, 75}}, {2, 2, {99, 49}},
        {1, 0, {150, 100}}, {0, 2, {200, 49}}, {7, 1, {0, 75}},
    };
    IRectVO* box = MakeHiddenBox();
    box->SetSize(101, 51);
    box->SetPosition(200, 100);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.horizontal) + "," + std::to_string(c.vertical));
        box->SetAnchor(c.horizontal, c.vertical);
        EXPECT_EQ(box->GetAbsolutePosition(), c.topLeft);
        EXPECT_EQ(box->GetHorzAnchor(), c.horizontal);
    }
    box->SetAnchor(1, 1);
    EXPECT_EQ(ImplOf(box).GetAbsoluteCenter(), VOPoint(200, 100));
}

TEST_F(SceneOrderTest, ShowingBeyondTheDrawListLeavesTheObjectUndrawn)
{
    // Fill the list to its last usable entry with cheap hidden objects shown at once.
    std::vector<IRectVO*> boxes;
    for (int i = 0; i < Factory_impl::kMaxVisible; ++i)
    {
        IRectVO* box = MakeHiddenBox();
        ASSERT_NE(box, nullptr);
        box->SetVisible(true);
        boxes.push_back(box);
    }
    EXPECT_EQ(factory->GetVisibleCount(), Factory_impl::kMaxVisible);
    IRectVO* extra = MakeHiddenBox();
    ASSERT_NE(extra, nullptr);
    extra->SetVisible(true);
    EXPECT_TRUE(extra->IsVisible());
    EXPECT_EQ(factory->GetVisibleCount(), Factory_impl::kMaxVisible);
    // The registry is now full too: one more object cannot be made.
    EXPECT_EQ(factory->GetObjectCount(), Factory_impl::kMaxObjects);
    EXPECT_EQ(MakeHiddenBox(), nullptr);
    for (IRectVO* box : boxes)
    {
        factory->ReleaseVO(box);
    }
    factory->ReleaseVO(extra);
    EXPECT_EQ(factory->GetObjectCount(), 0);
}

} // namespace ControlsTest
