// Code page conversions through iconv: the code page number is looked up under
// the names the C library gives Windows code pages.
#include <tresk/platform/base/IconvCodePage.h>

#include <cerrno>
#include <iconv.h>
#include <string>
#include <vector>

namespace tresk::codepage {
namespace {

// The internal wide encoding of the C library: 32-bit code points in host order.
constexpr const char* kWideName = "WCHAR_T";

// Owns one conversion descriptor.
class IconvDescriptor {
public:
    // Tries the candidate names in order and keeps the first that iconv opens. If none opens, the
    // descriptor keeps its failure value, so callers must test IsOpen() before converting.
    IconvDescriptor(UINT codePage, bool toWide) {
        for (const std::string& name : NamesOf(codePage)) {
            // iconv_open takes the target encoding first and the source second, hence the swapped
            // arguments.
            m_descriptor = toWide ? iconv_open(kWideName, name.c_str()) : iconv_open(name.c_str(), kWideName);
            if (IsOpen()) return;
        }
    }
    ~IconvDescriptor() {
        if (IsOpen()) iconv_close(m_descriptor);
    }
    // A copy would close the same descriptor twice.
    IconvDescriptor(const IconvDescriptor&) = delete;
    IconvDescriptor& operator=(const IconvDescriptor&) = delete;

    // iconv_open reports failure as -1 cast to iconv_t, so a null test would not detect it.
    bool IsOpen() const { return m_descriptor != reinterpret_cast<iconv_t>(-1); }

    // Converts as much as fits; the arguments advance like iconv's own.
    std::size_t Convert(const char** in, std::size_t* inLeft, char** out, std::size_t* outLeft) {
        // The cast only matches iconv's parameter type; the input bytes are not written to.
        return iconv(m_descriptor, const_cast<char**>(in), inLeft, out, outLeft);
    }

private:
    // Lists names from most specific to most generic, and the order decides which converter wins.
    // 28592 gives "ISO-8859-2" first, while 1252 has no special name and starts with "CP1252".
    static std::vector<std::string> NamesOf(UINT codePage) {
        const std::string number = std::to_string(codePage);
        std::vector<std::string> names;
        if (codePage >= 28591 && codePage <= 28606) names.push_back("ISO-8859-" + std::to_string(codePage - 28590));
        if (const char* name = StandardNameOf(codePage)) names.push_back(name);
        names.push_back("CP" + number);
        names.push_back("WINDOWS-" + number);
        names.push_back("IBM" + number);
        return names;
    }

    // The names of encodings that the C library knows only by their
    // standard names, not by their Windows numbers.
    static const char* StandardNameOf(UINT codePage) {
        struct Name {
            UINT codePage;
            const char* name;
        };
        // 50221 writes half-width katakana with an escape of their own, as
        // ISO-2022-JP-3 does; 50220 and 50222 use plain ISO-2022-JP.
        static constexpr Name kNames[] = {
            {10000, "MACINTOSH"},   {10029, "MAC-CENTRALEUROPE"}, {10079, "MAC-IS"},
            {12000, "UTF-32LE"},    {12001, "UTF-32BE"},          {20127, "ASCII"},
            {20866, "KOI8-R"},      {20932, "EUC-JP"},            {20936, "EUC-CN"},
            {21866, "KOI8-U"},      {38598, "ISO-8859-8"},        {50220, "ISO-2022-JP"},
            {50221, "ISO-2022-JP-3"}, {50222, "ISO-2022-JP"},     {50225, "ISO-2022-KR"},
            {50227, "ISO-2022-CN"}, {51932, "EUC-JP"},            {51936, "EUC-CN"},
            {51949, "EUC-KR"},      {54936, "GB18030"},           {65000, "UTF-7"},
        };
        for (const Name& entry : kNames) {
            if (entry.codePage == codePage) return entry.name;
        }
        return nullptr;
    }

