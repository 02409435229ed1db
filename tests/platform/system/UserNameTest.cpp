// Tests of the platform's GetUserNameW: the name and the buffer-size rules.
#include <tresk/platform/system/UserName.h>

#include <gtest/gtest.h>

#include <string>

#include <tresk/platform/system/LastError.h>

#include "support/LoginName.h"

namespace {

using tresk::testing::LoginNameFromIdTool;

TEST(UserName, IsTheLoginNameOfTheEffectiveUser) {
    // The expected name comes from a separate tool, not from the function under test.
    const std::wstring expected = LoginNameFromIdTool();
    ASSERT_FALSE(expected.empty());
    wchar_t buffer[256];
    DWORD size = 256;
    ASSERT_TRUE(GetUserNameW(buffer, &size));
    EXPECT_EQ(std::wstring(buffer), expected);
    // On success the size counts the terminator: "root" gives 5.
    EXPECT_EQ(size, expected.size() + 1);
}

TEST(UserName, ReportsTheRoomNeededWhenTheBufferIsTooSmall) {
    const DWORD needed = static_cast<DWORD>(LoginNameFromIdTool().size() + 1);
    wchar_t buffer[256] = {L'#'};
    // One character short, so the name would fit but its terminator would not.
    DWORD size = needed - 1;
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(GetUserNameW(buffer, &size));
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(size, needed);
    // The failed call leaves the buffer as it was and puts the needed size into size, so the same
    // variables serve for the retry below.
    EXPECT_EQ(buffer[0], L'#');
    EXPECT_TRUE(GetUserNameW(buffer, &size));
    EXPECT_EQ(size, needed);

    size = 0;
    // A null buffer with size 0 is a way to ask for the size.
    EXPECT_FALSE(GetUserNameW(nullptr, &size));
    EXPECT_EQ(size, needed);
    EXPECT_FALSE(GetUserNameW(buffer, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

}  // namespace
