// The columns of the module list.
#include <tresk/dialogs/sysinfo/ModuleColumns.h>

#include <algorithm>
#include <clocale>
#include <ctime>
#include <locale.h>

#include <tresk/core/files/FilePath.h>
#include <tresk/core/system/Version.h>
#include <tresk/platform/base/CodePage.h>

namespace tresk::dialogs {
namespace {

// Gives the module list its cell texts and its sort order. SortModules calls CompareModules for
// each pair, which picks the key by column number, much as ModuleColumnText picks the text. The
// two switches must stay in step when columns change.
template <typename T>
int Order(const T& a, const T& b) {
    return a < b ? -1 : b < a ? 1 : 0;
}

int OrderByPath(const tModuleInfo& a, const tModuleInfo& b) {
    const int order = a.path.CompareNoCase(b.path);
    // Paths that differ only in case are still put in a fixed order, so 0 means identical paths.
    return order != 0 ? order : a.path.Compare(b.path);
}

std::uint64_t AddressOf(const tModuleInfo& module) { return reinterpret_cast<std::uintptr_t>(module.hModule); }

// The folder of the path, as the path's own folder part gives it.
CString FolderOf(const tModuleInfo& module) { return CFilePath(module.path).GetDirPath(); }

// The user's time locale, opened once; the process's own locale stays as it is.
locale_t UserTimeLocale() {
    static const locale_t locale = [] {
        locale_t user = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(0));
        // Falls back to the "C" locale when the user's cannot be opened.
        return user ? user : newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(0));
    }();
    return locale;
}

}  // namespace

CString FormatModuleDate(std::int64_t date) {
    if (date == 0) return CString();
    const std::time_t time = static_cast<std::time_t>(date);
    std::tm local{};
    if (!localtime_r(&time, &local)) return CString();
    char text[128];
    // The result is 0 when the text does not fit the buffer, which yields an empty string.
    const std::size_t length = strftime_l(text, sizeof text, "%c", &local, UserTimeLocale());
    return CString(codepage::FromUtf8(std::string_view(text, length)).c_str());
}

CString ModuleColumnText(const tModuleInfo& module, int column) {
    CString text;
    switch (column) {
    // An address of 0x7FF612340000 shows as "12340000".
    case 0: text.Format(L"%08X", static_cast<unsigned>(AddressOf(module) & 0xFFFFFFFFU)); break;
    case 1: text = CFilePath(module.path).GetFileName(); break;
    case 2: text = module.version; break;
    case 3: text = FormatModuleDate(module.date); break;
    case kPathColumn: text = FolderOf(module); break;
    default: break;
    }
    return text;
}

int CompareModules(const tModuleInfo& a, const tModuleInfo& b, int column) {
    int order = 0;
    switch (column) {
    // Compares the whole address, not just the eight digits shown, so the visible column can seem
    // out of order.
    case 0: order = Order(AddressOf(a), AddressOf(b)); break;
    case 1: order = CFilePath(a.path).GetFileName().CompareNoCase(CFilePath(b.path).GetFileName()); break;
    case 2: order = vercmp(a.version, b.version); break;
    case 3: order = Order(a.date, b.date); break;
    case kPathColumn: order = FolderOf(a).CompareNoCase(FolderOf(b)); break;
    default: return 0;
    }
    if (order == 0 && (column == 0 || column == 3)) order = OrderByPath(a, b);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

void SortModules(std::vector<const tModuleInfo*>& modules, int column, bool ascending) {
    std::stable_sort(modules.begin(), modules.end(), [column, ascending](const tModuleInfo* a, const tModuleInfo* b) {
        const int order = CompareModules(*a, *b, column);
        // Descending swaps the test instead of reversing the result, so equal modules keep their
        // present order both ways. Sorting by name and then by folder therefore leaves the names
        // sorted within each folder.
        return ascending ? order < 0 : order > 0;
    });
}

}  // namespace tresk::dialogs
