// CLog and CLogContainer: named plain logs, written as given, under one lock.
#include <tresk/core/logs/LogContainer.h>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "support/ScratchFolder.h"

namespace {

using tresk::testing::ScratchFolder;

// Drives named text logs through a CLogContainer, and one CLog used alone, then reads the files
// back from a scratch folder that the test makes for itself. Text reaches a file only after a log
// of exactly that name has been started, so starting comes first. Contents are compared after the
// log has ended, either through endLog or because its object was destroyed. The last test shares
// one container between four threads and finds torn records by their fixed length.
TEST(LogContainer, WritesTextAsGivenWithCrLf) {
    ScratchFolder folder;
    CLogContainer logs;
    logs.startLog(L"calc", folder.Path("calc.txt"));
    EXPECT_EQ(logs.hasLogNameUsed(L"calc"), 1);
    EXPECT_EQ(logs.hasLogNameUsed(L"Calc"), 0);
    logs.doLog(L"calc", L"%d;%s\n", 5, L"Gr\u00fc\u00dfe");
    logs.doLog(L"calc", L"no end");
    logs.doLog(L"other", L"lost\n");
    // A second start of an open log changes nothing.
    logs.startLog(L"calc", folder.Path("elsewhere.txt"));
    logs.doLog(L"calc", L"!");
    logs.endLog(L"calc");
    EXPECT_EQ(logs.hasLogNameUsed(L"calc"), 0);
    // The umlaut and the sharp s become one byte each, and \n becomes CR LF. "no end" gets no line
    // end, so the "!" follows it directly. The literal is split before "e" because \xDF would
    // otherwise take the "e" as a further hex digit.
    EXPECT_EQ(folder.Read("calc.txt"), "5;Gr\xFC\xDF" "e\r\nno end!");
    EXPECT_FALSE(folder.Exists("elsewhere.txt"));
}

TEST(LogContainer, LogsThatCannotOpenAreNotKept) {
    ScratchFolder folder;
    CLogContainer logs;
    logs.startLog(L"missing", folder.Path("no/such/folder.txt"));
    EXPECT_EQ(logs.hasLogNameUsed(L"missing"), 0);
    // Characters file names cannot hold become '_'.
    logs.startLog(L"odd", folder.Path("a?b*c.txt"));
    logs.doLog(L"odd", L"x");
    logs.endLog(L"odd");
    EXPECT_EQ(folder.Read("a_b_c.txt"), "x");
}

TEST(LogContainer, SwitchedOffItDoesNothingButEnd) {
    ScratchFolder folder;
    CLogContainer logs;
    EXPECT_TRUE(logs.isEnabled());
    logs.startLog(L"a", folder.Path("a.txt"));
    logs.enableLogging(false);
    logs.doLog(L"a", L"while off");
    logs.startLog(L"b", folder.Path("b.txt"));
    EXPECT_EQ(logs.hasLogNameUsed(L"a"), 0);
    // Ending must work while logging is off, or the file would stay open. Switching on again must
    // not bring "a" back either.
    logs.endLog(L"a");
    logs.enableLogging(true);
    EXPECT_EQ(logs.hasLogNameUsed(L"a"), 0);
    EXPECT_FALSE(folder.Exists("b.txt"));
    EXPECT_EQ(folder.Read("a.txt"), "");
}

TEST(LogContainer, PlainLogStartsOnceAndEndsWithItsObject) {
    ScratchFolder folder;
    folder.Write("plain.txt", "old content");
    {
        CLog log;
        log.doLog(L"before start");
        log.startLog(L"plain", folder.Path("plain.txt"));
        EXPECT_EQ(log.GetName(), CString(L"plain"));
        log.doLog(L"%s", L"new");
    }
    EXPECT_EQ(folder.Read("plain.txt"), "new");
}

TEST(LogContainer, ThreadsWritingThroughTheContainerKeepTheirTexts) {
    ScratchFolder folder;
    CLogContainer logs;
    logs.startLog(L"shared", folder.Path("shared.txt"));
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&logs, t] {
            for (int i = 0; i < 250; ++i) logs.doLog(L"shared", L"%d:%03d\n", t, i);
        });
    }
    for (auto& thread : threads) thread.join();
    logs.endLog(L"shared");
    const std::string content = folder.Read("shared.txt");
    // One digit, a colon, three digits and CR LF make 7 bytes, such as "2:007\r\n", and 4 threads
    // write 250 of them. The colon is therefore at offset 1 of each record and CR LF at offset 5.
    EXPECT_EQ(content.size(), 1000u * 7);
    for (std::size_t at = 0; at < content.size(); at += 7) {
        ASSERT_EQ(content.substr(at + 1, 1), ":");
        ASSERT_EQ(content.substr(at + 5, 2), "\r\n");
    }
}

}  // namespace
