// libcurl's easy handles and the process-wide share between them.
#include <tresk/online/http/CurlTransfer.h>

#include <array>
#include <mutex>

namespace tresk::http {
namespace {

// libcurl's global state and the share handle, made on first use and freed
// when the library is unloaded.
class CurlLibrary {
public:
    CurlLibrary() {
        m_ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
        if (!m_ready) return;
        m_share = curl_share_init();
        if (!m_share) return;
        curl_share_setopt(m_share, CURLSHOPT_LOCKFUNC, &Lock);
        curl_share_setopt(m_share, CURLSHOPT_UNLOCKFUNC, &Unlock);
        curl_share_setopt(m_share, CURLSHOPT_USERDATA, this);
        curl_share_setopt(m_share, CURLSHOPT_SHARE, CURL_LOCK_DATA_CONNECT);
        curl_share_setopt(m_share, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
        curl_share_setopt(m_share, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
    }
    CurlLibrary(const CurlLibrary&) = delete;
    CurlLibrary& operator=(const CurlLibrary&) = delete;
    ~CurlLibrary() {
        if (m_share) curl_share_cleanup(m_share);
        if (m_ready) curl_global_cleanup();
    }

    bool IsReady() const { return m_ready; }
    CURLSH* Share() const { return m_share; }

private:
    static void Lock(CURL*, curl_lock_data data, curl_lock_access, void* library) {
        static_cast<CurlLibrary*>(library)->LockOf(data).lock();
    }
    static void Unlock(CURL*, curl_lock_data data, void* library) {
        static_cast<CurlLibrary*>(library)->LockOf(data).unlock();
    }
    std::mutex& LockOf(curl_lock_data data) {
        const auto index = static_cast<std::size_t>(data);
        return m_locks[index < m_locks.size() ? index : 0];
    }

    bool m_ready = false;
    CURLSH* m_share = nullptr;
    std::array<std::mutex, CURL_LOCK_DATA_LAST> m_locks;
};

CurlLibrary& Library() {
    static CurlLibrary library;
    return library;
}

}  // namespace

CurlTransfer::CurlTransfer() : m_handle(Library().IsReady() ? curl_easy_init() : nullptr) {
    if (m_handle && Library().Share()) curl_easy_setopt(m_handle, CURLOPT_SHARE, Library().Share());
}

CurlTransfer::~CurlTransfer() {
    if (m_handle) curl_easy_cleanup(m_handle);
}

void CurlTransfer::SetCommonOptions(const std::string& url, int timeoutMilliseconds) {
    curl_easy_setopt(m_handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(m_handle, CURLOPT_USERAGENT, "CURL");
    // Addresses may come from downloaded lists: nothing but http and https,
    // also after a redirect.
    curl_easy_setopt(m_handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(m_handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(m_handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(m_handle, CURLOPT_CONNECTTIMEOUT, kStallSeconds);
    curl_easy_setopt(m_handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(m_handle, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
    if (timeoutMilliseconds > 0) curl_easy_setopt(m_handle, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutMilliseconds));
}

void CurlTransfer::SetRoute(const ProxyRoute& route) {
    if (route.proxy.empty()) {
        curl_easy_setopt(m_handle, CURLOPT_PROXY, "");
        return;
    }
    // Basic authentication would send the password readable to a proxy
    // reached in plain HTTP; it is allowed only towards an https proxy.
    const bool tlsProxy = route.proxy.size() >= 8 && curl_strnequal(route.proxy.c_str(), "https://", 8);
    curl_easy_setopt(m_handle, CURLOPT_PROXYAUTH, tlsProxy ? CURLAUTH_ANY : CURLAUTH_ANYSAFE);
    curl_easy_setopt(m_handle, CURLOPT_PROXY, route.proxy.c_str());
    curl_easy_setopt(m_handle, CURLOPT_PROXYUSERPWD, route.credentials.c_str());
}

void CurlTransfer::FollowRedirects() {
    curl_easy_setopt(m_handle, CURLOPT_COOKIEFILE, "");
    curl_easy_setopt(m_handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(m_handle, CURLOPT_MAXREDIRS, 20L);
}

CURLcode CurlTransfer::Perform() {
    // An HTTP status of 400 or more is a failure, not a body to keep.
    curl_easy_setopt(m_handle, CURLOPT_FAILONERROR, 1L);
    return curl_easy_perform(m_handle);
}

}  // namespace tresk::http
