// Runs a Python script with the system's Python 3, which has openpyxl (the
// install script installs Debian's python3-openpyxl): the tests make
// template workbooks and look at saved ones with it, as a person's
// spreadsheet program would open them.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "support/ProgramRun.h"

namespace tresk::testing {

using PythonRun = ProgramRun;

// Runs `script` with `arguments` (sys.argv[1:]); what it prints on standard
// output is returned, standard error goes to the test's.
inline PythonRun RunPython(const std::string& script, const std::vector<std::string>& arguments = {}) {
    std::vector<std::string> words = {"/usr/bin/python3", "-c", script};
    words.insert(words.end(), arguments.begin(), arguments.end());
    return RunProgram(std::move(words));
}

}  // namespace tresk::testing
