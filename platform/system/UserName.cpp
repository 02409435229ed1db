// The user's login name from the user database.
#include <tresk/platform/system/UserName.h>

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include <tresk/platform/system/FileNames.h>
#include <tresk/platform/system/LastError.h>

namespace {

// The user database names users with bytes of the system's encoding, as it
// names files.
std::wstring EffectiveUserName() {
    // The number is kept because it is both the key of the look-up and the name given when the
    // look-up fails.
    const uid_t user = ::geteuid();
    std::vector<char> buffer(1024);
    for (;;) {
        passwd entry;
        passwd* found = nullptr;
        const int error = ::getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found);
        // ERANGE means the entry did not fit. The buffer grows fourfold from 1024 bytes up to
        // 1048576 (1 << 20), after which the user's number is given instead, so the loop ends.
        if (error == ERANGE && buffer.size() < (std::size_t{1} << 20)) {
            buffer.resize(buffer.size() * 4);
            continue;
        }
        if (error == 0 && found && found->pw_name && found->pw_name[0] != '\0') {
            // `pw_name` points into `buffer`, so it is converted before the buffer goes out of
            // scope.
            return tresk::files::FromFileName(found->pw_name);
        }
        return std::to_wstring(user);
    }
}

}  // namespace

BOOL GetUserNameW(wchar_t* buffer, DWORD* size) {
    if (!size) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::wstring name = EffectiveUserName();
    // A name of 4 characters needs 5, the terminator included.
    const auto needed = static_cast<DWORD>(name.size() + 1);
    // A null buffer counts as too small, which lets a caller ask for the size first.
    if (!buffer || *size < needed) {
        *size = needed;
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    std::copy_n(name.c_str(), needed, buffer);
    *size = needed;
    return TRUE;
}
