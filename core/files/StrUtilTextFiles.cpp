// kovStrUtil's text-file functions over the platform's file layer: a file is
// read in one piece and decoded in one call; a write replaces the file as a
// whole, so a failed write leaves the old file intact. A file too large for a
// text is refused before it is read, and memory that cannot be had for a
// text fails the read (ERROR_NOT_ENOUGH_MEMORY) with the caller's values as
// they were.
#include <tresk/core/strings/StrUtil.h>

#include <algorithm>
#include <climits>
#include <new>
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
std::optional<std::string> ReadContent(std::wstring_view path, bool scrambled) {
    // A text is at most INT_MAX characters long.
    auto bytes = tresk::files::ReadWholeFile(path, INT_MAX);
    if (!bytes) return std::nullopt;
    if (scrambled) DescrambleFileContent(*bytes);
    return bytes;
}

// Runs `work`, which builds what a reader hands back; false with
// ERROR_NOT_ENOUGH_MEMORY when the memory for it cannot be had.
template <typename Work>
bool WithMemory(Work work) {
    try {
        work();
        return true;
    } catch (const std::bad_alloc&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return false;
    }
}

bool WriteWhole(const CString& path, const std::string& bytes) {
    return tresk::files::WriteFileReplacing(path.View(), bytes);
}

}  // namespace

bool kovStrUtil::readStringBufferFromFile(wchar_t*& buffer, const CString& path, unsigned int codePage,
                                                   bool scrambled) {
    CString text;
    if (!readStringBufferFromFile(text, path, codePage, scrambled)) return false;
    return WithMemory([&] {
        buffer = new wchar_t[static_cast<std::size_t>(text.GetLength()) + 1];
        std::copy_n(text.GetString(), text.GetLength() + 1, buffer);
    });
}

bool kovStrUtil::readStringBufferFromFile(CString& text, const CString& path, unsigned int codePage,
                                                   bool scrambled) {
    const auto bytes = ReadContent(path.View(), scrambled);
    if (!bytes) return false;
    CString decoded;
    bool converted = false;
    if (!WithMemory([&] { converted = DecodeFileContent(*bytes, codePage, decoded); })) return false;
    // A code page without a converter cannot give the text.
    if (!converted) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    text = std::move(decoded);
    return true;
}

bool kovStrUtil::readStringFromFileAuto(CString& text, const wchar_t* path, bool scrambled) {
    const auto bytes = ReadContent(path ? std::wstring_view(path) : std::wstring_view(), scrambled);
    if (!bytes) return false;
    CString decoded;
    if (!WithMemory([&] { DecodeFileContentAuto(*bytes, decoded); })) return false;
    text = std::move(decoded);
    return true;
}

bool kovStrUtil::readStringlistFromFile(CStringList& lines, const CString& path, unsigned int codePage,
                                                 bool scrambled) {
    lines.RemoveAll();
    CString text;
    if (!readStringBufferFromFile(text, path, codePage, scrambled)) return false;
    if (WithMemory([&] { AddLines(text.View(), lines); })) return true;
    lines.RemoveAll();
    return false;
}

bool kovSubStrUtil::readStringlistFromFile(CStringList& lines, const CString& path, unsigned int codePage) {
    return kovStrUtil::readStringlistFromFile(lines, path, codePage, false);
}

bool kovStrUtil::readStringlistFromFileAuto(CStringList& lines, const wchar_t* path, bool scrambled) {
    CString text;
    if (!readStringFromFileAuto(text, path, scrambled)) return false;
    const INT_PTR before = lines.GetCount();
    if (WithMemory([&] { AddLines(text.View(), lines); })) return true;
    while (lines.GetCount() > before) lines.RemoveTail();
    return false;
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
