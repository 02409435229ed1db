// Inter-process requests against the test server program: answers, request
// folders and their ids, the cache, programs that time out or crash, the
// server's registration and log, and the user's secret.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cctype>
#include <filesystem>
#include <string_view>
#include <thread>

#include <tresk/core/codecs/Hashing.h>
#include <tresk/core/interprocess/InterProcess.h>
#include <tresk/core/interprocess/ValidationToken.h>
#include <tresk/core/interprocess/WaitingDialog.h>
#include <tresk/platform/system/Clock.h>
#include <tresk/platform/system/FileNames.h>
#include <tresk/platform/system/ProcessLauncher.h>

#include "support/ScopedEnvironment.h"
#include "support/ScratchFolder.h"

namespace {

using tresk::testing::ScopedEnvironment;
using tresk::testing::ScratchFolder;
namespace fs = std::filesystem;

// Temporary files and the user's configuration are redirected into a scratch folder, so that
// requests, cache entries and the secret start out empty in each test and leave the real user's
// files alone.
class InterProcessTest : public ::testing::Test {
protected:
    InterProcessTest()
        : m_temporary("TMPDIR", m_scratch.Native("tmp").string()),
          m_config("XDG_CONFIG_HOME", m_scratch.Native("config").string()) {
        // The folder TMPDIR points to has to exist before a request can be stored below it.
        fs::create_directories(m_scratch.Native("tmp"));
    }

    // Runs the test server with the given request. By default this is the unnamed group, a
    // time-out value of 0, no cache and no further arguments.
    static bool Exec(const CString& request, CString& response, const CString& group = L"", int timeoutMs = 0,
                     bool useCache = false, const CString& arguments = L"") {
        return InterProcess::exec(CString(tresk::files::FromFileName(TRESK_REQUEST_SERVER_PATH).c_str()), arguments,
                                  request, response, group, timeoutMs, useCache);
    }
    // The request folders of a group.
    static std::vector<std::string> RequestFolders(const CString& group) {
        std::vector<std::string> names;
        const fs::path folder = tresk::files::ToFileName(std::wstring(InterProcess::getPath(group, L"", 1)));
        std::error_code ignored;
        // A group folder that does not exist sets the error code and gives an empty iteration, so
        // "no folder" and "no requests" both return an empty list. The order of the names is
        // unspecified.
        for (const auto& entry : fs::directory_iterator(folder, ignored)) {
            if (entry.is_directory()) names.push_back(entry.path().filename().string());
        }
        return names;
    }
    static fs::path Native(const CString& path) { return tresk::files::ToFileName(std::wstring(path)); }

    // The order matters: the two variables below take their values from this folder, so it must be
    // constructed first and is destroyed last.
    ScratchFolder m_scratch;
    ScopedEnvironment m_temporary;
    ScopedEnvironment m_config;
};

// Whether `text` is made of `pattern`'s characters, where '9' stands for a
// digit, 'a' for a lower-case letter and '+' for one or more digits.
bool Matches(std::string_view text, std::string_view pattern) {
    std::size_t at = 0;
    for (const char wanted : pattern) {
        // Takes as many digits as there are, so "(+)" matches "(4711)". At least one is required.
        if (wanted == '+') {
            const std::size_t start = at;
            while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) ++at;
            if (at == start) return false;
            continue;
        }
        if (at >= text.size()) return false;
        const char c = text[at++];
        // The casts are needed because passing a negative char to isdigit or islower is undefined.
        if (wanted == '9' ? !std::isdigit(static_cast<unsigned char>(c)) : wanted == 'a' ? !std::islower(static_cast<unsigned char>(c)) : c != wanted) {
            return false;
        }
    }
    // The whole text has to be used up, so a surplus log line makes the match fail.
    return at == text.size();
}

// Starts every program through the system's launcher and counts the starts.
class CountingLauncher {
public:
    // The launcher function keeps a pointer to this object, so the object has to stay where it was
    // constructed.
    CountingLauncher()
        : m_scope([this](const tresk::processes::LaunchRequest& request) {
              ++m_starts;
              return tresk::processes::SpawnProgram(request);
          }) {}
    int Starts() const { return m_starts; }

private:
    // Declared before the scope so that the counter exists when the launcher is installed and
    // outlives its removal.
    int m_starts = 0;
    tresk::processes::ScopedLauncher m_scope;
};

