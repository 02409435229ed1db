// The byte forms of the library's text files: the data-file scrambling,
// byte-order marks, the code-page numbers of the text-file functions, the
// decoding of a file's bytes into a text, the encodings the writers produce,
// and the splitting of a text into lines. Internal to the library.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/TypedLists.h>
#include <tresk/platform/base/Types.h>

namespace tresk::textfiles {

// A scrambled byte is the clear byte plus this constant, modulo 256.
inline constexpr unsigned char kScrambleShift = 0x6D;

// Code-page values of the text-file functions besides the platform's numbers.
inline constexpr UINT kReadOem = 3331;
inline constexpr UINT kReadWestern = 3332;
inline constexpr UINT kUtf8WithoutMark = 3333;
inline constexpr UINT kUtf8WithMark = 65001;
inline constexpr UINT kUtf16WithMark = 0xFFFFFFFF;

TRESK_TESTABLE void Scramble(std::span<char> bytes);
TRESK_TESTABLE void Descramble(std::span<char> bytes);
// Descrambles the bytes of a file that is read as scrambled, leaving a clear
// UTF-8 mark (EF BB BF) at its start alone.
TRESK_TESTABLE void DescrambleFileContent(std::string& bytes);

// Whether the bytes start with a byte-order mark: FF FE or FE FF (two bytes
// needed), or EF BB (three bytes needed; the third is not looked at).
TRESK_TESTABLE bool StartsWithByteOrderMark(std::string_view bytes);

// The text of a file's (descrambled) bytes: a byte-order mark decides, else
// the code page in its meaning for reading. False, with `text` untouched,
// when the code page decides and has no converter.
TRESK_TESTABLE bool DecodeFileContent(std::string_view bytes, UINT codePage, CString& text);
// The same with the code page chosen by the bytes: UTF-8 when every byte
// fits UTF-8's structure, else code page 1252.
TRESK_TESTABLE void DecodeFileContentAuto(std::string_view bytes, CString& text);
// Whether every byte, the last one included, fits UTF-8's structure of lead
// and continuation bytes (bytes past the end count as 0).
TRESK_TESTABLE bool HasUtf8Structure(std::string_view bytes);

// Adds the lines of `text` to `lines`: CR LF ends a line; a CR LF that
// directly follows a line end adds an empty line, a lone CR or LF there
// adds none; a final line end adds nothing.
TRESK_TESTABLE void AddLines(std::wstring_view text, CStringList& lines);

// The bytes writeStringBufferToFile writes; empty for a combination it does
// not write.
TRESK_TESTABLE std::optional<std::string> EncodeText(const CString& text, bool unicode, UINT codePage);

// The three list writers and the code pages each accepts.
enum class ListWriter { Write, Append, WriteScrambled };
struct EncodedLines {
    std::string mark;
    // Every line followed by CR LF.
    std::string lines;
};
// The bytes a list writer writes; empty for a code page it does not accept.
TRESK_TESTABLE std::optional<EncodedLines> EncodeLines(const CStringList& lines, UINT codePage, ListWriter writer);

}  // namespace tresk::textfiles
