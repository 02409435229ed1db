// The module list.
#include <tresk/dialogs/sysinfo/ModuleList.h>

#include <algorithm>
#include <vector>

#include <tresk/core/files/FileInfo.h>
#include <tresk/platform/system/Files.h>
#include <tresk/platform/system/Module.h>

namespace {

// 1 January 1900, 00:00 UTC, as calendar time.
constexpr std::int64_t kYear1900 = -2208988800;

// "major.minor.build.revision" of the module's version record; empty when it
// has none or the record is not a fixed version block.
CString VersionText(const CString& path) {
    VS_FIXEDFILEINFO info{};
    if (!GetFileVersion(CFilePath(path), info) || info.dwSignature != VS_FFI_SIGNATURE) return CString();
    CString text;
    text.Format(L"%u.%u.%u.%u", info.dwFileVersionMS >> 16, info.dwFileVersionMS & 0xFFFF, info.dwFileVersionLS >> 16,
                info.dwFileVersionLS & 0xFFFF);
    return text;
}

}  // namespace

int GetModuleList(CArray<tModuleInfo, const tModuleInfo&>& list) {
    list.RemoveAll();
    for (const tresk::modules::LoadedModule& module : tresk::modules::LoadedModules()) {
        const auto status = tresk::files::GetStatus(module.path);
        if (!status) continue;
        tModuleInfo info;
        info.hModule = module.handle;
        info.path = CString(module.path.c_str());
        info.version = VersionText(info.path);
        // The write time is calendar time already: shown through the local
        // time zone, it is the file's local date and time.
        const std::int64_t seconds = status->writeTime / 1000000000;
        info.date = seconds < kYear1900 ? 0 : seconds;
        list.Add(info);
    }
    return 1;
}

void AppendSortedModuleList(CString& report, const wchar_t* title, CArray<CString, const CString&>& lines) {
    if (lines.IsEmpty()) return;
    std::vector<CString> sorted(lines.GetData(), lines.GetData() + lines.GetSize());
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) lines[i] = sorted[static_cast<std::size_t>(i)];
    report.AppendFormat(L"\n\n### %s:", title ? title : L"");
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) report += lines[i];
}
