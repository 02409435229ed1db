// Compiled help files made by the tests: the container's headers, one
// directory chunk and the members stored uncompressed, as help compilers
// store small files. Enough for the library's reader, with no compressed
// section.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tresk::testing {

namespace compiledhelp {

// Overwrites bytes in place, lowest first, so out must already reach at + bytes: 0x10CC in 4 bytes
// becomes CC 10 00 00.
inline void PutLittle(std::string& out, std::size_t at, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (8 * i));
}

// Appends the number in groups of 7 bits, highest group first, with the top bit set on every byte
// but the last. 300 gives 0x2C as the last byte and 2 before it, so 82 2C; 0 still gives one byte.
inline void PutEncoded(std::string& out, std::uint64_t value) {
    std::string groups(1, static_cast<char>(value & 0x7F));
    while (value >>= 7) groups.insert(groups.begin(), static_cast<char>(0x80 | (value & 0x7F)));
    out += groups;
}

// Only the first field is turned to little-endian order; the 12 bytes of rest are copied as they
// stand. They are counted, not ended by a zero, since the tails hold a zero byte.
inline void PutGuid(std::string& out, std::size_t at, std::uint32_t first, const char* rest) {
    PutLittle(out, at, first, 4);
    for (int i = 0; i < 12; ++i) out[at + 4 + static_cast<std::size_t>(i)] = rest[i];
}

}  // namespace compiledhelp

// The bytes of a compiled help file holding `members` (name, content); names
// are stored as given ("/html/start.htm").
inline std::string CompiledHelpFile(const std::vector<std::pair<std::string, std::string>>& members) {
    using namespace compiledhelp;
    constexpr std::size_t kHeader = 0x60;
    constexpr std::size_t kSection0 = 0x18;
    constexpr std::size_t kDirectoryHeader = 0x54;
    constexpr std::size_t kChunk = 4096;
    constexpr std::size_t kDirectory = kHeader + kSection0;
    // The headers and the one chunk have fixed sizes, so the content starts at 0x60 + 0x18 + 0x54
    // + 0x1000 = 0x10CC whatever the members are.
    constexpr std::size_t kContent = kDirectory + kDirectoryHeader + kChunk;
    static const char kGuidTail[] = "\xAA\x7B\xD0\x11\x9E\x0C\x00\xA0\xC9\x22\xE6\xEC";
    static const char kDirectoryGuidTail[] = "\x2E\x21\xD0\x11\x9D\xF9\x00\xA0\xC9\x22\xE6\xEC";

    std::string entries;
    std::string content;
    for (const auto& [name, bytes] : members) {
        PutEncoded(entries, name.size());
        entries += name;
        PutEncoded(entries, 0);
        // The offset is taken before the bytes are appended, so it counts from the start of the
        // content: after a first member of 10 bytes the second has offset 10.
        PutEncoded(entries, content.size());
        PutEncoded(entries, bytes.size());
        content += bytes;
    }
    std::string file(kContent, '\0');
    file.replace(0, 4, "ITSF");
    PutLittle(file, 4, 3, 4);
    PutLittle(file, 8, kHeader, 4);
    PutLittle(file, 0x0C, 1, 4);
    PutLittle(file, 0x14, 0x407, 4);
    PutGuid(file, 0x18, 0x7C01FD10, kGuidTail);
    PutGuid(file, 0x28, 0x7C01FD11, kGuidTail);
    PutLittle(file, 0x38, kHeader, 8);
    PutLittle(file, 0x40, kSection0, 8);
    PutLittle(file, 0x48, kDirectory, 8);
    PutLittle(file, 0x50, kDirectoryHeader + kChunk, 8);
    PutLittle(file, 0x58, kContent, 8);

    PutLittle(file, kHeader, 0x01FE, 4);
    PutLittle(file, kHeader + 8, kContent + content.size(), 8);

    const std::size_t itsp = kDirectory;
    file.replace(itsp, 4, "ITSP");
    PutLittle(file, itsp + 0x04, 1, 4);
    PutLittle(file, itsp + 0x08, kDirectoryHeader, 4);
    PutLittle(file, itsp + 0x0C, 10, 4);
    PutLittle(file, itsp + 0x10, kChunk, 4);
    PutLittle(file, itsp + 0x14, 2, 4);
    PutLittle(file, itsp + 0x18, 1, 4);
    PutLittle(file, itsp + 0x1C, 0xFFFFFFFF, 4);
    PutLittle(file, itsp + 0x20, 0, 4);
    PutLittle(file, itsp + 0x24, 0, 4);
    PutLittle(file, itsp + 0x28, 0xFFFFFFFF, 4);
    PutLittle(file, itsp + 0x2C, 1, 4);
    PutLittle(file, itsp + 0x30, 0x407, 4);
    PutGuid(file, itsp + 0x34, 0x5D02926A, kDirectoryGuidTail);
    PutLittle(file, itsp + 0x44, kDirectoryHeader, 4);
    PutLittle(file, itsp + 0x48, 0xFFFFFFFF, 4);
    PutLittle(file, itsp + 0x4C, 0xFFFFFFFF, 4);
    PutLittle(file, itsp + 0x50, 0xFFFFFFFF, 4);

    const std::size_t chunk = itsp + kDirectoryHeader;
    file.replace(chunk, 4, "PMGL");
    // Entries may take at most 4096 - 20 - 2 = 4074 bytes, between the chunk's header and the
    // member count in its last two bytes. The free space includes those two bytes.
    PutLittle(file, chunk + 0x04, kChunk - 0x14 - entries.size(), 4);
    PutLittle(file, chunk + 0x0C, 0xFFFFFFFF, 4);
    PutLittle(file, chunk + 0x10, 0xFFFFFFFF, 4);
    // Replaces as many bytes as it writes, so the file keeps its length and the content still
    // lands at kContent.
    file.replace(chunk + 0x14, entries.size(), entries);
    PutLittle(file, chunk + kChunk - 2, members.size(), 2);
    return file + content;
}

}  // namespace tresk::testing
