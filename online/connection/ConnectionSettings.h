// tConnectionSettings: the user's connection settings (proxy, the system's
// Internet settings, the online-update address), kept below the per-user key
// "Software\Kovena GmbH\Connectivity\", and the process-wide record of them.
// The proxy password is stored sealed for the user and never logged or shown.
#pragma once

#include <tresk/core/files/DirPath.h>
#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>

struct TRESK_API tConnectionSettings {
    // The defaults: no proxy, the system's Internet settings and the Windows
    // logon in use, empty texts, the maker's online-update address.
    tConnectionSettings();

    // Reads the stored values ("UseProxy", "UseIESettings", "UseWindowsLogon",
    // "ProxyAdresse", "ProxyPort", "ProxyUser", "ProxyPassword"; a missing flag
    // leaves its field as it is, a missing text gives an empty one), then
    // runs InitIESettings. A password stored in clear by earlier versions is
    // taken and stored sealed in its place.
    void Init();
    // While the system's Internet settings are in use, takes the proxy from
    // "Software\Microsoft\Windows\CurrentVersion\Internet Settings" below
    // HKEY_CURRENT_USER ("ProxyEnable", "ProxyServer", "AutoConfigURL"), the
    // automatic-configuration proxy from the file that "AutoConfigURL" names.
    void InitIESettings();
    // Writes the three flags and, while the proxy is in use, the proxy's
    // address, port, user and (sealed) password.
    void Store() const;
    // The proxy address while the proxy is in use, else the automatic-configuration proxy.
    CString GetProxyAdress() const;

    bool m_bUseProxy;
    bool m_bUseIESettings;
    bool m_bUseWindowsLogon;
    CString m_sProxyAdresse;
    CString m_sProxyPort;
    CString m_sProxyUser;
    CString m_sProxyPassword;
    CString m_sAutoConfigProxy;
    CString m_sAutoConfigUrl;
    CString m_sOnlineUpdateUrl;
    bool m_bFlag;
};

// The process-wide settings, built with the defaults on first use; they are
// read from the registry only by tConnectionSettings::Init.
TRESK_API tConnectionSettings& GetConnectionSettings();
// "Software\Kovena GmbH\Connectivity\" (below HKEY_CURRENT_USER).
TRESK_API CDirPath GetConnectivityRegKey();
