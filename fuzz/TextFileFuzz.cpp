// Fuzz target for the text-file readers: byte-order marks, code pages, the
// UTF-8 detection, descrambling, line splitting, the in-memory line reader,
// and the writers' encodings of what was read. The first byte of an input
// chooses the code page and the options; the rest is the file's content.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <tresk/core/strings/StrUtil.h>
#include <tresk/core/files/TextFileCoding.h>
#include <tresk/core/files/TextFileFunctions.h>
#include <tresk/platform/system/FileNames.h>

#include "ScratchFile.h"

namespace {

// Splits each input into an option byte and content, then runs the content through the text
// readers in memory and, if a flag asks for it, again from a scratch file. The code page comes
// from this table by the byte's low four bits, so the table must keep 16 entries. Decoded text is
// not compared with anything, so a run fails only by crashing.
constexpr unsigned kCodePages[16] = {0,    1,     1252,       850,  3331, 3332, 3333, 65001,
                                     0xFFFFFFFF, 1251, 28595, 932, 936,  1200, 1201, 12345};

// The flags fill the high four bits, clear of the table index: 0x52 picks entry 2, code page 1252,
// with kScrambled and kThroughFile set.
enum Option : std::uint8_t { kScrambled = 0x10, kAutomatic = 0x20, kThroughFile = 0x40, kEncodeAgain = 0x80 };

void ReadThroughFile(std::string_view content, unsigned codePage, bool scrambled) {
    static tresk::fuzzing::ScratchFile file;
    const CString& path = file.Write(content);
    CString text;
    kovStrUtil::readStringBufferFromFile(text, path, codePage, scrambled);
    kovStrUtil::readStringFromFileAuto(text, path, scrambled);
    CStringList lines;
    kovStrUtil::readStringlistFromFile(lines, path, codePage, scrambled);
    kovStrUtil::readStringlistFromFileAuto(lines, path, scrambled);
    kovStrUtil::isUnicodeFile(path, scrambled);
    wchar_t* buffer = nullptr;
    // The buffer is the caller's to free after a true result.
    if (kovStrUtil::readStringBufferFromFile(buffer, path, codePage, scrambled)) delete[] buffer;
}

void ReadInMemory(std::string content, unsigned codePage, std::uint8_t options) {
    using namespace tresk::textfiles;
    if (options & kScrambled) DescrambleFileContent(content);
    CString text;
    if (options & kAutomatic) {
        DecodeFileContentAuto(content, text);
    } else {
        DecodeFileContent(content, codePage, text);
    }
    StartsWithByteOrderMark(content);
    HasUtf8Structure(content);
    CStringList lines;
    AddLines(text.View(), lines);
    CString line;
    wchar_t* cursor = nullptr;
    while (KovenaReadLine(line, text, cursor) == 1) {
    }
    getCleanedFilePath(text.Left(512), L'_');
    if (options & kEncodeAgain) {
        EncodeText(text, (options & 1) != 0, codePage);
        // The writer kind is the whole option byte modulo 3, so it stays within 0 to 2: 0x82 is
        // 130 and gives 1.
        EncodeLines(lines, codePage, static_cast<ListWriter>(options % 3));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The option byte must exist; one byte alone gives empty content.
    if (size == 0) return 0;
    const std::uint8_t options = data[0];
    const unsigned codePage = kCodePages[options & 0x0F];
    const std::string_view content(reinterpret_cast<const char*>(data) + 1, size - 1);
    ReadInMemory(std::string(content), codePage, options);
    // The file gets the bytes still scrambled, as ReadInMemory descrambled only its own copy.
    if (options & kThroughFile) ReadThroughFile(content, codePage, (options & kScrambled) != 0);
    return 0;
}
