// CHashing: MurmurHash3 (x86, 32 bits, seed 897345) and MD5 digests of texts
// and files.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>

class TRESK_API CHashing {
public:
    // -1 for an empty text; else the hash of the text's bytes in the ANSI
    // code page, as a signed number.
    static int MurmurHash(const CString& text);
    // The same hash (also of an empty text) shifted right by one bit: 0 to 2147483647.
    static int MurmurHash31Bit(const CString& text);
    // The MD5 digest of the text's UTF-16 little-endian bytes as 32
    // lower-case hexadecimal digits.
    static CString md5(const CString& text);
    // The MD5 digest of the file's contents in the same form; empty when the
    // file cannot be read.
    static CString md5_file(const CString& path);
};
