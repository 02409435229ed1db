// The HTTP client over libcurl's easy interface.
#include <tresk/online/http/CurlManager.h>

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <tresk/core/files/FilePath.h>
#include <tresk/core/files/FolderTree.h>
#include <tresk/core/logs/Logger.h>
#include <tresk/online/connection/ConnectionSettings.h>
#include <tresk/online/http/BodyText.h>
#include <tresk/online/http/CurlTransfer.h>
#include <tresk/online/http/NoProxyList.h>
#include <tresk/online/http/UrlText.h>
#include <tresk/platform/base/CodePage.h>
#include <tresk/platform/system/Files.h>
#include <tresk/platform/ui/window/Input.h>
#include <tresk/platform/ui/window/WaitCursor.h>
#include <tresk/platform/ui/window/WindowMessages.h>

using tresk::http::CurlTransfer;
using tresk::http::ProxyRoute;
using RetCode = kovCurlManager::RetCode;

namespace {

// Guards every client's proxy, credentials and callback and the process-wide
// exemptions: a transfer takes a copy of them, so a client initialised again
// on another thread never changes a text a running transfer reads.
std::mutex& SettingsLock() {
    static std::mutex lock;
    return lock;
}

// Shared by all clients: the latest init on any of them replaces the patterns for every one. The
// reference may be used only while SettingsLock is held.
std::vector<CString>& NoProxyPatterns() {
    static std::vector<CString> patterns;
    return patterns;
}

std::wstring_view View(const CString& text) {
    return std::wstring_view(text.GetString(), static_cast<std::size_t>(text.GetLength()));
}

std::string Ansi(const CString& text) { return tresk::codepage::FromWide(View(text), tresk::codepage::kAnsi); }

// Writes one failure line, the address without its secrets.
void LogFailure(int line, const wchar_t* format, int curlCode, const CString& url) {
    CLogger& logger = CLogger::GetInstance();
    if (!logger.IsStarted()) return;
    logger.Write(L"CurlMgr", "kovCurlManager", line, format, curlCode, tresk::http::RedactedUrl(url));
}

// Tells name-resolution failures apart from other failures. downloadFile and getFileTime use it;
// the text download and the post report an unresolved name as eTransferError.
RetCode ResolvingResult(CURLcode code) {
    switch (code) {
        case CURLE_COULDNT_RESOLVE_HOST: return kovCurlManager::eHostNotResolved;
        case CURLE_COULDNT_RESOLVE_PROXY: return kovCurlManager::eProxyNotResolved;
        default: return kovCurlManager::eTransferError;
    }
}

// libcurl passes a progress function one pointer, so callback and client datum travel together in
// this record. It has to live until the transfer has ended.
struct ProgressRelay {
    kovCurlManager::ProgressCallback callback;
    void* clientData;
};

// Converts libcurl's integer counts to the doubles of ProgressCallback. Any non-zero answer, such
// as 42, becomes 1, which makes libcurl end the transfer with CURLE_ABORTED_BY_CALLBACK.
int RelayProgress(void* relay, curl_off_t downloadTotal, curl_off_t downloaded, curl_off_t uploadTotal,
                  curl_off_t uploaded) {
    const auto* target = static_cast<const ProgressRelay*>(relay);
    return target->callback(target->clientData, static_cast<double>(downloadTotal), static_cast<double>(downloaded),
                            static_cast<double>(uploadTotal), static_cast<double>(uploaded)) != 0;
}

// The flag records that the local write failed, because libcurl's result code alone would look
// like a transfer failure to the caller.
struct FileSink {
    tresk::files::ReplacingFileWriter& writer;
    bool failed = false;
};

// libcurl takes a returned count other than the one it offered as a write error and stops, so 0
// ends the transfer at the first failed write.
std::size_t WriteToFile(char* data, std::size_t size, std::size_t count, void* sink) {
    auto* target = static_cast<FileSink*>(sink);
    if (!target->writer.Write(std::string_view(data, size * count))) {
        target->failed = true;
        return 0;
    }
    return size * count;
}

// Collects a body by its length (zero bytes included), up to the cap for texts.
std::size_t WriteToText(char* data, std::size_t size, std::size_t count, void* sink) {
    auto* text = static_cast<std::string*>(sink);
    const std::size_t bytes = size * count;
    // The text never grows past the cap, so the subtraction cannot wrap below zero. With 10 bytes
    // of room left, a block of 10 is taken and one of 11 fails the transfer.
    if (bytes > tresk::http::kMaxTextBodyBytes - text->size()) return 0;
    text->append(data, bytes);
    return bytes;
}

// The handle keeps only the address of the text, so the caller's string must stay in place until
// the transfer has ended.
void CollectBodyInto(CurlTransfer& transfer, std::string& body) {
    curl_easy_setopt(transfer.Handle(), CURLOPT_WRITEFUNCTION, &WriteToText);
    curl_easy_setopt(transfer.Handle(), CURLOPT_WRITEDATA, &body);
}

// Whether a local file is as new as the server's: not older, or exactly an
// hour older, which is how a file written under the other daylight-saving
// rule compares.
bool LocalFileIsCurrent(const CString& localFile, const CTime& serverTime) {
    const std::optional<tresk::files::FileStatus> status = tresk::files::GetStatus(View(localFile));
    if (!status) return false;
    constexpr std::int64_t kNanosecondsPerSecond = 1'000'000'000;
    std::int64_t local = status->writeTime / kNanosecondsPerSecond;
    // Division rounds towards zero, so a time before 1970 needs one step down to be a true floor:
    // -1.5 seconds gives -1 and then -2.
    if (status->writeTime % kNanosecondsPerSecond < 0) --local;
    const std::int64_t server = serverTime.GetTime();
    // For a server time of 13600, a local time of 13600 or later is current and so is exactly
    // 10000; 10001 is older by 3599 seconds and means a download.
    return local >= server || server - local == 3600;
}

// Callers set their own options on the handle first; this adds the common ones and the route and
// then blocks until the transfer ends.
CURLcode Run(CurlTransfer& transfer, const std::string& url, const ProxyRoute& route, int timeout) {
    transfer.SetCommonOptions(url, timeout);
    transfer.SetRoute(route);
    return transfer.Perform();
}

// Needs CURLOPT_FILETIME set before the transfer. libcurl gives -1 when the server sent no time,
// while a failed query gives 0 here; downloadFile refuses only the negative value, getFileTime
// both.
curl_off_t FileTimeOf(CurlTransfer& transfer) {
    curl_off_t fileTime = 0;
    if (curl_easy_getinfo(transfer.Handle(), CURLINFO_FILETIME_T, &fileTime) != CURLE_OK) return 0;
    return fileTime;
}

}  // namespace

