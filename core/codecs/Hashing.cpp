// CHashing: the library's choices around the published hashes: the bytes a
// text is hashed as, the seed and the output forms.
#include <tresk/core/codecs/Hashing.h>

#include <string>

#include <tresk/core/codecs/Md5.h>
#include <tresk/core/codecs/MurmurHash3.h>
#include <tresk/platform/base/CodePage.h>
#include <tresk/platform/system/Files.h>

namespace {

// Turns a text into bytes, or reads a file in blocks, and hands those bytes to the MurmurHash3 or
// MD5 code. The Murmur functions share one conversion and seed, while both MD5 functions share
// HexText.
constexpr std::uint32_t kMurmurSeed = 897345;
constexpr std::size_t kFileBlockSize = 1 << 16;

std::uint32_t MurmurOfAnsiBytes(const CString& text) {
    const std::string bytes = tresk::codepage::FromWide(text.View(), tresk::codepage::kAnsi);
    return tresk::codecs::MurmurHash3x86_32(bytes.data(), bytes.size(), kMurmurSeed);
}

CString HexText(const tresk::codecs::Md5::Digest& digest) {
    const std::string hex = tresk::codecs::Md5::ToHex(digest);
    return CString(hex.c_str());
}

}  // namespace

int CHashing::MurmurHash(const CString& text) {
    if (text.IsEmpty()) return -1;
    // Hashes from 0x80000000 up become negative, so a text that is not empty can give -1 too.
    return static_cast<int>(MurmurOfAnsiBytes(text));
}

// Shifting while the value is unsigned clears the sign bit: 0xFFFFFFFF becomes 2147483647.
int CHashing::MurmurHash31Bit(const CString& text) { return static_cast<int>(MurmurOfAnsiBytes(text) >> 1); }

CString CHashing::md5(const CString& text) {
    const std::string bytes = tresk::codepage::FromWide(text.View(), tresk::codepage::kUtf16LittleEndian);
    return HexText(tresk::codecs::Md5::Of(bytes.data(), bytes.size()));
}

CString CHashing::md5_file(const CString& path) {
    tresk::codecs::Md5 digest;
    const bool read = tresk::files::ReadFileInBlocks(path.View(), kFileBlockSize, [&digest](std::string_view block) {
        digest.Update(block.data(), block.size());
    });
    // After a failed read the digest of the blocks seen so far is discarded.
    return read ? HexText(digest.Finish()) : CString();
}
