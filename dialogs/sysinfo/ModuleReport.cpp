// The printable module list and the programs the system-information dialog
// starts.
#include <tresk/dialogs/sysinfo/ModuleReport.h>

#include <tresk/core/files/FilePath.h>
#include <tresk/core/translation/LibraryTranslation.h>
#include <tresk/dialogs/sysinfo/ModuleColumns.h>
#include <tresk/platform/base/CodePage.h>
#include <tresk/platform/system/Files.h>
#include <tresk/platform/system/Module.h>
#include <tresk/platform/system/OpenFileOrAddress.h>
#include <tresk/platform/system/ProcessLauncher.h>

namespace tresk::dialogs {

// Lays the module list out as plain text, writes that text to a folder as UTF-8 and starts other
// programs by path. WriteModuleReport takes its content from ModuleReportText and returns the path
// that OpenModuleReport is given, so writing comes before opening; an empty path means there is
// nothing to open.
CString ModuleReportText(const std::vector<const tModuleInfo*>& modules) {
    CString text;
    text.Format(L"%s - %s", modules::ProgramName(), TranslateLibraryText(L"Geladene Bibliotheken"));
    text.AppendFormat(L"\n%s\n", CString(L'-', 65));
    for (const tModuleInfo* module : modules) {
        // The widths are minimums: a text of 20 characters in the 16-wide column is printed whole
        // and pushes the rest of its line to the right.
        text.AppendFormat(L"%-8s %-32s %-16s %s %s\n", ModuleColumnText(*module, 0), ModuleColumnText(*module, 1),
                          ModuleColumnText(*module, 2), ModuleColumnText(*module, 3), ModuleColumnText(*module, 4));
    }
    return text;
}

CString WriteModuleReport(const CDirPath& folder, const std::vector<const tModuleInfo*>& modules) {
    if (folder.IsEmpty()) return CString();
    const CFilePath path = folder.AppendFile(L"sysinfo.txt");
    const std::string bytes = codepage::ToUtf8(ModuleReportText(modules).View());
    if (!files::WriteFileReplacing(path.View(), bytes)) return CString();
    return path;
}

bool OpenModuleReport(const CString& path) {
    return processes::OpenFileOrAddress(path.View(), {}, L"") != nullptr;
}

bool StartSystemInformationProgram(const CString& program) {
    // The empty test comes first, so the first character is read only when there is one.
    // "/usr/bin/info" passes, "info" and "./info" do not.
    if (program.IsEmpty() || program[0] != L'/') return false;
    return processes::StartProgram({std::wstring(program.View()), {}, L""}) != nullptr;
}

}  // namespace tresk::dialogs
