// Ids, the registry, reference counts and release of visual objects.
// SPDX-License-Identifier: MIT
#include "controls_test_support.h"

namespace ControlsTest
{

using RegistryTest = FactoryFixture;

TEST_F(RegistryTest, IdsStartAtTwoAndAreNeverReused)
{
    // The fixture starts with no objects, so the first box gets id 2 and the second id 3.
    IRectVO* first = MakeHiddenBox();
    IRectVO* second = MakeHiddenBox();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->GetId(), 2);
    EXPECT_EQ(second->GetId(), 3);
    factory->ReleaseVO(first);
    // The box with id 2 was released just above, yet the new box gets 4: ids keep counting up from
    // the last one handed out, and a freed id is not handed out again.
    IRectVO* third = MakeHiddenBox();
    EXPECT_EQ(third->GetId(), 4);
    factory->ReleaseVO(second);
    factory->ReleaseVO(third);
    EXPECT_EQ(factory->GetObjectCount(), 0);
}

TEST_F(RegistryTest, AddRefKeepsTheObjectUntilTheLastRelease)
{
    IRectVO* box = MakeBox(10, 10, 20, 20);
    IRectVO* holder = box;
    // AddRef raises the count to two, so the ReleaseVO through box below only drops one reference:
    // the object stays registered and shown for holder.
    holder->AddRef();
    factory->ReleaseVO(box);
    EXPECT_EQ(box, nullptr) << "the release clears the caller's pointer";
    EXPECT_EQ(factory->GetObjectCount(), 1);
    EXPECT_TRUE(holder->IsVisible());
    factory->ReleaseVO(holder);
    EXPECT_EQ(factory->GetObjectCount(), 0);
    EXPECT_EQ(factory->GetVisibleCount(), 0);
    // The release above cleared holder as well, so this call gets a null pointer and must leave
    // the count at zero.
    factory->ReleaseVO(holder);
    EXPECT_EQ(factory->GetObjectCount(), 0);
}

TEST_F(RegistryTest, ASecondReleaseLeavesTheObjectMadeNextAlone)
{
    // The case is run once hidden and once shown, because a shown object is also counted in the
    // visible count checked below.
    for (const bool shown : {false, true})
    {
        SCOPED_TRACE(shown ? "shown" : "hidden");
        IRectVO* first = shown ? MakeBox(10, 10, 20, 20) : MakeHiddenBox();
        factory->ReleaseVO(first);
        // The allocator may hand the freed address to the next object at once.
        IRectVO* next = shown ? MakeBox(10, 10, 20, 20) : MakeHiddenBox();
        // first was cleared by the release above, so this second call must not touch next, even
        // when next sits at the freed address.
        factory->ReleaseVO(first);
        EXPECT_EQ(factory->GetObjectCount(), 1);
        EXPECT_EQ(factory->GetVisibleCount(), shown ? 1 : 0);
        EXPECT_EQ(next->IsVisible(), shown);
        factory->ReleaseVO(next);
    }
}

} // namespace ControlsTest
