// The request folders, the current request and the server's side of
// inter-process requests.
#include <tresk/core/interprocess/InterProcess.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <cwchar>
#include <mutex>

#include <tresk/core/files/DirPath.h>
#include <tresk/core/files/FolderTree.h>
#include <tresk/core/files/PathFunctions.h>
#include <tresk/core/interprocess/CurrentRequest.h>
#include <tresk/core/interprocess/ValidationToken.h>
#include <tresk/core/strings/StrUtil.h>
#include <tresk/platform/base/TypedLists.h>
#include <tresk/platform/system/Clock.h>
#include <tresk/platform/system/FileNames.h>
#include <tresk/platform/system/LastError.h>

namespace tresk::interprocess {
namespace {

// Keeps one current request per process and turns it into file paths for the server's half of a
// request. registerAsServer checks the command line and stores id, group and time-out; until an id
// is set, getRequest, getDataDirectory and respond give nothing or do nothing. They work on a copy
// of the state taken under a mutex, so no file access happens while the lock is held. getPath
// derives the folders for server and client alike, which is how both sides meet in the same
// request folder.
std::mutex& StateLock() {
    static std::mutex lock;
    return lock;
}

CurrentRequest& State() {
    static CurrentRequest request;
    return request;
}

}  // namespace

CurrentRequest GetCurrentRequest() {
    // The returned copy is made before the guard is released, so a caller gets id, group and
    // time-out from the same update.
    const std::lock_guard guard(StateLock());
    return State();
}

void SetCurrentRequest(const CurrentRequest& request) {
    const std::lock_guard guard(StateLock());
    State() = request;
}

void SetCurrentRequestId(const CString& id) {
    const std::lock_guard guard(StateLock());
    State().id = id;
}

// The fixed length and alphabet rule out separators and dots, so an accepted id is a single folder
// name below its group. Upper-case digits are refused too.
bool IsRequestId(const CString& id) {
    if (id.GetLength() != 32) return false;
    for (int i = 0; i < id.GetLength(); ++i) {
        const wchar_t c = id[i];
        if (!((c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f'))) return false;
    }
    return true;
}

}  // namespace tresk::interprocess

using tresk::interprocess::GetCurrentRequest;

// Builds the path level by level and stops at the kind asked for. The group is used as given, so
// callers sanitize it beforehand.
CString InterProcess::getPath(CString group, CString id, int kind) {
    // This range check also keeps the index into kParts within its five entries.
    if (kind < eRoot || kind > eLogFile) return CString();
    const CDirPath temporary = GetTempPathW();
    // Without a private temporary folder there is no safe place for requests.
    if (temporary.IsEmpty()) return CString();
    const CDirPath root = temporary.AppendSubDir(L"kovInterProc");
    if (kind == eRoot) return root;
    const CDirPath groupFolder = root.AppendSubDir(group.IsEmpty() ? CString(L"default") : group);
    if (kind == eGroup) return groupFolder;
    const CDirPath request = groupFolder.AppendSubDir(id.IsEmpty() ? CString(L"invalidId") : id);
    // The order must follow PathKind from eData on: eResponseFile is 5, so 5 - 3 = 2 picks
    // "response.txt".
    static const wchar_t* const kParts[] = {L"data", L"request.txt", L"response.txt", L"finished.txt", L"log.txt"};
    return kind == eRequest ? request : request.AppendSubDir(kParts[kind - eData]);
}

CString InterProcess::sanitizeGroup(CString group) {
    CString kept;
    for (int i = 0; i < group.GetLength(); ++i) {
        const wchar_t c = group[i];
        if ((c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9')) kept += c;
    }
    return kept;
}

bool InterProcess::getOptionValue(const CString& commandLine, const CString& name, CString& value) {
    // The colon keeps "--kov-inter-proc" from matching "--kov-inter-proc-group:", and the leading
    // blank means an option at the very start of the text is not found.
    const CString marker = L" " + name + L":";
    int found = -1;
    // Runs through all matches and keeps the last: "a --x:1 --x:2" yields "2" for the name "--x".
    for (int at = commandLine.Find(marker); at >= 0; at = commandLine.Find(marker, at + 1)) found = at;
    if (found < 0) return false;
    const int start = found + marker.GetLength();
    const int blank = commandLine.Find(L' ', start);
    // An option with nothing after its colon counts as present with an empty value, so an empty
    // group still registers and leads to the "default" folder.
    value = blank < 0 ? commandLine.Mid(start) : commandLine.Mid(start, blank - start);
    return true;
}

bool InterProcess::isRegistered() { return !GetCurrentRequest().id.IsEmpty(); }

// The state is stored only after every check has passed, so a refused command line leaves the
// earlier request in place.
bool InterProcess::registerAsServer(CString commandLine) {
    CString token;
    if (!getOptionValue(commandLine, L"--kov-inter-proc-validation-secret", token)) return false;
    if (!tresk::interprocess::IsValidToken(token)) {
        // No request is stored yet at this point; in a fresh process the line therefore goes to
        // log.txt under "default" and "invalidId".
        log(L"ERROR: Validation secret invalid\r\n");
        return false;
    }
    CString id;
    CString group;
    if (!getOptionValue(commandLine, L"--kov-inter-proc", id) ||
        !getOptionValue(commandLine, L"--kov-inter-proc-group", group)) {
        return false;
    }
    // The id names a folder: only the form a client makes is taken.
    if (!tresk::interprocess::IsRequestId(id)) {
        log(L"ERROR: Request id invalid\r\n");
        return false;
    }
    // The time-out starts at 0 and stays so when the option is missing or its text does not begin
    // with a number.
    tresk::interprocess::CurrentRequest request{id, sanitizeGroup(group), 0};
    CString timeout;
    if (getOptionValue(commandLine, L"--kov-inter-proc-timeout", timeout)) {
        request.timeoutMs = static_cast<int>(std::wcstol(timeout, nullptr, 10));
    }
    tresk::interprocess::SetCurrentRequest(request);
    return true;
}

CString InterProcess::getRequest() {
    const tresk::interprocess::CurrentRequest current = GetCurrentRequest();
    CString request;
    if (current.id.IsEmpty()) return request;
    kovStrUtil::readStringFromFileAuto(request, getPath(current.group, current.id, eRequestFile), false);
    return request;
}

CString InterProcess::getDataDirectory() {
    const tresk::interprocess::CurrentRequest current = GetCurrentRequest();
    return current.id.IsEmpty() ? CString() : getPath(current.group, current.id, eData);
}

int InterProcess::getTimeoutMs() { return GetCurrentRequest().timeoutMs; }

void InterProcess::respond(CString response) {
    const tresk::interprocess::CurrentRequest current = GetCurrentRequest();
    if (current.id.IsEmpty()) return;
    // If the response cannot be written, finished.txt is not created, and the client then counts
    // the run as failed.
    if (!kovStrUtil::writeStringBufferToFile(response, getPath(current.group, current.id, eResponseFile), true, 65001,
                                             false)) {
        return;
    }
    // finished.txt appears only once response.txt is complete.
    int descriptor = -1;
    // The file stays empty because its existence alone is the signal; the descriptor is closed at
    // once. Log mode 3 records a failed open.
    if (openInputFile(getPath(current.group, current.id, eFinishedFile), descriptor, O_WRONLY | O_CREAT | O_TRUNC,
                      3)) {
        ::close(descriptor);
    }
}

bool InterProcess::log(CString message) {
    const tresk::interprocess::CurrentRequest current = GetCurrentRequest();
    // Cuts one line end, since messages come with and without it. The two-character form is tested
    // first, otherwise "\r\n" would leave a stray "\r".
    if (message.Right(2) == L"\r\n") {
        message = message.Left(message.GetLength() - 2);
    } else if (message.Right(1) == L"\n") {
        message = message.Left(message.GetLength() - 1);
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    wchar_t stamp[32] = {};
    std::wcsftime(stamp, 32, L"%Y/%m/%d %H:%M:%S", &local);
    CString line;
    line.Format(L"%s\t(%u):\t%s", stamp, GetTickCount(), static_cast<const wchar_t*>(message));
    const CString path = getPath(current.group, current.id, eLogFile);
    // Without a private temporary folder the message is dropped, yet the result is still true.
    if (path.IsEmpty()) return true;
    // A refused token is logged before any request folder exists.
    CreateDirectoryRecursive(CFilePath(path).GetDirPath(), nullptr);
    CStringList lines;
    lines.AddTail(line);
    kovStrUtil::appendStringlistToFile(lines, path, 65001);
    return true;
}

// Modes 0 and 1 drop the text and 2 and 3 log it; only mode 2 passes on the result of log. An
// unknown mode gives false.
bool InterProcess::reportToLog(int logMode, const CString& text) {
    switch (logMode) {
    case 0:
    case 1:
        return true;
    case 2:
        return log(text);
    case 3:
        log(text);
        return true;
    default:
        return false;
    }
}

bool InterProcess::openInputFile(const CString& path, int& descriptor, int openFlags, int logMode) {
    errno = 0;
    // O_NOFOLLOW makes the open fail if the last path component is a symbolic link, O_CLOEXEC
    // keeps the descriptor out of started programs, and 0600 limits a newly created file to its
    // owner. On success the caller must close the descriptor.
    descriptor = ::open(tresk::files::ToFileName(std::wstring(path)).c_str(), openFlags | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (descriptor >= 0) return true;
    // Saved at once, because the formatting and logging below may change errno.
    const int error = errno;
    CString text;
    if (error == 0) {
        text.Format(L"ERROR: Cannot open file: %s (error: %i)\r\n", static_cast<const wchar_t*>(path), error);
    } else {
        const DWORD code = tresk::errors::FromErrno(error);
        if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) {
            text.Format(L"ERROR: Input file not found: %s\r\n", static_cast<const wchar_t*>(path));
        } else if (code == ERROR_ACCESS_DENIED || code == ERROR_SHARING_VIOLATION) {
            text.Format(L"ERROR: Access denied for input file '%s'. Is it already processed by another thread?\r\n",
                        static_cast<const wchar_t*>(path));
        } else {
            text.Format(L"ERROR: Cannot open input file '%s'. Error code: %i\r\n", static_cast<const wchar_t*>(path),
                        static_cast<int>(code));
        }
    }
    reportToLog(logMode, text);
    return false;
}

void InterProcess::clearCache(CString group) {
    if (group.IsEmpty()) return;
    // Sanitizing leads to the folder name that runs use: "my group" and "mygroup" both give
    // "mygroup" and so share one folder.
    const CString folder = getPath(sanitizeGroup(group), CString(), eGroup);
    if (!folder.IsEmpty()) RemoveDirectoryRecursive(folder);
}

void InterProcess::clearCacheComplete() {
    const CString root = getPath(CString(), CString(), eRoot);
    // An empty root means there is no private temporary folder, so nothing may be removed or
    // created.
    if (root.IsEmpty()) return;
    RemoveDirectoryRecursive(root);
    CreateDirectoryRecursive(root, nullptr);
}
