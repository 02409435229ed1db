// CLogger: the day's file, its header, the columns of a line with their
// escaping, the fallback name of a held file, the start-up line and the purge
// of old log files.
#include <tresk/core/logs/Logger.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <thread>
#include <vector>

#include <tresk/platform/system/Clock.h>

#include "support/ScratchFolder.h"

namespace {

using tresk::testing::ScratchFolder;

// Starts CLogger objects in a scratch folder, writes to them and compares the resulting CSV files
// byte by byte or column by column. The file of the day is found through TodaysName, split by
// Lines, and its last column is checked by form only, since the wall clock decides it. A replaced
// tick source fixes the milliseconds and the number in fallback names. Folder, file name and
// current file are set before Start in most tests, and files are read back after Stop. The purge
// test instead plants files with altered times and looks at which of them remain.
constexpr char kHeader[] = "Group;Message;Current File;Source File;Line;Time\r\n";

// Month and day carry no leading zeros. tm_year counts from 1900 and tm_mon from 0, so 7 March
// 2024 gives "Log_2024.3.7.csv".
std::string TodaysName() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    return "Log_" + std::to_string(local.tm_year + 1900) + "." + std::to_string(local.tm_mon + 1) + "." +
           std::to_string(local.tm_mday) + ".csv";
}

// The lines of a log file without their CR LF; the time column replaced by
// "T" after checking its form.
std::vector<std::string> Lines(const std::string& content) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < content.size()) {
        const std::size_t end = content.find("\r\n", start);
        EXPECT_NE(end, std::string::npos) << "line without CR LF";
        // EXPECT_NE records the failure but does not leave the loop. Without this break, npos + 2
        // would wrap round to 1 and the content would be read again and again.
        if (end == std::string::npos) break;
        lines.push_back(content.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// Whether the line ends with ";hh:mm:ss.117", the time column of the tests'
// tick count.
bool EndsWithTimeColumn(const std::string& line) {
    // The column has 12 characters and the semicolon before it makes 13. The size is tested first
    // because the subtraction would wrap round on a shorter line.
    if (line.size() < 13 || line.compare(line.size() - 13, 1, ";") != 0) return false;
    const std::string time = line.substr(line.size() - 12);
    for (const std::size_t digit : {0, 1, 3, 4, 6, 7}) {
        if (time[digit] < '0' || time[digit] > '9') return false;
    }
    return time[2] == ':' && time[5] == ':' && time.substr(8) == ".117";
}

// Gives each test an empty folder and a logger that knows the folder but is not started, so a test
// can still choose the file name or the current file.
class LoggerTest : public ::testing::Test {
protected:
    void SetUp() override { logger.SetLogDir(folder.Path()); }

    std::vector<std::string> TodaysLines() { return Lines(folder.Read(TodaysName())); }

    ScratchFolder folder;
    // The tick count's milliseconds are 117.
    tresk::clock::ScopedTickSource ticks{[] { return ULONGLONG{5238117}; }};
    // Declared last and so destroyed first, while the tick source and the folder still exist.
    CLogger logger;
};

TEST_F(LoggerTest, StartsTheDaysFileWithOneHeader) {
    ASSERT_EQ(logger.Start(), 1);
    EXPECT_EQ(logger.IsStarted(), 1);
    // A second start of a running logger reports success and must not write another header, which
    // the search from position 1 below confirms.
    EXPECT_EQ(logger.Start(), 1);
    logger.Write(L"Net", L"done");
    logger.Stop();
    EXPECT_EQ(logger.IsStarted(), 0);
    logger.Write(L"Net", L"while stopped");

    CLogger later;
    later.SetLogDir(folder.Path());
    ASSERT_EQ(later.Start(), 1);
    later.Write(L"Net", L"again");
    later.Stop();
    const std::string content = folder.Read(TodaysName());
    EXPECT_EQ(content.rfind(kHeader, 0), 0u);
    EXPECT_EQ(content.find(kHeader, 1), std::string::npos);
    const auto lines = Lines(content);
    // The header, "done" and "again". The line written while the logger was stopped is lost, and
    // the second logger appends to the existing file without a new header.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(EndsWithTimeColumn(lines[1])) << lines[1];
    // Cutting 12 characters removes the time but leaves the semicolon before it. What remains is
    // group, message and three empty columns.
    EXPECT_EQ(lines[1].substr(0, lines[1].size() - 12), "Net;done;;;;");
    EXPECT_EQ(lines[2].substr(0, 11), "Net;again;;");
}

TEST_F(LoggerTest, WritesTheColumnsOfALine) {
    logger.SetCurrentFile(L"C:\\p.prj");
    ASSERT_EQ(logger.Start(), 1);
    logger.Write(L"Net", L"done");
    logger.Write(L"Calc", "pipes.cpp", 42, L"%d items, %s", 3, L"ok");
    // The cast chooses the overload that takes a source file. A null file leaves its column empty,
    // yet the line number 7 is still written.
    logger.Write(L"Calc", static_cast<const char*>(nullptr), 7, L"no file");
    logger.Stop();
    const auto lines = TodaysLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1].substr(0, lines[1].size() - 12), "Net;done;C:\\p.prj;;;");
    EXPECT_EQ(lines[2].substr(0, lines[2].size() - 12), "Calc;3 items, ok;C:\\p.prj;pipes.cpp;42;");
    EXPECT_EQ(lines[3].substr(0, lines[3].size() - 12), "Calc;no file;C:\\p.prj;;7;");
}