    iconv_t m_descriptor = reinterpret_cast<iconv_t>(-1);
};

}  // namespace

bool IconvConverts(UINT codePage) {
    // Each temporary descriptor is closed at the end of the expression, and the second is not
    // opened when the first fails.
    return IconvDescriptor(codePage, true).IsOpen() && IconvDescriptor(codePage, false).IsOpen();
}

std::optional<std::wstring> IconvToWide(std::string_view bytes, UINT codePage) {
    IconvDescriptor descriptor(codePage, true);
    if (!descriptor.IsOpen()) return std::nullopt;
    // The extra 16 keeps the size above zero, so doubling it later always makes room.
    std::wstring result(bytes.size() + 16, L'\0');
    std::size_t written = 0;
    const char* in = bytes.data();
    std::size_t inLeft = bytes.size();
    while (inLeft > 0) {
        // Recomputed on each pass because a resize can move the buffer; `in` and `inLeft` carry
        // over, so conversion resumes where it stopped.
        char* out = reinterpret_cast<char*>(result.data() + written);
        std::size_t outLeft = (result.size() - written) * sizeof(wchar_t);
        const std::size_t converted = descriptor.Convert(&in, &inLeft, &out, &outLeft);
        // iconv counts bytes, `written` counts wide characters: with room for 20 and space for 5
        // left, it becomes 15.
        written = result.size() - outLeft / sizeof(wchar_t);
        if (converted != static_cast<std::size_t>(-1)) break;
        if (errno == E2BIG) {
            result.resize(result.size() * 2);
            continue;
        }
        if (written == result.size()) result.resize(result.size() * 2);
        // iconv stops at the start of the bad sequence, and one byte is skipped per replacement.
        // In code page 20127 the bytes 41 FF 42 become "A", U+FFFD, "B".
        result[written++] = L'\xFFFD';
        if (errno != EILSEQ) break;  // an incomplete sequence at the end
        ++in;
        --inLeft;
    }
    result.resize(written);
    return result;
}

std::optional<std::string> IconvFromWide(std::wstring_view text, UINT codePage, bool& lossy) {
    IconvDescriptor descriptor(codePage, false);
    if (!descriptor.IsOpen()) return std::nullopt;
    std::string result(text.size() + 16, '\0');
    std::size_t written = 0;
    // Converts `count` characters, or with `flush` ends the output's shift state, growing the
    // buffer as needed. Returns false on any error other than a full buffer.
    auto convert = [&](const wchar_t* from, std::size_t count, bool flush) {
        const char* in = reinterpret_cast<const char*>(from);
        std::size_t inLeft = count * sizeof(wchar_t);
        for (;;) {
            char* out = result.data() + written;
            std::size_t outLeft = result.size() - written;
            const std::size_t converted = flush ? descriptor.Convert(nullptr, nullptr, &out, &outLeft)
                                                : descriptor.Convert(&in, &inLeft, &out, &outLeft);
            written = result.size() - outLeft;
            if (converted != static_cast<std::size_t>(-1)) return true;
            if (errno != E2BIG) return false;
            result.resize(result.size() * 2 + 16);
        }
    };
    std::size_t position = 0;
    while (position < text.size()) {
        const wchar_t* from = text.data() + position;
        const char* before = reinterpret_cast<const char*>(from);
        const char* in = before;
        std::size_t inLeft = (text.size() - position) * sizeof(wchar_t);
        char* out = result.data() + written;
        std::size_t outLeft = result.size() - written;
        const std::size_t converted = descriptor.Convert(&in, &inLeft, &out, &outLeft);
        written = result.size() - outLeft;
        // `in` stops at the first unconverted character. For "ab€c" to 28591 it advances two
        // characters, so `position` becomes 2; "?" replaces the euro sign and the next pass starts
        // at "c".
        position += static_cast<std::size_t>(in - before) / sizeof(wchar_t);
        if (converted != static_cast<std::size_t>(-1)) break;
        if (errno == E2BIG) {
            result.resize(result.size() * 2 + 16);
            continue;
        }
        // A character the code page cannot hold.
        lossy = true;
        static const wchar_t question = L'?';
        // The question mark goes through the same descriptor so that a stateful encoding such as
        // ISO-2022-JP first emits the escape it needs. The raw byte is used only if that fails.
        if (!convert(&question, 1, false)) {
            if (written == result.size()) result.resize(result.size() * 2 + 16);
            result[written++] = '?';
        }
        ++position;
    }
    // Null input makes iconv write the sequence back to the initial shift state, if any. It must
    // precede the trim, since it can add bytes.
    convert(nullptr, 0, true);
    result.resize(written);
    return result;
}

}  // namespace tresk::codepage
