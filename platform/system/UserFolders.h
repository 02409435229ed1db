// The user's own folders as the desktop names them (the XDG base folders),
// and the system's folder of add-on program packages. Internal to the library.
#pragma once

#include <optional>
#include <string>

namespace tresk::files {

// The user's documents folder: XDG_DOCUMENTS_DIR of the user's folder
// settings (user-dirs.dirs in $XDG_CONFIG_HOME, else ~/.config), else the
// home folder, as the desktop's own tools answer. Empty when the user has no
// home folder.
std::optional<std::wstring> UserDocumentsFolder();

// The user's configuration folder: $XDG_CONFIG_HOME when it is absolute, else
// ~/.config. Empty when the user has no home folder.
std::optional<std::wstring> UserConfigFolder();
// The user's data folder: $XDG_DATA_HOME when it is absolute, else
// ~/.local/share. Empty when the user has no home folder.
std::optional<std::wstring> UserDataFolder();

// The folder below which add-on program packages install, one folder per
// provider or package: "/opt" (the file-system hierarchy's place).
std::wstring ProgramPackagesFolder();

}  // namespace tresk::files