TEST_F(InterProcessTest, PathsAndGroups) {
    EXPECT_EQ(InterProcess::sanitizeGroup(L"Tool-32 Bit!"), L"Tool32Bit");
    // The effective user id is part of the path, which keeps users who share a temporary folder
    // apart.
    const CString root = m_scratch.Path("tmp/") + L"tresk-" + CString(std::to_wstring(::geteuid()).c_str()) +
                         L"/kovInterProc";
    struct Case {
        CString group, id;
        int kind;
        CString expected;
    };
    // Kind 0 ignores group and id. An empty group becomes "default" and an empty id "invalidId",
    // so the path keeps its depth. An unknown kind gives an empty path.
    const Case cases[] = {
        {L"G", L"i", 0, root},
        {L"", L"i", 1, root + L"/default"},
        {L"G", L"", 2, root + L"/G/invalidId"},
        {L"G", L"i", 3, root + L"/G/i/data"},
        {L"G", L"i", 4, root + L"/G/i/request.txt"},
        {L"G", L"i", 5, root + L"/G/i/response.txt"},
        {L"G", L"i", 6, root + L"/G/i/finished.txt"},
        {L"G", L"i", 7, root + L"/G/i/log.txt"},
        {L"G", L"i", 8, L""},
    };
    for (const Case& c : cases) EXPECT_EQ(InterProcess::getPath(c.group, c.id, c.kind), c.expected) << c.kind;
}

TEST_F(InterProcessTest, NothingIsRegisteredBeforeARequest) {
    EXPECT_FALSE(InterProcess::isRegistered());
    // Without a registration the queries return empty or 0 and do not fail.
    EXPECT_EQ(InterProcess::getRequest(), L"");
    EXPECT_EQ(InterProcess::getDataDirectory(), L"");
    EXPECT_EQ(InterProcess::getTimeoutMs(), 0);
}

TEST_F(InterProcessTest, TheServerAnswersAndTheFolderGoesWithoutTheCache) {
    CString response = L"old";
    // The text holds characters of two, three and four bytes in UTF-8, the last one outside the
    // Basic Multilingual Plane, so both the request and the answer have to be converted without
    // loss.
    EXPECT_TRUE(Exec(L"echo:Gr\u00FC\u00DFe \u20AC\U0001F600", response, L"Tool-32 Bit!"));
    EXPECT_EQ(response, L"Gr\u00FC\u00DFe \u20AC\U0001F600");
    EXPECT_TRUE(InterProcess::isRegistered());
    // The group was passed as "Tool-32 Bit!" and is looked up here in its sanitized form. Its
    // request folder is already gone because the cache was not used.
    EXPECT_TRUE(RequestFolders(L"Tool32Bit").empty());
    // The caller's arguments come first, split by the command-line rules; an
    // open quotation mark in them cannot take in the request's options.
    ASSERT_TRUE(Exec(L"arguments", response, L"", 0, false, L"\"a b\" c;d"));
    // The server ends each argument with '|'. The quotation marks are gone, the blank inside them
    // did not split, and ';' does not separate.
    EXPECT_EQ(response, L"a b|c;d|");
    ASSERT_TRUE(Exec(L"arguments", response, L"", 0, false, L"\"open"));
    EXPECT_EQ(response, L"open|");
    ASSERT_TRUE(Exec(L"timeout", response, L"", 60000));
    EXPECT_EQ(response, L"60000");
}

TEST_F(InterProcessTest, TheCacheAnswersIdenticalRequestsUntilItIsCleared) {
    const CountingLauncher launcher;
    CString response;
    ASSERT_TRUE(Exec(L"data", response, L"G", 0, true));
    const CString dataFolder = response;
    // With the cache the request folder stays after the answer, and with it the files the server
    // left in its data folder.
    EXPECT_TRUE(fs::exists(Native(dataFolder) / "data.txt"));
    ASSERT_TRUE(Exec(L"data", response, L"G", 0, true));
    EXPECT_EQ(response, dataFolder);
    // The second call was answered from the stored folder without starting the program.
    EXPECT_EQ(launcher.Starts(), 1);
    // Identical requests share one folder; a changed time-out is another
    // request, another group another folder.
    ASSERT_TRUE(Exec(L"data", response, L"G", 5000, true));
    ASSERT_TRUE(Exec(L"data", response, L"H", 0, true));
    EXPECT_EQ(RequestFolders(L"G").size(), 2u);
    EXPECT_EQ(RequestFolders(L"H").size(), 1u);
    // One start for the first request, one for the changed time-out and one for group H. G holds
    // two folders, one for each time-out value.
    EXPECT_EQ(launcher.Starts(), 3);

    InterProcess::clearCache(L"G");
    EXPECT_TRUE(RequestFolders(L"G").empty());
    ASSERT_TRUE(Exec(L"data", response, L"G", 0, true));
    // The same request needs a fourth start because its stored answer was cleared.
    EXPECT_EQ(launcher.Starts(), 4);
    InterProcess::clearCacheComplete();
    // The root folder itself remains and is empty.
    EXPECT_TRUE(fs::is_empty(Native(InterProcess::getPath(L"", L"", 0))));
}

