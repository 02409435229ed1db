// CCrc32: a file's CRC-32, streamed through the checksum a block at a time.
#include <tresk/core/codecs/Crc32.h>

#include <tresk/core/codecs/Crc32Checksum.h>
#include <tresk/platform/system/Files.h>
#include <tresk/platform/system/LastError.h>
#include <tresk/platform/system/MessageSink.h>

namespace {
// Reads a file in blocks of 64 KiB and feeds each block's bytes, with the sum so far, to the
// checksum, so the file is never held in memory whole. GetCRC32String builds its text on
// FileCrc32Win32.
constexpr std::size_t kBlockSize = 1 << 16;
}  // namespace

DWORD CCrc32::FileCrc32Win32(const wchar_t* path, ULONG& crc) {
    crc = 0;
    if (!path) return ERROR_INVALID_PARAMETER;
    std::uint32_t sum = 0;
    const bool read = tresk::files::ReadFileInBlocks(path, kBlockSize, [&sum](std::string_view block) {
        sum = tresk::codecs::Crc32(sum, block.data(), block.size());
    });
    if (!read) {
        // A failure without a system error code must still not return 0, which callers take as
        // success.
        const DWORD error = GetLastError();
        return error != ERROR_SUCCESS ? error : ERROR_GEN_FAILURE;
    }
    // Set only after a complete read, so no partial sum gets out.
    crc = sum;
    return 0;
}

DWORD CCrc32::FileCrc32Assembly(const wchar_t*, ULONG& crc) {
    crc = 0xFFFFFFFFu;
    return 1;
}

CString CCrc32::GetCRC32String(CString path) {
    ULONG crc = 0;
    CString text;
    if (const DWORD error = FileCrc32Win32(path, crc)) {
        text.Format(L"Error: [0x%08x]", error);
        tresk::messages::ShowBox(text, MB_OK | MB_ICONERROR);
    } else {
        text.Format(L"0x%08x", crc);
    }
    return text;
}
