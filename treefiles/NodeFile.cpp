// CNode as a tree file in the caller's code page. A file in UTF-8 or in code
// page 1252 or 850 is written and read straight as bytes, encoding and
// decoding only names and values; any other encoding goes through the whole
// text and the text-file functions. Both ways give the same bytes and trees.
#include <tresk/treefiles/Node.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include <tresk/core/files/FilePath.h>
#include <tresk/core/strings/StrUtil.h>
#include <tresk/core/files/TextFileCoding.h>
#include <tresk/platform/base/Characters.h>
#include <tresk/platform/base/CodePage.h>
#include <tresk/platform/system/Files.h>
#include <tresk/platform/system/LastError.h>
#include <tresk/treefiles/TreeTextReader.h>
#include <tresk/treefiles/TreeTextWriter.h>

namespace {

using tresk::codepage::kOemLatin;
using tresk::codepage::kUtf8;
using tresk::codepage::kWestern;

// The bytes of a file in UTF-8 or in code page 1252 or 850.
class EncodedTextUnits {
public:
    using Unit = char;

    // `text` ends at its first NUL, which follows it.
    EncodedTextUnits(UINT codePage, std::string_view text) : m_codePage(codePage), m_end(text.data() + text.size()) {
        if (codePage == kUtf8) return;
        std::string high(128, '\0');
        for (int i = 0; i < 128; ++i) high[static_cast<std::size_t>(i)] = static_cast<char>(0x80 + i);
        const std::wstring wide = tresk::codepage::ToWide(high, codePage);
        for (std::size_t i = 0; i < 128 && i < wide.size(); ++i) m_highSpace[i] = tresk::text::IsSpace(wide[i]);
    }

    ULONG SkipWhitespace(const char*& in) const {
        ULONG count = 0;
        // Indentation is mostly TABs, taken eight at a time.
        while (m_end - in >= 8 && AreEightTabs(in)) {
            in += 8;
            count += 8;
        }
        for (;; ++count) {
            const auto c = static_cast<unsigned char>(*in);
            if (c == ' ' || (c >= '\t' && c <= '\r')) {
                ++in;
            } else if (c < 0x80) {
                break;
            } else if (m_codePage != kUtf8) {
                if (!m_highSpace[c - 0x80]) break;
                ++in;
            } else if (const int length = Utf8SpaceLength(in)) {
                in += length;
            } else {
                break;
            }
        }
        return count;
    }

    // UTF-8 and the single-byte code pages give at most one character per
    // byte, so the text is decoded straight into the string's buffer.
    void Assign(CString& out, const char* begin, const char* end) const {
        const std::string_view bytes(begin, static_cast<std::size_t>(end - begin));
        wchar_t* wide = out.GetBufferSetLength(static_cast<int>(bytes.size()));
        out.ReleaseBufferSetLength(static_cast<int>(tresk::codepage::DecodeInto(bytes, m_codePage, wide)));
    }

    const char* FindLineFeed(const char* p) const {
        const void* lineFeed = std::memchr(p, '\n', static_cast<std::size_t>(m_end - p));
        return lineFeed ? static_cast<const char*>(lineFeed) : m_end;
    }

    bool Equals(const CString& text, const char* begin, const char* end) const {
        const std::size_t length = static_cast<std::size_t>(end - begin);
        const std::wstring_view wanted = text.View();
        for (std::size_t i = 0; i < length; ++i) {
            const auto c = static_cast<unsigned char>(begin[i]);
            if (c >= 0x80) return Decoded(begin, end) == wanted;
            if (i >= wanted.size() || wanted[i] != static_cast<wchar_t>(c)) return false;
        }
        return length == wanted.size();
    }

private:
    std::wstring Decoded(const char* begin, const char* end) const {
        return tresk::codepage::ToWide(std::string_view(begin, static_cast<std::size_t>(end - begin)), m_codePage);
    }

    static bool AreEightTabs(const char* p) {
        std::uint64_t eight;
        std::memcpy(&eight, p, sizeof eight);
        return eight == 0x0909090909090909;
    }

