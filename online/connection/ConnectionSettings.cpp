// The connection settings and their registry storage.
#include <tresk/online/connection/ConnectionSettings.h>

#include <cwchar>
#include <optional>
#include <string>
#include <vector>

#include <tresk/core/registry/RegUtil.h>
#include <tresk/core/registry/RegistryUtils.h>
#include <tresk/core/strings/FieldsAndTokens.h>
#include <tresk/core/strings/StrUtil.h>
#include <tresk/online/connection/AutoConfigProxy.h>
#include <tresk/online/connection/SecretProtection.h>
#include <tresk/platform/base/CodePage.h>
#include <tresk/platform/system/LastError.h>
#include <tresk/platform/system/registry/RegistryFunctions.h>

namespace {

// Keeps the user's connection settings in one process-wide record and moves them to and from the
// registry. The record starts with defaults; Init lays the stored values over them, and
// InitIESettings then overrides the proxy fields from the system's Internet settings while that
// flag is on. Store goes the other way. The password takes a path of its own through ReadPassword
// and WritePassword, because it is kept as sealed bytes while the other values are texts.
constexpr const wchar_t* kConnectivityKey = L"Software\\Kovena GmbH\\Connectivity\\";
constexpr const wchar_t* kInternetSettingsKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";
constexpr const wchar_t* kPasswordValue = L"ProxyPassword";
// Bound into the sealed password, so no other sealed value opens as it.
constexpr std::string_view kPasswordPurpose = "Connectivity\\ProxyPassword";

void ReadFlag(const wchar_t* name, bool& flag) { RegistryUtils::QueryBoolValue(HKEY_CURRENT_USER, kConnectivityKey, name, flag); }

CString ReadText(const wchar_t* name) {
    CString text;
    CRegUtil::GetProfileStringCurUser(text, kConnectivityKey, name);
    return text;
}

void WriteFlag(const wchar_t* name, bool flag) { CRegUtil::WriteProfileStringW(flag ? L"1" : L"0", kConnectivityKey, name); }

// The stored password's type and bytes; nothing when it is missing.
std::optional<std::pair<DWORD, std::vector<BYTE>>> ReadPasswordValue() {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kConnectivityKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return std::nullopt;
    DWORD type = 0;
    DWORD size = 0;
    std::optional<std::pair<DWORD, std::vector<BYTE>>> value;
    // The first query passes no buffer and only learns the size; the second fetches the bytes. If
    // the value grows in between, the second query fails and the password counts as missing.
    if (RegQueryValueExW(key, kPasswordValue, nullptr, &type, nullptr, &size) == ERROR_SUCCESS) {
        std::vector<BYTE> data(size);
        if (RegQueryValueExW(key, kPasswordValue, nullptr, &type, data.data(), &size) == ERROR_SUCCESS) {
            // The second query sets size to the bytes really delivered, which can be fewer than
            // were allocated.
            data.resize(size);
            value.emplace(type, std::move(data));
        }
    }
    RegCloseKey(key);
    return value;
}

// Stores the password sealed; nothing is written when it cannot be sealed,
// since it is never stored in clear.
void WritePassword(const CString& password) {
    const std::optional<std::string> sealed =
        tresk::secrets::Seal(tresk::codepage::ToUtf8(password.GetString()), kPasswordPurpose);
    // A value already in the registry stays as it was when sealing fails.
    if (!sealed) return;
    RegSetKeyValueW(HKEY_CURRENT_USER, kConnectivityKey, kPasswordValue, REG_BINARY, sealed->data(),
                    static_cast<DWORD>(sealed->size()));
}

// The stored password: a sealed one is opened (one that does not open reads
// as empty); a text, as earlier versions stored it, is taken as it is and
// sealed in its place.
CString ReadPassword() {
    const auto value = ReadPasswordValue();
    if (!value) return CString();
    // The registry type tells the two forms apart: WritePassword stores REG_BINARY, a password in
    // clear is a string type.
    if (value->first == REG_BINARY) {
        const std::vector<BYTE>& bytes = value->second;
        const std::optional<std::string> secret = tresk::secrets::Open(
            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), kPasswordPurpose);
        return secret ? CString(tresk::codepage::FromUtf8(*secret)) : CString();
    }
    if (value->first != REG_SZ && value->first != REG_EXPAND_SZ) return CString();
    const CString password = ReadText(kPasswordValue);
    // Once this succeeds the value is REG_BINARY, so the next read takes the branch above. If
    // sealing fails, the text stays and the change is tried again at the next read.
    WritePassword(password);
    return password;
}

}  // namespace

