// The system-information dialog: filling its list after it shows, sorting by
// a clicked column, its settings in the registry, the printable list and the
// system's information program.
#include <tresk/dialogs/sysinfo/DlgSysInfo.h>

#include <vector>

#include <tresk/core/files/PathFunctions.h>
#include <tresk/core/registry/RegistryUtils.h>
#include <tresk/core/startup/App.h>
#include <tresk/core/translation/LibraryTranslation.h>
#include <tresk/dialogs/anchoring/WindowResizing.h>
#include <tresk/dialogs/base/DialogEx.h>
#include <tresk/dialogs/sysinfo/DlgSysInfoTemplate.h>
#include <tresk/dialogs/sysinfo/ModuleColumns.h>
#include <tresk/dialogs/sysinfo/ModuleReport.h>
#include <tresk/dialogs/sysinfo/ModuleSource.h>
#include <tresk/platform/ui/controls/ControlMessages.h>
#include <tresk/platform/ui/dialogs/DataExchange.h>

namespace {

using namespace tresk::dialogs;

// Shows the loaded modules in a list whose rows point into m_aModules. OnInitDialog creates the
// columns and starts a short timer; OnTimer then fills the list and applies the stored settings. A
// column click changes the shared sort state and calls SortList, which rewrites the rows in the
// new order, and OnDestroy stores sorting and widths. The records must stay where they are while
// the rows point to them.
constexpr DWORD kHelpIdBase = 0x4050000;
// Widest column, in pixels, that is accepted from the registry; a larger stored value gives way to
// the column's default.
constexpr int kMaximumStoredWidth = 500;

// The created width holds only until LoadSettings runs, which sets either the stored or the
// default width. Of the five columns only the last has two different values.
struct Column {
    const wchar_t* header;
    int createdWidth;
    int defaultWidth;
};
constexpr Column kColumns[kModuleColumnCount] = {
    {L"Adresse", 60, 60}, {L"Modul", 110, 110}, {L"Version", 90, 90}, {L"Datum", 130, 130}, {L"Pfad", 160, 390},
};

// Shared by every system-information dialog of the process.
struct SortState {
    // The previous column tells a second click on the same header from a first click on another
    // one.
    int column = kPathColumn;
    int previousColumn = kPathColumn;
    bool ascending = true;
};
SortState& Sorting() {
    static SortState state;
    return state;
}

// A stored column number outside the list's columns sorts by the path.
int StoredSortColumn(DWORD stored) {
    return stored < static_cast<DWORD>(kModuleColumnCount) ? static_cast<int>(stored) : kPathColumn;
}

// Holds the function that supplies the records, so that it can be exchanged for the whole process.
ModuleListFunction& ModuleSource() {
    static ModuleListFunction source = &GetModuleList;
    return source;
}

}  // namespace

// Null puts GetModuleList back. The returned function lets a caller restore the earlier source
// afterwards.
ModuleListFunction tresk::dialogs::SetDialogModuleSource(ModuleListFunction source) {
    const ModuleListFunction previous = ModuleSource();
    ModuleSource() = source ? source : &GetModuleList;
    return previous;
}

BEGIN_MESSAGE_MAP(CDlgSysInfo, CDialogExt)
ON_WM_TIMER()
ON_WM_DESTROY()
ON_NOTIFY(LVN_COLUMNCLICK, kSysInfoList, &CDlgSysInfo::OnColumnClick)
ON_BN_CLICKED(kSysInfoPrint, &CDlgSysInfo::OnPrint)
ON_BN_CLICKED(kSysInfoSystemProgram, &CDlgSysInfo::OnSystemInfo)
END_MESSAGE_MAP()

CDlgSysInfo::CDlgSysInfo(CWnd* pParent) : CDialogExt(IDD, pParent) {
    // Starts empty and grows in steps of 64 records, which saves reallocations while the list is
    // gathered.
    m_aModules.SetSize(0, 64);
    EnableResizing();
}

CDlgSysInfo::~CDlgSysInfo() {
    // The list's items point into the records: the window goes first.
    if (m_hWnd) DestroyWindow();
}

