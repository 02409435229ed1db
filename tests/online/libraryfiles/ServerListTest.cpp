// The records of the server list: what a downloaded list may and may not name.
#include <tresk/online/libraryfiles/LibraryServers.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <tresk/treefiles/Node.h>

#include "support/ScratchFolder.h"

namespace {

using tresk::libraryfiles::LibraryServer;
using tresk::libraryfiles::LibraryServers;
using Leaves = std::vector<std::pair<const wchar_t*, const wchar_t*>>;

// Checks how records of the server list become LibraryServer values. ReadServerRecord turns one
// node into a server or refuses it whole, and ReadServerList reads a file of such nodes, skips the
// refused ones and keys the rest by folder. Names and info files become paths below the library
// root, so the refused cases are mainly those that could lead out of it or use another kind of
// address.
const CString kRoot = L"/lib/";

// Adds the leaves in the given order and allows repeated names, which a record with several info
// files needs.
std::unique_ptr<CNode> ServerNode(const Leaves& leaves) {
    auto node = std::make_unique<CNode>(L"Server");
    for (const auto& [name, value] : leaves) node->AddLeaf(name, value, false);
    return node;
}

// A refused record, with the name under which its test is reported.
struct RefusedCase {
    const char* name;
    Leaves leaves;
};

class RefusedServerRecord : public testing::TestWithParam<RefusedCase> {};

// The whole record is refused, not just the bad leaf: in ParentInInfoFile the valid list.info does
// not save it.
TEST_P(RefusedServerRecord, IsNotKept) {
    EXPECT_FALSE(tresk::libraryfiles::ReadServerRecord(*ServerNode(GetParam().leaves), kRoot).has_value());
}

// A name alone makes a valid record, so rows without an address are refused for the leaf they are
// named after and not for what they lack.
const RefusedCase kRefused[] = {
    {"NoName", {{L"ServerAddress", L"https://host/"}}},
    {"ParentAsName", {{L"Name", L".."}}},
    {"CurrentFolderAsName", {{L"Name", L"."}}},
    {"SlashInName", {{L"Name", L"a/b"}}},
    {"BackslashInName", {{L"Name", L"a\\b"}}},
    {"DriveAsName", {{L"Name", L"C"}, {L"InfoFile", L"C:x"}}},
    {"ColonInName", {{L"Name", L"c:"}}},
    {"FileAddress", {{L"Name", L"Maker"}, {L"ServerAddress", L"file:///etc/"}}},
    {"SmbAddress", {{L"Name", L"Maker"}, {L"ServerAddress", L"smb://host/share/"}}},
    {"SchemeLessAddress", {{L"Name", L"Maker"}, {L"ServerAddress", L"host/libs/"}}},
    {"ParentInInfoFile", {{L"Name", L"Maker"}, {L"InfoFile", L"list.info"}, {L"InfoFile", L"a/../../b.lst"}}},
    {"AbsoluteInfoFile", {{L"Name", L"Maker"}, {L"InfoFile", L"/etc/passwd"}}},
    {"BackslashParentInInfoFile", {{L"Name", L"Maker"}, {L"InfoFile", L"..\\x.lst"}}},
    {"EmptyInfoFile", {{L"Name", L"Maker"}, {L"InfoFile", L""}}},
};
INSTANTIATE_TEST_SUITE_P(Unsafe, RefusedServerRecord, testing::ValuesIn(kRefused),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(ServerRecord, TakesFirstFieldsAndGivesEmptyTextsForMissingLeaves) {
    // The upper-case scheme is accepted and kept as written, while the backslash in the second
    // info file becomes a slash.
    const auto full = ServerNode({{L"ServerAddress", L"HTTPS://libs.example/maker/"},
                                   {L"InfoFile", L"maker.info"},
                                   {L"InfoFile", L"sub\\parts.lst"}});
    // Only the first field, up to the colon, becomes the name and so the folder /lib/Maker/.
    full->AddLeaf(L"Name", L"Maker:second field", true);
    const auto server = tresk::libraryfiles::ReadServerRecord(*full, kRoot);
    ASSERT_TRUE(server.has_value());
    EXPECT_EQ(server->name, CString(L"Maker"));
    EXPECT_EQ(server->address, CString(L"HTTPS://libs.example/maker/"));
    EXPECT_EQ(server->folder, CString(L"/lib/Maker/"));
    EXPECT_EQ(server->infoFiles, (std::vector<CString>{L"maker.info", L"sub/parts.lst"}));

    // Address and info files are optional: a record with just a name is kept, with both empty.
    const auto bare = tresk::libraryfiles::ReadServerRecord(*ServerNode({{L"Name", L"Bare"}}), kRoot);
    ASSERT_TRUE(bare.has_value());
    EXPECT_TRUE(bare->address.IsEmpty());
    EXPECT_TRUE(bare->infoFiles.empty());
}

TEST(ServerList, LaterServersOfANameReplaceEarlierOnesAndUnsafeOnesAreSkipped) {
    tresk::testing::ScratchFolder scratch;
    CNode root(L"ServerList");
    // Four records give two servers: ../Escape is skipped, and MAKER takes the place of Maker.
    const std::vector<Leaves> servers = {
        {{L"Name", L"Maker"}, {L"ServerAddress", L"https://old/"}},
        {{L"Name", L"../Escape"}, {L"ServerAddress", L"https://evil/"}},
        {{L"Name", L"Other"}, {L"ServerAddress", L"http://other/"}},
        {{L"Name", L"MAKER"}, {L"ServerAddress", L"https://new/"}},
    };
    for (const Leaves& leaves : servers) {
        CNode* node = root.AddChild(L"Server");
        for (const auto& [name, value] : leaves) node->AddLeaf(name, value, false);
    }
    const CString file = scratch.Path("serverlist.inf");
    ASSERT_TRUE(root.WriteToFile(file, false, true, true, 0, L':'));

    LibraryServers read;
    ASSERT_TRUE(tresk::libraryfiles::ReadServerList(file, L"/Lib/", read));
    ASSERT_EQ(read.size(), 2u);
    // The key is the folder in lower case, which is why Maker and MAKER meet in one entry. The
    // folder itself keeps the spelling of the later record and of the root.
    const LibraryServer& maker = read.at(L"/lib/maker/");
    EXPECT_EQ(maker.address, CString(L"https://new/"));
    EXPECT_EQ(maker.folder, CString(L"/Lib/MAKER/"));
    EXPECT_EQ(read.at(L"/lib/other/").address, CString(L"http://other/"));

    // A file that can't be opened is reported as false, unlike a list whose bad records are merely
    // skipped.
    EXPECT_FALSE(tresk::libraryfiles::ReadServerList(scratch.Path("missing.inf"), L"/Lib/", read));
    scratch.Write("garbage.inf", "\x01\x02 not a tree");
    LibraryServers none;
    // Content that is no tree also gives false and adds nothing to the map.
    EXPECT_FALSE(tresk::libraryfiles::ReadServerList(scratch.Path("garbage.inf"), L"/Lib/", none));
    EXPECT_TRUE(none.empty());
}

}  // namespace
