// Fuzz target for the buffer forms of the code-page converters:
// MultiByteToWideChar and WideCharToMultiByte are asked for the size first,
// then given a buffer of exactly that size and one a unit too small (which
// must be refused without a write past it); DecodeInto and EncodeInto get
// buffers of exactly the size of their result. Every result must equal the
// whole-string conversion (ToWide, FromWide).
//
// Input: one byte choosing the code page, one choosing the direction; the
// rest is the bytes to decode, or the text to encode, as UTF-8 or as 32-bit
// code units (any value, surrogates and values beyond U+10FFFF included).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <tresk/platform/base/CodePage.h>

namespace {

namespace codepage = tresk::codepage;

// The process's code pages, the tables of our own, UTF-8 and UTF-16, code
// pages iconv converts, and numbers nobody converts.
constexpr UINT kCodePages[24] = {CP_ACP, CP_OEMCP, CP_THREAD_ACP, 1252,  850,   65001, 1200,  1201,
                                 1251,   1250,     932,           936,   949,   950,   28591, 28605,
                                 20127,  437,      54936,         12000, 12001, 50220, 65000, 12345};

[[noreturn]] void Fail(const char* what, UINT codePage) {
    std::fprintf(stderr, "code page fuzz: %s (code page %u)\n", what, codePage);
    std::abort();
}

// An allocation of exactly `count` elements (at least one, so that the
// pointer is not null), so that a write past it is caught.
template <typename T>
std::unique_ptr<T[]> Exactly(std::size_t count) {
    return std::make_unique<T[]>(count == 0 ? 1 : count);
}

void CheckDecoding(std::string_view bytes, UINT codePage) {
    const std::wstring whole = codepage::ToWide(bytes, codePage);
    const int byteCount = static_cast<int>(bytes.size());
    const int size = MultiByteToWideChar(codePage, 0, bytes.data(), byteCount, nullptr, 0);
    if (!bytes.empty() && static_cast<std::size_t>(size) != whole.size()) Fail("the size differs", codePage);
    if (size > 0) {
        auto exact = Exactly<wchar_t>(static_cast<std::size_t>(size));
        if (MultiByteToWideChar(codePage, 0, bytes.data(), byteCount, exact.get(), size) != size ||
            std::wstring_view(exact.get(), static_cast<std::size_t>(size)) != whole) {
            Fail("the exact buffer differs", codePage);
        }
    }
    if (size > 1) {
        auto small = Exactly<wchar_t>(static_cast<std::size_t>(size - 1));
        if (MultiByteToWideChar(codePage, 0, bytes.data(), byteCount, small.get(), size - 1) != 0) {
            Fail("a buffer too small was accepted", codePage);
        }
    }
    // The terminated form converts the terminator too.
    const std::string terminated(bytes.substr(0, bytes.find('\0')));
    const std::wstring wholeTerminated = codepage::ToWide(std::string_view(terminated.c_str(), terminated.size() + 1), codePage);
    const int terminatedSize = MultiByteToWideChar(codePage, 0, terminated.c_str(), -1, nullptr, 0);
    if (static_cast<std::size_t>(terminatedSize) != wholeTerminated.size()) Fail("the terminated size differs", codePage);

    if (!codepage::ConvertsInPlace(codePage)) {
        wchar_t untouched = L'\x1234';
        if (codepage::DecodeInto(bytes, codePage, &untouched) != 0 || untouched != L'\x1234') {
            Fail("DecodeInto converted a code page it refuses", codePage);
        }
        return;
    }
    auto room = Exactly<wchar_t>(whole.size());
    const std::size_t decoded = codepage::DecodeInto(bytes, codePage, room.get());
    if (std::wstring_view(room.get(), decoded) != whole) Fail("DecodeInto differs", codePage);
}

void CheckEncoding(const std::wstring& text, UINT codePage) {
    bool lossy = false;
    const std::string whole = codepage::FromWide(text, codePage, &lossy);
    const int wideCount = static_cast<int>(text.size());
    BOOL usedDefault = FALSE;
    const int size = WideCharToMultiByte(codePage, 0, text.data(), wideCount, nullptr, 0, nullptr, &usedDefault);
    if (!text.empty() && static_cast<std::size_t>(size) != whole.size()) Fail("the size differs", codePage);
    if (size > 0 && (usedDefault != FALSE) != lossy) Fail("the sizing call reports another loss", codePage);
    if (size > 0) {
        auto exact = Exactly<char>(static_cast<std::size_t>(size));
        usedDefault = FALSE;
        if (WideCharToMultiByte(codePage, 0, text.data(), wideCount, exact.get(), size, nullptr, &usedDefault) != size ||
            std::string_view(exact.get(), static_cast<std::size_t>(size)) != whole || (usedDefault != FALSE) != lossy) {
            Fail("the exact buffer differs", codePage);
        }
    }
    if (size > 1) {
        auto small = Exactly<char>(static_cast<std::size_t>(size - 1));
        if (WideCharToMultiByte(codePage, 0, text.data(), wideCount, small.get(), size - 1, nullptr, nullptr) != 0) {
            Fail("a buffer too small was accepted", codePage);
        }
    }
    const std::wstring terminated(text.substr(0, text.find(L'\0')));
    const std::string wholeTerminated = codepage::FromWide(std::wstring_view(terminated.c_str(), terminated.size() + 1), codePage);
    const int terminatedSize = WideCharToMultiByte(codePage, 0, terminated.c_str(), -1, nullptr, 0, nullptr, nullptr);
    if (static_cast<std::size_t>(terminatedSize) != wholeTerminated.size()) Fail("the terminated size differs", codePage);

    if (!codepage::ConvertsInPlace(codePage)) {
        char untouched = 'u';
        if (codepage::EncodeInto(text, codePage, &untouched) != 0 || untouched != 'u') {
            Fail("EncodeInto converted a code page it refuses", codePage);
        }
        return;
    }
    if (whole.size() > codepage::MaxEncodedLength(text.size())) Fail("the encoding is longer than its bound", codePage);
    auto room = Exactly<char>(whole.size());
    const std::size_t encoded = codepage::EncodeInto(text, codePage, room.get());
    if (std::string_view(room.get(), encoded) != whole) Fail("EncodeInto differs", codePage);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const UINT codePage = kCodePages[data[0] % 24];
    const std::string_view rest(reinterpret_cast<const char*>(data + 2), size - 2);
    if (data[1] & 1) {
        std::wstring text;
        if (data[1] & 4) {
            // A text as UTF-8: long ASCII runs and common characters.
            text = codepage::FromUtf8(rest);
        } else {
            text.resize(rest.size() / 4);
            std::memcpy(text.data(), rest.data(), text.size() * sizeof(wchar_t));
            // Mostly code points, now and then any 32-bit value.
            if (!(data[1] & 2)) {
                for (wchar_t& c : text) c = static_cast<wchar_t>(static_cast<std::uint32_t>(c) % 0x110000);
            }
        }
        CheckEncoding(text, codePage);
    } else {
        CheckDecoding(rest, codePage);
    }
    return 0;
}
