// The server list's records, each checked before it is kept.
#include <tresk/online/libraryfiles/LibraryServers.h>

#include <cwctype>
#include <memory>
#include <string_view>

#include <tresk/online/archives/MemberNames.h>
#include <tresk/treefiles/Leaf.h>
#include <tresk/treefiles/Node.h>
#include <tresk/treefiles/TreeItems.h>

namespace tresk::libraryfiles {
namespace {

constexpr wchar_t kSeparator = L':';

// A missing leaf thus reaches the checks as an empty text, which is refused as a name but accepted
// as an address.
CString FirstValue(const CLeaf* leaf) { return leaf ? leaf->GetOnlyValue(kSeparator) : CString(); }

// One path component: not empty, not "." or "..", without separators, drive or NUL.
bool IsSingleComponent(const CString& name) {
    const std::wstring_view text = name.View();
    if (text.empty() || text == L"." || text == L"..") return false;
    // The length 4 is given explicitly because the set ends with a NUL, which a view built from
    // the bare literal would drop.
    return text.find_first_of(std::wstring_view(L"/\\:\0", 4)) == std::wstring_view::npos;
}

// Only the text is folded, so the prefix must be passed in lower case.
bool StartsWithNoCase(std::wstring_view text, std::wstring_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (static_cast<wchar_t>(towlower(static_cast<wint_t>(text[i]))) != prefix[i]) return false;
    }
    return true;
}

bool IsWebAddress(const CString& address) {
    const std::wstring_view text = address.View();
    return StartsWithNoCase(text, L"http://") || StartsWithNoCase(text, L"https://");
}

}  // namespace

LibraryServers& KnownServers() {
    static LibraryServers servers;
    return servers;
}

std::wstring ServerKey(const CString& root, const CString& name) {
    // Lower case makes names that differ only in case share one record: root "C:/Lib/" and name
    // "Maps" give "c:/lib/maps/".
    CString key = root + name + L'/';
    key.MakeLower();
    return std::wstring(key.View());
}

std::optional<LibraryServer> ReadServerRecord(const CNode& node, const CString& root) {
    LibraryServer server;
    server.name = FirstValue(node.FindLeaf(L"Name", nullptr, false));
    server.address = FirstValue(node.FindLeaf(L"ServerAddress", nullptr, false));
    // The name is checked before the folder is built from it; a name of ".." would otherwise lead
    // out of the root.
    if (!IsSingleComponent(server.name)) return std::nullopt;
    if (!server.address.IsEmpty() && !IsWebAddress(server.address)) return std::nullopt;
    server.folder = root + server.name + L'/';
    if (!archives::PathBelow(root, server.name.View())) return std::nullopt;
    for (const CLeaf* leaf : node.GetLeavesByName(L"InfoFile")) {
        CString infoFile = FirstValue(leaf);
        // The separators are unified before the check, so the text that is checked is the one
        // stored, and prepareLocalLibraries later appends it to both the folder and the address.
        infoFile.Replace(L'\\', L'/');
        // One refused info file discards the whole record, not just that entry. A node without any
        // "InfoFile" leaf still gives a record, with an empty list.
        if (!archives::MemberTarget(server.folder, infoFile.View())) return std::nullopt;
        server.infoFiles.push_back(infoFile);
    }
    return server;
}

bool ReadServerList(const CString& file, const CString& root, LibraryServers& servers) {
    const std::unique_ptr<CNode> list(TreeItems::ReadFromFile(CFilePath(file), true));
    if (!list) return false;
    for (const CNode* node : list->GetChildren()) {
        // A refused record is skipped and the rest are still read, so true says that the file was
        // read, not that it added a server. Records already in the map under other keys stay.
        if (auto server = ReadServerRecord(*node, root)) servers.insert_or_assign(ServerKey(root, server->name), *server);
    }
    return true;
}

}  // namespace tresk::libraryfiles
