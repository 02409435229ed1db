/*
 * Judges from the entry's own status first and asks about its folder last, so a folder, link or
 * read-only file is refused early.
 */
#include <tresk/export/excel/ReplaceableOutput.h>

#include <tresk/platform/system/Files.h>

#include <string>
#include <string_view>

namespace tresk::excel {

bool OutputCanBeReplaced(const CString& path) {
    const std::wstring_view name = path.GetString();
    const auto status = files::GetEntryStatus(name);
    if (!status) return !files::Exists(name);
    if (!status->isRegular || status->isLink || status->IsReadOnly()) return false;
    const std::size_t slash = name.find_last_of(L"/\\");
    // "out\a.xls" gives "out\" and a bare "a.xls" gives "."; "C:\a.xls" keeps its separator, as
    // "C:" alone means another folder.
    const std::wstring folder = slash == std::wstring_view::npos ? L"." : std::wstring(name.substr(0, slash + 1));
    return files::CanCreateFilesIn(folder);
}

}  // namespace tresk::excel