TEST_F(LoggerTest, EscapesEveryFreeTextColumn) {
    struct Case {
        const wchar_t* message;
        std::string written;
    };
    // Semicolons become commas and a line break becomes "|", where CR LF gives two of them but a
    // lone CR stays. A leading minus gets a space in front. Text is written in a one-byte
    // encoding, so the euro sign is \x80 and the Chinese character, which has no place there,
    // becomes "?".
    const Case cases[] = {
        {L"a;b", "a,b"},
        {L"x\r\ny", "x||y"},
        {L"x\ry", "x\ry"},
        {L"-5 items", " -5 items"},
        {L"Gr\u00fc\u00dfe \u20ac \u4e2d", "Gr\xFC\xDF" "e \x80 ?"},
    };
    ASSERT_EQ(logger.Start(), 1);
    for (const Case& c : cases) logger.Write(L"G", L"%s", c.message);
    // The same replacements must hold for the current file, the group and the source file, because
    // a semicolon or line break in any of them would shift the columns.
    logger.SetCurrentFile(L"/data/a;b\nc.prj");
    logger.Write(L"Group;\n2", "dir;x/file\n.cpp", 1, L"m");
    logger.Stop();
    const auto lines = TodaysLines();
    ASSERT_EQ(lines.size(), 2 + std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Here 13 characters are cut, the time together with its semicolon, so three semicolons
        // remain instead of four.
        EXPECT_EQ(lines[i + 1].substr(0, lines[i + 1].size() - 13), "G;" + cases[i].written + ";;;") << i;
    }
    EXPECT_EQ(lines.back().substr(0, lines.back().size() - 12), "Group,|2;m;/data/a,b|c.prj;dir,x/file|.cpp;1;");
}

TEST_F(LoggerTest, NamesAreForcedToCsv) {
    logger.SetLogName(L"trace.txt");
    ASSERT_EQ(logger.Start(), 1);
    logger.Stop();
    // The given extension is replaced, not extended to "trace.txt.csv".
    EXPECT_TRUE(folder.Exists("trace.csv"));
    EXPECT_FALSE(folder.Exists("trace.txt"));
}

TEST_F(LoggerTest, AHeldFileGivesANameWithTheTickCount) {
    CLogger holder;
    holder.SetLogDir(folder.Path());
    // The holder keeps the day's file open, which forces the second logger on to another name.
    ASSERT_EQ(holder.Start(), 1);
    ASSERT_EQ(logger.Start(), 1);
    logger.Write(L"G", L"second");
    logger.Stop();
    // Dropping the 4 characters of ".csv" and adding the fixed tick count gives, for example,
    // "Log_2024.3.7_5238117.csv".
    const std::string held = TodaysName().substr(0, TodaysName().size() - 4) + "_5238117.csv";
    EXPECT_EQ(Lines(folder.Read(held)).size(), 2u);
    // The name made stays for later starts.
    holder.Stop();
    ASSERT_EQ(logger.Start(), 1);
    logger.Write(L"G", L"third");
    logger.Stop();
    // The header, "second" and "third": the restart appends to the fallback file although the
    // day's file is free again. The day's file holds nothing but the holder's header.
    EXPECT_EQ(Lines(folder.Read(held)).size(), 3u);
    EXPECT_EQ(Lines(folder.Read(TodaysName())).size(), 1u);
}

TEST_F(LoggerTest, CreatesOneMissingFolderLevelOnly) {
    CLogger nested;
    nested.SetLogDir(folder.Path("new"));
    EXPECT_EQ(nested.Start(), 1);
    nested.Stop();
    EXPECT_TRUE(folder.Exists("new/" + TodaysName()));
    CLogger deeper;
    // Neither "a" nor "a/b" exists, so two levels would have to be made and the start fails.
    deeper.SetLogDir(folder.Path("a/b"));
    EXPECT_EQ(deeper.Start(), 0);
    EXPECT_EQ(deeper.IsStarted(), 0);
}

