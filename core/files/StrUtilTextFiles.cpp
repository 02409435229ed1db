// kovStrUtil's text-file functions over the platform's file layer: a file is
// read in one piece and decoded in one call; a write replaces the file as a
// whole, so a failed write leaves the old file intact.
#include <tresk/core/strings/StrUtil.h>

#include <algorithm>
#include <climits>
#include <optional>
#include <string>

#include <tresk/core/strings/SubStr.h>
#include <tresk/core/files/TextFileCoding.h>
#include <tresk/platform/system/Files.h>
#include <tresk/platform/system/LastError.h>

namespace {

using namespace tresk::textfiles;

// Linux has no sharing violations: a file that another process is replacing
// is either the old or the new one, so reading needs no retries.
std::optional<std::string> ReadContent(const wchar_t* path, bool scrambled) {
    auto bytes = tresk::files::ReadFile(path ? std::wstring_view(path) : std::wstring_view());
    if (!bytes) return std::nullopt;
    // A text is at most INT_MAX characters long.
    if (bytes->size() > static_cast<std::size_t>(INT_MAX)) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return std::nullopt;
    }
    if (scrambled) DescrambleFileContent(*bytes);
    return bytes;
}

bool WriteWhole(const CString& path, const std::string& bytes) {
    return tresk::files::WriteFileReplacing(path.View(), bytes);
}

}  // namespace

bool kovStrUtil::readStringBufferFromFile(wchar_t*& buffer, const CString& path, unsigned int codePage,
                                                   bool scrambled) {
    CString text;
    if (!readStringBufferFromFile(text, path, codePage, scrambled)) return false;
    buffer = new wchar_t[static_cast<std::size_t>(text.GetLength()) + 1];
    std::copy_n(text.GetString(), text.GetLength() + 1, buffer);
    return true;
}

bool kovStrUtil::readStringBufferFromFile(CString& text, const CString& path, unsigned int codePage,
                                                   bool scrambled) {
    const auto bytes = ReadContent(path, scrambled);
    if (!bytes) return false;
    // A code page without a converter cannot give the text.
    if (DecodeFileContent(*bytes, codePage, text)) return true;
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
}

bool kovStrUtil::readStringFromFileAuto(CString& text, const wchar_t* path, bool scrambled) {
    const auto bytes = ReadContent(path, scrambled);
    if (!bytes) return false;
    DecodeFileContentAuto(*bytes, text);
    return true;
}

bool kovStrUtil::readStringlistFromFile(CStringList& lines, const CString& path, unsigned int codePage,
                                                 bool scrambled) {
    lines.RemoveAll();
    CString text;
    if (!readStringBufferFromFile(text, path, codePage, scrambled)) return false;
    AddLines(text.View(), lines);
    return true;
}

bool kovSubStrUtil::readStringlistFromFile(CStringList& lines, const CString& path, unsigned int codePage) {
    return kovStrUtil::readStringlistFromFile(lines, path, codePage, false);
}

bool kovStrUtil::readStringlistFromFileAuto(CStringList& lines, const wchar_t* path, bool scrambled) {
    CString text;
    if (!readStringFromFileAuto(text, path, scrambled)) return false;
    AddLines(text.View(), lines);
    return true;
}

bool kovStrUtil::isUnicodeFile(const CString& path, bool scrambled) {
    auto bytes = tresk::files::ReadFile(path.View(), 3);
    if (!bytes || bytes->size() < 3) return false;
    if (scrambled) DescrambleFileContent(*bytes);
    return StartsWithByteOrderMark(*bytes);
}

bool kovStrUtil::writeStringBufferToFile(const CString& text, const CString& path, bool unicode,
                                                  unsigned int codePage, bool scrambled) {
    auto bytes = EncodeText(text, unicode, codePage);
    if (!bytes) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    if (scrambled) Scramble(*bytes);
    return WriteWhole(path, *bytes);
}

bool kovStrUtil::writeStringlistToFile(CStringList& lines, const CString& path, unsigned int codePage) {
    const auto encoded = EncodeLines(lines, codePage, ListWriter::Write);
    if (!encoded) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    return WriteWhole(path, encoded->mark + encoded->lines);
}

void kovStrUtil::writeStringlistToFile(CStringList& lines, const CString& path, unsigned int codePage,
                                                bool scrambled) {
    auto encoded = EncodeLines(lines, codePage, ListWriter::WriteScrambled);
    if (!encoded) return;
    if (scrambled) {
        // The UTF-8 mark stays clear; the UTF-16 mark is scrambled with the lines.
        if (codePage == kUtf16WithMark) Scramble(encoded->mark);
        Scramble(encoded->lines);
    }
    WriteWhole(path, encoded->mark + encoded->lines);
}

bool kovStrUtil::appendStringlistToFile(CStringList& lines, const CString& path, unsigned int codePage) {
    const auto encoded = EncodeLines(lines, codePage, ListWriter::Append);
    if (!encoded) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    return tresk::files::AppendToFile(path.View(), encoded->lines);
}
