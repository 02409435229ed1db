// CRegUtil: a machine-wide write, with the registry tool on a one-value
// script when the machine's hive refuses the direct write.
#include <tresk/core/registry/RegUtil.h>

#include <unistd.h>

#include <string>

#include <tresk/core/registry/MachineScript.h>
#include <tresk/core/registry/RegistryTool.h>
#include <tresk/platform/base/CodePage.h>
#include <tresk/platform/system/FileNames.h>
#include <tresk/platform/system/MessageSink.h>

namespace {

// The tool is given this long to import the script.
constexpr DWORD kToolWaitMilliseconds = 5000;

void Tell(bool silent, const wchar_t* text) {
    if (!silent) tresk::messages::ShowBox(CString(text), MB_ICONERROR);
}

}  // namespace

bool CRegUtil::WriteProfileStringLocalMachine(const wchar_t* value, const wchar_t* key, const wchar_t* name,
                                              bool useScript, bool silent) {
    if (WriteProfileStringLMachine(value, key, name)) return true;
    if (!useScript) return false;
    const std::optional<CString> script = tresk::registry::MachineValueScript(key, name, value);
    if (!script) return false;
    // A script in the ANSI code page cannot carry every character; one that
    // would lose any is not written, as it would store another text.
    bool lossy = false;
    const std::string bytes =
        tresk::codepage::FromWide(script->View(), tresk::codepage::AnsiCodePage(), &lossy);
    if (lossy) return false;
    const std::optional<CString> file = tresk::registry::CreateScriptFile(name, bytes);
    if (!file) {
        Tell(silent, L"Failed to create registry file.");
        return false;
    }
    const bool started =
        tresk::registry::RunRegistryTool({L"import", L"--machine", *file}, kToolWaitMilliseconds);
    ::unlink(tresk::files::ToFileName(file->View()).c_str());
    if (!started) Tell(silent, L"Failed to write to Windows Registry.");
    return started;
}
