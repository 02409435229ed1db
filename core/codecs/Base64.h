// base64: the encoding of RFC 4648 (standard alphabet, '=' padding) over
// byte arrays, and over texts as their UTF-16 little-endian bytes.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>

namespace base64 {

// The size of the encoding of n bytes with its terminating NUL: 4 * ceil(n / 3) + 1.
TRESK_API int encode_get_length(int n);
// Writes the encoding of n bytes and a NUL into `out`, which holds
// encode_get_length(n) bytes. 0 on success, 1 when `data` or `out` is null.
// A negative n encodes nothing.
TRESK_API int encode(const unsigned char* data, int n, char* out);
// The room decode needs for a text of n characters: n / 4 * 3, or 0 when n is
// not a multiple of 4.
TRESK_API int decode_get_length(int n);
// Decodes a NUL-terminated text into `out` (decode_get_length of its length
// bytes are written, the padding's included) and sets `outLength` to the
// number of bytes encoded. 0 on success; 1 for a null pointer, 2 when the
// length is not a multiple of 4, 3 for a '=' before the last two places, 4
// for a '=' in the last-but-one place without one in the last, 5 for a
// character outside the alphabet.
TRESK_API int decode(const char* text, unsigned char* out, int& outLength);
// The encoding of the text's UTF-16 little-endian bytes.
TRESK_API bool encode_string(const CString& text, CString& encoded);
// The text whose UTF-16 little-endian bytes `encoded` holds (an odd last byte
// is dropped); false, with `text` empty, when it does not decode.
TRESK_API bool decode_string(const CString& encoded, CString& text);

}  // namespace base64
