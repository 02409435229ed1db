// Fuzz target for compiled help files: malformed containers and hostile
// member names. Each input is a compiled help file whose pages are
// extracted into the user's cache. Nothing may crash, and nothing may be
// written outside the temporary folder.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <system_error>

#include <tresk/core/files/PathFunctions.h>
#include <tresk/online/help/CompiledHelpFiles.h>

#include "ExtractionSandbox.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static tresk::fuzzing::ExtractionSandbox sandbox;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    (void)tresk::help::ExtractedCompiledHelp(sandbox.WriteInput("help.chm", bytes));
    sandbox.CheckNothingOutside();
    // Each input is a new file to the cache: its extraction goes with it.
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(std::wstring(GetTempPathW().View())) / "HelpCache", ignored);
    return 0;
}
