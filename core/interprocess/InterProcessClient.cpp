// The client's side of inter-process requests: the request id, the claim on
// a request, the run of the program and the cache of responses.
#include <tresk/core/interprocess/InterProcess.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>

#include <tresk/core/codecs/Hashing.h>
#include <tresk/core/files/FolderTree.h>
#include <tresk/core/interprocess/CurrentRequest.h>
#include <tresk/core/interprocess/ValidationToken.h>
#include <tresk/core/interprocess/WaitingDialog.h>
#include <tresk/core/strings/StrUtil.h>
#include <tresk/platform/system/Clock.h>
#include <tresk/platform/system/CommandLineArguments.h>
#include <tresk/platform/system/FileDescriptor.h>
#include <tresk/platform/system/FileNames.h>
#include <tresk/platform/system/ProcessLauncher.h>
#include <tresk/platform/ui/window/Wnd.h>

namespace {

using tresk::files::FileDescriptor;

std::string Native(const CString& path) { return tresk::files::ToFileName(std::wstring(path)); }

// The id of a request: the digest of what it asks. Without the cache each
// run gets an id of its own (the process, a count and a random number
// folded in), so two identical runs at once never share a folder.
CString RequestId(const InterProcess::execParameter& parameter) {
    CString text;
    text.Format(L"%s |=\u00A7=\u00A7=\u00A7=| %s |=\u00A7=\u00A7=\u00A7=| %s |=\u00A7=\u00A7=\u00A7=| %i",
                static_cast<const wchar_t*>(parameter.program), static_cast<const wchar_t*>(parameter.arguments),
                static_cast<const wchar_t*>(parameter.request), parameter.timeoutMs);
    if (!parameter.useCache) {
        static std::atomic<unsigned int> runs{0};
        std::uint64_t nonce = 0;
        if (::getrandom(&nonce, sizeof nonce, 0) != static_cast<ssize_t>(sizeof nonce)) nonce = 0;
        CString unique;
        unique.Format(L" |=\u00A7=\u00A7=\u00A7=| %u %u %I64u", static_cast<unsigned int>(::getpid()), ++runs,
                      static_cast<unsigned long long>(nonce));
        text += unique;
    }
    return CHashing::md5(text);
}

// A run's hold on its request: an exclusive lock on "<id>.lock" in the group
// folder, held until the run ends. A cache entry whose lock nobody holds was
// left by a run that ended without answering, and may be taken over.
class RequestClaim {
public:
    enum class Outcome { Claimed, Busy, Failed };

