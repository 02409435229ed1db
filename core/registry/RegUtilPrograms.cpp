// CRegUtil: installed programs of the suite, the program registered for an
// extension, and the system's user-data and temporary folders and owner.
#include <tresk/core/registry/RegUtil.h>

#include <vector>

#include <tresk/core/files/PathFunctions.h>
#include <tresk/core/registry/ScopedRegistryKey.h>
#include <tresk/core/registry/RegistryUtils.h>
#include <tresk/core/strings/StrUtil.h>
#include <tresk/core/translation/LibraryTranslation.h>
#include <tresk/platform/system/Environment.h>
#include <tresk/platform/system/LastError.h>
#include <tresk/platform/system/Files.h>
#include <tresk/platform/system/MessageSink.h>
#include <tresk/platform/system/UserFolders.h>

namespace {

bool FileExists(const CString& path) { return !path.IsEmpty() && tresk::files::Exists(path.View()); }

// The file `fileName` in the folder of the registered program `program`.
std::optional<CFilePath> InstalledProgramFile(const wchar_t* program, const wchar_t* fileName) {
    CDirPath folder;
    if (!CRegUtil::findInstalledProgramDir(program, folder)) return std::nullopt;
    const CFilePath file = folder.AppendFile(fileName);
    return FileExists(file) ? std::optional<CFilePath>(file) : std::nullopt;
}

// The default value of a key of HKEY_CLASSES_ROOT; empty when it has none.
CString ClassesDefault(const CString& key) {
    CString value;
    CRegUtil::GetProfileStringClassesRoot(value, key, nullptr);
    return value;
}

// The command that opens files of the program id: its "open" verb, else the
// first verb that has one.
CString OpenCommand(const CString& programId) {
    CString command = ClassesDefault(programId + L"\\shell\\open\\command");
    if (!command.IsEmpty()) return command;
    CArray<CString, const CString&> verbs;
    if (!RegistryUtils::EnumSubkeys(HKEY_CLASSES_ROOT, programId + L"\\shell", verbs)) return command;
    for (INT_PTR index = 0; index < verbs.GetSize() && command.IsEmpty(); ++index) {
        if (verbs[index].GetLength() > 520) continue;
        command = ClassesDefault(programId + L"\\shell\\" + verbs[index] + L"\\command");
    }
    return command;
}

// The end of the first program name with an executable extension
// (".exe", ".com", ".bat", ".cmd", in any case) that a blank, a '%' or the
// end of the command follows; -1 when there is none.
int EndOfExecutableName(const CString& command) {
    int end = -1;
    for (const wchar_t* extension : {L".exe", L".com", L".bat", L".cmd"}) {
        for (int at = kovStrUtil::FindIndexNoCase(command, extension, 0); at >= 0;
             at = kovStrUtil::FindIndexNoCase(command, extension, at + 1)) {
            const int after = at + 4;
            if (after == command.GetLength() || command[after] == L' ' || command[after] == L'%') {
                if (end < 0 || after < end) end = after;
                break;
            }
        }
    }
    return end;
}

// The program of a command by the command-line rules: a quoted first token
// runs to its closing quotation mark; else the program runs to the end of its
// executable name, so a name with blanks stays whole, or, without one, to the
// first blank (without a blank, to the first '%'). Arguments that hold dots
// (library and file names) never become part of the program.
CString ProgramOfCommand(CString command) {
    command.TrimLeft();
    if (!command.IsEmpty() && command[0] == L'"') {
        const int closing = command.Find(L'"', 1);
        return closing < 0 ? command : command.Left(closing + 1);
    }
    if (const int end = EndOfExecutableName(command); end >= 0) return command.Left(end);
    int end = command.Find(L' ');
    if (end < 0) end = command.Find(L'%');
    return end < 0 ? command : command.Left(end);
}

CString Expanded(const CString& command) {
    // The expansion's buffer, in characters.
    constexpr UINT kExpandedCharacters = 1040;
    std::vector<wchar_t> buffer(kExpandedCharacters, L'\0');
    const std::wstring_view text = command.View().substr(0, kExpandedCharacters - 1);
    std::copy(text.begin(), text.end(), buffer.begin());
    DoEnvironmentSubstW(buffer.data(), kExpandedCharacters);
    return CString(buffer.data());
}

// A text value read into a buffer of 260 characters; empty when it is
// missing or longer.
CString ShortText(HKEY root, const wchar_t* key, const wchar_t* name) {
    CString text;
    if (root == HKEY_LOCAL_MACHINE ? !CRegUtil::GetProfileStringLMachine(text, key, name)
                                   : !CRegUtil::GetProfileStringCurUser(text, key, name)) {
        return CString();
    }
    return text.GetLength() > 260 ? CString() : text;
}

void Show(const CString& text, UINT type) { tresk::messages::ShowBox(text, type); }

}  // namespace

