// Helpers of the tests that start the child program (support/ChildProgram.cpp):
// its path, copies of it under names of a test's own, and what it wrote.
// Test programs that include this call tresk_use_child_program in CMake.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <tresk/platform/base/String.h>
#include <tresk/platform/system/FileNames.h>

#include "support/ScratchFolder.h"

namespace tresk::testing {

inline std::filesystem::path ChildProgramNativePath() { return TRESK_CHILD_PROGRAM_PATH; }

inline std::wstring ChildProgramPath() { return files::FromFileName(TRESK_CHILD_PROGRAM_PATH); }

// A copy of the child program at `relative` below the scratch folder. A
// copy of its own tells a test's program apart from those other tests run.
inline CString CopyChildProgram(const ScratchFolder& scratch, std::string_view relative) {
    const std::filesystem::path copy = scratch.Native(relative);
    std::filesystem::create_directories(copy.parent_path());
    std::filesystem::copy_file(ChildProgramNativePath(), copy);
    return scratch.Path(relative);
}

// The argument of the "wait" mode that ties the child to this test process.
inline std::wstring ThisProcessId() { return std::to_wstring(getpid()); }

// The arguments the child wrote in its "arguments" mode.
inline std::vector<std::string> WrittenArguments(const ScratchFolder& scratch, std::string_view folder = {}) {
    std::string relative(folder);
    if (!relative.empty()) relative += '/';
    const std::string bytes = scratch.Read(relative + "arguments.txt");
    std::vector<std::string> arguments;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find('\0', start)) != std::string::npos; start = end + 1) {
        arguments.push_back(bytes.substr(start, end - start));
    }
    return arguments;
}

}  // namespace tresk::testing
