// The system functions' texts, error report and support mail.
#include <tresk/core/system/SystemFunctions.h>

#include <gtest/gtest.h>

#include <tresk/core/startup/App.h>
#include <tresk/core/startup/ModulePaths.h>
#include <tresk/platform/system/LastError.h>
#include <tresk/platform/system/MessageSink.h>
#include <tresk/platform/system/ProcessLauncher.h>

#include "support/RecordingLauncher.h"

namespace {

TEST(SystemFunctions, ReadsTaggedValues) {
    struct Case {
        const wchar_t* text;
        int found;
        const wchar_t* value;
    };
    const Case cases[] = {
        {L"a<v>12</v>b", 1, L"12"}, {L"a<v>12", 0, L""},      {L"</v><v>x", 1, L""},
        {L"<v></v>", 1, L""},       {L"<V>1</V>", 0, L""},    {L"<v>a</v><v>b</v>", 1, L"a"},
    };
    for (const Case& c : cases) {
        CString value = L"old";
        EXPECT_EQ(ReadTaggedString(c.text, L"v", value), c.found) << c.text;
        EXPECT_EQ(value, CString(c.value)) << c.text;
    }
}

// Sizes step up at multiples of 1024: 1572864 / 1048576 gives "1.5 MB". Negative sizes are shown
// as zero.
TEST(SystemFunctions, FormatsSizesAndTimes) {
    struct Case {
        long long bytes;
        const wchar_t* text;
    };
    const Case cases[] = {
        {1023, L"1023 Bytes"},         {1536, L"1.5 KB"},   {1572864, L"1.5 MB"}, {-5, L"0 Bytes"},
        {3LL << 30, L"3.0 GB"},        {0, L"0 Bytes"},     {1024, L"1.0 KB"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatFileSize(c.bytes), CString(c.text)) << c.bytes;
    // 90061000 ms are 90061 s, that is 25 hours, 1 minute and 1 second; hours do not roll over
    // into days.
    EXPECT_EQ(TickCountToHMS(90061000), CString(L"25:01:01"));
    EXPECT_EQ(TickCountToHMS(59999), CString(L"0:00:59"));
    // The largest 32-bit count is 4294967 full seconds: 1193 hours leave 167 s, or 2:47.
    EXPECT_EQ(TickCountToHMS(0xFFFFFFFFu), CString(L"1193:02:47"));
}

TEST(SystemFunctions, SystemMessagesAndSourcePositions) {
    EXPECT_EQ(FormatMessageW(ERROR_FILE_NOT_FOUND), CString(L"No such file or directory"));
    EXPECT_EQ(FormatMessageW(ERROR_ACCESS_DENIED, L"unused insert"), CString(L"Permission denied"));
    // A code without a known message gives an empty text.
    EXPECT_TRUE(FormatMessageW(0xDEADu).IsEmpty());
    EXPECT_EQ(FormatFileLineMessage(L"Bad value", L"calc.cpp", 12), CString(L"Bad value\nFile: calc.cpp\nLine: 12"));
}

TEST(SystemFunctions, ReportErrorShowsTheErrorBox) {
    // Has to exist before the first report, so that the boxes are captured.
    tresk::messages::CapturedMessages messages;
    // The byte FC alone is not valid UTF-8; it must arrive as U+00FC in the file name.
    ReportError(L"Division by zero", "pipes\xFC.cpp", 42);
    ReportError(nullptr, "x.cpp", 1);
    const auto shown = messages.Messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, CString(L"Error: Division by zero\nFile: pipes\u00fc.cpp\nLine: 42"));
    // The type also carries other bits, so only the icon part is compared.
    EXPECT_EQ(shown[0].type & MB_ICONMASK, MB_ICONERROR);
    EXPECT_EQ(shown[1].text, CString(L"Error: \nFile: x.cpp\nLine: 1"));
}

// Spaces and quotes arrive unchanged because each text is its own list element, with no command
// line to split. The attachments follow the three fixed texts in the order they were added.
TEST(SendEmail, HandsEachTextAndPathOverAsOneArgument) {
    const tresk::testing::RecordingLauncher launcher(0);
    CArray<CFilePath, const CFilePath&> attachments;
    attachments.Add(CFilePath(L"/tmp/a b.log"));
    attachments.Add(CFilePath(L"/tmp/\"quoted\".txt"));
    EXPECT_EQ(SendEmail(L"He said \"hi\"", L"two words", L"/tmp/report.txt", attachments), 1);
    ASSERT_EQ(launcher.Requests().size(), 1u);
    EXPECT_EQ(launcher.Requests()[0].program,
              std::wstring((GetModuleDirectory(ghLibInstance) + L"Support/SendEmail").View()));
    EXPECT_EQ(launcher.Requests()[0].arguments,
              (std::vector<std::wstring>{L"He said \"hi\"", L"two words", L"/tmp/report.txt", L"/tmp/a b.log",
                                         L"/tmp/\"quoted\".txt"}));
}

TEST(SendEmail, OnlyExitCodeZeroIsSuccess) {
    const CArray<CFilePath, const CFilePath&> none;
    {
        // Each launcher lives in its own block, so it is gone before the next one takes over.
        const tresk::testing::RecordingLauncher failing(3);
        EXPECT_EQ(SendEmail(L"a", L"b", L"c", none), 0);
    }
    {
        // This code means that the process has not ended, so it cannot count as success.
        const tresk::testing::RecordingLauncher stillRunning(STILL_ACTIVE);
        EXPECT_EQ(SendEmail(L"a", L"b", L"c", none), 0);
    }
    tresk::messages::CapturedMessages messages;
    // An empty exit code stands for a program that could not be started, the one case here that
    // also shows a message.
    const tresk::testing::RecordingLauncher refusing(std::nullopt);
    EXPECT_EQ(SendEmail(L"a", L"b", L"c", none), 0);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text,
              L"Failed to execute file.\n" + GetModuleDirectory(ghLibInstance) + L"Support/SendEmail");
}

}  // namespace
