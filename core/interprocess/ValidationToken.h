// The validation tokens of inter-process requests: the MD5 digest of the
// user's secret (24 lower-case letters, made once at random and kept in a
// file of the user's configuration folder that only the user may read)
// followed by a ten-second window of the tick count. Client and server of
// one user read the same secret. Internal to the library.
#pragma once

#include <optional>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/Types.h>

namespace tresk::interprocess {

// The window of a tick count: the count as a signed 32-bit number, cut to a
// multiple of 10,000 toward zero.
TRESK_TESTABLE int TokenWindow(DWORD tickCount);
// The token of a window; none when the secret cannot be read or made.
TRESK_TESTABLE std::optional<CString> ValidationToken(int window);
// Whether `token` is the token of the current or of the previous window,
// compared in constant time.
bool IsValidToken(const CString& token);
// The user's secret, made when it does not exist yet.
TRESK_TESTABLE std::optional<CString> UserSecret();

}  // namespace tresk::interprocess
