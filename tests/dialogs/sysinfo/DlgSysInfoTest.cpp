// The system-information dialog as a user meets it: the list it fills once
// shown, sorting by clicked headers, the settings it keeps in a scratch
// registry, printing and the system's information program, Escape, and its
// picture.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTreeView>

#include <unistd.h>

#include <functional>
#include <vector>

#include <tresk/core/registry/RegistryUtils.h>
#include <tresk/dialogs/sysinfo/DlgSysInfo.h>
#include <tresk/dialogs/sysinfo/ModuleSource.h>
#include <tresk/platform/ui/controls/ControlMessages.h>
#include <tresk/platform/ui/gdi/WindowImage.h>
#include <tresk/platform/ui/window/MessageQueue.h>
#include <tresk/platform/ui/window/Timers.h>
#include <tresk/platform/ui/window/WindowFunctions.h>
#include <tresk/platform/ui/window/WindowMessages.h>
#include <tresk/platform/ui/window/WindowWidget.h>

#include "support/RecordingLauncher.h"
#include "support/ReferencePictures.h"
#include "support/ScopedEnvironment.h"
#include "support/ScratchFolder.h"
#include "support/ScratchRegistry.h"
#include "support/StringPrinting.h"

namespace {

// Puts a fixed module list behind the real dialog and works it from inside its own modal loop. Run
// stores a test's actions in userActions, arms a timer and enters DoModal; the timer's callback
// then runs the actions on the active window. The actions copy what they see into the test's
// locals and end by posting Escape, which lets DoModal return. Most checks follow after that,
// against the locals and the scratch registry, because the windows are gone by then.
constexpr int kList = 1007;
constexpr int kPrint = 1005;
constexpr int kSystemProgram = 1006;
// The path handed to the dialog. Its values are found one key deeper, under kSettings, where the
// tests plant them before opening and read them after closing.
constexpr wchar_t kKey[] = L"Software\\Kovena GmbH\\About";
constexpr wchar_t kSettings[] = L"Software\\Kovena GmbH\\About\\DlgSysInfo";

// 1 January 2021, 00:00 UTC.
constexpr std::int64_t kNewYear2021 = 1609459200;

// The rows are listed in an order that none of the five columns would sort them into, so a sort
// that did nothing cannot pass.
int FixedModules(CArray<tModuleInfo, const tModuleInfo&>& list) {
    const struct {
        std::uintptr_t address;
        const wchar_t* path;
        const wchar_t* version;
        std::int64_t date;
    } modules[] = {
        {0x7F0000400000, L"/usr/lib/x86_64-linux-gnu/libc.so.6", L"", kNewYear2021 - 86400},
        {0x7F0000100000, L"/opt/kovena/bin/libTreskV1.so", L"1.40.2.7", kNewYear2021},
        {0x000055550000, L"/opt/kovena/bin/Planer", L"1.9.0.0", kNewYear2021 + 3600},
        {0x7F0000200000, L"/usr/lib/x86_64-linux-gnu/libQt6Widgets.so.6", L"6.4.2.0", kNewYear2021 - 7200},
    };
    // Replaces whatever the caller's list held, so a repeated call again yields four rows.
    list.RemoveAll();
    for (const auto& module : modules) {
        tModuleInfo info;
        // The address is only a number here; no library is loaded at it.
        info.hModule = reinterpret_cast<HMODULE>(module.address);
        info.path = module.path;
        info.version = module.version;
        info.date = module.date;
        list.Add(info);
    }
    return 1;
}

// What the user does once the list is filled.
std::function<void(HWND dialog)> userActions;

// Called by the message loop once the dialog is up. The timer would fire again every 50 ms, so it
// is killed before the actions run; otherwise they could start a second time while they still
// handle messages.
void ActInDialog(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    userActions(GetActiveWindow());
}

HWND ListOf(HWND dialog) { return GetDlgItem(dialog, kList); }

// The texts of one column from the top row down, so the result shows the list's present sort
// order.
std::vector<CString> Column(HWND dialog, int column) {
    CListCtrl* list = static_cast<CListCtrl*>(CWnd::FromHandle(ListOf(dialog)));
    std::vector<CString> texts;
    for (int row = 0; row < list->GetItemCount(); ++row) texts.push_back(list->GetItemText(row, column));
    return texts;
}

std::vector<int> Widths(HWND dialog) {
    std::vector<int> widths;
    for (int column = 0; column < 5; ++column) {
        widths.push_back(static_cast<int>(SendMessageW(ListOf(dialog), LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0)));
    }
    return widths;
}

// A click with the mouse on the header of the column.
void ClickHeader(HWND dialog, int column) {
    // The click goes in as Qt events on the widget behind the window handle, so it takes the
    // header's own path from mouse to sorting.
    auto* view = qobject_cast<QTreeView*>(tresk::ui::WidgetOfWindow(ListOf(dialog)));
    ASSERT_NE(view, nullptr);
    // A header is a scroll area: its viewport takes the mouse events, and the section positions
    // count from the viewport's edge.
    QWidget* header = view->header()->viewport();
    // Ten pixels inside the section, because a press close to the border would take hold of the
    // resize handle instead of clicking.
    const QPointF at(view->header()->sectionViewportPosition(column) + 10, 5);
    QMouseEvent press(QEvent::MouseButtonPress, at, header->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(header, &press);
    // The header reports a click only on release. The button that changed is the left one, while
    // the set of buttons still held is empty.
    QMouseEvent release(QEvent::MouseButtonRelease, at, header->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(header, &release);
}

// Posted, not sent: dialogs translate Escape in the message loop, which a sent message would
// bypass. The key is therefore handled only after the actions have returned to the loop.
void PressEscape(HWND dialog) { PostMessageW(ListOf(dialog), WM_KEYDOWN, VK_ESCAPE, 1); }

DWORD Stored(const wchar_t* name) {
    // A start value that no test expects, so a setting that was not stored fails the comparison
    // instead of passing for 0.
    DWORD value = 0xDEAD;
    RegistryUtils::QueryDwordValue(HKEY_CURRENT_USER, kSettings, name, value);
    return value;
}

class DlgSysInfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The fixture's members are constructed before SetUp runs, so TZ is already set when the C
        // library reads it here.
        tzset();
        // Setting a source hands back the former one, which TearDown puts in place again for the
        // tests that follow.
        m_previousSource = tresk::dialogs::SetDialogModuleSource(&FixedModules);
    }
    void TearDown() override {
        tresk::dialogs::SetDialogModuleSource(m_previousSource);
        tzset();
    }

    // Runs the dialog while the user does what `actions` says; its result.
    INT_PTR Run(std::function<void(HWND)> actions) {
        // Must be stored before the timer is armed, since the callback calls whatever userActions
        // holds.
        userActions = std::move(actions);
        // No dialog exists yet, so the timer belongs to the thread and not to a window. It fires
        // when DoModal's loop fetches messages.
        SetTimer(nullptr, 0, 50, &ActInDialog);
        CDlgSysInfo dialog;
        dialog.SetRegistryPath(kKey, L"DlgSysInfo_WndPos");
        // Blocks until the actions close the dialog. Actions that forget to do so leave the test
        // hanging, because the timer fires only once.
        return dialog.DoModal();
    }

    tresk::testing::ScopedEnvironment m_zone{"TZ", "UTC0"};
    tresk::testing::ScopedEnvironment m_locale{"LC_ALL", "C"};
    tresk::testing::ScratchRegistry m_registry;
    tresk::ui::VirtualClock m_clock;
    tresk::dialogs::ModuleListFunction m_previousSource = nullptr;
};

// Modules of one folder keep the order they were listed in.
const std::vector<CString> kByFolder = {L"libTreskV1.so", L"Planer", L"libc.so.6", L"libQt6Widgets.so.6"};

// The scratch registry holds no settings yet, so the dialog opens with its defaults: sorted by the
// folder column, ascending. A click on another column sorts it ascending, and a second click on
// the same column reverses it.
TEST_F(DlgSysInfoTest, FirstOpeningSortsByFolderAndHeaderClicksSortAndReverse) {
    std::vector<CString> byFolder, byName, byNameReversed, byAddress;
    std::vector<int> widths;
    CString caption;
    DWORD helpId = 0;
    EXPECT_EQ(Run([&](HWND dialog) {
                  CWnd::FromHandle(dialog)->GetWindowText(caption);
                  helpId = GetWindowContextHelpId(dialog);
                  byFolder = Column(dialog, 1);
                  widths = Widths(dialog);
                  // Taken before the first click, as the reference shows the list sorted by
                  // folder.
                  EXPECT_TRUE(tresk::testing::MatchesReferencePicture(
                      tresk::ui::GrabWindowImage(dialog),
                      tresk::testing::ReferencePictures("dialogs/sysinfo") / "sysinfo-by-folder.png"));
                  ClickHeader(dialog, 1);
                  byName = Column(dialog, 1);
                  ClickHeader(dialog, 1);
                  byNameReversed = Column(dialog, 1);
                  ClickHeader(dialog, 0);
                  byAddress = Column(dialog, 0);
                  ClickHeader(dialog, 0);
                  PressEscape(dialog);
              }),
              IDCANCEL);
    EXPECT_EQ(caption, L"Systeminfo");
    EXPECT_EQ(helpId, 0x4050000U);
    EXPECT_EQ(byFolder, kByFolder);
    EXPECT_EQ(widths, (std::vector<int>{60, 110, 90, 130, 390}));
    // Case is ignored: c, Q, T, then P of Planer after all names with l. An order by character
    // code would put the capital P first.
    EXPECT_EQ(byName, (std::vector<CString>{L"libc.so.6", L"libQt6Widgets.so.6", L"libTreskV1.so", L"Planer"}));
    EXPECT_EQ(byNameReversed, (std::vector<CString>{L"Planer", L"libTreskV1.so", L"libQt6Widgets.so.6", L"libc.so.6"}));
    // Sorted by the whole address, though only its low 32 bits are shown. 0x000055550000 is the
    // smallest address and comes first, while its text 55550000 is the largest of the four.
    EXPECT_EQ(byAddress, (std::vector<CString>{L"55550000", L"00100000", L"00200000", L"00400000"}));
    // The last click reversed the address order; all of it is stored.
    EXPECT_EQ(Stored(L"SortColumnNum"), 0U);
    EXPECT_EQ(Stored(L"SortAscending"), 0U);
    // The widths are stored on closing even though no column was resized.
    EXPECT_EQ(Stored(L"ListCtrl_Column4Width"), 390U);
}

// Each value is judged by itself: a bad one gives way to its default, while good ones beside it
// stay in force.
TEST_F(DlgSysInfoTest, StoredSettingsOutsideTheirRangeFallBack) {
    // There are five columns, 0 to 4, so 9 falls back to the folder column, 4. The direction
    // stored next is valid and is kept.
    ASSERT_TRUE(RegistryUtils::SetDwordValue(HKEY_CURRENT_USER, kSettings, L"SortColumnNum", 9));
    ASSERT_TRUE(RegistryUtils::SetDwordValue(HKEY_CURRENT_USER, kSettings, L"SortAscending", 0));
    // One above the largest width accepted, so column 0 returns to 60. Column 2 gets exactly 500
    // and keeps it.
    ASSERT_TRUE(RegistryUtils::SetDwordValue(HKEY_CURRENT_USER, kSettings, L"ListCtrl_Column0Width", 501));
    // Read as a signed number this would be -1; column 1 returns to 110.
    ASSERT_TRUE(RegistryUtils::SetDwordValue(HKEY_CURRENT_USER, kSettings, L"ListCtrl_Column1Width", 0xFFFFFFFF));
    ASSERT_TRUE(RegistryUtils::SetDwordValue(HKEY_CURRENT_USER, kSettings, L"ListCtrl_Column2Width", 500));
    // Zero is a valid width, so a column that was closed entirely stays closed.
    ASSERT_TRUE(RegistryUtils::SetDwordValue(HKEY_CURRENT_USER, kSettings, L"ListCtrl_Column3Width", 0));
    std::vector<CString> names;
    std::vector<int> widths;
    Run([&](HWND dialog) {
        names = Column(dialog, 1);
        widths = Widths(dialog);
        PressEscape(dialog);
    });
    // Folders descending, /usr before /opt, with the listed order kept inside each. Sorting by
    // name would give the same rows, so it is the stored column 4 below that shows which sort was
    // used.
    EXPECT_EQ(names, (std::vector<CString>{L"libc.so.6", L"libQt6Widgets.so.6", L"libTreskV1.so", L"Planer"}));
    EXPECT_EQ(widths, (std::vector<int>{60, 110, 500, 0, 390}));
    EXPECT_EQ(Stored(L"SortColumnNum"), 4U);
    EXPECT_EQ(Stored(L"SortAscending"), 0U);
}

TEST_F(DlgSysInfoTest, PrintingOpensTheListInThePrivateTemporaryFolder) {
    tresk::testing::ScratchFolder temporary;
    // Declared after the scratch folder, so TMPDIR is restored before the folder goes away.
    tresk::testing::ScopedEnvironment folder{"TMPDIR", temporary.Native().string()};
    tresk::testing::RecordingLauncher launcher;
    Run([&](HWND dialog) {
        // Sorts by date first, so that the report's order can be told from the folder order the
        // dialog opens with.
        ClickHeader(dialog, 3);
        // Sent, so the report is written and its opening requested by the time the call returns.
        SendMessageW(GetDlgItem(dialog, kPrint), BM_CLICK, 0, 0);
        // Without a stored program nothing starts.
        SendMessageW(GetDlgItem(dialog, kSystemProgram), BM_CLICK, 0, 0);
        // Stored while the dialog is open: the next click has to look the program up at that
        // moment, not on opening.
        RegistryUtils::SetStringValue(HKEY_CURRENT_USER, kSettings, L"SystemInfoProgram", L"/usr/bin/hardinfo");
        SendMessageW(GetDlgItem(dialog, kSystemProgram), BM_CLICK, 0, 0);
        PressEscape(dialog);
    });
    // The folder carries the user's id, for example tresk-1000 for user 1000.
    const std::string privateFolder = "tresk-" + std::to_string(::getuid());
    const CString report = temporary.Path(privateFolder + "/sysinfo.txt");
    // One request from printing and one from the second click on the program button; the first
    // click added none.
    ASSERT_EQ(launcher.Requests().size(), 2U);
    EXPECT_EQ(launcher.Requests()[0].program, L"xdg-open");
    EXPECT_EQ(launcher.Requests()[0].arguments, std::vector<std::wstring>{std::wstring(report.View())});
    EXPECT_EQ(launcher.Requests()[1].program, L"/usr/bin/hardinfo");
    const std::string text = temporary.Read(privateFolder + "/sysinfo.txt");
    // The rows in the list's order, by date.
    const std::size_t qt = text.find("libQt6Widgets.so.6");
    const std::size_t c = text.find("libc.so.6");
    const std::size_t tresk = text.find("libTreskV1.so");
    const std::size_t planer = text.find("Planer");
    // libc is a day older than New Year, Qt two hours older, libTreskV1 falls on it, and Planer is
    // an hour younger.
    EXPECT_LT(c, qt);
    EXPECT_LT(qt, tresk);
    EXPECT_LT(tresk, planer);
    EXPECT_NE(text.find("00100000 libTreskV1.so                    1.40.2.7         Fri Jan  1 00:00:00 2021 /opt/kovena/bin/\n"),
              std::string::npos)
        << text;
}

}  // namespace
