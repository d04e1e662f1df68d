// Tests of the shared reference count and the game lock.
// SPDX-License-Identifier: MIT
#include "common/game_lock.h"
#include "common/ref_obj.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{

// Writes to a flag the test owns when it is destroyed, so the test can see that the last Release
// deleted it.
class Counted : public CommonLibrary::RefObj
{
public:
    explicit Counted(bool* deleted) : deletedFlag(deleted) {}
    ~Counted() override { *deletedFlag = true; }

private:
    bool* deletedFlag;
};

TEST(RefObj, StartsAtOneAndIsDeletedOnTheLastRelease)
{
    bool deleted = false;
    auto* handle = new Counted(&deleted);
    // A new object starts with one reference, and AddRef and Release return the count after the
    // change.
    EXPECT_EQ(handle->GetRefCount(), 1);
    EXPECT_EQ(handle->AddRef(), 2);
    EXPECT_EQ(handle->Release(), 1);
    EXPECT_FALSE(deleted);
    // The Release that returns 0 deletes the object; the handle must not be used after it.
    EXPECT_EQ(handle->Release(), 0);
    EXPECT_TRUE(deleted);
}

TEST(GameLock, IsRecursiveAndSharedAcrossThreads)
{
    int counter = 0;
    // Both threads run this loop, and each step takes the lock twice, nested; a total of 2000
    // shows the nested take does not block and that no increment is lost between the threads.
    auto work = [&counter] {
        for (int i = 0; i < 1000; ++i)
        {
            CommonLibrary::GameLockGuard outer;
            CommonLibrary::GameLockGuard inner; // taking it again must not deadlock
            ++counter;
        }
    };
    std::thread other(work);
    work();
    other.join();
    EXPECT_EQ(counter, 2000);
}

TEST(GameLock, KnowsItsOwnerAndDepth)
{
    auto& lock = CommonLibrary::GameLock();
    EXPECT_FALSE(CommonLibrary::IsGameLockHeld());
    {
        CommonLibrary::GameLockGuard outer;
        {
            CommonLibrary::GameLockGuard inner;
            // Depth counts the owner's nested holds: 2 inside both guards, 1 after the inner one
            // ends, 0 after both.
            EXPECT_EQ(lock.Depth(), 2);
        }
        EXPECT_EQ(lock.Depth(), 1);
        bool heldElsewhere = true;
        // Asked on a fresh thread while this one holds the lock, since IsGameLockHeld answers for
        // the calling thread.
        std::thread([&] { heldElsewhere = CommonLibrary::IsGameLockHeld(); }).join();
        EXPECT_FALSE(heldElsewhere) << "another thread must not see the owner's hold as its own";
    }
    EXPECT_FALSE(CommonLibrary::IsGameLockHeld());
    EXPECT_EQ(lock.Depth(), 0);
}

} // namespace
