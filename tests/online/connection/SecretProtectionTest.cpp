/*
 * Seals short secrets and opens them again, with a key file kept in a scratch config folder. Seal
 * makes the key file, and Open returns the text only if the purpose, the bytes and the key are
 * those of the sealing. The key file tests look at its mode, change it, or delete the file after
 * sealing.
 */
#include <tresk/online/connection/SecretProtection.h>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "support/ScopedEnvironment.h"
#include "support/ScratchFolder.h"

namespace {

using tresk::secrets::Open;
using tresk::secrets::Seal;

class SecretProtection : public ::testing::Test {
protected:
    std::string KeyFile() const { return m_scratch.Native("config/tresk/secret.key").string(); }

    tresk::testing::ScratchFolder m_scratch;
    tresk::testing::ScopedEnvironment m_config{"XDG_CONFIG_HOME", m_scratch.Native("config").string()};
};

TEST_F(SecretProtection, SealedSecretOpensOnlyForItsPurposeAndUnchanged) {
    // The length 9 is given because the text holds a zero byte, where a plain literal would end
    // after pass.
    const std::optional<std::string> sealed = Seal(std::string("pass\0word", 9), "proxy");
    ASSERT_TRUE(sealed);
    EXPECT_EQ(sealed->find("pass"), std::string::npos);
    EXPECT_EQ(Open(*sealed, "proxy"), std::string("pass\0word", 9));
    EXPECT_FALSE(Open(*sealed, "server"));
    // One flipped bit at the start, inside or at the very end must each make Open fail.
    for (std::size_t at : {std::size_t{0}, std::size_t{5}, sealed->size() - 1}) {
        std::string damaged = *sealed;
        damaged[at] ^= 1;
        EXPECT_FALSE(Open(damaged, "proxy")) << at;
    }
    EXPECT_FALSE(Open(sealed->substr(0, 20), "proxy"));
    // An empty secret is valid and opens as an empty text, not as a failure.
    EXPECT_EQ(Open(*Seal("", "proxy"), "proxy"), "");
}

TEST_F(SecretProtection, KeyFileIsPrivateAndKept) {
    const std::optional<std::string> sealed = Seal("secret", "proxy");
    ASSERT_TRUE(sealed);
    struct stat status;
    ASSERT_EQ(::stat(KeyFile().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    // The same key opens it again later.
    EXPECT_EQ(Open(*sealed, "proxy"), "secret");
}

TEST_F(SecretProtection, KeyFileOthersMayReadIsRefused) {
    const std::optional<std::string> sealed = Seal("secret", "proxy");
    ASSERT_TRUE(sealed);
    ASSERT_EQ(::chmod(KeyFile().c_str(), 0644), 0);
    EXPECT_FALSE(Open(*sealed, "proxy"));
    EXPECT_FALSE(Seal("secret", "proxy"));
}

TEST_F(SecretProtection, AnotherKeyDoesNotOpen) {
    const std::optional<std::string> sealed = Seal("secret", "proxy");
    ASSERT_TRUE(sealed);
    ASSERT_EQ(::unlink(KeyFile().c_str()), 0);
    EXPECT_FALSE(Open(*sealed, "proxy"));
}

}  // namespace
