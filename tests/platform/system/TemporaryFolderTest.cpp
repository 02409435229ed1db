// The private temporary folder.
#include <tresk/platform/system/TemporaryFolder.h>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "support/ScopedEnvironment.h"
#include "support/ScratchFolder.h"

namespace {

using tresk::files::PrivateTemporaryFolder;
using tresk::testing::ScratchFolder;
namespace fs = std::filesystem;

// Points TMPDIR at a folder for the object's life.
class ScopedTmpdir : public tresk::testing::ScopedEnvironment {
public:
    explicit ScopedTmpdir(const fs::path& folder) : ScopedEnvironment("TMPDIR", folder.string()) {}
};

// The effective user id is part of the name, so users who share one TMPDIR get different folders:
// user 1000 has "tresk-1000".
std::string OwnFolderName() { return "tresk-" + std::to_string(::geteuid()); }

TEST(TemporaryFolder, IsCreatedPrivateBelowTmpdir) {
    ScratchFolder scratch;
    const ScopedTmpdir tmpdir(scratch.Native());
    const auto folder = PrivateTemporaryFolder();
    ASSERT_TRUE(folder);
    // The returned path ends with a separator, so a file name can be appended directly.
    EXPECT_EQ(*folder, scratch.Path(OwnFolderName() + "/").View());
    struct stat status;
    // lstat describes the entry itself, so a link in the folder's place would not pass for its
    // target.
    ASSERT_EQ(::lstat(scratch.Native(OwnFolderName()).c_str(), &status), 0);
    // The mask drops the file type bits and leaves the permissions, which must give nothing to
    // group and others.
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    // Opens the existing folder to everyone (0777), so the next call meets a folder it did not
    // just create and has to correct its mode.
    fs::permissions(scratch.Native(OwnFolderName()), fs::perms::all);
    ASSERT_TRUE(PrivateTemporaryFolder());
    ASSERT_EQ(::lstat(scratch.Native(OwnFolderName()).c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u) << "a widened folder is narrowed again";
}

TEST(TemporaryFolder, RefusesALinkPlantedUnderItsName) {
    ScratchFolder scratch;
    scratch.MakeFolder("elsewhere");
    // The target is an ordinary folder of the same user, so being a link is what gets it refused.
    fs::create_directory_symlink(scratch.Native("elsewhere"), scratch.Native(OwnFolderName()));
    const ScopedTmpdir tmpdir(scratch.Native());
    EXPECT_FALSE(PrivateTemporaryFolder());
}

TEST(TemporaryFolder, RefusesAFolderOfAnotherUser) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a folder away";
    ScratchFolder scratch;
    scratch.MakeFolder(OwnFolderName());
    // Root could still write into this folder, so the refusal has to come from comparing the
    // owner, not from a failed access.
    ASSERT_EQ(::chown(scratch.Native(OwnFolderName()).c_str(), 12345, 12345), 0);
    const ScopedTmpdir tmpdir(scratch.Native());
    EXPECT_FALSE(PrivateTemporaryFolder());
}

}  // namespace

TEST(RuntimeFolder, IsAPrivateFolderInTheSessionsRuntimeFolder) {
    ScratchFolder scratch;
    scratch.MakeFolder("run");
    // Sets exactly 0700, whatever mode the folder was made with, because a wider one would lead to
    // the fallback.
    fs::permissions(scratch.Native("run"), fs::perms::owner_all, fs::perm_options::replace);
    // The value ends with a slash, yet the expected path has a single separator before "tresk".
    const tresk::testing::ScopedEnvironment runtime("XDG_RUNTIME_DIR", scratch.Native("run").string() + "/");
    const auto folder = tresk::files::PrivateRuntimeFolder();
    ASSERT_TRUE(folder);
    EXPECT_EQ(*folder, scratch.Path("run/tresk/").View());
    struct stat status;
    ASSERT_EQ(::lstat(scratch.Native("run/tresk").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
}

TEST(RuntimeFolder, FallsBackToTheTemporaryFolderWhenTheSessionsIsNotPrivate) {
    ScratchFolder scratch;
    const ScopedTmpdir tmpdir(scratch.Native());
    scratch.MakeFolder("open");
    // The mode is 0750: reading and entering by the group is already enough for the folder not to
    // count as private.
    fs::permissions(scratch.Native("open"), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec,
                    fs::perm_options::replace);
    scratch.MakeFolder("private");
    fs::permissions(scratch.Native("private"), fs::perms::owner_all, fs::perm_options::replace);
    // The target itself is private, so this case fails on the link and not on the mode.
    fs::create_directory_symlink(scratch.Native("private"), scratch.Native("link"));
    const std::string temporary = OwnFolderName() + "/";
    // Four unusable values: a folder open to the group, a link, a relative path and an empty text.
    // Each must lead to the folder below TMPDIR, which stays set for the whole loop.
    for (const std::string& value : {scratch.Native("open").string(), scratch.Native("link").string(), std::string("run"), std::string()}) {
        const tresk::testing::ScopedEnvironment runtime("XDG_RUNTIME_DIR", value);
        const auto folder = tresk::files::PrivateRuntimeFolder();
        ASSERT_TRUE(folder) << value;
        EXPECT_EQ(*folder, scratch.Path(temporary).View()) << value;
    }
    // A refused folder is left untouched: nothing was created in it, nor through the link in its
    // target.
    EXPECT_FALSE(fs::exists(scratch.Native("open/tresk")));
    EXPECT_FALSE(fs::exists(scratch.Native("private/tresk")));
}
