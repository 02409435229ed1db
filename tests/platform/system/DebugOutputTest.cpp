// The debug-output sink.
#include <tresk/platform/system/DebugOutput.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using tresk::debugoutput::CapturedDebugOutput;

// Checks where debug text goes: to the innermost living CapturedDebugOutput, or to standard error
// when there is none and TRESK_DEBUG_OUTPUT is set to 1. Destroying a capture hands the output
// back to the one outside it, and a null text is not recorded.
TEST(DebugOutput, CaptureRecordsTextsAndRestores) {
    const CapturedDebugOutput outer;
    {
        const CapturedDebugOutput inner;
        OutputDebugStringW(L"eins\n");
        OutputDebugStringW(nullptr);
        EXPECT_EQ(inner.Texts(), std::vector<std::wstring>{L"eins\n"});
    }
    OutputDebugStringW(L"zwei");
    EXPECT_EQ(outer.Texts(), std::vector<std::wstring>{L"zwei"});
}

TEST(DebugOutput, GoesToStandardErrorOnlyWhenAsked) {
    unsetenv("TRESK_DEBUG_OUTPUT");
    testing::internal::CaptureStderr();
    OutputDebugStringW(L"still");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    // The variable changes within one process, so the sink must not keep a setting read earlier.
    setenv("TRESK_DEBUG_OUTPUT", "1", 1);
    testing::internal::CaptureStderr();
    OutputDebugStringW(L"laut \u00E4");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "laut \xC3\xA4");
    unsetenv("TRESK_DEBUG_OUTPUT");
}

}  // namespace