tConnectionSettings::tConnectionSettings()
    : m_bUseProxy(false),
      m_bUseIESettings(true),
      m_bUseWindowsLogon(true),
      m_sOnlineUpdateUrl(L"https://www.kovena.de/onlineupdate/"),
      m_bFlag(false) {}

void tConnectionSettings::Init() {
    ReadFlag(L"UseProxy", m_bUseProxy);
    ReadFlag(L"UseIESettings", m_bUseIESettings);
    ReadFlag(L"UseWindowsLogon", m_bUseWindowsLogon);
    m_sProxyAdresse = ReadText(L"ProxyAdresse");
    m_sProxyPort = ReadText(L"ProxyPort");
    m_sProxyUser = ReadText(L"ProxyUser");
    m_sProxyPassword = ReadPassword();
    // Must come last: it depends on m_bUseIESettings read above, and the proxy values it finds
    // replace the stored ones.
    InitIESettings();
}

void tConnectionSettings::InitIESettings() {
    if (!m_bUseIESettings) return;
    CString text;
    if (CRegUtil::GetProfileStringCurUser(text, kInternetSettingsKey, L"ProxyEnable")) {
        // The value is handled as text: "1" gives true, while "0" or a text without a leading
        // number gives false.
        m_bUseProxy = std::wcstol(text.GetString(), nullptr, 10) != 0;
    }
    if (CRegUtil::GetProfileStringCurUser(text, kInternetSettingsKey, L"ProxyServer")) {
        // The server text is split at the colon: "proxy:3128" gives the address "proxy" and the
        // port "3128".
        GetNotEmptyToken(text.GetString(), L":", 0, m_sProxyAdresse);
        GetNotEmptyToken(text.GetString(), L":", 1, m_sProxyPort);
    }
    const bool haveAutoConfig = CRegUtil::GetProfileStringCurUser(m_sAutoConfigUrl, kInternetSettingsKey, L"AutoConfigURL");
    // An address from either the Connectivity key or ProxyServer keeps the configuration file from
    // being read, whatever m_bUseProxy says.
    if (haveAutoConfig && m_sProxyAdresse.IsEmpty()) {
        CString script;
        if (kovStrUtil::readStringFromFileAuto(script, m_sAutoConfigUrl.GetString(), false)) {
            m_sAutoConfigProxy = tresk::connection::FindAutoConfigProxy(script);
        }
    }
}

void tConnectionSettings::Store() const {
    WriteFlag(L"UseIESettings", m_bUseIESettings);
    WriteFlag(L"UseWindowsLogon", m_bUseWindowsLogon);
    WriteFlag(L"UseProxy", m_bUseProxy);
    // With the proxy off, its address, port, user and password already in the registry are left
    // alone, so they are still there when it is switched on again.
    if (!m_bUseProxy) return;
    CRegUtil::WriteProfileStringW(m_sProxyAdresse.GetString(), kConnectivityKey, L"ProxyAdresse");
    CRegUtil::WriteProfileStringW(m_sProxyPort.GetString(), kConnectivityKey, L"ProxyPort");
    CRegUtil::WriteProfileStringW(m_sProxyUser.GetString(), kConnectivityKey, L"ProxyUser");
    WritePassword(m_sProxyPassword);
}

// The two results differ in form: the port of m_sProxyAdresse is held apart in m_sProxyPort, while
// an m_sAutoConfigProxy that was found ends in ":8080".
CString tConnectionSettings::GetProxyAdress() const { return m_bUseProxy ? m_sProxyAdresse : m_sAutoConfigProxy; }

tConnectionSettings& GetConnectionSettings() {
    // The language makes the construction on first use thread-safe, but nothing here locks later
    // access to the fields.
    static tConnectionSettings settings;
    return settings;
}

CDirPath GetConnectivityRegKey() { return CDirPath(CString(kConnectivityKey)); }
