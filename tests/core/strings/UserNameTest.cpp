// Tests of GetUserNameW() as a text.
#include <tresk/core/strings/UserName.h>

#include <gtest/gtest.h>

#include <string>

#include "support/LoginName.h"

namespace {

// Compares GetUserNameW with the name from a test helper, which must not be empty, so two empty
// names cannot pass.
TEST(UserNameText, IsTheNameOfTheUserTheProcessRunsAs) {
    const std::wstring expected = tresk::testing::LoginNameFromIdTool();
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(GetUserNameW().Str(), expected);
}

}  // namespace
