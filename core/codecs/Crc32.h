// CCrc32: the CRC-32 of a file's contents (IEEE 802.3; the check value of
// "123456789" is 0xCBF43926), as a number or as a text.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/Types.h>

class TRESK_API CCrc32 {
public:
    // 0 with `crc` set to the CRC-32 of the file's contents; when the file
    // cannot be opened, or a read fails part of the way, the system's error
    // code with `crc` 0.
    static DWORD FileCrc32Win32(const wchar_t* path, ULONG& crc);
    // Computes nothing: `crc` becomes 0xFFFFFFFF and the result is 1.
    static DWORD FileCrc32Assembly(const wchar_t* path, ULONG& crc);
    // "0x%08x" of the file's CRC-32; on an error "Error: [0x%08x]" with the
    // error code, which is also shown in a message box.
    static CString GetCRC32String(CString path);
};
