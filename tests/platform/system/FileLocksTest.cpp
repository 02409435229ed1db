// Whether another open file holds a lock on a file.
#include <tresk/platform/system/FileLocks.h>

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <tresk/platform/system/FileDescriptor.h>

#include "support/ScratchFolder.h"

namespace {

using namespace tresk::files;
using tresk::testing::ScratchFolder;

// Another open file of `path` holding a lock of `type` (F_RDLCK, F_WRLCK) on its first bytes.
FileDescriptor Locked(const std::filesystem::path& path, short type) {
    // Opened for reading and writing because a write lock needs a writable descriptor and a read
    // lock a readable one.
    FileDescriptor file(::open(path.c_str(), O_RDWR | O_CLOEXEC));
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_len = 4;
    // F_OFD_SETLK ties the lock to this open file and not to the process, so it also conflicts
    // with other opens in the same process. Without the lock the tests would prove nothing, hence
    // the abort.
    if (!file.IsOpen() || ::fcntl(file.Get(), F_OFD_SETLK, &lock) != 0) std::abort();
    return file;
}

TEST(FileLocks, SeeTheLocksOfOtherOpenFiles) {
    ScratchFolder scratch;
    scratch.Write("free.txt", "free");
    scratch.Write("read.txt", "read");
    scratch.Write("written.txt", "written");
    // Both descriptors must live until the checks are done, since closing them releases the locks.
    const FileDescriptor reader = Locked(scratch.Native("read.txt"), F_RDLCK);
    const FileDescriptor writer = Locked(scratch.Native("written.txt"), F_WRLCK);

    EXPECT_FALSE(IsLockedAgainstWriting(scratch.Path("free.txt").View()));
    // A read lock can be shared with other readers but still keeps writers out.
    EXPECT_TRUE(IsLockedAgainstWriting(scratch.Path("read.txt").View()));
    EXPECT_TRUE(IsLockedAgainstWriting(scratch.Path("written.txt").View()));
    // A missing file counts as not locked, yet it cannot be opened for exclusive writing either.
    EXPECT_FALSE(IsLockedAgainstWriting(scratch.Path("missing.txt").View()));

    EXPECT_TRUE(OpensForExclusiveWriting(scratch.Path("free.txt").View()));
    EXPECT_FALSE(OpensForExclusiveWriting(scratch.Path("read.txt").View()));
    EXPECT_FALSE(OpensForExclusiveWriting(scratch.Path("missing.txt").View()));
    EXPECT_FALSE(OpensForExclusiveWriting(scratch.Path("").View())) << "a folder";
}

TEST(FileLocks, NeverFollowALink) {
    ScratchFolder scratch;
    scratch.Write("written.txt", "written");
    std::filesystem::create_symlink(scratch.Native("written.txt"), scratch.Native("link.txt"));
    // The lock is on the target, so a check that followed the link would report it as locked.
    const FileDescriptor writer = Locked(scratch.Native("written.txt"), F_WRLCK);
    EXPECT_FALSE(IsLockedAgainstWriting(scratch.Path("link.txt").View()));
    EXPECT_FALSE(OpensForExclusiveWriting(scratch.Path("link.txt").View()));
}

}  // namespace
