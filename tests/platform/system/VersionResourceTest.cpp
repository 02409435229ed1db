// Version records of modules, found by their files.
#include <tresk/platform/system/VersionResource.h>

#include <gtest/gtest.h>

#include "support/ScratchFolder.h"

namespace {

using namespace tresk::resources;

// Each half of a version holds two 16-bit numbers: 0x00020001 is 2 and 1, 0x0000000F is 0 and 15,
// which makes 2.1.0.15.
constexpr VS_FIXEDFILEINFO kProgramVersion = {
    VS_FFI_SIGNATURE, VS_FFI_STRUCVERSION, 0x00020001, 0x0000000F, 0x00020001, 0x0000000F, 0, 0, 0, 0, 0, 0, 0};

TEST(VersionResource, IsFoundByAnyPathOfTheModulesFile) {
    const VersionInfoRegistration registration(TRESK_THIS_MODULE(), kProgramVersion);
    // This path is a link to the running executable, so the lookup has to recognise the file
    // behind it and cannot just compare path texts.
    const auto info = VersionInfoOfFile(L"/proc/self/exe");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->dwFileVersionMS, 0x00020001u);
    EXPECT_EQ(info->dwFileVersionLS, 0x0000000Fu);
    EXPECT_TRUE(VersionInfoOfFile(tresk::modules::ModuleFilePath(nullptr).View()));
}

TEST(VersionResource, OtherFilesHaveNone) {
    tresk::testing::ScratchFolder scratch;
    scratch.Write("a.dll", "not a module");
    const VersionInfoRegistration registration(TRESK_THIS_MODULE(), kProgramVersion);
    // A record is registered for the program, so an existing file that is no module and a missing
    // file must not pick it up.
    EXPECT_FALSE(VersionInfoOfFile(scratch.Path("a.dll").View()));
    EXPECT_FALSE(VersionInfoOfFile(scratch.Path("missing.dll").View()));
    UnregisterVersionInfo(TRESK_THIS_MODULE());
    EXPECT_FALSE(VersionInfoOfFile(L"/proc/self/exe"));
}

}  // namespace
