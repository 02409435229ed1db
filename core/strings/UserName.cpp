// GetUserNameW() through the platform's GetUserNameW.
#include <tresk/core/strings/UserName.h>

#include <tresk/platform/system/UserName.h>

CString GetUserNameW() {
    wchar_t buffer[128];
    DWORD size = 128;
    if (GetUserNameW(buffer, &size)) return CString(buffer);
    // A name longer than the usual buffer is still given whole.
    CString name;
    if (size <= 128 || !GetUserNameW(name.GetBufferSetLength(static_cast<int>(size)), &size)) return CString();
    name.ReleaseBufferSetLength(static_cast<int>(size) - 1);
    return name;
}
