// A file in a folder of its own for a fuzz target's inputs, removed when the
// fuzzer ends.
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

// Makes one folder when constructed and hands out one fixed file path in it: each Write replaces
// the file's whole content and returns the same path, so a single static object serves all runs.
class ScratchFile {
public:
    ScratchFile() {
        const char* base = std::getenv("TMPDIR");
        // An unset, empty or relative TMPDIR falls back to /tmp; mkdtemp then writes the unique
        // name over the six X in place.
        std::string pattern = std::string(base && base[0] == '/' ? base : "/tmp") + "/tresk-fuzz-XXXXXX";
        if (!::mkdtemp(pattern.data())) std::abort();
        m_folder = pattern;
        m_path = CString(tresk::files::FromFileName((m_folder / "input.txt").native()).c_str());
    }
    ~ScratchFile() {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    const CString& Write(std::string_view bytes) {
        std::ofstream(m_folder / "input.txt", std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return m_path;
    }

private:
    std::filesystem::path m_folder;
    CString m_path;
};

}  // namespace tresk::fuzzing
