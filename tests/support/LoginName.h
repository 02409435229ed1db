// The login name of the user the tests run as, as the system's own tool
// (`id -un`) reports it, independently of the code under test.
#pragma once

#include <cstdio>
#include <string>

#include <tresk/platform/system/FileNames.h>

namespace tresk::testing {

inline std::wstring LoginNameFromIdTool() {
    std::string name;
    if (FILE* tool = ::popen("id -un", "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, tool)) name += buffer;
        ::pclose(tool);
    }
    while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
    return files::FromFileName(name);
}

}  // namespace tresk::testing
