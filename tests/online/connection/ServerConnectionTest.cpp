/*
 * Writes small server lists with CNode and looks up manufacturers in them with
 * FindServerConnectionData. The lookup fills the record from the leaves of the matching
 * Manufacturer node, derives a missing samples address from the updates address, and opens a
 * sealed password. If it finds no match, it returns false and leaves the record as it was. The
 * scratch config folder holds the key for sealing.
 */
#include <tresk/online/connection/ServerConnection.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <tresk/core/codecs/Base64.h>
#include <tresk/online/connection/SecretProtection.h>
#include <tresk/treefiles/Node.h>

#include "support/ScopedEnvironment.h"
#include "support/ScratchFolder.h"

namespace {

struct Manufacturer {
    const wchar_t* name;
    std::vector<std::pair<const wchar_t*, CString>> leaves;
};

class ServerConnection : public ::testing::Test {
protected:
    // The Name leaf comes first in each node, then the leaves of the test in their order. A leaf a
    // test leaves out is missing from the tree, not empty.
    CFilePath Write(const std::vector<Manufacturer>& manufacturers) {
        CNode root(L"Connections");
        for (const Manufacturer& manufacturer : manufacturers) {
            CNode* node = root.AddChild(L"Manufacturer");
            node->AddLeaf(L"Name", manufacturer.name, false);
            for (const auto& [leaf, value] : manufacturer.leaves) node->AddLeaf(leaf, value.GetString(), false);
        }
        const CFilePath path = m_scratch.Path("servers.inf");
        EXPECT_TRUE(root.WriteToFile(path, false, true, true, 0, L':'));
        return path;
    }

    tresk::testing::ScratchFolder m_scratch;
    tresk::testing::ScopedEnvironment m_config{"XDG_CONFIG_HOME", m_scratch.Native("config").string()};
};

TEST_F(ServerConnection, FillsTheRecordOfTheNamedManufacturer) {
    const CFilePath file = Write({
        {L"Other", {{L"SoftwareUrl", L"https://other/"}}},
        {L"Kovena", {{L"SoftwareUrl", L"https://sw/"}, {L"DatasetsUrl", L"https://data/"},
                     {L"UpdatesUrl", L"https://up/"}, {L"SamplesUrl", L"https://samples/"},
                     {L"UserName", L"user"}, {L"Password", L"clear"}}},
    });
    tServerConnection record;
    ASSERT_TRUE(FindServerConnectionData(file, L"Kovena", record));
    EXPECT_EQ(record.m_sName, CString(L"Kovena"));
    EXPECT_EQ(record.m_sSoftwareUrl, CString(L"https://sw/"));
    EXPECT_EQ(record.m_sDatasetsUrl, CString(L"https://data/"));
    EXPECT_EQ(record.m_sUpdatesUrl, CString(L"https://up/"));
    EXPECT_EQ(record.m_sSamplesUrl, CString(L"https://samples/"));
    EXPECT_EQ(record.m_sUserName, CString(L"user"));
    EXPECT_EQ(record.m_sPassword, CString(L"clear"));
}

TEST_F(ServerConnection, MissingSamplesAddressComesFromTheUpdatesAddressInAnyCase) {
    // Only the updates part is replaced, found whatever its case: UPDATES becomes Samples, and the
    // host and the rest of the path stay.
    const CFilePath file = Write({{L"Kovena", {{L"UpdatesUrl", L"https://srv/UPDATES/Kovena_GmbH/x"}}}});
    tServerConnection record;
    ASSERT_TRUE(FindServerConnectionData(file, L"Kovena", record));
    EXPECT_EQ(record.m_sSamplesUrl, CString(L"https://srv/Samples/Kovena_GmbH/x"));
    EXPECT_TRUE(record.m_sUserName.IsEmpty());
}

TEST_F(ServerConnection, UnknownManufacturerOrFileLeavesTheRecord) {
    const CFilePath file = Write({{L"Kovena", {{L"UserName", L"user"}}}});
    tServerConnection record;
    record.m_sName = L"kept";
    // The name differs only in the case of its first letter, which is enough for no match.
    EXPECT_FALSE(FindServerConnectionData(file, L"kovena", record));
    EXPECT_FALSE(FindServerConnectionData(m_scratch.Path("missing.inf"), L"Kovena", record));
    EXPECT_EQ(record.m_sName, CString(L"kept"));
}

TEST_F(ServerConnection, SealedPasswordIsOpened) {
    // The purpose must be the very text the lookup opens with, otherwise the password would stay
    // closed.
    const std::optional<std::string> sealed = tresk::secrets::Seal("s3cret", "ServerConnection\\Password");
    ASSERT_TRUE(sealed);
    std::string encoded(static_cast<std::size_t>(base64::encode_get_length(static_cast<int>(sealed->size()))), '\0');
    base64::encode(reinterpret_cast<const unsigned char*>(sealed->data()), static_cast<int>(sealed->size()),
                   encoded.data());
    encoded.pop_back();
    // Manufacturer B carries the {sealed} mark, but AAAA decodes to only three zero bytes, which
    // do not open.
    const CFilePath file = Write({{L"A", {{L"Password", CString(L"{sealed}") + CString(encoded.c_str())}}},
                                  {L"B", {{L"Password", L"{sealed}AAAA"}}}});
    tServerConnection record;
    ASSERT_TRUE(FindServerConnectionData(file, L"A", record));
    EXPECT_EQ(record.m_sPassword, CString(L"s3cret"));
    // The same record is used again, so the empty password shows that the lookup clears the
    // earlier s3cret instead of keeping it.
    ASSERT_TRUE(FindServerConnectionData(file, L"B", record));
    EXPECT_TRUE(record.m_sPassword.IsEmpty());
}

}  // namespace
