// kovCurlManager: the process-wide HTTP client. It downloads into a file or a
// text, asks for a file's modification time and posts a text, each call
// synchronous on the caller's thread on a libcurl handle of its own, through
// the proxy of its settings. Only http and https addresses are fetched, TLS
// peers are verified, an HTTP error status is a failure, and a downloaded
// file replaces its target only once it has arrived whole. Failures are
// logged (while the log runs) with the address stripped of its login and
// secret parameters; the proxy password is never logged.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/Time.h>
#include <tresk/platform/base/TypedLists.h>

struct tConnectionSettings;
namespace tresk::http {
struct ProxyRoute;
}

class TRESK_API kovCurlManager {
public:
    enum RetCode {
        eOK = 0,              // done, or nothing needed to be done
        eLocalFileError = 1,  // the local file could not be written or put in place
        eTransferError = 2,   // any other failure, or no usable modification time
        eAborted = 3,         // the progress callback asked to stop
        eHostNotResolved = 4,
        eProxyNotResolved = 5,
        eNotInitialised = 6,  // the transfer library gave no transfer handle
    };
    // Called during downloads into a file with the client datum (a pointer to
    // the local path's CString), the bytes to download and downloaded and the
    // bytes to upload and uploaded; a non-zero result stops the transfer.
    using ProgressCallback = int (*)(void* clientData, double downloadTotal, double downloaded, double uploadTotal,
                                     double uploaded);

    // No proxy, empty credentials, the default progress callback.
    kovCurlManager();

    // init with the settings' GetProxyAdress(), proxy port, no exemptions,
    // proxy user and password.
    void init(const tConnectionSettings& settings, ProgressCallback callback);
    // The proxy is host and port joined by ':' when both are given, else the
    // host when it holds ':' after its first character, else none (a direct
    // connection). The credentials are user and password joined by ':'. The
    // no-proxy text, split at ';', replaces the process-wide exemptions, each
    // entry a wildcard pattern with "*" appended. A null callback means
    // escapeKeyProgress.
    void init(const CString& proxyHost, const CString& proxyPort, const CString& noProxy, const CString& user,
              const CString& password, ProgressCallback callback);

    // Downloads `url` into `localFile` (its folder created when missing). With
    // `onlyIfNewer` a local file not older than the server's (or exactly an
    // hour older) is kept without a transfer. The server must report a
    // modification time, which the local file then gets. A time-out of 0 or
    // less means none; a positive one limits the whole transfer in
    // milliseconds.
    RetCode downloadFile(const CString& localFile, const CString& url, bool onlyIfNewer, int timeout) const;
    // The body as text: UTF-8 after a byte-order mark, else the ANSI code
    // page; empty after a failure.
    RetCode downloadUtf8Stream(CString& text, const CString& url, int timeout) const;
    // The server's modification time of the file, without its body.
    RetCode getFileTime(CTime& time, const CString& url, int timeout) const;
    // Posts the text (in the ANSI code page) with the header lines and appends
    // the reply's bytes to `reply`, which keeps what arrived before a failure.
    // Posts always go through the proxy, exemptions or not.
    RetCode uploadUtf8Stream(const CString& text, const CString& url, const CStringList& headers, CStringA& reply,
                             int timeout) const;
    RetCode uploadUtf8Stream(const CString& text, const CString& url, int timeout) const;

    // The default progress callback: non-zero (42) while the Escape key is
    // down or has been pressed since the previous query.
    static int escapeKeyProgress(void* clientData, double downloadTotal, double downloaded, double uploadTotal,
                                 double uploaded);

private:
    // A copy of the settings for one transfer to `url`: the route (none when
    // no proxy is set or, with `consultExemptions`, the address is exempt)
    // and the progress callback.
    void TakeSettings(const CString& url, bool consultExemptions, tresk::http::ProxyRoute& route,
                      ProgressCallback& progress) const;

    CString m_sProxy;
    CString m_sCredentials;
    ProgressCallback m_progress;
};

// The process-wide client, without proxy until it is initialised. A non-zero
// argument first reads the connection settings (tConnectionSettings::Init)
// and initialises the client with them and the default progress callback.
TRESK_API kovCurlManager& GetCurlManager(int initialise);