    // The length of the UTF-8 sequence at `p` when it is a white-space
    // character; 0 otherwise. Such characters take two or three bytes.
    static int Utf8SpaceLength(const char* p) {
        const auto lead = static_cast<unsigned char>(p[0]);
        const auto second = static_cast<unsigned char>(p[1]);
        const auto isContinuation = [](unsigned char c) { return (c & 0xC0) == 0x80; };
        if (lead >= 0xC2 && lead <= 0xDF && isContinuation(second)) {
            return tresk::text::IsSpace(static_cast<wchar_t>((lead & 0x1F) << 6 | (second & 0x3F))) ? 2 : 0;
        }
        if (lead < 0xE0 || lead > 0xEF || !isContinuation(second)) return 0;
        if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F)) return 0;
        const auto third = static_cast<unsigned char>(p[2]);
        if (!isContinuation(third)) return 0;
        const auto code = static_cast<wchar_t>((lead & 0x0F) << 12 | (second & 0x3F) << 6 | (third & 0x3F));
        return tresk::text::IsSpace(code) ? 3 : 0;
    }

    UINT m_codePage;
    const char* m_end;
    std::array<bool, 128> m_highSpace{};
};

// The encoding in which the reader can walk the file's bytes, or 0 when the
// text has to be decoded as a whole: a UTF-8 byte-order mark (then `content`
// loses it), else the caller's code page when it reads as UTF-8, 1252 or 850.
UINT ReadableByteEncoding(std::string_view& content, unsigned int codePage, wchar_t separator) {
    // The separator must be a character the bytes can hold alone.
    if (separator >= 0x80) return 0;
    if (content.size() >= 3 && content.substr(0, 2) == "\xEF\xBB") {
        content.remove_prefix(3);
        return kUtf8;
    }
    if (tresk::textfiles::StartsWithByteOrderMark(content)) return 0;
    UINT encoding = 0;
    if (codePage == tresk::textfiles::kUtf8WithoutMark) {
        encoding = kUtf8;
    } else if (codePage == 0 || codePage == 1 || codePage == kWestern || codePage == kOemLatin) {
        encoding = tresk::codepage::Resolve(codePage);
    }
    return tresk::codepage::ConvertsInPlace(encoding) ? encoding : 0;
}

// The bytes of a file in UTF-8 or in code page 1252 or 850, written to the
// new file a buffer at a time (scrambled when asked), so that the whole text
// is never held in memory.
class EncodedFileOutput {
public:
    EncodedFileOutput(UINT codePage, bool scrambled, tresk::files::ReplacingFileWriter& file)
        : m_codePage(codePage), m_scrambled(scrambled), m_file(file), m_buffer(new char[kBufferSize]) {}

    void Put(wchar_t c) {
        Reserve(1);
        m_buffer[m_length++] = static_cast<char>(c);
    }
    void Put(std::wstring_view text) {
        for (; text.size() > kTextPart; text.remove_prefix(kTextPart)) Put(text.substr(0, kTextPart));
        Reserve(tresk::codepage::MaxEncodedLength(text.size()));
        // Names and values are mostly ASCII: the leading ASCII part is copied
        // here, and only the rest goes to the converter.
        char* out = m_buffer.get() + m_length;
        std::size_t ascii = 0;
        while (ascii < text.size() && static_cast<std::uint32_t>(text[ascii]) < 0x80) {
            out[ascii] = static_cast<char>(text[ascii]);
            ++ascii;
        }
        m_length += ascii;
        if (ascii < text.size()) {
            m_length += tresk::codepage::EncodeInto(text.substr(ascii), m_codePage, out + ascii);
        }
    }
    void Put(std::string_view bytes) {
        for (; bytes.size() > kBufferSize; bytes.remove_prefix(kBufferSize)) Put(bytes.substr(0, kBufferSize));
        Reserve(bytes.size());
        bytes.copy(m_buffer.get() + m_length, bytes.size());
        m_length += bytes.size();
    }
    void Tabs(int count) {
        for (auto left = static_cast<std::size_t>(std::max(count, 0)); left > 0;) {
            const std::size_t part = std::min(left, kBufferSize);
            Reserve(part);
            std::fill_n(m_buffer.get() + m_length, part, '\t');
            m_length += part;
            left -= part;
        }
    }

    // Writes what the buffer still holds; whether every write succeeded.
    bool Finish() {
        Flush();
        return m_written;
    }

private:
    static constexpr std::size_t kBufferSize = std::size_t{1} << 18;
    // The most characters whose encoding always fits the buffer.
    static constexpr std::size_t kTextPart = kBufferSize / tresk::codepage::MaxEncodedLength(1);

