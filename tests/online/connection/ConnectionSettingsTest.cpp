/*
 * Runs tConnectionSettings against a scratch registry and checks what Store writes and Init reads
 * back. Store puts the flags under the connectivity key, and with a proxy in use also the address
 * and the password. Init reads them and, if m_bUseIESettings is on, also takes the proxy from the
 * system's Internet settings. A second, fresh object does the reading where a value must be shown
 * to come from the registry. The stored password is also read raw, past the class, to see its type
 * and bytes.
 */
#include <tresk/online/connection/ConnectionSettings.h>

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <tresk/core/registry/RegUtil.h>
#include <tresk/core/registry/RegistryUtils.h>
#include <tresk/platform/system/FileNames.h>
#include <tresk/platform/system/registry/RegistryFunctions.h>

#include "support/ScopedEnvironment.h"
#include "support/ScratchRegistry.h"

namespace {

constexpr const wchar_t* kKey = L"Software\\Kovena GmbH\\Connectivity\\";
constexpr const wchar_t* kInternetKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";

class ConnectionSettings : public ::testing::Test {
protected:
    // The stored password's type and bytes.
    std::pair<DWORD, std::string> StoredPassword() const {
        DWORD type = 0;
        DWORD size = 0;
        std::string data(4096, '\0');
        size = static_cast<DWORD>(data.size());
        // size goes in as the capacity of the buffer and comes back as the count of bytes, so the
        // resize leaves just the value. RRF_RT_ANY accepts every type, which lets a test tell
        // binary data from text.
        RegGetValueW(HKEY_CURRENT_USER, kKey, L"ProxyPassword", RRF_RT_ANY, &type, data.data(), &size);
        data.resize(size);
        return {type, data};
    }
    CString Text(const wchar_t* name) const {
        CString text;
        CRegUtil::GetProfileStringCurUser(text, kKey, name);
        return text;
    }

