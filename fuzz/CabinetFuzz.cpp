// Fuzz target for cabinet archives: malformed cabinets and hostile member
// names. Each input is a cabinet; CCabDecompression lists it and extracts
// each of its files by the name it lists, into a target folder and into the
// temporary folder, and the archived data files look into it as "data.cab".
// Nothing may crash, and nothing may be written outside the target and the
// temporary folder.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include <tresk/online/archives/CabDecompression.h>

#include "ExtractionSandbox.h"

namespace {

void Extract(const CString& cabinetPath, tresk::fuzzing::ExtractionSandbox& sandbox) {
    CCabDecompression cabinet;
    if (!cabinet.Open(cabinetPath, true)) return;
    const CString target = sandbox.FreshTarget();
    std::vector<CString> names;
    for (const tagCOMPRESSEDFILEINFO& file : cabinet.GetFileInfos()) names.push_back(file.name);
    for (const CString& name : names) {
        cabinet.IsFileInCabinet(name);
        cabinet.ExtractFile(name, target);
        cabinet.ExtractFile(name, nullptr);
    }
    sandbox.CheckNothingOutside();
    cabinet.Close();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static tresk::fuzzing::ExtractionSandbox sandbox;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Extract(sandbox.WriteInput("data.cab", bytes), sandbox);
    sandbox.LookUpDataFiles(0);
    return 0;
}
