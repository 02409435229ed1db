// Critical sections: recursion, ownership and mutual exclusion.
#include <tresk/platform/system/CriticalSection.h>

#include <gtest/gtest.h>

#include <thread>

namespace {

// Whether another thread could take the section right now.
bool FreeForOtherThread(CCriticalSection& section) {
    bool taken = false;
    // The calling thread may own the section, and an owner can lock again, so only a second thread
    // can answer the question. Joining it before the return makes its write to taken visible here.
    std::thread([&] {
        taken = section.TryLock();
        // The section must be given back before the thread ends, or the check itself would leave
        // it held.
        if (taken) section.Unlock();
    }).join();
    return taken;
}

TEST(CriticalSection, OwnerMayLockAgainAndOtherThreadsWaitUntilItUnlocksAsOften) {
    CCriticalSection section;
    EXPECT_TRUE(section.Lock());
    EXPECT_TRUE(section.Lock());
    EXPECT_FALSE(FreeForOtherThread(section));
    // Two locks need two unlocks; after this one the section is still held once.
    EXPECT_TRUE(section.Unlock());
    EXPECT_FALSE(FreeForOtherThread(section));
    EXPECT_TRUE(section.Unlock());
    EXPECT_TRUE(FreeForOtherThread(section));
}

TEST(CriticalSection, UnlockByAThreadThatDoesNotHoldItIsRefused) {
    CCriticalSection section;
    EXPECT_FALSE(section.Unlock());
    section.Lock();
    // Starts as TRUE so that the check passes only if the other thread's Unlock really returned
    // FALSE.
    BOOL unlockedByOther = TRUE;
    std::thread([&] { unlockedByOther = section.Unlock(); }).join();
    EXPECT_FALSE(unlockedByOther);
    // The refused unlock must not have released the owner's hold.
    EXPECT_FALSE(FreeForOtherThread(section));
    EXPECT_TRUE(section.Unlock());
}

TEST(SingleLock, ReleasesOnDestructionAndLocksOnce) {
    CCriticalSection section;
    {
        CSingleLock lock(&section, TRUE);
        EXPECT_TRUE(lock.IsLocked());
        // Locking again through an object that already holds the section succeeds, yet its
        // destruction must still leave the section free.
        EXPECT_TRUE(lock.Lock());
        EXPECT_FALSE(FreeForOtherThread(section));
    }
    EXPECT_TRUE(FreeForOtherThread(section));

    CSingleLock lock(&section);
    EXPECT_FALSE(lock.IsLocked());
    // Unlocking a CSingleLock that holds nothing reports success, whereas Unlock on the section
    // itself is refused to a thread that does not hold it.
    EXPECT_TRUE(lock.Unlock());
    EXPECT_TRUE(lock.Lock());
    EXPECT_TRUE(lock.Unlock());
    EXPECT_FALSE(lock.IsLocked());
    EXPECT_TRUE(FreeForOtherThread(section));

    // Without a section there is nothing to take, so the request to lock at once has no effect and
    // Lock reports failure.
    CSingleLock empty(nullptr, TRUE);
    EXPECT_FALSE(empty.IsLocked());
    EXPECT_FALSE(empty.Lock());
}

TEST(CriticalSection, ExcludesOtherThreads) {
    CRITICAL_SECTION section;
    InitializeCriticalSection(&section);
    long counter = 0;
    constexpr int kRounds = 100000;
    const auto work = [&] {
        for (int i = 0; i < kRounds; ++i) {
            EnterCriticalSection(&section);
            // Entering twice makes sure that the first leave does not yet let the other thread in.
            EnterCriticalSection(&section);
            // A plain long loses increments when two threads update it at once, which would bring
            // the total below 200000.
            ++counter;
            LeaveCriticalSection(&section);
            LeaveCriticalSection(&section);
        }
    };
    std::thread first(work);
    std::thread second(work);
    first.join();
    second.join();
    EXPECT_EQ(counter, 2L * kRounds);
    DeleteCriticalSection(&section);
}

TEST(CriticalSection, TryEnterFailsWhileAnotherThreadHoldsIt) {
    CRITICAL_SECTION section;
    InitializeCriticalSection(&section);
    EXPECT_TRUE(TryEnterCriticalSection(&section));
    EXPECT_TRUE(TryEnterCriticalSection(&section));
    BOOL enteredByOther = TRUE;
    std::thread([&] { enteredByOther = TryEnterCriticalSection(&section); }).join();
    EXPECT_FALSE(enteredByOther);
    // Each successful try counts as an entry, so both must be left before the other thread can get
    // in.
    LeaveCriticalSection(&section);
    LeaveCriticalSection(&section);
    std::thread([&] {
        enteredByOther = TryEnterCriticalSection(&section);
        LeaveCriticalSection(&section);
    }).join();
    EXPECT_TRUE(enteredByOther);
    DeleteCriticalSection(&section);
    // A deleted section can be initialised again in the same memory and then starts out free.
    InitializeCriticalSection(&section);
    EXPECT_TRUE(TryEnterCriticalSection(&section));
    LeaveCriticalSection(&section);
    EXPECT_FALSE(TryEnterCriticalSection(nullptr));
}

}  // namespace