    tresk::testing::ScratchRegistry m_registry;
    // Must stay below m_registry, whose folder it uses while being constructed. Sealing a password
    // uses a key file under XDG_CONFIG_HOME, so this keeps the user's own key out of the tests.
    tresk::testing::ScopedEnvironment m_config{"XDG_CONFIG_HOME", m_registry.Folder().Native("config").string()};
};

TEST_F(ConnectionSettings, DefaultsAndProxyAddress) {
    tConnectionSettings settings;
    EXPECT_FALSE(settings.m_bUseProxy);
    EXPECT_TRUE(settings.m_bUseIESettings);
    EXPECT_TRUE(settings.m_bUseWindowsLogon);
    EXPECT_TRUE(settings.m_sProxyAdresse.IsEmpty());
    EXPECT_TRUE(settings.m_sOnlineUpdateUrl.Right(14) == L"/onlineupdate/");
    EXPECT_EQ(settings.m_sOnlineUpdateUrl.Left(8), CString(L"https://"));
    // Both addresses are set, so m_bUseProxy alone decides which one GetProxyAdress returns: the
    // automatic one while it is off, the entered one once it is on.
    settings.m_sProxyAdresse = L"proxy";
    settings.m_sAutoConfigProxy = L"auto:8080";
    EXPECT_EQ(settings.GetProxyAdress(), CString(L"auto:8080"));
    settings.m_bUseProxy = true;
    EXPECT_EQ(settings.GetProxyAdress(), CString(L"proxy"));
    EXPECT_EQ(GetConnectivityRegKey(), CString(kKey));
}

TEST_F(ConnectionSettings, StoreAndInitRoundTripWithTheSealedPassword) {
    tConnectionSettings stored;
    // Each flag is the opposite of its default, so one that Init failed to read would show in the
    // second object.
    stored.m_bUseProxy = true;
    stored.m_bUseIESettings = false;
    stored.m_bUseWindowsLogon = false;
    stored.m_sProxyAdresse = L"proxy.firm.de";
    stored.m_sProxyPort = L"3128";
    stored.m_sProxyUser = L"müller";
    stored.m_sProxyPassword = L"gehéim";
    stored.Store();

    EXPECT_EQ(Text(L"UseProxy"), CString(L"1"));
    EXPECT_EQ(Text(L"UseIESettings"), CString(L"0"));
    const auto [type, bytes] = StoredPassword();
    EXPECT_EQ(type, REG_BINARY);
    EXPECT_EQ(bytes.find("geh"), std::string::npos);

    tConnectionSettings read;
    read.Init();
    EXPECT_TRUE(read.m_bUseProxy);
    EXPECT_FALSE(read.m_bUseIESettings);
    EXPECT_FALSE(read.m_bUseWindowsLogon);
    EXPECT_EQ(read.m_sProxyAdresse, CString(L"proxy.firm.de"));
    EXPECT_EQ(read.m_sProxyPort, CString(L"3128"));
    EXPECT_EQ(read.m_sProxyUser, CString(L"müller"));
    EXPECT_EQ(read.m_sProxyPassword, CString(L"gehéim"));
}

TEST_F(ConnectionSettings, StoreWithoutProxyWritesOnlyTheFlags) {
    tConnectionSettings settings;
    // m_bUseProxy keeps its default false, so Store leaves out the address and password although
    // both are set.
    settings.m_sProxyAdresse = L"proxy";
    settings.m_sProxyPassword = L"secret";
    settings.Store();
    EXPECT_EQ(Text(L"UseProxy"), CString(L"0"));
    EXPECT_FALSE(RegistryUtils::ValueExists(HKEY_CURRENT_USER, kKey, L"ProxyAdresse"));
    EXPECT_FALSE(RegistryUtils::ValueExists(HKEY_CURRENT_USER, kKey, L"ProxyPassword"));
}

TEST_F(ConnectionSettings, ClearPasswordOfEarlierVersionsIsReadAndSealed) {
    ASSERT_TRUE(RegistryUtils::SetStringValue(HKEY_CURRENT_USER, kKey, L"ProxyPassword", L"clear-text"));
    tConnectionSettings settings;
    settings.m_bUseIESettings = false;
    settings.Init();
    EXPECT_EQ(settings.m_sProxyPassword, CString(L"clear-text"));
    // Init has already replaced the text by its sealed form, without a call to Store. The second
    // Init below shows that the rewritten value still opens.
    const auto [type, bytes] = StoredPassword();
    EXPECT_EQ(type, REG_BINARY);
    EXPECT_EQ(bytes.find("clear"), std::string::npos);
    tConnectionSettings again;
    again.Init();
    EXPECT_EQ(again.m_sProxyPassword, CString(L"clear-text"));
}

TEST_F(ConnectionSettings, FlagsReadAsNumbersOrTextsAndMissingOnesStay) {
    ASSERT_TRUE(RegistryUtils::SetDwordValue(HKEY_CURRENT_USER, kKey, L"UseProxy", 1));
    ASSERT_TRUE(RegistryUtils::SetStringValue(HKEY_CURRENT_USER, kKey, L"UseIESettings", L"0"));
    tConnectionSettings settings;
    // The default is true, so a false after Init shows that a missing value leaves the member as
    // it was.
    settings.m_bUseWindowsLogon = false;
    settings.Init();
    EXPECT_TRUE(settings.m_bUseProxy);
    EXPECT_FALSE(settings.m_bUseIESettings);
    EXPECT_FALSE(settings.m_bUseWindowsLogon);
    EXPECT_TRUE(settings.m_sProxyPassword.IsEmpty());
}

TEST_F(ConnectionSettings, SystemInternetSettingsGiveTheProxy) {
    ASSERT_TRUE(RegistryUtils::SetDwordValue(HKEY_CURRENT_USER, kInternetKey, L"ProxyEnable", 1));
    ASSERT_TRUE(RegistryUtils::SetStringValue(HKEY_CURRENT_USER, kInternetKey, L"ProxyServer", L"sys-proxy:8888"));
    tConnectionSettings settings;
    // The connectivity key is empty, so m_bUseIESettings keeps its default true and the system
    // values apply. The server text is split at the colon into the address sys-proxy and the port
    // 8888.
    settings.Init();
    EXPECT_TRUE(settings.m_bUseProxy);
    EXPECT_EQ(settings.m_sProxyAdresse, CString(L"sys-proxy"));
    EXPECT_EQ(settings.m_sProxyPort, CString(L"8888"));
    EXPECT_EQ(settings.GetProxyAdress(), CString(L"sys-proxy"));

    tConnectionSettings ignoring;
    ignoring.m_bUseIESettings = false;
    ignoring.InitIESettings();
    EXPECT_FALSE(ignoring.m_bUseProxy);
    EXPECT_TRUE(ignoring.m_sProxyAdresse.IsEmpty());
}

TEST_F(ConnectionSettings, AutoConfigFileGivesTheProxyOnlyWithoutAProxyAddress) {
    const std::string script = m_registry.Folder().Native("proxy.pac").string();
    // The temporary stream is closed at the end of this statement, so the whole script is on disk
    // before Init reads it.
    std::ofstream(script) << "function FindProxyForURL(url, host) { return \"PROXY pac-host.firm.de:8080\"; }";
    const CString scriptPath(tresk::files::FromFileName(script).c_str());
    ASSERT_TRUE(RegistryUtils::SetStringValue(HKEY_CURRENT_USER, kInternetKey, L"AutoConfigURL", scriptPath));
    tConnectionSettings settings;
    settings.Init();
    EXPECT_EQ(settings.m_sAutoConfigUrl, scriptPath);
    EXPECT_EQ(settings.m_sAutoConfigProxy, CString(L"pac-host.firm.de:8080"));
    EXPECT_EQ(settings.GetProxyAdress(), CString(L"pac-host.firm.de:8080"));

    // ProxyEnable is still missing, so the address alone is enough to keep the script's proxy from
    // being taken.
    ASSERT_TRUE(RegistryUtils::SetStringValue(HKEY_CURRENT_USER, kInternetKey, L"ProxyServer", L"set:1"));
    tConnectionSettings withAddress;
    withAddress.Init();
    EXPECT_TRUE(withAddress.m_sAutoConfigProxy.IsEmpty());
}

}  // namespace
