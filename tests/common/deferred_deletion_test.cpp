// Tests of deleting later: what is released during a pass goes once, at its end.
// SPDX-License-Identifier: MIT
#include "common/deferred_deletion.h"
#include "common/game_lock.h"

#include <gtest/gtest.h>

namespace
{

// Counts its deletions; its destructor may open a pass and release a
// follower in it, as an effect gives back its time object.
struct Doomed
{
    int* deletions;
    Doomed* follower = nullptr;

    ~Doomed()
    {
        ++*deletions;
        if (follower != nullptr)
        {
            CommonLibrary::PassScope ownPass;
            CommonLibrary::DeleteAfterPass(follower);
        }
    }
};

TEST(DeferredDeletion, WaitsForTheOutermostPassAndDeletesOnce)
{
    CommonLibrary::GameLockGuard lock;
    int deletions = 0;
    {
        CommonLibrary::PassScope outer;
        {
            CommonLibrary::PassScope inner;
            CommonLibrary::DeleteAfterPass(new Doomed{&deletions});
        }
        EXPECT_EQ(deletions, 0) << "an inner pass ended, the outer one still runs";
        EXPECT_EQ(CommonLibrary::PendingDeletionCount(), 1);
    }
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(CommonLibrary::PendingDeletionCount(), 0);

    CommonLibrary::DeleteAfterPass(new Doomed{&deletions});
    EXPECT_EQ(deletions, 2) << "outside a pass an object goes at once";
}

TEST(DeferredDeletion, ADestructorThatOpensAPassDeletesNothingTwice)
{
    CommonLibrary::GameLockGuard lock;
    int deletions = 0;
    {
        CommonLibrary::PassScope pass;
        auto* first = new Doomed{&deletions};
        first->follower = new Doomed{&deletions};
        CommonLibrary::DeleteAfterPass(first);
        CommonLibrary::DeleteAfterPass(new Doomed{&deletions});
    }
    EXPECT_EQ(deletions, 3);
    EXPECT_EQ(CommonLibrary::PendingDeletionCount(), 0);
}

} // namespace
