// One transfer on a libcurl easy handle of its own, with the options every
// transfer of the HTTP client shares: only http and https (redirects
// included), TLS peers verified as libcurl does by default, a stall guard, the
// time-out, and the process-wide share of connections, host names and TLS
// sessions, so calls in a row reuse their connections. Internal to the library.
#pragma once

#include <curl/curl.h>

#include <string>

namespace tresk::http {

// How a transfer reaches its server.
struct ProxyRoute {
    std::string proxy;        // host and port, or empty for a direct connection
    std::string credentials;  // "user:password"
};

class CurlTransfer {
public:
    CurlTransfer();
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;
    ~CurlTransfer();

    // Whether libcurl gave a handle.
    bool IsReady() const { return m_handle != nullptr; }
    CURL* Handle() const { return m_handle; }

    // The address, the user agent, the protocols, the time-out (none when 0
    // or less) and the stall guard.
    void SetCommonOptions(const std::string& url, int timeoutMilliseconds);
    // Through the proxy, or directly (also ignoring proxies named by the
    // environment) when the route names none.
    void SetRoute(const ProxyRoute& route);
    // Follows up to 20 redirects, with a cookie engine for this transfer alone.
    void FollowRedirects();

    CURLcode Perform();

private:
    CURL* m_handle;
};

// The seconds a transfer may take to connect, or go without receiving a
// byte, before it fails, whatever its time-out: a silent server never holds
// a caller for good.
inline constexpr long kStallSeconds = 60;

}  // namespace tresk::http
