// Ids, the registry, reference counts and release of visual objects.
// SPDX-License-Identifier: MIT
#include "controls_test_support.h"

namespace ControlsTest
{

using RegistryTest = FactoryFixture;

TEST_F(RegistryTest, IdsStartAtTwoAndAreNeverReused)
{
    IRectVO* first = MakeHiddenBox();
    IRectVO* second = MakeHiddenBox();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->GetId(), 2);
    EXPECT_EQ(second->GetId(), 3);
    factory->ReleaseVO(first);
    IRectVO* third = MakeHiddenBox();
    EXPECT_EQ(third->GetId(), 4);
    factory->ReleaseVO(second);
    factory->ReleaseVO(third);
    EXPECT_EQ(factory->GetObjectCount(), 0);
}

TEST_F(RegistryTest, AddRefKeepsTheObjectUntilTheLastRelease)
{
    IRectVO* box = MakeBox(10, 10, 20, 20);
    box->AddRef();
    factory->ReleaseVO(box);
    EXPECT_EQ(factory->GetObjectCount(), 1);
    EXPECT_TRUE(box->IsVisible());
    factory->ReleaseVO(box);
    EXPECT_EQ(factory->GetObjectCount(), 0);
    EXPECT_EQ(factory->GetVisibleCount(), 0);
    // A second release of the same address is found stale and ignored.
    factory->ReleaseVO(box);
    EXPECT_EQ(factory->GetObjectCount(), 0);
}

} // namespace ControlsTest
