// Fuzz target for the configuration-variable file reader: the input is the
// file's content. A file that loads is saved over itself, and what was saved
// must load again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <tresk/core/config/KovenaVarsMgr.h>
#include <tresk/platform/system/MessageSink.h>

#include "ScratchFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static tresk::fuzzing::ScratchFile file;
    static const auto silence = tresk::messages::SetSink([](const CString&, const CString&, UINT) {});
    const CString& path = file.Write(std::string_view(reinterpret_cast<const char*>(data), size));

    CKovenaVarsMgr vars;
    if (!vars.LoadCfgFile(path)) return 0;
    vars.getInt(L"EXDIALOG_PIN", eVarSaveToFile);
    vars.getString(L"", eVarSaveToFile);
    if (!vars.SaveCfgFile()) std::abort();

    CKovenaVarsMgr again;
    if (!again.LoadCfgFile(path)) std::abort();
    vars.resetVars(L"", eVarSaveToFile);
    return 0;
}
