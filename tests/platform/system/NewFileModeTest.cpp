// The permissions of the new file of a replacing write: another user must
// never be able to read what is written for a file they may not read. The
// new file is made with its final permissions, so no mode change ever
// narrows it and none happens once content is in it. This program puts its
// own fchmod before the C library's to see each mode change the library makes.
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include <tresk/platform/system/Files.h>
#include <tresk/platform/system/TemporaryFile.h>

#include "support/ScratchFolder.h"

namespace {

struct ModeChange {
    mode_t before;
    mode_t after;
    off_t size;
};

bool g_recording = false;
std::vector<ModeChange> g_changes;

}  // namespace

extern "C" int fchmod(int descriptor, mode_t mode) {
    struct stat status;
    if (g_recording && ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)) {
        g_changes.push_back({static_cast<mode_t>(status.st_mode & 07777), static_cast<mode_t>(mode & 07777),
                             status.st_size});
    }
    return static_cast<int>(::syscall(SYS_fchmod, descriptor, mode));
}

namespace {

using namespace tresk::files;
using tresk::testing::ScratchFolder;
namespace fs = std::filesystem;

// Records the mode changes and sets the umask `mask`, for the life of the
// object.
class ModeChangeRecorder {
public:
    explicit ModeChangeRecorder(mode_t mask) : m_mask(::umask(mask)) {
        g_changes.clear();
        g_recording = true;
    }
    ~ModeChangeRecorder() {
        g_recording = false;
        ::umask(m_mask);
    }
    ModeChangeRecorder(const ModeChangeRecorder&) = delete;
    ModeChangeRecorder& operator=(const ModeChangeRecorder&) = delete;

private:
    mode_t m_mask;
};

mode_t ModeOf(const fs::path& path) {
    struct stat status;
    return ::stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

void ExpectNoChangeExposedContent() {
    for (const ModeChange& change : g_changes) {
        EXPECT_EQ(change.before & ~change.after, 0u) << std::oct << "narrowed from " << change.before << " to "
                                                     << change.after;
        EXPECT_EQ(change.size, 0) << "content was in the file before its mode was set";
    }
}

// Both kinds of new file: unnamed where the file system allows it, and named.
class NewFileMode : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { m_before = detail::AllowUnnamedTemporaryFiles(GetParam()); }
    void TearDown() override { detail::AllowUnnamedTemporaryFiles(m_before); }

private:
    bool m_before = true;
};

TEST_P(NewFileMode, ReplacingWriteOfAPrivateFileIsNeverReadableByOthers) {
    ScratchFolder scratch;
    scratch.Write("private.txt", "old");
    fs::permissions(scratch.Native("private.txt"), fs::perms::owner_read | fs::perms::owner_write);
    {
        const ModeChangeRecorder recorder(022);
        ASSERT_TRUE(WriteFileReplacing(scratch.Path("private.txt").View(), "secret"));
    }
    ExpectNoChangeExposedContent();
    EXPECT_EQ(ModeOf(scratch.Native("private.txt")), 0600u);
    EXPECT_EQ(scratch.Read("private.txt"), "secret");
}

TEST_P(NewFileMode, CopyOfAPrivateFileIsNeverReadableByOthers) {
    ScratchFolder scratch;
    scratch.Write("private.txt", std::string(100000, 's'));
    fs::permissions(scratch.Native("private.txt"), fs::perms::owner_read | fs::perms::owner_write);
    {
        const ModeChangeRecorder recorder(022);
        ASSERT_TRUE(CopyFileReplacing(scratch.Path("private.txt").View(), scratch.Path("copy.txt").View()));
    }
    ExpectNoChangeExposedContent();
    EXPECT_EQ(ModeOf(scratch.Native("copy.txt")), 0600u);
    EXPECT_EQ(scratch.Read("copy.txt"), scratch.Read("private.txt"));
}

// A umask narrower than the target's mode must not change the mode the
// replaced file keeps.
TEST_P(NewFileMode, ReplacedFileKeepsAModeWiderThanTheUmask) {
    ScratchFolder scratch;
    scratch.Write("shared.txt", "old");
    fs::permissions(scratch.Native("shared.txt"), fs::perms::owner_read | fs::perms::owner_write |
                                                       fs::perms::group_read | fs::perms::others_read);
    {
        const ModeChangeRecorder recorder(077);
        ASSERT_TRUE(WriteFileReplacing(scratch.Path("shared.txt").View(), "new"));
    }
    EXPECT_FALSE(g_changes.empty()) << "the umask's narrowing is undone, and the recorder sees that";
    ExpectNoChangeExposedContent();
    EXPECT_EQ(ModeOf(scratch.Native("shared.txt")), 0644u);
}

INSTANTIATE_TEST_SUITE_P(Files, NewFileMode, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& test) {
                             return test.param ? "Unnamed" : "Named";
                         });

}  // namespace