    RequestClaim(const CString& groupFolder, const CString& id) : m_path(Native(groupFolder) + '/' + Native(id) + ".lock") {
        m_lock = FileDescriptor(::open(m_path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
        struct stat status;
        if (!m_lock.IsOpen() || ::fstat(m_lock.Get(), &status) != 0 || !S_ISREG(status.st_mode) ||
            status.st_uid != ::geteuid()) {
            return;
        }
        if (::flock(m_lock.Get(), LOCK_EX | LOCK_NB) == 0) {
            m_outcome = Outcome::Claimed;
        } else if (errno == EWOULDBLOCK) {
            m_outcome = Outcome::Busy;
        }
    }
    // Removes the lock file of a request that leaves no cache entry.
    void Discard() {
        if (m_outcome == Outcome::Claimed) ::unlink(m_path.c_str());
    }
    Outcome Result() const { return m_outcome; }

private:
    std::string m_path;
    FileDescriptor m_lock;
    Outcome m_outcome = Outcome::Failed;
};

bool IsFile(const CString& path) {
    struct stat status;
    return ::lstat(Native(path).c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// A folder of the user's own, not a link to one.
bool IsOwnFolder(const CString& path) {
    struct stat status;
    return ::lstat(Native(path).c_str(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == ::geteuid();
}

bool Exists(const CString& path) {
    struct stat status;
    return ::lstat(Native(path).c_str(), &status) == 0;
}

// Waits until the program ends, the time-out (when above 0) passes or the
// user cancels; true when it ended.
bool AwaitProgram(tresk::processes::ChildProcess& child, int timeoutMs, bool (*cancelled)()) {
    if (!cancelled) return child.WaitForExit(timeoutMs > 0 ? static_cast<DWORD>(timeoutMs) : INFINITE);
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    constexpr DWORD kSliceMilliseconds = 20;
    while (!cancelled()) {
        DWORD slice = kSliceMilliseconds;
        if (timeoutMs > 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0) return child.WaitForExit(0);
            slice = static_cast<DWORD>(std::min<long long>(left, kSliceMilliseconds));
        }
        if (child.WaitForExit(slice)) return true;
    }
    return false;
}

std::vector<std::wstring> ProgramArguments(const InterProcess::execParameter& parameter, const CString& id,
                                           const CString& group, const CString& token) {
    // The options are arguments of their own, so nothing in the caller's
    // text (an open quotation mark, say) can take them in.
    std::vector<std::wstring> arguments = tresk::processes::SplitCommandLineArguments(parameter.arguments.GetString());
    CString option;
    option.Format(L"--kov-inter-proc:%s", static_cast<const wchar_t*>(id));
    arguments.emplace_back(option.GetString());
    option.Format(L"--kov-inter-proc-group:%s", static_cast<const wchar_t*>(group));
    arguments.emplace_back(option.GetString());
    option.Format(L"--kov-inter-proc-timeout:%i", parameter.timeoutMs);
    arguments.emplace_back(option.GetString());
    option.Format(L"--kov-inter-proc-validation-secret:%s", static_cast<const wchar_t*>(token));
    arguments.emplace_back(option.GetString());
    return arguments;
}

}  // namespace

bool InterProcess::run(const execParameter& parameter, bool (*cancelled)()) {
    CString& response = *parameter.response;
    response.Empty();
    const CString group = sanitizeGroup(parameter.group);
    const CString id = RequestId(parameter);
    tresk::interprocess::SetCurrentRequestId(id);
    const CString groupFolder = getPath(group, id, eGroup);
    if (groupFolder.IsEmpty() || !CreateDirectoryRecursive(groupFolder, nullptr)) return false;
    RequestClaim claim(groupFolder, id);
    if (claim.Result() != RequestClaim::Outcome::Claimed) return false;

    const CString folder = getPath(group, id, eRequest);
    const CString responseFile = getPath(group, id, eResponseFile);
    const CString finishedFile = getPath(group, id, eFinishedFile);
    if (parameter.useCache && IsOwnFolder(folder) && IsFile(finishedFile) && IsFile(responseFile)) {
        return kovStrUtil::readStringFromFileAuto(response, responseFile, false);
    }
    // What is left of a run that ended without answering goes first.
    if (Exists(folder)) RemoveDirectoryRecursive(folder);
    const auto fail = [&] {
        if (Exists(folder)) RemoveDirectoryRecursive(folder);
        claim.Discard();
        return false;
    };
    if (!CreateDirectoryRecursive(getPath(group, id, eData), nullptr) ||
        !kovStrUtil::writeStringBufferToFile(parameter.request, getPath(group, id, eRequestFile), true, 65001,
                                             false)) {
        return fail();
    }
    const std::optional<CString> token =
        tresk::interprocess::ValidationToken(tresk::interprocess::TokenWindow(GetTickCount()));
    if (!token) return fail();
    const std::unique_ptr<tresk::processes::ChildProcess> child = tresk::processes::StartProgram(
        {parameter.program.GetString(), ProgramArguments(parameter, id, group, *token), std::wstring()});
    if (!child) return fail();
    if (!AwaitProgram(*child, parameter.timeoutMs, cancelled)) {
        child->Terminate(0);
        child->WaitForExit(INFINITE);
        return fail();
    }
    // Only finished.txt says the response is complete; a program that
    // crashed or never answered gives none.
    if (!IsFile(finishedFile) || !kovStrUtil::readStringFromFileAuto(response, responseFile, false)) {
        response.Empty();
        return fail();
    }
    if (!parameter.useCache) {
        RemoveDirectoryRecursive(folder);
        claim.Discard();
    }
    return true;
}

bool InterProcess::exec(CString program, CString arguments, CString request, CString& response, CString group,
                        int timeoutMs, bool useCache) {
    const execParameter parameter{program, arguments, request, &response, group, timeoutMs, useCache};
    return run(parameter, nullptr);
}

UINT InterProcess::runWorker(void* parameter) {
    const tresk::interprocess::WaitingDialog dialog = tresk::interprocess::InstalledWaitingDialog();
    return run(*static_cast<const execParameter*>(parameter), dialog.cancelled) ? 1 : 0;
}

bool InterProcess::execCancellable(CString program, CString arguments, CString request, CString& response,
                                   CString group, int timeoutMs, bool useCache, CString message, CString cancelText) {
    CString answer;
    const execParameter parameter{program, arguments, request, &answer, group, timeoutMs, useCache};
    const tresk::interprocess::WaitingDialog dialog = tresk::interprocess::InstalledWaitingDialog();
    const bool answered = dialog.run ? dialog.run(AfxGetMainWnd(), message, cancelText, &runWorker,
                                                  const_cast<execParameter*>(&parameter))
                                     : run(parameter, nullptr);
    response = answered ? answer : CString();
    return answered;
}
