// New GUIDs from the kernel's random source.
#include <tresk/platform/system/Guid.h>

#include <sys/random.h>

#include <cerrno>
#include <cstring>

// Collects sixteen random bytes in a local buffer, since getrandom may be interrupted or return
// short, then stamps the version and variant bits before the caller's record is written in one
// assignment.
HRESULT CoCreateGuid(GUID* guid) {
    if (!guid) return E_INVALIDARG;
    unsigned char bytes[16];
    std::size_t filled = 0;
    while (filled < sizeof bytes) {
        const ssize_t got = ::getrandom(bytes + filled, sizeof bytes - filled, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            return E_FAIL;
        }
        filled += static_cast<std::size_t>(got);
    }
    GUID made;
    std::memcpy(&made.Data1, bytes, 4);
    std::memcpy(&made.Data2, bytes + 4, 2);
    std::memcpy(&made.Data3, bytes + 6, 2);
    std::memcpy(made.Data4, bytes + 8, 8);
    // Twelve random bits stay and the top nibble becomes 4: 0xABCD turns into 0x4BCD.
    made.Data3 = static_cast<WORD>((made.Data3 & 0x0FFF) | 0x4000);
    made.Data4[0] = static_cast<BYTE>((made.Data4[0] & 0x3F) | 0x80);
    *guid = made;
    return S_OK;
}