kovCurlManager::kovCurlManager() : m_progress(nullptr) {}

void kovCurlManager::init(const tConnectionSettings& settings, ProgressCallback callback) {
    init(settings.GetProxyAdress(), settings.m_sProxyPort, CString(), settings.m_sProxyUser, settings.m_sProxyPassword,
         callback);
}

void kovCurlManager::init(const CString& proxyHost, const CString& proxyPort, const CString& noProxy,
                          const CString& user, const CString& password, ProgressCallback callback) {
    CString proxy;
    // Host "proxy" with port "8080" gives "proxy:8080", and "proxy:8080" with an empty port is
    // taken as it is. "proxy" alone or ":8080" gives no proxy.
    if (!proxyHost.IsEmpty() && !proxyPort.IsEmpty()) {
        proxy = proxyHost + L":" + proxyPort;
    } else if (proxyHost.Find(L':') > 0) {
        proxy = proxyHost;
    }
    // The text is split before the lock is taken, so the lock is held only for the assignments.
    // All of them happen under one lock, and a transfer sees either the old settings or the new
    // ones, never a mixture.
    std::vector<CString> patterns = tresk::http::NoProxyPatterns(noProxy);
    const std::lock_guard lock(SettingsLock());
    m_sProxy = proxy;
    m_sCredentials = user + L":" + password;
    m_progress = callback;
    NoProxyPatterns() = std::move(patterns);
}

