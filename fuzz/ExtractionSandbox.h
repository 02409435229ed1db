// The folders of an archive fuzz target, made once per fuzzer: a base folder
// of its own holding the input, a deep target folder and the private
// temporary folder; the look-up of data files beside the input, and the
// check after each input that nothing was written anywhere in the base but
// below the target and the temporary folder.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <tresk/online/archives/CabinetHandling.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/system/FileNames.h>

namespace tresk::fuzzing {

class ExtractionSandbox {
public:
    ExtractionSandbox() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && base[0] == '/' ? base : "/tmp") + "/tresk-fuzz-XXXXXX";
        if (!::mkdtemp(pattern.data())) std::abort();
        m_base = pattern;
        std::filesystem::create_directories(m_base / "temporary");
        ::setenv("TMPDIR", (m_base / "temporary").c_str(), 1);
    }
    ~ExtractionSandbox() {
        std::error_code ignored;
        std::filesystem::remove_all(m_base, ignored);
    }
    ExtractionSandbox(const ExtractionSandbox&) = delete;
    ExtractionSandbox& operator=(const ExtractionSandbox&) = delete;

    // Writes the input as `name` in the input folder and gives its path.
    CString WriteInput(std::string_view name, std::string_view bytes) {
        std::filesystem::create_directories(m_base / "input");
        std::ofstream(m_base / "input" / name, std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return Wide(m_base / "input" / name);
    }
    CString InputFolder() const { return Wide(m_base / "input") + L"/"; }
    // An empty target folder, eight levels below the base.
    CString FreshTarget() {
        std::error_code ignored;
        std::filesystem::remove_all(Target(), ignored);
        std::filesystem::create_directories(Target());
        return Wide(Target());
    }

    // Looks data files up beside the input (an archive named as the data
    // files' archives), then forgets them again.
    void LookUpDataFiles(int accessMode) const {
        const CString folder = InputFolder();
        CString out;
        for (const wchar_t* name : {L"steel.dat", L"a", L"..", L"data.zip", L"data.cab"}) {
            CCabinetHandling::accessFile(folder + name, accessMode);
            CCabinetHandling::getUncabedPathName(folder + name, out);
            CCabinetHandling::getUncabedPathName(folder + name, out);
        }
        CheckNothingOutside();
        CCabinetHandling::destroy();
    }

    // Aborts when anything lies in the base outside the input, the target
    // and the temporary folder.
    void CheckNothingOutside() const {
        for (auto entry = std::filesystem::recursive_directory_iterator(m_base);
             entry != std::filesystem::recursive_directory_iterator(); ++entry) {
            const std::string relative = std::filesystem::relative(entry->path(), m_base).string();
            if (!IsAllowed(relative)) {
                std::fprintf(stderr, "written outside the target: %s\n", relative.c_str());
                std::abort();
            }
            if (entry->is_symlink()) {
                std::fprintf(stderr, "a link was made: %s\n", relative.c_str());
                std::abort();
            }
        }
    }

private:
    static constexpr std::string_view kTarget = "a/b/c/d/e/f/g/target";

    std::filesystem::path Target() const { return m_base / kTarget; }
    static CString Wide(const std::filesystem::path& path) {
        return CString(files::FromFileName(path.native()).c_str());
    }
    static bool IsAllowed(const std::string& relative) {
        for (const std::string_view root : {std::string_view("input"), std::string_view("temporary"), kTarget}) {
            if (relative == root || relative.starts_with(std::string(root) + "/")) return true;
        }
        // The folders above the target.
        return std::string_view(kTarget).starts_with(relative) && kTarget[relative.size()] == '/';
    }

    std::filesystem::path m_base;
};

}  // namespace tresk::fuzzing
