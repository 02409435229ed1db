// The single-instance check: the files behind a name, the first instance and
// later ones in this process (on threads) and in other processes, the time-out,
// the quit request, start-ups ordered by the name's lock, endpoints that
// outlive their process, and peers of another user.
#include <tresk/core/processes/InstanceChecker.h>

#include <gtest/gtest.h>

#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include <tresk/core/processes/InstanceMessages.h>
#include <tresk/core/processes/InstancePaths.h>
#include <tresk/platform/system/Clock.h>
#include <tresk/platform/system/FileNames.h>
#include <tresk/platform/system/ProcessLauncher.h>
#include <tresk/platform/system/TemporaryFolder.h>
#include <tresk/platform/ui/window/MessageQueue.h>
#include <tresk/platform/ui/window/WindowFunctions.h>
#include <tresk/platform/ui/window/WindowMessages.h>
#include <tresk/platform/ui/window/WindowStyles.h>
#include <tresk/platform/ui/window/Wnd.h>

#include "support/ScopedEnvironment.h"
#include "support/ScratchFolder.h"

namespace {

using tresk::processes::InstancePathsFor;
using tresk::testing::ScratchFolder;

// A name that no other test and no other run of the tests uses.
CString UniqueName(const char* what) {
    // The process id separates test runs that happen at the same time, the counter separates names
    // within one run. Without this a test could meet the endpoint of another.
    static int counter = 0;
    CString name;
    name.Format(L"tresk-test-%d-%d-%hs", static_cast<int>(::getpid()), ++counter, what);
    return name;
}

// Tests add the file name directly to this text, so it ends with a slash.
std::string RuntimeFolder() { return tresk::files::ToFileName(*tresk::files::PrivateRuntimeFolder()); }

// A main window that records the command lines handed to it.
class MainWnd : public CWnd {
public:
    struct Received {
        ULONG_PTR data;
        DWORD size;
        std::wstring text;
    };
    std::vector<Received> received;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_COPYDATA) {
            const auto* copy = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
            // The memory behind lParam is only valid while the message is handled, so the text is
            // copied here. It is read up to its terminating null, while the size is kept apart so
            // that a test can check it too.
            received.push_back({copy->dwData, copy->cbData, static_cast<const wchar_t*>(copy->lpData)});
            return TRUE;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Runs `work` on a thread while this thread answers the endpoint's requests.
void WhileAnswering(const std::function<void()>& work) {
    tresk::ui::PumpMessages();
    const DWORD interfaceThread = GetCurrentThreadId();
    std::atomic<bool> done = false;
    std::thread worker([&] {
        work();
        done = true;
        // Wakes the loop below after the flag is set. In the other order the loop could wake,
        // still find the flag false and go back to waiting with nothing left to wake it.
        PostThreadMessageW(interfaceThread, WM_NULL, 0, 0);
    });
    while (!done) tresk::ui::WaitForWork();
    worker.join();
    // Handles what arrived between the last wait and the end of the worker, so the caller sees the
    // final state of the window.
    tresk::ui::PumpMessages();
}

// The instance program of the tests in another process, until it ends.
struct OtherProcess {
    std::unique_ptr<tresk::processes::ChildProcess> process;

    // The program starts as soon as the object is made. Its output of interest is the exit code,
    // which is asked for separately.
    explicit OtherProcess(std::vector<std::wstring> arguments) {
        tresk::processes::LaunchRequest request;
        request.program = tresk::files::FromFileName(TRESK_INSTANCE_PROGRAM_PATH);
        request.arguments = std::move(arguments);
        process = tresk::processes::SpawnProgram(request);
    }
    DWORD ExitCode() {
        // An exit code exists only once the process has ended, so this waits first, without a
        // limit.
        process->WaitForExit(INFINITE);
        return process->ExitCode();
    }
};

// The FIFOs through which an instance program says it is ready and is told
// to end.
struct Handshake {
    ScratchFolder scratch;
    std::string ready = scratch.Native("ready").string();
    std::string stop = scratch.Native("stop").string();
    int stopWriter = -1;

    Handshake() {
        ::mkfifo(ready.c_str(), 0600);
        ::mkfifo(stop.c_str(), 0600);
    }
    // The instance program expects the mode, the name and then the two FIFOs in this order.
    std::vector<std::wstring> Arguments(const wchar_t* mode, const CString& name) const {
        return {mode, name.GetString(), tresk::files::FromFileName(ready), tresk::files::FromFileName(stop)};
    }
    // Waits until the program is ready, and keeps it waiting for the stop.
    bool AwaitReady() {
        // Opening a FIFO for reading blocks until the program opens it for writing. A program that
        // closes it without writing gives 0 bytes, which counts as not ready.
        const int reader = ::open(ready.c_str(), O_RDONLY);
        char byte = 0;
        const bool said = ::read(reader, &byte, 1) == 1;
        ::close(reader);
        // This open in turn blocks until the program reads from the stop FIFO. Keeping the
        // descriptor open keeps that read waiting.
        stopWriter = ::open(stop.c_str(), O_WRONLY);
        return said;
    }
    // Closing the only writer gives the program the end of the file, which is its signal to go on.
    // The exchange leaves -1, so the destructor does not close the descriptor again.
    void Stop() { ::close(std::exchange(stopWriter, -1)); }
    // Releases the program also when a failed assertion leaves the test before Stop.
    ~Handshake() {
        if (stopWriter >= 0) ::close(stopWriter);
    }
};

// Each reading of this clock moves it by 500 ms, so a time-out passes through being checked, not
// through real waiting. A limit of 5000 is used up after about ten readings. The counter is atomic
// because several threads may read the clock.
class TickSourceThatRuns {
public:
    tresk::clock::ScopedTickSource source{[this] { return m_now += 500; }};

private:
    std::atomic<ULONGLONG> m_now{0};
};

TEST(InstancePaths, KeepOnlyLettersDigitsDashesAndUnderscoresOfTheName) {
    const auto paths = InstancePathsFor(L"a/../b c.\u00E4_-9");
    ASSERT_TRUE(paths);
    const std::string folder = RuntimeFolder();
    // Each byte outside the allowed set becomes "%" and two hex digits: "/" is %2F, "." is %2E,
    // and the umlaut gives its two UTF-8 bytes %C3%A4. With slashes and dots encoded, a name
    // cannot lead out of the folder.
    EXPECT_EQ(paths->endpoint, folder + "CInstanceChecker_MMF_a%2F%2E%2E%2Fb%20c%2E%C3%A4_-9");
    EXPECT_EQ(paths->lock, folder + "a%2F%2E%2E%2Fb%20c%2E%C3%A4_-9.lock");
    EXPECT_NE(InstancePathsFor(L"a b")->endpoint, InstancePathsFor(L"a_b")->endpoint);
    // The percent sign is not among the kept characters and is encoded itself. If it were not, "a
    // b" and "a%20b" would share one endpoint.
    EXPECT_NE(InstancePathsFor(L"a b")->endpoint, InstancePathsFor(L"a%20b")->endpoint);
}

TEST(InstancePaths, ANameTooLongForASocketUsesItsDigest) {
    const auto paths = InstancePathsFor(CString(L'n', 200));
    ASSERT_TRUE(paths);
    // 200 letters do not fit into a socket address, so a digest of fixed length takes their place.
    // "%MD" cannot come from encoding, where "%" is followed by two hex digits, so such a name
    // cannot be mistaken for a short one.
    EXPECT_EQ(paths->endpoint, RuntimeFolder() + "CInstanceChecker_MMF_%MD549b876cfdba2b96e10dd6792282580f0");
    // Strictly less, because the path needs room for its terminating zero.
    EXPECT_LT(paths->endpoint.size(), sizeof(sockaddr_un::sun_path));
}

TEST(InstanceChecker, WithoutAnotherInstanceTheProcessBecomesTheFirst) {
    const CString name = UniqueName("first");
    CInstanceChecker checker(name);
    EXPECT_EQ(checker.PreviousInstanceRunning(), 0);
    checker.ActivateChecker();
    EXPECT_NE(checker.IsActivated(), 0);
    // Becoming the first instance also gives up the activation, which lets other start-ups with
    // the name go on.
    EXPECT_EQ(checker.TrackFirstInstanceRunning(), 1);
    EXPECT_EQ(checker.IsActivated(), 0);
    // A second attempt finds the endpoint taken, even though this same object holds it.
    EXPECT_EQ(checker.TrackFirstInstanceRunning(), 0);
    CInstanceChecker later(name);
    EXPECT_NE(later.PreviousInstanceRunning(), 0);
    struct stat status;
    // lstat looks at the entry itself, so a symbolic link to a socket would not pass. Mode 0600
    // keeps the endpoint to its owner.
    ASSERT_EQ(::lstat(InstancePathsFor(name)->endpoint.c_str(), &status), 0);
    EXPECT_TRUE(S_ISSOCK(status.st_mode));
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST(InstanceChecker, InstancesOfOtherNamesAreNotSeen) {
    CInstanceChecker first(UniqueName("one"));
    ASSERT_EQ(first.TrackFirstInstanceRunning(), 1);
    CInstanceChecker other(UniqueName("two"));
    EXPECT_EQ(other.PreviousInstanceRunning(), 0);
    // Without a first instance there is nobody to ask, so the result is null and the quit request
    // below simply returns.
    EXPECT_EQ(other.ActivatePreviousInstance(L"x", 1, 1000), nullptr);
    other.QuitPreviousInstance(1);
}

TEST(InstanceChecker, AFileThatIsNoSocketAtTheEndpointIsLeftAlone) {
    const CString name = UniqueName("planted");
    const std::string endpoint = InstancePathsFor(name)->endpoint;
    // An ordinary file where the socket belongs. It must neither be replaced nor written to, and
    // the checker reports that it did not become the first instance.
    std::ofstream(endpoint) << "mine";
    CInstanceChecker checker(name);
    EXPECT_EQ(checker.TrackFirstInstanceRunning(), 0);
    std::ifstream file(endpoint);
    std::string content;
    file >> content;
    EXPECT_EQ(content, "mine");
    ::unlink(endpoint.c_str());
}

// Makes the test's own thread the first instance, with a main window and a second one that can
// take the activation. Later instances are run on other threads, and their requests are answered
// whenever this thread handles its messages.
class InstanceCheckerThreads : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(main.CreateEx(0, nullptr, L"Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
        ASSERT_TRUE(other.CreateEx(0, nullptr, L"Other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 100, 50), nullptr, 0));
        tresk::ui::SetMainWindow(&main);
        ASSERT_EQ(first.TrackFirstInstanceRunning(), 1);
    }
    // Runs before the members are destroyed, so the main window is not left registered after its
    // object has gone.
    void TearDown() override { tresk::ui::SetMainWindow(nullptr); }

    // Members are initialised in the order of their declaration, so the name has to stand before
    // the checker that is built from it.
    CString name = UniqueName("threads");
    MainWnd main;
    CWnd other;
    CInstanceChecker first{name};
};

TEST_F(InstanceCheckerThreads, ALaterInstanceRestoresRaisesAndHandsOverItsCommandLine) {
    // Minimised and with the other window active, so that both the restoring and the raising can
    // be seen afterwards.
    main.ShowWindow(SW_MINIMIZE);
    other.SetActiveWindow();
    HWND withCommandLine = nullptr;
    HWND without = nullptr;
    WhileAnswering([&] {
        CInstanceChecker later(name);
        later.ActivateChecker();
        ASSERT_NE(later.PreviousInstanceRunning(), 0);
        withCommandLine = later.ActivatePreviousInstance(L"-open \"C:\\Projekte\\Haus.pri\" \U0001F600", 4711, 60000);
        EXPECT_EQ(later.IsActivated(), 0);
        // Null means no command line. The window is still raised and returned, but no WM_COPYDATA
        // is sent, which is why a single record is expected below.
        without = later.ActivatePreviousInstance(nullptr, 1, 60000);
    });
    EXPECT_EQ(withCommandLine, main.m_hWnd);
    EXPECT_EQ(without, main.m_hWnd);
    EXPECT_FALSE(::IsIconic(main.m_hWnd));
    EXPECT_EQ(::GetActiveWindow(), main.m_hWnd);
    ASSERT_EQ(main.received.size(), 1u);
    const std::wstring expected = L"-open \"C:\\Projekte\\Haus.pri\" \U0001F600";
    EXPECT_EQ(main.received[0].data, 4711u);
    EXPECT_EQ(main.received[0].text, expected);
    // The size is in bytes and includes the terminating null.
    EXPECT_EQ(main.received[0].size, (expected.size() + 1) * sizeof(wchar_t));
}

TEST_F(InstanceCheckerThreads, AFirstInstanceThatDoesNotAnswerInTimeGivesNull) {
    // Starts empty, so a thread that never stored a result is not taken for one that got null.
    std::optional<HWND> unanswered;
    {
        const TickSourceThatRuns clock;
        // This thread sits in join and answers nothing, so the later instance runs into its limit
        // of 5000 as the clock advances by itself.
        std::thread([&] { unanswered = CInstanceChecker(name).ActivatePreviousInstance(L"given up", 1, 5000); }).join();
    }
    EXPECT_EQ(unanswered, std::optional<HWND>(nullptr));
    // The request the later instance gave up on is not carried out once the
    // first instance gets to it.
    WhileAnswering([&] { CInstanceChecker(name).ActivatePreviousInstance(L"answered", 2, 60000); });
    // Gives the abandoned request further chances to be delivered. If it were still carried out,
    // "given up" would appear as a second record.
    for (int i = 0; i < 3; ++i) tresk::ui::PumpMessages();
    ASSERT_EQ(main.received.size(), 1u);
    EXPECT_EQ(main.received[0].text, L"answered");
}

TEST_F(InstanceCheckerThreads, AQuitRequestEndsTheFirstInstancesMessageLoop) {
    // This test does not use WhileAnswering, because here the message loop itself has to end.
    std::thread later([this] { CInstanceChecker(name).QuitPreviousInstance(5); });
    MSG msg{};
    while (GetMessageW(&msg, nullptr, 0, 0)) DispatchMessageW(&msg);
    later.join();
    EXPECT_EQ(msg.message, WM_QUIT);
    // GetMessageW returns 0 for WM_QUIT and so ends the loop. The exit code given by the later
    // instance arrives in wParam.
    EXPECT_EQ(msg.wParam, 5u);
}

TEST_F(InstanceCheckerThreads, ASecondProcessHandsItsCommandLineToTheFirst) {
    DWORD exitCode = 0;
    // The arguments are the mode, the name, the command line to hand over, the number sent with it
    // and the time-out in milliseconds. The umlaut shows that the text survives the way through
    // another process.
    WhileAnswering([&] { exitCode = OtherProcess({L"second", name.GetString(), L"C:\\Daten\\\u00C4nderung.txt", L"99", L"60000"}).ExitCode(); });
    EXPECT_EQ(exitCode, 1u);
    ASSERT_EQ(main.received.size(), 1u);
    EXPECT_EQ(main.received[0].text, L"C:\\Daten\\\u00C4nderung.txt");
    EXPECT_EQ(main.received[0].data, 99u);
}

TEST(InstanceCheckerPeerThreads, PeersOfAnotherUserAreNotHeard) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can run a peer as another user";
    // A runtime folder of the test's own, since it is opened to the other
    // user for a while.
    ScratchFolder scratch;
    scratch.MakeFolder("run");
    const std::string session = scratch.Native("run").string();
    ::chmod(session.c_str(), 0700);
    // Has to be set before any path is derived, so that the endpoint and the lock are made in the
    // test's folder.
    const tresk::testing::ScopedEnvironment runtime("XDG_RUNTIME_DIR", session);
    MainWnd main;
    ASSERT_TRUE(main.CreateEx(0, nullptr, L"Main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100), nullptr, 0));
    tresk::ui::SetMainWindow(&main);
    const CString name = UniqueName("peer");
    CInstanceChecker first(name);
    ASSERT_EQ(first.TrackFirstInstanceRunning(), 1);
    const std::string folder = RuntimeFolder();
    const std::string endpoint = InstancePathsFor(name)->endpoint;
    // Let the other user reach the socket, so only the check of its peer is
    // left to refuse it.
    for (const std::string& path : {scratch.Native().string(), session, folder}) ::chmod(path.c_str(), 0711);
    ::chmod(endpoint.c_str(), 0666);
    tresk::processes::InstanceRequest request;
    request.commandLine = L"from someone else";
    // Encoded before the fork. The child of a process with several threads should do little more
    // than system calls, since another thread may have held the lock of the allocator at that
    // moment.
    const std::string bytes = tresk::processes::EncodeInstanceRequest(request);
    int status = 0;
    WhileAnswering([&] {
        const pid_t child = ::fork();
        if (child == 0) {
            // The group is changed first, because after giving up root the process could no longer
            // change it. The child leaves through _exit throughout, so it does not run the
            // clean-up of the test program it was copied from.
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(10);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            // The added 1 copies the terminating zero.
            std::memcpy(address.sun_path, endpoint.c_str(), endpoint.size() + 1);
            const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
            if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) ::_exit(11);
            // Refused: the connection ends without an answer, perhaps before
            // the request is even sent.
            if (::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(bytes.size())) ::_exit(0);
            // A closed or a broken connection both count as refused and end with 0. Exit code 13
            // means that an answer came, 10 that the user could not be changed and 11 that the
            // socket was not reached.
            char answer[16];
            ::_exit(::recv(socket, answer, sizeof answer, 0) <= 0 ? 0 : 13);
        }
        ::waitpid(child, &status, 0);
    });
    // Done before the assertions, since a failing ASSERT leaves the test at once and the window is
    // destroyed with it.
    tresk::ui::SetMainWindow(nullptr);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(main.received.empty());
}

TEST(InstanceCheckerProcesses, OnceTheFirstProcessEndsANewOneBecomesTheFirst) {
    // The first round lets the program end by itself, the second kills it. A killed process cannot
    // clean up, so its socket file may remain and must not count as a running instance.
    for (const bool killed : {false, true}) {
        const CString name = UniqueName(killed ? "killed" : "ended");
        Handshake handshake;
        OtherProcess firstProcess(handshake.Arguments(L"first", name));
        ASSERT_TRUE(handshake.AwaitReady());
        CInstanceChecker checker(name);
        // The program has reported ready, so its endpoint exists by now. Without that wait the
        // answer would depend on which process was faster.
        EXPECT_NE(checker.PreviousInstanceRunning(), 0);
        {
            // It has no window and does not answer while it waits.
            const TickSourceThatRuns clock;
            EXPECT_EQ(checker.ActivatePreviousInstance(L"x", 1, 3000), nullptr);
        }
        if (killed) {
            firstProcess.process->Terminate(9);
        } else {
            handshake.Stop();
        }
        // Also waits for the end of the process, so the checks that follow cannot meet an instance
        // that is still closing.
        EXPECT_EQ(firstProcess.ExitCode(), killed ? 9u : 0u);
        EXPECT_EQ(checker.PreviousInstanceRunning(), 0);
        // Taking over must succeed even if the endpoint of the ended process is still in the
        // folder.
        EXPECT_EQ(checker.TrackFirstInstanceRunning(), 1);
    }
}

TEST(InstanceCheckerLockThreads, TheNamesLockOrdersStartUpsAcrossProcesses) {
    const CString name = UniqueName("lock");
    Handshake handshake;
    OtherProcess holder(handshake.Arguments(L"hold", name));
    ASSERT_TRUE(handshake.AwaitReady());
    CInstanceChecker checker(name);
    std::atomic<bool> activated = false;
    // ActivateChecker waits for the lock that the other process holds, so it runs on a thread of
    // its own.
    std::thread waiter([&] {
        checker.ActivateChecker();
        activated = true;
    });
    // flock locks belong to the open file, so opening the file anew gives a separate claim that
    // conflicts with the existing one. LOCK_NB makes the attempt fail instead of waiting.
    const int probe = ::open(InstancePathsFor(name)->lock.c_str(), O_RDWR | O_CLOEXEC);
    EXPECT_NE(::flock(probe, LOCK_EX | LOCK_NB), 0) << "the other process holds the lock";
    ::close(probe);
    // Holds however far the thread has come, because the lock is not released before the Stop
    // below.
    EXPECT_FALSE(activated);
    handshake.Stop();
    waiter.join();
    EXPECT_TRUE(activated);
    // The activation belongs to the checker object and lasts beyond the thread that obtained it.
    EXPECT_NE(checker.IsActivated(), 0);
    EXPECT_EQ(holder.ExitCode(), 0u);
}

}  // namespace