void kovCurlManager::TakeSettings(const CString& url, bool consultExemptions, ProxyRoute& route,
                                  ProgressCallback& progress) const {
    const std::lock_guard lock(SettingsLock());
    // The null callback is resolved here rather than in init, which also covers a client that was
    // never initialised.
    progress = m_progress ? m_progress : &escapeKeyProgress;
    // An early return leaves the caller's fresh route untouched, which means a direct connection
    // without proxy credentials.
    if (m_sProxy.IsEmpty() || (consultExemptions && tresk::http::IsNoProxyUrl(url, NoProxyPatterns()))) return;
    route.proxy = Ansi(m_sProxy);
    route.credentials = Ansi(m_sCredentials);
}

RetCode kovCurlManager::downloadFile(const CString& localFile, const CString& url, bool onlyIfNewer,
                                     int timeout) const {
    // The probe can end the call early. An unresolved name or a missing handle would stop the
    // download as well, so it is returned at once. Any other probe failure still lets the download
    // try.
    if (onlyIfNewer) {
        CTime serverTime;
        const RetCode probe = getFileTime(serverTime, url, timeout);
        if (probe == eHostNotResolved || probe == eProxyNotResolved || probe == eNotInitialised) return probe;
        // After a failed probe the download gets at most half a second: 30000 becomes 500, 200
        // stays 200, and 0 stays without a limit.
        if (probe == eTransferError && timeout > 500) timeout = 500;
        if (probe == eOK && LocalFileIsCurrent(localFile, serverTime)) return eOK;
    }
    // The folder must exist before the writer opens its file there. It is created before the
    // address is checked, so it can remain after a failed download.
    CreateDirectoryRecursive(CFilePath(localFile).GetDirPath(), nullptr);
    const CWaitCursor waitCursor;
    const std::optional<std::string> preparedUrl = tresk::http::PrepareUrl(url);
    if (!preparedUrl) {
        LogFailure(__LINE__, L"downloadFile failed: eCurlCode=%i, sRemoteFile=%s", CURLE_URL_MALFORMAT, url);
        return eTransferError;
    }
    // The handle is obtained before the writer, so a missing handle returns without opening a
    // local file.
    CurlTransfer transfer;
    if (!transfer.IsReady()) return eNotInitialised;
    tresk::files::ReplacingFileWriter writer(View(localFile));
    if (!writer.IsOpen()) {
        LogFailure(__LINE__, L"downloadFile failed: eCurlCode=%i, sRemoteFile=%s", 0, url);
        return eLocalFileError;
    }

    ProxyRoute route;
    ProgressCallback progress = nullptr;
    TakeSettings(url, true, route, progress);
    // The callback's datum is an untyped non-const pointer, hence the cast; callbacks get the
    // address of the caller's own path text.
    ProgressRelay relay{progress, const_cast<CString*>(&localFile)};
    FileSink sink{writer};
    CURL* handle = transfer.Handle();
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &WriteToFile);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &sink);
    transfer.FollowRedirects();
    // libcurl calls no progress function unless this option is switched off. Of the transfers here
    // only this one does so, which makes it the one that Escape or a caller's callback can stop.
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &RelayProgress);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &relay);
    curl_easy_setopt(handle, CURLOPT_FILETIME, 1L);
    const CURLcode code = Run(transfer, *preparedUrl, route, timeout);
    const curl_off_t fileTime = FileTimeOf(transfer);

    if (code != CURLE_OK) {
        LogFailure(__LINE__, L"downloadFile failed: eCurlCode=%i, sRemoteFile=%s", code, url);
        // This test comes first because a failed local write also ends the transfer with an error
        // code, which ResolvingResult would turn into eTransferError.
        if (sink.failed) return eLocalFileError;
        if (code == CURLE_ABORTED_BY_CALLBACK) return eAborted;
        return ResolvingResult(code);
    }
    // Without a modification time the body is not kept.
    if (fileTime < 0) return eTransferError;
    const std::int64_t nanoseconds = static_cast<std::int64_t>(fileTime) * 1'000'000'000;
    // The times are set before Commit, so the target appears with its final times, and a failed
    // stamp leaves it uncommitted. A file time of 0 skips the stamps and still commits.
    const bool placed = (fileTime < 1 || (writer.SetTimeStamp(tresk::files::TimeStamp::LastWrite, nanoseconds) &&
                                          writer.SetTimeStamp(tresk::files::TimeStamp::LastAccess, nanoseconds))) &&
                        writer.Commit();
    if (!placed) {
        LogFailure(__LINE__, L"downloadFile failed: eCurlCode=%i, sRemoteFile=%s", 0, url);
        return eLocalFileError;
    }
    return eOK;
}

