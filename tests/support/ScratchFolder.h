// A fresh folder for one test's files, removed with everything in it when the
// test ends, and helpers that make and read fixture files with the standard
// library, independently of the code under test.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include <tresk/platform/base/String.h>
#include <tresk/platform/system/FileNames.h>

namespace tresk::testing {

class ScratchFolder {
public:
    ScratchFolder() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && base[0] == '/' ? base : "/tmp") + "/tresk-test-XXXXXX";
        if (!::mkdtemp(pattern.data())) std::abort();
        m_path = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(m_path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Native() const { return m_path; }
    // The native path of `relative` below the folder.
    std::filesystem::path Native(std::string_view relative) const { return m_path / relative; }
    // The wide path of `relative` below the folder (the folder itself for an
    // empty one, ending with '/').
    CString Path(std::string_view relative = {}) const {
        std::string native = m_path.string() + '/';
        native += relative;
        return CString(files::FromFileName(native).c_str());
    }

    void Write(std::string_view relative, std::string_view bytes) const {
        const std::filesystem::path file = Native(relative);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    std::string Read(std::string_view relative) const {
        std::ifstream file(Native(relative), std::ios::binary);
        std::ostringstream content;
        content << file.rdbuf();
        return content.str();
    }
    bool Exists(std::string_view relative) const {
        std::error_code ignored;
        return std::filesystem::exists(std::filesystem::symlink_status(Native(relative), ignored));
    }
    void MakeFolder(std::string_view relative) const { std::filesystem::create_directories(Native(relative)); }

private:
    std::filesystem::path m_path;
};

}  // namespace tresk::testing
