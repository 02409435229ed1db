// A scratch folder of a fuzz target for the files it reads: made below
// TMPDIR at start, removed at exit.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <tresk/platform/base/String.h>
#include <tresk/platform/system/FileNames.h>

namespace tresk::fuzzing {

// Owns one folder for the object's lifetime and maps names relative to it to files. Write creates
// or replaces the named file and returns what Path gives for it, while Path alone touches nothing
// on disk.
class ScratchFiles {
public:
    ScratchFiles() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && base[0] == '/' ? base : "/tmp") + "/tresk-fuzz-XXXXXX";
        if (!::mkdtemp(pattern.data())) std::abort();
        m_folder = pattern;
    }
    ~ScratchFiles() {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    // A copy's destructor would remove the folder while the original still uses it.
    ScratchFiles(const ScratchFiles&) = delete;
    ScratchFiles& operator=(const ScratchFiles&) = delete;

    CString Write(const char* relative, std::string_view bytes) const {
        // A folder named in relative must already exist, since ofstream creates none.
        std::ofstream(m_folder / relative, std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return Path(relative);
    }
    CString Path(const char* relative) const {
        return CString(files::FromFileName((m_folder / relative).native()).c_str());
    }

private:
    std::filesystem::path m_folder;
};

}  // namespace tresk::fuzzing