RetCode kovCurlManager::downloadUtf8Stream(CString& text, const CString& url, int timeout) const {
    // Emptied before anything can fail, so no early return leaves the caller with an older text.
    text.Empty();
    const CWaitCursor waitCursor;
    const std::optional<std::string> preparedUrl = tresk::http::PrepareUrl(url);
    if (!preparedUrl) {
        LogFailure(__LINE__, L"downloadUtf8Stream failed: eCurlCode=%i, sUrl=%s", CURLE_URL_MALFORMAT, url);
        return eTransferError;
    }
    CurlTransfer transfer;
    if (!transfer.IsReady()) return eNotInitialised;
    ProxyRoute route;
    ProgressCallback progress = nullptr;
    TakeSettings(url, true, route, progress);
    std::string body;
    CollectBodyInto(transfer, body);
    transfer.FollowRedirects();
    curl_easy_setopt(transfer.Handle(), CURLOPT_NOPROGRESS, 1L);
    const CURLcode code = Run(transfer, *preparedUrl, route, timeout);
    if (code == CURLE_ABORTED_BY_CALLBACK) return eAborted;
    if (code != CURLE_OK) {
        LogFailure(__LINE__, L"downloadUtf8Stream failed: eCurlCode=%i, sUrl=%s", code, url);
        return eTransferError;
    }
    text = tresk::http::DecodeBody(body);
    return eOK;
}

RetCode kovCurlManager::getFileTime(CTime& time, const CString& url, int timeout) const {
    const std::optional<std::string> preparedUrl = tresk::http::PrepareUrl(url);
    if (!preparedUrl) return eTransferError;
    CurlTransfer transfer;
    if (!transfer.IsReady()) return eNotInitialised;
    ProxyRoute route;
    ProgressCallback progress = nullptr;
    TakeSettings(url, true, route, progress);
    curl_easy_setopt(transfer.Handle(), CURLOPT_FILETIME, 1L);
    // Asks for the headers alone, so the time of a large file costs no download of its body.
    curl_easy_setopt(transfer.Handle(), CURLOPT_NOBODY, 1L);
    const CURLcode code = Run(transfer, *preparedUrl, route, timeout);
    if (code != CURLE_OK) return ResolvingResult(code);
    const curl_off_t fileTime = FileTimeOf(transfer);
    // A missing time counts as a failure and leaves the caller's value unchanged. downloadFile
    // then goes on to download, with its time-out capped.
    if (fileTime <= 0) return eTransferError;
    time = CTime(static_cast<std::int64_t>(fileTime));
    return eOK;
}