bool CRegUtil::findInstalledProgramDir(const wchar_t* name, CDirPath& dir) {
    CString key = getEnvLMKeyName(false);
    key.Replace(L"\\Env", L"\\Installations\\");
    key += name;
    CString value;
    const bool read = GetProfileStringLMachine(value, key, L"TargetDir");
    dir = value;
    return read && !value.IsEmpty() && tresk::files::IsFolder(value.View());
}

bool CRegUtil::findInstallerExeFile(CFilePath& exe, bool silent) {
    if (const auto file = InstalledProgramFile(L"KOVENA Vovuzovezuzu Reravi", L"kovInstaller.exe")) {
        exe = *file;
        return true;
    }
    if (!silent) {
        CString text = tresk::TranslateLibraryText(L"Kovena Vovuzovezuzu Reravi wurde nicht gefunden.");
        text.Replace(L"Kovena", L"KOVENA");
        Show(text, MB_ICONWARNING);
    }
    return false;
}

bool CRegUtil::getOnlineUpdate2k(CString& exe, bool silent) {
    if (const auto file = InstalledProgramFile(L"Kovena Updater", L"kovUpdater.exe")) {
        exe = *file;
        return true;
    }
    if (!silent) {
        Show(tresk::TranslateLibraryText(L"Das Online-Update-Programm wurde nicht gefunden."), MB_ICONWARNING);
    }
    return false;
}

bool CRegUtil::getProjektverwaltung(CString& value, bool silent) {
    for (const bool perCompany : {true, false}) {
        CString read;
        if (GetProfileStringLMachine(read, getEnvLMKeyName(perCompany), L"Prv")) {
            value = read;
            return true;
        }
    }
    if (!silent) {
        Show(tresk::TranslateLibraryText(L"Die Projektverwaltung wurde nicht gefunden.\nEine Neuinstallation "
                                                L"k\x00F6nnte das Problem beheben."),
                    MB_OK);
    }
    return false;
}

bool CRegUtil::getAppFromExtension(const CString& extension, CString& program, bool quoted) {
    program.Empty();
    const CString dotted = !extension.IsEmpty() && extension[0] == L'.' ? extension : L'.' + extension;
    CString programId;
    CString command;
    GetProfileStringCurUser(programId,
                            L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\" + dotted +
                                L"\\UserChoice",
                            L"ProgId");
    if (!programId.IsEmpty()) command = OpenCommand(programId);
    if (command.IsEmpty()) {
        programId = ClassesDefault(dotted);
        if (!programId.IsEmpty()) command = OpenCommand(programId);
    }
    if (command.IsEmpty()) return false;
    program = ProgramOfCommand(Expanded(command));
    if (quoted) {
        if (program.IsEmpty() || program[0] != L'"') program.Insert(0, L'"');
        if (program.GetLength() < 2 || program[program.GetLength() - 1] != L'"') program += L'"';
    } else {
        if (!program.IsEmpty() && program[0] == L'"') program.Delete(0);
        if (!program.IsEmpty() && program[program.GetLength() - 1] == L'"') program.Delete(program.GetLength() - 1);
    }
    return true;
}

bool CRegUtil::getLocalAppDataPath(CDirPath& dir) {
    dir.Empty();
    if (const auto folder = tresk::files::UserDataFolder()) {
        dir = CString(std::wstring_view(*folder));
    } else {
        dir = ShortText(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
                        L"Local AppData");
    }
    if (dir.IsEmpty()) return false;
    const wchar_t last = dir[dir.GetLength() - 1];
    if (last != L'/' && last != L'\\') dir += L'/';
    return true;
}

void CRegUtil::getRegisteredOwner(CString& owner) {
    tresk::registry::ScopedRegistryKey key;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Windows NT\\CurrentVersion", 0, KEY_READ,
                      key.Receive()) != ERROR_SUCCESS) {
        return;
    }
    owner = ShortText(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Windows NT\\CurrentVersion", L"RegisteredOwner");
}

bool CRegUtil::getWindowsTempPath(CString& path) {
    // The private temporary folder; a fixed shared folder is no fallback, as
    // other users could reach it.
    const CDirPath folder = GetTempPathW();
    if (folder.IsEmpty() || !tresk::files::IsFolder(folder.View())) return false;
    path = folder;
    return true;
}