TEST_F(InterProcessTest, AnEntryLeftWithoutAnAnswerIsRunAgain) {
    const CountingLauncher launcher;
    CString response;
    ASSERT_TRUE(Exec(L"echo:x", response, L"G", 0, true));
    const std::vector<std::string> folders = RequestFolders(L"G");
    ASSERT_EQ(folders.size(), 1u);
    // As a run that broke off leaves it: the request written, no answer.
    fs::remove(Native(InterProcess::getPath(L"G", CString(folders[0].c_str()), 6)));
    // What was removed is finished.txt. Its absence alone must make the entry unusable, even
    // though the other files of the request are still in the folder.
    EXPECT_TRUE(Exec(L"echo:x", response, L"G", 0, true));
    EXPECT_EQ(response, L"x");
    EXPECT_EQ(launcher.Starts(), 2);
}

TEST_F(InterProcessTest, AProgramThatTimesOutOrCrashesFails) {
    CString response = L"old";
    // Both failing requests ask for the cache, yet no folder may remain. A stored failure would
    // otherwise stand in for the answer to the next identical request.
    EXPECT_FALSE(Exec(L"hang", response, L"G", 200, true));
    EXPECT_EQ(response, L"");
    EXPECT_FALSE(Exec(L"crash", response, L"G", 0, true));
    EXPECT_EQ(response, L"");
    EXPECT_TRUE(RequestFolders(L"G").empty());
    // A program that cannot be started makes exec return false, like one that fails while running.
    EXPECT_FALSE(InterProcess::exec(m_scratch.Path("missing"), L"", L"echo:x", response, L"G", 0, false));
}

// Four identical requests overlap and none uses the cache, so one that finishes early must not
// remove the files another is still waiting for.
TEST_F(InterProcessTest, IdenticalRequestsAtOnceEachGetTheirAnswerThread) {
    std::vector<std::thread> threads;
    bool answered[4] = {};
    CString responses[4];
    for (int i = 0; i < 4; ++i) {
        // The index is captured by value because the loop goes on changing it. Each thread writes
        // its own array elements, and these are read after the join, so no lock is needed.
        threads.emplace_back([&, i] { answered[i] = Exec(L"echo:same", responses[i]); });
    }
    for (std::thread& thread : threads) thread.join();
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(answered[i]);
        EXPECT_EQ(responses[i], L"same");
    }
}

