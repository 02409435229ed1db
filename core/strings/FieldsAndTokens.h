// Raw fields (counted from 1) and tokens (counted from 0) of a separated text,
// without the escapes of separated-field records.
#pragma once

#include <cstddef>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>

// Field n of the text split at every occurrence of the separator string; a line
// feed that ends the text is not part of the last field. Empty when there is
// no field n (n below 1 included).
TRESK_API CString substr(const CString& text, int n, const CString& separator);
// Skips n-1 occurrences of the separator string, then cuts the rest at the
// first character that is a character of the separator, CR or LF.
TRESK_API CString substr(const CString& text, int n, wchar_t* const separator);
// Copies field n, which ends at the separator, a line feed or the end of the
// text, into `out`. False when the text is null (`out` untouched), when there
// is no field n (`out` empty) and when the field had to be cut to fit
// `outSize` characters with the terminator.
TRESK_API bool substr(const wchar_t* text, int n, wchar_t separator, wchar_t* out, std::size_t outSize);
[[deprecated("writes without a bound; pass the size of the buffer")]]
TRESK_API bool substr(const wchar_t* text, int n, wchar_t separator, wchar_t* out);

// Token number `index`: the text between the index-th and the next occurrence
// of the separator string, or empty when there are fewer occurrences. `token`
// may be the string that `text` points into.
TRESK_API CString& GetToken(const wchar_t* text, const wchar_t* separator, unsigned int index, CString& token);
TRESK_API CString GetToken(const wchar_t* text, const wchar_t* separator, unsigned int index);
// 1 when the token exists and fits into `tokenSize` characters with the
// terminator; 0 with an empty buffer when it does not exist, and 0 with the
// token cut to fit when it is too long.
TRESK_API int GetToken(const wchar_t* text, const wchar_t* separator, unsigned int index, wchar_t* token,
                       std::size_t tokenSize);
[[deprecated("writes without a bound; pass the size of the buffer")]]
TRESK_API int GetToken(const wchar_t* text, const wchar_t* separator, unsigned int index, wchar_t* token);
// GetToken into `token`; non-zero when the token is not empty.
TRESK_API int GetNotEmptyToken(const wchar_t* text, const wchar_t* separator, unsigned int index, CString& token);
