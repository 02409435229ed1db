// Conversions between wide texts and the byte encodings the library meets:
// code page 1252 (the ANSI code page), 850 (the OEM code page), UTF-8 and
// UTF-16 (little and big endian, with surrogate pairs). Any other code page
// number goes through iconv. A character a code page cannot hold becomes '?'.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/Types.h>

namespace tresk::codepage {

inline constexpr UINT kAnsi = 0;      // the process's ANSI code page (CP_ACP)
inline constexpr UINT kOem = 1;       // the process's OEM code page (CP_OEMCP)
inline constexpr UINT kThreadAnsi = 3;  // the thread's ANSI code page, the process's (CP_THREAD_ACP)
inline constexpr UINT kWestern = 1252;
inline constexpr UINT kOemLatin = 850;
inline constexpr UINT kUtf8 = 65001;
inline constexpr UINT kUtf16LittleEndian = 1200;
inline constexpr UINT kUtf16BigEndian = 1201;

// The ANSI and OEM code pages of the process (1252 and 850 unless set).
TRESK_TESTABLE UINT AnsiCodePage();
TRESK_TESTABLE UINT OemCodePage();
TRESK_TESTABLE void SetAnsiCodePage(UINT codePage);
TRESK_TESTABLE void SetOemCodePage(UINT codePage);

// kAnsi, kOem and kThreadAnsi resolve to the process's code pages; other numbers unchanged.
TRESK_TESTABLE UINT Resolve(UINT codePage);

// Whether ToWide and FromWide convert for `codePage` (after Resolve): the
// code pages with a converter of their own and those iconv knows.
TRESK_TESTABLE bool HasConverter(UINT codePage);

// Bytes of `codePage` to a wide text. Bytes that are not valid in the code page
// become U+FFFD (UTF-8) or the code page's own mapping. Empty for a code page
// without a converter.
TRESK_TESTABLE std::wstring ToWide(std::string_view bytes, UINT codePage);
// A wide text to bytes of `codePage`; characters it cannot hold become '?'.
// `lossy`, when given, tells whether any did. Empty for a code page without a
// converter.
TRESK_TESTABLE std::string FromWide(std::wstring_view text, UINT codePage, bool* lossy = nullptr);

TRESK_TESTABLE std::string ToUtf8(std::wstring_view text);
TRESK_TESTABLE std::wstring FromUtf8(std::string_view bytes);

// Whether DecodeInto and EncodeInto convert for `codePage` (after Resolve):
// UTF-8 and the single-byte code pages 1252 and 850.
TRESK_TESTABLE bool ConvertsInPlace(UINT codePage);
// Decodes into `out`, which has room for bytes.size() characters (no byte
// gives more than one); returns the number written. The results are
// ToWide's; 0 for a code page ConvertsInPlace refuses.
TRESK_TESTABLE std::size_t DecodeInto(std::string_view bytes, UINT codePage, wchar_t* out);
// Encodes into `out`, which has room for MaxEncodedLength(text.size())
// bytes; returns the number written. The results are FromWide's; 0 for a
// code page ConvertsInPlace refuses.
TRESK_TESTABLE std::size_t EncodeInto(std::wstring_view text, UINT codePage, char* out);
inline constexpr std::size_t MaxEncodedLength(std::size_t characters) { return 4 * characters; }

// UTF-16 code units, with surrogate pairs for characters beyond U+FFFF.
TRESK_TESTABLE std::u16string ToUtf16(std::wstring_view text);
TRESK_TESTABLE std::wstring FromUtf16(std::u16string_view units);

}  // namespace tresk::codepage

// The system functions of the same name, as callers of the interface use them.
// They return the number of characters or bytes written (or needed, when the
// destination size is 0), and 0 on failure.
inline constexpr DWORD MB_PRECOMPOSED = 0x1;
inline constexpr UINT CP_ACP = tresk::codepage::kAnsi;
inline constexpr UINT CP_OEMCP = tresk::codepage::kOem;
inline constexpr UINT CP_THREAD_ACP = tresk::codepage::kThreadAnsi;
inline constexpr UINT CP_UTF8 = tresk::codepage::kUtf8;
TRESK_API int MultiByteToWideChar(UINT codePage, DWORD flags, const char* bytes, int byteCount, wchar_t* wide,
                                  int wideCount);
TRESK_API int WideCharToMultiByte(UINT codePage, DWORD flags, const wchar_t* wide, int wideCount, char* bytes,
                                  int byteCount, const char* defaultChar, BOOL* usedDefaultChar);