TEST_F(LoggerTest, StartupLineAsksTheRevisionQuery) {
    ASSERT_EQ(logger.Start(), 1);
    logger.WriteStartup(L"/opt/tresk/module.so");
    CFilePath asked;
    // The query is shared by all loggers and refers to the local variable here. The previous one
    // is therefore put back before this test ends.
    const auto previous = tresk::logs::SetRevisionQuery([&asked](const CFilePath& module) {
        asked = module;
        return std::optional<tresk::logs::RevisionInfo>({L"Rev 2024", 1203.4});
    });
    logger.WriteStartup(L"/opt/tresk/module.so");
    tresk::logs::SetRevisionQuery(previous);
    logger.Stop();
    EXPECT_EQ(asked, CFilePath(L"/opt/tresk/module.so"));
    const auto lines = TodaysLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].substr(0, 40), "Start;Version information is missing;;;;");
    // The revision number 1203.4 appears as 1203. The prefix lengths 40 and 31 stop before the
    // time column, so the clock has no part in the comparison.
    EXPECT_EQ(lines[2].substr(0, 31), "Start;Version Rev 2024 (1203);;");
}

// Writes the file first and sets its times afterwards, since writing would make it new again. Both
// access and modification time are moved back by the given age.
void SetAge(const ScratchFolder& folder, const std::string& name, std::chrono::hours age) {
    folder.Write(name, "x");
    const std::time_t then = std::time(nullptr) - std::chrono::duration_cast<std::chrono::seconds>(age).count();
    const timespec times[2] = {{then, 0}, {then, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, folder.Native(name).c_str(), times, 0), 0);
}

// The argument is a number of days, and a file is kept for up to a day beyond it. With 0 the file
// of 25 hours goes and the one of 23 hours stays; with 1 the file of 50 hours goes while those of
// 25 and 30 hours stay.
TEST_F(LoggerTest, PurgeDeletesOnlyOldFilesOfItsOwnNames) {
    logger.PurgeLogFiles(0);
    SetAge(folder, "Log_2024.3.7.csv", std::chrono::hours(25));
    SetAge(folder, "Log_2024.3.8.csv", std::chrono::hours(23));
    SetAge(folder, "log_2024.3.6_5238141.csv", std::chrono::hours(50));
    SetAge(folder, "trace.csv", std::chrono::hours(30));
    SetAge(folder, "trace_17.csv", std::chrono::hours(30));
    SetAge(folder, "other.csv", std::chrono::hours(1000));
    SetAge(folder, "Log_2024.3.csv", std::chrono::hours(1000));
    SetAge(folder, "Log_2024.3.5.csv.bak", std::chrono::hours(1000));
    SetAge(folder, "tracer.csv", std::chrono::hours(1000));

    // Before a start the folder is not known to be the log folder.
    CLogger fresh;
    // This logger was given no folder, so its purge must not touch the files here.
    fresh.PurgeLogFiles(0);
    EXPECT_TRUE(folder.Exists("Log_2024.3.7.csv"));

    logger.SetLogName(L"trace.txt");
    logger.PurgeLogFiles(1);
    EXPECT_TRUE(folder.Exists("Log_2024.3.7.csv"));
    // Files with day names are purged even though the log is now called "trace", and the
    // lower-case "log_" counts as a match too.
    EXPECT_FALSE(folder.Exists("log_2024.3.6_5238141.csv"));
    EXPECT_TRUE(folder.Exists("trace.csv"));

    logger.PurgeLogFiles(0);
    EXPECT_FALSE(folder.Exists("Log_2024.3.7.csv"));
    EXPECT_TRUE(folder.Exists("Log_2024.3.8.csv"));
    EXPECT_FALSE(folder.Exists("trace.csv"));
    EXPECT_FALSE(folder.Exists("trace_17.csv"));
    // Near misses that must survive at any age: a foreign name, a date without its day, a further
    // extension, and a name that merely begins like "trace".
    for (const char* kept : {"other.csv", "Log_2024.3.csv", "Log_2024.3.5.csv.bak", "tracer.csv"}) {
        EXPECT_TRUE(folder.Exists(kept)) << kept;
    }
}

TEST_F(LoggerTest, ThreadsSharingTheLoggerWriteWholeLines) {
    ASSERT_EQ(logger.Start(), 1);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([this, t] {
            for (int i = 0; i < 200; ++i) logger.Write(L"T", L"thread %d line %d", t, i);
        });
    }
    for (auto& thread : threads) thread.join();
    logger.Stop();
    const auto lines = TodaysLines();
    // One header and 4 times 200 lines. A line torn by another thread would fail one of the checks
    // on its beginning, its empty columns or its time.
    ASSERT_EQ(lines.size(), 801u);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        ASSERT_TRUE(EndsWithTimeColumn(lines[i])) << lines[i];
        ASSERT_EQ(lines[i].substr(0, 9), "T;thread ") << lines[i];
        // The last 16 characters are four semicolons and the 12 of the time.
        ASSERT_EQ(lines[i].substr(lines[i].size() - 16, 4), ";;;;") << lines[i];
    }
}

}  // namespace
