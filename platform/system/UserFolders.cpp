// Reads the documents folder from the user's folder settings, lines of the
// form XDG_DOCUMENTS_DIR="$HOME/Documents".
#include <tresk/platform/system/UserFolders.h>

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string_view>
#include <vector>

#include <tresk/platform/system/FileNames.h>

namespace tresk::files {
namespace {

// The home folder as an absolute path: HOME when it begins with '/', else the user database's
// entry for the effective user. The result is empty when neither gives an absolute path, and the
// callers turn that into nullopt.
std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && home[0] == '/') return home;
    // The strings of `entry` lie in this buffer. An entry that does not fit makes getpwuid_r fail,
    // which counts as having no home folder.
    std::vector<char> buffer(16384);
    passwd entry;
    passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && found->pw_dir[0] == '/') {
        // The conversion to std::string copies the path before `buffer` is freed.
        return found->pw_dir;
    }
    return {};
}

// The folder an XDG variable names when it is absolute, else `fallback` below the home folder.
std::string BaseFolder(const char* variable, const std::string& home, const char* fallback) {
    // An unset, empty or relative variable gives the fallback, which must begin with '/' because
    // it is appended to `home` directly.
    const char* folder = std::getenv(variable);
    return folder && folder[0] == '/' ? std::string(folder) : home + fallback;
}

std::string SettingsFile(const std::string& home) {
    return BaseFolder("XDG_CONFIG_HOME", home, "/.config") + "/user-dirs.dirs";
}

// The folder the settings line gives, or empty when the line is not the
// documents entry.
std::string DocumentsFolderOfLine(std::string_view line, const std::string& home) {
    constexpr std::string_view kKey = "XDG_DOCUMENTS_DIR=\"";
    // The key must stand at the very start of the line, so comment lines and indented entries give
    // nothing.
    if (line.substr(0, kKey.size()) != kKey) return {};
    line.remove_prefix(kKey.size());
    const std::size_t end = line.find('"');
    if (end == std::string_view::npos) return {};
    line = line.substr(0, end);
    constexpr std::string_view kHome = "$HOME";
    // With the home folder /home/user, the text $HOME/Documents leaves "/Documents" after the
    // prefix and gives /home/user/Documents.
    if (line.substr(0, kHome.size()) == kHome) return home + std::string(line.substr(kHome.size()));
    return line.empty() || line[0] != '/' ? std::string() : std::string(line);
}

}  // namespace

std::optional<std::wstring> UserDocumentsFolder() {
    const std::string home = HomeFolder();
    if (home.empty()) return std::nullopt;
    // When the file can't be opened, the first getline fails, `folder` stays empty and the home
    // folder is the answer.
    std::ifstream settings(SettingsFile(home));
    std::string folder;
    for (std::string line; std::getline(settings, line);) {
        // The last usable entry wins, and a malformed or relative one does not displace an earlier
        // good one.
        if (std::string found = DocumentsFolderOfLine(line, home); !found.empty()) folder = found;
    }
    return FromFileName(folder.empty() ? home : folder);
}

std::optional<std::wstring> UserConfigFolder() {
    const std::string home = HomeFolder();
    if (home.empty()) return std::nullopt;
    return FromFileName(BaseFolder("XDG_CONFIG_HOME", home, "/.config"));
}

std::optional<std::wstring> UserDataFolder() {
    const std::string home = HomeFolder();
    if (home.empty()) return std::nullopt;
    return FromFileName(BaseFolder("XDG_DATA_HOME", home, "/.local/share"));
}

std::wstring ProgramPackagesFolder() { return L"/opt"; }

}  // namespace tresk::files
