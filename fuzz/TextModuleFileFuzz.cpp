// Fuzz target for the text-module file: the first byte chooses a plain or a
// scrambled file name, the rest is the file's content. Whatever it holds,
// reading ends in modules or none, and modules that were read save and read
// back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include <tresk/dialogs/textmodules/TextModuleFile.h>
#include <tresk/platform/system/MessageSink.h>

#include "ScratchFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const tresk::fuzzing::ScratchFiles files;
    static const auto silence = tresk::messages::SetSink([](const CString&, const CString&, UINT) {});
    if (size == 0) return 0;
    const char* name = data[0] & 1 ? "remarks.tbx" : "remarks.txt";
    const CString file = files.Write(name, std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    const std::vector<tRemark> modules = tresk::dialogs::ReadTextModules(file);
    if (modules.empty()) return 0;
    if (!tresk::dialogs::SaveTextModules(file, modules)) std::abort();
    const std::vector<tRemark> again = tresk::dialogs::ReadTextModules(file);
    if (again.size() != modules.size()) std::abort();
    for (std::size_t i = 0; i < modules.size(); ++i) {
        if (again[i].m_strDisplayName != modules[i].m_strDisplayName || again[i].m_strText != modules[i].m_strText) {
            std::abort();
        }
    }
    return 0;
}
