// A library function found by name, the system version rule and the
// restart request (through a recording launcher: nothing is restarted).
#include <gtest/gtest.h>

#include <tresk/core/processes/SystemFunctions.h>
#include <tresk/platform/system/FileNames.h>
#include <tresk/platform/system/Module.h>

#include "support/RecordingLauncher.h"

namespace {

// Looks up functions of a small test library by their wide names, checks the restart request
// against a recorded launch, and tries the version rule with fixed numbers. The lookups share one
// state of the process, whether the library is loaded, so each of their tests leaves it unloaded.
// GetModuleHandleW is the probe for this, as it finds loaded modules only and adds no reference.
const std::wstring kTestModulePath = tresk::files::FromFileName(TRESK_TEST_MODULE_PATH);

using AddFunction = int (*)(int, int);

TEST(GetProcAddressByName, FindsTheFunctionAndKeepsTheLibraryLoaded) {
    HINSTANCE module = nullptr;
    FARPROC address = nullptr;
    ASSERT_EQ(GetProcAddress(kTestModulePath.c_str(), L"TestModuleAdd", &module, &address), 1);
    ASSERT_NE(address, nullptr);
    EXPECT_EQ(reinterpret_cast<AddFunction>(address)(2, 40), 42);
    EXPECT_EQ(module, GetModuleHandleW(kTestModulePath.c_str()));
    // The lookup handed over one reference with the handle, so a single FreeLibrary unloads the
    // library.
    EXPECT_TRUE(FreeLibrary(module));
    EXPECT_EQ(GetModuleHandleW(kTestModulePath.c_str()), nullptr);

    // Without a place for the handle the library stays loaded all the same.
    ASSERT_EQ(GetProcAddress(kTestModulePath.c_str(), L"TestModuleAdd", nullptr, &address), 1);
    // This call adds no reference, so the FreeLibrary below gives back the one the lookup left
    // behind.
    const HMODULE loaded = GetModuleHandleW(kTestModulePath.c_str());
    EXPECT_NE(loaded, nullptr);
    FreeLibrary(loaded);
}

TEST(GetProcAddressByName, AMissingFunctionFreesTheLibrary) {
    // The value 1 is no real handle or address. It shows which outputs a failed lookup writes:
    // address becomes null, module keeps the marker.
    HINSTANCE module = reinterpret_cast<HINSTANCE>(0x1);
    FARPROC address = reinterpret_cast<FARPROC>(0x1);
    // The euro sign must not be dropped when the name is converted, or the second name would match
    // the real function.
    for (const wchar_t* function : {L"NoSuchFunction", L"TestModuleAdd\u20AC", static_cast<const wchar_t*>(nullptr)}) {
        EXPECT_EQ(GetProcAddress(kTestModulePath.c_str(), function, &module, &address), 0);
        EXPECT_EQ(address, nullptr);
        EXPECT_EQ(module, reinterpret_cast<HINSTANCE>(0x1));
        EXPECT_EQ(GetModuleHandleW(kTestModulePath.c_str()), nullptr);
    }
}

TEST(GetProcAddressByName, AMissingLibraryWritesNothing) {
    FARPROC address = reinterpret_cast<FARPROC>(0x1);
    EXPECT_EQ(GetProcAddress(L"/nowhere/libmissing.so", L"f", nullptr, &address), 0);
    // Unlike a missing function, a missing library leaves the address untouched.
    EXPECT_EQ(address, reinterpret_cast<FARPROC>(0x1));
    EXPECT_EQ(GetProcAddress(kTestModulePath.c_str(), L"TestModuleAdd", nullptr, nullptr), 0);
    EXPECT_EQ(GetModuleHandleW(kTestModulePath.c_str()), nullptr);
}

TEST(RebootWindows, AsksTheServiceManagerForARestart) {
    const tresk::testing::RecordingLauncher accepted(0);
    EXPECT_EQ(RebootWindows(), 1);
    ASSERT_EQ(accepted.Requests().size(), 1u);
    EXPECT_EQ(accepted.Requests()[0].program, L"systemctl");
    EXPECT_EQ(accepted.Requests()[0].arguments, (std::vector<std::wstring>{L"--no-ask-password", L"reboot"}));
}

TEST(RebootWindows, ARefusedOrFailedRequestGivesZero) {
    {
        // The block ends this launcher before the next one takes over.
        const tresk::testing::RecordingLauncher refused(1);
        EXPECT_EQ(RebootWindows(), 0);
    }
    const tresk::testing::RecordingLauncher notStarted(std::nullopt);
    EXPECT_EQ(RebootWindows(), 0);
}

TEST(IsWindows11OrGreater, FollowsTheBuildNumberRule) {
    using tresk::processes::IsWindows11OrGreaterVersion;
    // Major 10 needs build 22000, so 21999 fails by one. A higher major passes even with build 0,
    // and a lower one fails whatever its build.
    EXPECT_FALSE(IsWindows11OrGreaterVersion(10, 19045));
    EXPECT_FALSE(IsWindows11OrGreaterVersion(10, 21999));
    EXPECT_TRUE(IsWindows11OrGreaterVersion(10, 22000));
    EXPECT_TRUE(IsWindows11OrGreaterVersion(10, 22631));
    EXPECT_TRUE(IsWindows11OrGreaterVersion(11, 0));
    EXPECT_FALSE(IsWindows11OrGreaterVersion(6, 22631));
    EXPECT_FALSE(procUtils::IsWindows11OrGreater());
}

}  // namespace
