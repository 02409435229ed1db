// The connection data file of the manufacturers' servers.
#include <tresk/online/connection/ServerConnection.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <tresk/core/codecs/Base64.h>
#include <tresk/core/strings/StrUtil.h>
#include <tresk/online/connection/SecretProtection.h>
#include <tresk/platform/base/CodePage.h>
#include <tresk/treefiles/Leaf.h>
#include <tresk/treefiles/Node.h>
#include <tresk/treefiles/TreeItems.h>

namespace {

// Looks up one manufacturer in a tree file and copies its addresses and login into a record
// supplied by the caller. FindServerConnectionData finds the node, LeafText reads each value, and
// PasswordText additionally opens a password stored in sealed form. The process-wide record from
// GetServerConn is separate: the lookup changes it only when it is passed as the output.
constexpr wchar_t kSeparator = L':';
constexpr std::wstring_view kSealedPrefix = L"{sealed}";
constexpr std::string_view kPasswordPurpose = "ServerConnection\\Password";

CString LeafText(CNode& node, const wchar_t* name) {
    const CLeaf* leaf = node.FindLeaf(name, nullptr, false);
    return leaf ? leaf->GetOnlyValue(kSeparator) : CString();
}

// A password in clear as it stands, a sealed one opened.
CString PasswordText(const CString& stored) {
    const std::wstring_view text(stored.GetString(), static_cast<std::size_t>(stored.GetLength()));
    if (!text.starts_with(kSealedPrefix)) return stored;
    const std::string encoded = tresk::codepage::ToUtf8(text.substr(kSealedPrefix.size()));
    // Sized from the encoded length before decoding; decode then reports the real count in length,
    // and only that many bytes go to Open.
    std::vector<unsigned char> bytes(static_cast<std::size_t>(base64::decode_get_length(static_cast<int>(encoded.size()))) + 1);
    int length = 0;
    if (base64::decode(encoded.c_str(), bytes.data(), length) != 0) return CString();
    const std::optional<std::string> secret = tresk::secrets::Open(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), static_cast<std::size_t>(length)), kPasswordPurpose);
    return secret ? CString(tresk::codepage::FromUtf8(*secret)) : CString();
}

}  // namespace

tServerConnection& GetServerConn() {
    static tServerConnection connection;
    return connection;
}

bool FindServerConnectionData(const CFilePath& file, const CString& manufacturer, tServerConnection& out) {
    // Owns the tree for the whole function; node points into it.
    const std::unique_ptr<CNode> root(TreeItems::ReadFromFile(file, true));
    if (!root) return false;
    CNode* node = root->FindChildByAttributeValue(L"Manufacturer", L"Name", manufacturer.GetString(), nullptr);
    // Both failure returns must stay ahead of the first assignment, or `out` would be left partly
    // changed.
    if (!node) return false;
    out.m_sName = LeafText(*node, L"Name");
    out.m_sSoftwareUrl = LeafText(*node, L"SoftwareUrl");
    out.m_sDatasetsUrl = LeafText(*node, L"DatasetsUrl");
    out.m_sUpdatesUrl = LeafText(*node, L"UpdatesUrl");
    out.m_sSamplesUrl = LeafText(*node, L"SamplesUrl");
    out.m_sUserName = LeafText(*node, L"UserName");
    out.m_sPassword = PasswordText(LeafText(*node, L"Password"));
    // Needs m_sUpdatesUrl filled already. A path "/Updates/kovena_gmbh/v2" becomes
    // "/Samples/Kovena_GmbH/v2".
    if (out.m_sSamplesUrl.IsEmpty()) {
        out.m_sSamplesUrl =
            kovStrUtil::GetReplacedText(out.m_sUpdatesUrl, L"/Updates/kovena_gmbh", L"/Samples/Kovena_GmbH", false);
    }
    return true;
}
