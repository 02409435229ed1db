// The user's own folders as the desktop names them. Internal to the library.
#pragma once

#include <optional>
#include <string>

namespace tresk::files {

// The user's documents folder: XDG_DOCUMENTS_DIR of the user's folder
// settings (user-dirs.dirs in $XDG_CONFIG_HOME, else ~/.config), else the
// home folder, as the desktop's own tools answer. Empty when the user has no
// home folder.
std::optional<std::wstring> UserDocumentsFolder();

}  // namespace tresk::files
