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

std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && home[0] == '/') return home;
    std::vector<char> buffer(16384);
    passwd entry;
    passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && found->pw_dir[0] == '/') {
        return found->pw_dir;
    }
    return {};
}

std::string SettingsFile(const std::string& home) {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::string folder = config && config[0] == '/' ? std::string(config) : home + "/.config";
    return folder + "/user-dirs.dirs";
}

// The folder the settings line gives, or empty when the line is not the
// documents entry.
std::string DocumentsFolderOfLine(std::string_view line, const std::string& home) {
    constexpr std::string_view kKey = "XDG_DOCUMENTS_DIR=\"";
    if (line.substr(0, kKey.size()) != kKey) return {};
    line.remove_prefix(kKey.size());
    const std::size_t end = line.find('"');
    if (end == std::string_view::npos) return {};
    line = line.substr(0, end);
    constexpr std::string_view kHome = "$HOME";
    if (line.substr(0, kHome.size()) == kHome) return home + std::string(line.substr(kHome.size()));
    return line.empty() || line[0] != '/' ? std::string() : std::string(line);
}

}  // namespace

std::optional<std::wstring> UserDocumentsFolder() {
    const std::string home = HomeFolder();
    if (home.empty()) return std::nullopt;
    std::ifstream settings(SettingsFile(home));
    std::string folder;
    for (std::string line; std::getline(settings, line);) {
        if (std::string found = DocumentsFolderOfLine(line, home); !found.empty()) folder = found;
    }
    return FromFileName(folder.empty() ? home : folder);
}

}  // namespace tresk::files