TEST_F(InterProcessTest, TheServerTakesOnlyValidTokensAndIds) {
    const CString id = L"0123456789abcdef0123456789abcdef";
    // Builds a server command line whose token belongs to the time window of the given tick count.
    const auto line = [&](const CString& requestId, DWORD tokenTicks) {
        const std::optional<CString> token = tresk::interprocess::ValidationToken(tresk::interprocess::TokenWindow(tokenTicks));
        return L"server --kov-inter-proc:" + requestId + L" --kov-inter-proc-group:Tool-32 --kov-inter-proc-timeout:750" +
               L" --kov-inter-proc-validation-secret:" + token.value_or(L"");
    };
    // The clock stands still, so the window cannot change between making a token and checking it.
    // Windows are 10,000 ticks long: 1,234,567 lies in the one starting at 1,230,000, and the
    // token from 20,000 ticks earlier belongs to 1,210,000, two windows back.
    ULONGLONG now = 1'234'567;
    const tresk::clock::ScopedTickSource clock([&] { return now; });
    EXPECT_FALSE(InterProcess::registerAsServer(L"server --kov-inter-proc:" + id + L" --kov-inter-proc-group:G"));
    EXPECT_FALSE(InterProcess::registerAsServer(line(id, 1'234'567 - 20'000)));
    // The id becomes a folder name, so a path is refused. So are upper-case hex digits, even with
    // a valid token.
    EXPECT_FALSE(InterProcess::registerAsServer(line(L"..\\..\\x", 1'234'567)));
    EXPECT_FALSE(InterProcess::registerAsServer(line(L"0123456789ABCDEF0123456789ABCDEF", 1'234'567)));
    EXPECT_FALSE(InterProcess::isRegistered());
    // No request was accepted, so the errors go to the log of the default group under "invalidId".
    const std::string log = m_scratch.Read(fs::relative(Native(InterProcess::getPath(L"", L"", 7)), m_scratch.Native()).string());
    EXPECT_NE(log.find("\tERROR: Validation secret invalid\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("\tERROR: Request id invalid\r\n"), std::string::npos) << log;

    // The previous window's token is still good.
    EXPECT_TRUE(InterProcess::registerAsServer(line(id, 1'234'567 - 10'000)));
    EXPECT_EQ(InterProcess::getTimeoutMs(), 750);
    // The group arrives as "Tool-32" and is sanitized before it enters the path.
    EXPECT_EQ(InterProcess::getDataDirectory(), InterProcess::getPath(L"Tool32", id, 3));
}

TEST_F(InterProcessTest, LogAppendsStampedLines) {
    // Registration comes first because it decides which request folder the log lines go to. The
    // real clock is used: should the window change in between, the previous one is still accepted.
    ASSERT_TRUE(InterProcess::registerAsServer(
        L"s --kov-inter-proc:0123456789abcdef0123456789abcdef --kov-inter-proc-group:G "
        L"--kov-inter-proc-validation-secret:" +
        *tresk::interprocess::ValidationToken(tresk::interprocess::TokenWindow(GetTickCount()))));
    EXPECT_TRUE(InterProcess::log(L"Started\r\n"));
    // A line ending in "\n" alone is stored with "\r\n", like the one before it.
    EXPECT_TRUE(InterProcess::log(L"Ende\n"));
    const std::string log = m_scratch.Read(
        fs::relative(Native(InterProcess::getPath(L"G", L"0123456789abcdef0123456789abcdef", 7)), m_scratch.Native()).string());
    EXPECT_TRUE(Matches(log, "9999/99/99 99:99:99\t(+):\tStarted\r\n9999/99/99 99:99:99\t(+):\tEnde\r\n")) << log;
}

TEST_F(InterProcessTest, TheSecretIsTheUsersOwn) {
    const std::optional<CString> secret = tresk::interprocess::UserSecret();
    ASSERT_TRUE(secret);
    const fs::path file = m_scratch.Native("config/tresk/interproc.secret");
    // The first call created this file. It holds the secret of 24 lower-case letters and nothing
    // else.
    EXPECT_EQ(m_scratch.Read("config/tresk/interproc.secret"), tresk::files::ToFileName(std::wstring(*secret)));
    EXPECT_TRUE(Matches(m_scratch.Read("config/tresk/interproc.secret"), std::string(24, 'a')));
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    // A second call must return the stored secret, or tokens made by one process would not match
    // in another.
    EXPECT_EQ(tresk::interprocess::UserSecret(), secret);
    CString window;
    // The token is the MD5 of the secret followed by the start of the window as a signed number.
    // The tick count is read as signed and cut towards zero, so -29999 belongs to -20000 and not
    // to -30000.
    window.Format(L"%s%i", static_cast<const wchar_t*>(*secret), -20000);
    EXPECT_EQ(tresk::interprocess::ValidationToken(tresk::interprocess::TokenWindow(static_cast<DWORD>(-29999))),
              CHashing::md5(window));
    // A secret others may read is no secret: no token, no request.
    fs::permissions(file, fs::perms::group_read, fs::perm_options::add);
    EXPECT_FALSE(tresk::interprocess::ValidationToken(0));
    CString response;
    // A request needs a token, so it fails along with it.
    EXPECT_FALSE(Exec(L"echo:x", response));
}

TEST_F(InterProcessTest, WithoutADialogACancellableRequestRunsOnTheCallingThread) {
    // Installing an empty dialog returns the one in place, which is put back before the checks so
    // that later tests find it again.
    const tresk::interprocess::WaitingDialog installed = tresk::interprocess::SetWaitingDialog({});
    CString response;
    const bool answered = InterProcess::execCancellable(CString(tresk::files::FromFileName(TRESK_REQUEST_SERVER_PATH).c_str()),
                                                        L"", L"echo:y", response, L"", 0, false, L"Bitte warten", L"Abbrechen");
    tresk::interprocess::SetWaitingDialog(installed);
    EXPECT_TRUE(answered);
    EXPECT_EQ(response, L"y");
}

}  // namespace