void CDlgSysInfo::DoDataExchange(CDataExchange* pDX) {
    CDialogExt::DoDataExchange(pDX);
    // Attaches m_lstModules to the control; the other methods reach the list through this member.
    DDX_Control(pDX, kSysInfoList, m_lstModules);
}

BOOL CDlgSysInfo::OnInitDialog() {
    if (!DialogEx::OnInitDialog(this, kHelpIdBase, gpLibTranslation)) return FALSE;
    if (m_pResizing) m_pResizing->SetAligning(static_cast<UINT>(kSysInfoList), CWindowResizing::eAlignSize);
    RestorePosition(true, -1, -1);
    for (int column = 0; column < kModuleColumnCount; ++column) {
        m_lstModules.InsertColumn(column, tresk::TranslateLibraryText(kColumns[column].header), LVCFMT_LEFT,
                                  kColumns[column].createdWidth);
    }
    m_lstModules.SetExtendedStyle(m_lstModules.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    // Gathering the modules is put off to a timer so that the dialog can appear first.
    SetTimer(kSysInfoFillTimer, 10);
    return TRUE;
}

void CDlgSysInfo::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent != kSysInfoFillTimer) {
        CDialogExt::OnTimer(nIDEvent);
        return;
    }
    // The timer would repeat otherwise and refill the list on each tick.
    KillTimer(kSysInfoFillTimer);
    // Called once before filling, which sets the column widths while the list is still empty, and
    // once after it, because the sorting inside LoadSettings needs the rows.
    LoadSettings();
    FillList();
    LoadSettings();
}

void CDlgSysInfo::FillList() {
    // The rows go before the records they point to. The array is then filled completely before any
    // address is taken, since growing it could move the records.
    m_lstModules.DeleteAllItems();
    m_aModules.RemoveAll();
    ModuleSource()(m_aModules);
    for (INT_PTR i = 0; i < m_aModules.GetSize(); ++i) {
        const tModuleInfo& module = m_aModules[i];
        const int row = m_lstModules.InsertItem(static_cast<int>(i), ModuleColumnText(module, 0));
        // Ties the row to its record; SortList and OnPrint read the record back from here.
        m_lstModules.SetItemData(row, reinterpret_cast<DWORD_PTR>(&module));
        for (int column = 1; column < kModuleColumnCount; ++column) {
            m_lstModules.SetItemText(row, column, ModuleColumnText(module, column));
        }
    }
}

CString CDlgSysInfo::SettingsKey() const {
    // Without a registry key for the dialog there is no settings key either: loading falls back to
    // defaults, saving does nothing and the system program is not started.
    if (m_strRegKey.IsEmpty()) return CString();
    CString key = m_strRegKey;
    key += L"\\";
    key += kSysInfoSettingsKey;
    return key;
}

void CDlgSysInfo::LoadSettings() {
    const CString key = SettingsKey();
    SortState& sorting = Sorting();
    DWORD stored = kPathColumn;
    if (key.IsEmpty() || !RegistryUtils::QueryDwordValue(HKEY_CURRENT_USER, key, L"SortColumnNum", stored)) {
        // Set again in case a failed query changed the variable.
        stored = kPathColumn;
    }
    // Both columns get the stored number, so the first click on that header reverses the order.
    // With column 4 stored as ascending, a click on "Pfad" sorts descending.
    sorting.column = sorting.previousColumn = StoredSortColumn(stored);
    DWORD ascending = 1;
    if (key.IsEmpty() || !RegistryUtils::QueryDwordValue(HKEY_CURRENT_USER, key, L"SortAscending", ascending)) {
        ascending = 1;
    }
    sorting.ascending = ascending != 0;
    SortList();
    for (int column = 0; column < kModuleColumnCount; ++column) {
        CString name;
        name.Format(L"ListCtrl_Column%dWidth", column);
        DWORD width = 0;
        const bool found = !key.IsEmpty() && RegistryUtils::QueryDwordValue(HKEY_CURRENT_USER, key, name, width);
        // A negative width reads as a huge unsigned number.
        const bool usable = found && width <= static_cast<DWORD>(kMaximumStoredWidth);
        // Widths from 0 to 500 are taken as stored. A stored -1 reads as 4294967295 and gives the
        // default, for example 110 for column 1.
        m_lstModules.SetColumnWidth(column, usable ? static_cast<int>(width) : kColumns[column].defaultWidth);
    }
}