RetCode kovCurlManager::uploadUtf8Stream(const CString& text, const CString& url, const CStringList& headers,
                                         CStringA& reply, int timeout) const {
    const CWaitCursor waitCursor;
    const std::optional<std::string> preparedUrl = tresk::http::PrepareUrl(url);
    std::vector<std::string> headerLines;
    bool headersUsable = true;
    for (POSITION position = headers.GetHeadPosition(); position;) {
        std::optional<std::string> line = tresk::http::PrepareHeaderLine(headers.GetNext(position));
        // One unusable header line refuses the whole post, so a request is never sent with some of
        // its headers left out.
        if (!line) headersUsable = false;
        if (line) headerLines.push_back(std::move(*line));
    }
    if (!preparedUrl || !headersUsable) {
        LogFailure(__LINE__, L"uploadUtf8Stream failed: eCurlCode=%i, sUrl=%s", CURLE_URL_MALFORMAT, url);
        return eTransferError;
    }
    CurlTransfer transfer;
    if (!transfer.IsReady()) return eNotInitialised;
    ProxyRoute route;
    ProgressCallback progress = nullptr;
    // Passing false skips the exemption patterns, so a post takes the proxy even where a download
    // from the same address would go direct.
    TakeSettings(url, false, route, progress);

    curl_slist* headerList = nullptr;
    for (const std::string& line : headerLines) {
        // The append copies the line and returns the list's head. On failure it returns null and
        // leaves the old list intact, so the result is kept apart until it is checked and the old
        // list can still be freed.
        curl_slist* extended = curl_slist_append(headerList, line.c_str());
        if (!extended) {
            curl_slist_free_all(headerList);
            return eTransferError;
        }
        headerList = extended;
    }
    // libcurl does not copy data given through CURLOPT_POSTFIELDS, so this string must stay
    // unchanged until Run returns.
    const std::string posted = Ansi(text);
    std::string body;
    CURL* handle = transfer.Handle();
    curl_easy_setopt(handle, CURLOPT_POST, 1L);
    // The explicit size keeps libcurl from measuring the data as a zero-terminated string; zero
    // bytes inside are sent too, and an empty text posts a body of length 0.
    curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(posted.size()));
    curl_easy_setopt(handle, CURLOPT_POSTFIELDS, posted.data());
    if (headerList) curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headerList);
    CollectBodyInto(transfer, body);
    transfer.FollowRedirects();
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 1L);
    const CURLcode code = Run(transfer, *preparedUrl, route, timeout);
    // The handle refers to the list during the transfer, so it is freed only after Run and before
    // the result is examined, which covers success and failure alike.
    curl_slist_free_all(headerList);
    // Appended before the result is checked, so the caller keeps a partial reply. The cap on
    // collected bodies, 67108864 bytes, keeps the length within an int.
    reply.Append(body.data(), static_cast<int>(body.size()));
    if (code == CURLE_ABORTED_BY_CALLBACK) return eAborted;
    if (code != CURLE_OK) {
        LogFailure(__LINE__, L"uploadUtf8Stream failed: eCurlCode=%i, sUrl=%s", code, url);
        return eTransferError;
    }
    return eOK;
}

RetCode kovCurlManager::uploadUtf8Stream(const CString& text, const CString& url, int timeout) const {
    CStringA ignored;
    return uploadUtf8Stream(text, url, CStringList(), ignored, timeout);
}

int kovCurlManager::escapeKeyProgress(void*, double, double, double, double) {
    // 0x8000 means the key is down now and 0x0001 that it was pressed since the last query, so a
    // tap that begins and ends between two progress calls still stops the transfer.
    return (GetAsyncKeyState(VK_ESCAPE) & 0x8001) != 0 ? 42 : 0;
}

kovCurlManager& GetCurlManager(int initialise) {
    static kovCurlManager manager;
    if (initialise) {
        // The settings record is read and the client set up as one step, so
        // two threads initialising at once never interleave.
        static std::mutex initialising;
        // Held across the whole set-up; init takes SettingsLock inside it, so the two locks are
        // taken in this order. Calls with 0 skip this lock and may get the client while another
        // thread is still initialising it.
        const std::lock_guard lock(initialising);
        tConnectionSettings& settings = GetConnectionSettings();
        settings.Init();
        manager.init(settings, nullptr);
    }
    return manager;
}
