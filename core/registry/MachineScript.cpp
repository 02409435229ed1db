// The one-value registry script and its file.
#include <tresk/core/registry/MachineScript.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include <tresk/core/files/PathFunctions.h>
#include <tresk/core/registry/RegistryScriptText.h>
#include <tresk/core/strings/StrUtil.h>
#include <tresk/platform/system/FileDescriptor.h>
#include <tresk/platform/system/FileNames.h>

namespace tresk::registry {
namespace {

bool HoldsLineBreak(const CString& text) { return text.FindOneOf(L"\r\n") >= 0; }

// The key line's key: the machine's hive, and the 32-bit area unless the key
// names it already.
CString KeyLine(const wchar_t* key) {
    // Slashes are turned before the search, since the 32-bit area is inserted by matching
    // "\SOFTWARE\" with backslashes and in any case: "Software/Abc/Set" becomes
    // "HKEY_LOCAL_MACHINE\SOFTWARE\Wow6432Node\Abc\Set". A key of just "Software" has no closing
    // backslash to match and stays as it is.
    CString line;
    line.Format(L"HKEY_LOCAL_MACHINE\\%s", key ? key : L"");
    line.Replace(L'/', L'\\');
    if (!kovStrUtil::ContainsNoCase(line, L"Wow6432Node")) {
        kovStrUtil::ReplaceNoCase(line, L"\\SOFTWARE\\", L"\\SOFTWARE\\Wow6432Node\\");
    }
    return line;
}

// The file name's first part: the value name without any folder part.
std::string FileNamePart(const wchar_t* valueName) {
    std::wstring_view name = valueName ? valueName : L"";
    // The cut comes after the last separator of either kind, so "a\b/c" gives "c". A name that
    // ends with a separator leaves nothing, as does a null one, and "registry" takes its place.
    if (const std::size_t separator = name.find_last_of(L"\\/"); separator != std::wstring_view::npos) {
        name.remove_prefix(separator + 1);
    }
    return name.empty() ? std::string("registry") : files::ToFileName(name);
}

// One write may take fewer bytes than asked for, so the rest is offered again until nothing is
// left. A result of 0 counts as a failure, which keeps the loop from running forever.
bool WriteAll(int file, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(file, bytes.data(), bytes.size());
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

std::optional<CString> MachineValueScript(const wchar_t* key, const wchar_t* name, const wchar_t* data) {
    const CString keyLine = KeyLine(key);
    const CString valueName(name);
    const CString text(data);
    // The key line goes into the script unescaped, so a ']' would close it early. Name and data
    // are escaped below, which leaves line breaks as the thing to refuse in them.
    if (HoldsLineBreak(keyLine) || keyLine.Find(L']') >= 0 || HoldsLineBreak(valueName) || HoldsLineBreak(text)) {
        return std::nullopt;
    }
    CString script;
    script.Format(L"REGEDIT4\r\n[%s]\r\n\"%s\"=\"%s\"", keyLine, EscapeScriptText(valueName.View()).c_str(),
                  EscapeScriptText(text.View()).c_str());
    return script;
}

std::optional<CString> CreateScriptFile(const wchar_t* valueName, std::string_view bytes) {
    const CDirPath folder = GetTempPathW();
    if (folder.IsEmpty()) return std::nullopt;
    // The name follows the folder's text directly, so that text has to end with a separator.
    std::string path = files::ToFileName(folder.View()) + FileNamePart(valueName) + "-XXXXXX.reg";
    // The 4 is the length of ".reg", the part after the six X that stays fixed. The call writes
    // the unique letters into `path` itself, so `path` names the real file from here on.
    files::FileDescriptor file(::mkostemps(path.data(), 4, O_CLOEXEC));
    if (!file.IsOpen()) return std::nullopt;
    // Closing is part of the test because a write error may be reported only then. A file that is
    // not complete is removed.
    if (!WriteAll(file.Get(), bytes) || !file.Close()) {
        ::unlink(path.c_str());
        return std::nullopt;
    }
    return CString(std::wstring_view(files::FromFileName(path)));
}

}  // namespace tresk::registry
