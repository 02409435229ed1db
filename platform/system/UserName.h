// GetUserNameW: the login name of the user the process runs as.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/Types.h>

// Copies the name of the user the process runs as (its effective user) and a
// terminator into `buffer`, which holds `*size` characters, and sets `*size`
// to the characters copied, the terminator included. When the buffer is too
// small, fails with ERROR_INSUFFICIENT_BUFFER and sets `*size` to the room
// needed. A user without an entry in the user database is named by the
// decimal number of its user id.
TRESK_API BOOL GetUserNameW(wchar_t* buffer, DWORD* size);
