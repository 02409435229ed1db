// Fuzz target for the ASD reader, in its file form and its text form, and
// for writing what was read and reading that again.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <tresk/platform/base/CodePage.h>
#include <tresk/treefiles/asd/AsdFormat.h>

#include "ScratchFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static tresk::fuzzing::ScratchFile file;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CAsdFormat fromFile;
    fromFile.ReadFromFile(file.Write(bytes));

    CAsdFormat fromText;
    fromText.ReadFromString(CString(tresk::codepage::FromUtf8(bytes).c_str()));
    CString written;
    fromText.WriteToString(written);
    CAsdFormat again;
    again.ReadFromString(written);
    return 0;
}
