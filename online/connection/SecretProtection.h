// Sealing of stored secrets (the proxy password) for the current user:
// AES-256-GCM under a per-user key of 32 random bytes kept in the file
// "secret.key" of the user's "tresk" configuration folder (mode 0600, checked
// to be the user's own regular file before it is used). A sealed secret is
// "TRS1", a 12-byte nonce, the 16-byte tag and the cipher text; the purpose
// text is bound to it as associated data, so a secret sealed for one value
// does not open as another. Internal to the library.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <tresk/platform/base/Export.h>

namespace tresk::secrets {

// The sealed form of `secret`, or nothing when the key cannot be had.
TRESK_TESTABLE std::optional<std::string> Seal(std::string_view secret, std::string_view purpose);
// The secret of a sealed form, or nothing when it is damaged, sealed for
// another purpose or under another key, or the key cannot be had.
TRESK_TESTABLE std::optional<std::string> Open(std::string_view sealed, std::string_view purpose);

}  // namespace tresk::secrets