void CDlgSysInfo::SaveSettings() {
    const CString key = SettingsKey();
    // The key is created first, as the values below are written into it.
    if (key.IsEmpty() || !RegistryUtils::CreateKey(HKEY_CURRENT_USER, key)) return;
    const SortState& sorting = Sorting();
    RegistryUtils::SetDwordValue(HKEY_CURRENT_USER, key, L"SortColumnNum", static_cast<DWORD>(sorting.column));
    RegistryUtils::SetDwordValue(HKEY_CURRENT_USER, key, L"SortAscending", sorting.ascending ? 1 : 0);
    for (int column = 0; column < kModuleColumnCount; ++column) {
        CString name;
        name.Format(L"ListCtrl_Column%dWidth", column);
        RegistryUtils::SetDwordValue(HKEY_CURRENT_USER, key, name, static_cast<DWORD>(m_lstModules.GetColumnWidth(column)));
    }
}

// Puts the rows in the order of the sort column, each row's texts and
// record moving together.
void CDlgSysInfo::SortList() {
    const int count = m_lstModules.GetItemCount();
    std::vector<const tModuleInfo*> rows;
    rows.reserve(static_cast<std::size_t>(count));
    for (int row = 0; row < count; ++row) {
        if (const auto* module = reinterpret_cast<const tModuleInfo*>(m_lstModules.GetItemData(row))) rows.push_back(module);
    }
    // The loop below takes one record for each row, so if any row has none, the list stays as it
    // is.
    if (static_cast<int>(rows.size()) != count) return;
    SortModules(rows, Sorting().column, Sorting().ascending);
    for (int row = 0; row < count; ++row) {
        const tModuleInfo& module = *rows[static_cast<std::size_t>(row)];
        // Rows stay in place and get new contents. The pointer is replaced along with the texts,
        // or a later sort or print would use the wrong record.
        m_lstModules.SetItemData(row, reinterpret_cast<DWORD_PTR>(&module));
        for (int column = 0; column < kModuleColumnCount; ++column) {
            m_lstModules.SetItemText(row, column, ModuleColumnText(module, column));
        }
    }
}

void CDlgSysInfo::OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult) {
    const int column = reinterpret_cast<const NMLISTVIEW*>(pNMHDR)->iSubItem;
    SortState& sorting = Sorting();
    // Another column starts ascending and the same one flips: after column 4 ascending, clicking 1
    // gives ascending, and clicking 1 again gives descending.
    sorting.ascending = column != sorting.previousColumn ? true : !sorting.ascending;
    sorting.column = column;
    SortList();
    sorting.previousColumn = column;
    *pResult = 0;
}

void CDlgSysInfo::OnDestroy() {
    // Runs before the base class handling, while the list control still exists and can give its
    // column widths.
    SaveSettings();
    CDialogExt::OnDestroy();
}

void CDlgSysInfo::OnPrint() {
    std::vector<const tModuleInfo*> rows;
    // Collected row by row, so the report follows the order shown on the screen.
    for (int row = 0; row < m_lstModules.GetItemCount(); ++row) {
        if (const auto* module = reinterpret_cast<const tModuleInfo*>(m_lstModules.GetItemData(row))) rows.push_back(module);
    }
    const CString report = WriteModuleReport(GetTempPathW(), rows);
    if (!report.IsEmpty()) OpenModuleReport(report);
}

void CDlgSysInfo::OnSystemInfo() {
    CString program;
    const CString key = SettingsKey();
    // The program path is read from the registry at each click; a missing value ends here without
    // a message.
    if (key.IsEmpty() || !RegistryUtils::QueryStringValue(HKEY_CURRENT_USER, key, kSysInfoProgramValue, program)) return;
    StartSystemInformationProgram(program);
}