    void Reserve(std::size_t count) {
        if (kBufferSize - m_length < count) Flush();
    }
    void Flush() {
        const std::span<char> bytes(m_buffer.get(), m_length);
        if (m_scrambled) tresk::textfiles::Scramble(bytes);
        // After a failure the writer refuses every further write.
        m_written = m_file.Write(std::string_view(bytes.data(), bytes.size()));
        m_length = 0;
    }

    UINT m_codePage;
    bool m_scrambled;
    tresk::files::ReplacingFileWriter& m_file;
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_length = 0;
    bool m_written = true;
};

constexpr unsigned int kUtf8WithMark = 65001;

// The encoding in which the writer can produce the file's bytes directly, or
// 0 when the text goes through the text-file writer.
UINT WritableByteEncoding(bool unicode, unsigned int codePage, wchar_t separator) {
    if (separator >= 0x80) return 0;
    if (unicode) return codePage == kUtf8WithMark || codePage == tresk::textfiles::kUtf8WithoutMark ? kUtf8 : 0;
    if (codePage != 0 && codePage != 1 && codePage != kWestern && codePage != kOemLatin) return 0;
    const UINT encoding = tresk::codepage::Resolve(codePage);
    return encoding == kWestern || encoding == kOemLatin ? encoding : 0;
}

}  // namespace

bool CNode::WriteToFile(const wchar_t* path, bool scrambled, bool indent, bool unicode, unsigned int codePage,
                        wchar_t separator) const {
    if (unicode && codePage == 0) codePage = kUtf8WithMark;
    const UINT encoding = WritableByteEncoding(unicode, codePage, separator);
    if (!encoding) {
        CString text;
        if (!WriteToString(text, false, indent, unicode, codePage, separator)) return false;
        return kovStrUtil::writeStringBufferToFile(text, CString(path), unicode, codePage, scrambled);
    }
    tresk::files::ReplacingFileWriter file(CString(path).View());
    if (!file.IsOpen()) return false;
    EncodedFileOutput output(encoding, scrambled, file);
    if (unicode && codePage == kUtf8WithMark) output.Put(std::string_view("\xEF\xBB\xBF"));
    TreeTextWriter<EncodedFileOutput>(output, separator).WriteNode(*this, indent ? 0 : -1);
    return output.Finish() && file.Commit();
}

namespace {

// Reads the tree text of a file's (descrambled) bytes into `root`: whether it
// holds a double TAB; nothing when its code page has no converter.
std::optional<bool> ReadTreeText(CNode& root, std::string_view content, unsigned int codePage, wchar_t separator) {
    if (const UINT encoding = ReadableByteEncoding(content, codePage, separator)) {
        const EncodedTextUnits units(encoding, content.substr(0, content.find('\0')));
        const char* in = content.data();
        TreeTextReader<EncodedTextUnits>(units).ReadNode(root, in, separator);
        return content.find("\t\t") != std::string_view::npos;
    }
    CString text;
    if (!tresk::textfiles::DecodeFileContent(content, codePage, text)) return std::nullopt;
    const wchar_t* in = text.GetString();
    root.ReadFromMem(in, separator);
    return text.Find(L"\t\t") >= 0;
}

}  // namespace

CNode* CNode::ReadFromFile(const CFilePath& path, bool scrambled, wchar_t separator, bool* isUnicode,
                           bool* hasDoubleTab, unsigned int codePage) {
    // A text is at most INT_MAX characters long, as the text-file reader holds.
    std::optional<std::string> bytes = tresk::files::ReadWholeFile(path.View(), INT_MAX);
    if (!bytes) return nullptr;
    if (scrambled) tresk::textfiles::DescrambleFileContent(*bytes);
    // A CExcRead passes on to the caller; the partly read root goes with it.
    try {
        auto root = std::make_unique<CNode>();
        const std::optional<bool> doubleTab = ReadTreeText(*root, *bytes, codePage, separator);
        if (!doubleTab) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
        if (isUnicode) *isUnicode = kovStrUtil::isUnicodeFile(path, scrambled);
        if (hasDoubleTab) *hasDoubleTab = *doubleTab;
        return root.release();
    } catch (const std::bad_alloc&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
}

CNode* CNode::ReadFromFile(const CFilePath& path, bool scrambled, wchar_t separator, bool* isUnicode,
                           unsigned int codePage) {
    return ReadFromFile(path, scrambled, separator, isUnicode, nullptr, codePage);
}
