// CDialogExt and DialogEx as a host uses them: dialogs made from the host's
// templates with the library's resources current, help ids and translated
// texts at initialisation, the parent they get, positions restored from and
// stored in a scratch registry, anchored controls when the user sizes the
// dialog, Enter, clicks, tooltips and modification tracking.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <memory>
#include <string>

#include <tresk/core/registry/RegistryUtils.h>
#include <tresk/core/startup/App.h>
#include <tresk/core/translation/TranslationManager.h>
#include <tresk/core/translation/TranslationModule.h>
#include <tresk/dialogs/anchoring/WindowResizing.h>
#include <tresk/dialogs/base/DialogEx.h>
#include <tresk/dialogs/base/DialogExt.h>
#include <tresk/dialogs/base/ModelessDialog.h>
#include <tresk/platform/system/ModuleState.h>
#include <tresk/platform/ui/controls/Edit.h>
#include <tresk/platform/ui/dialogs/DataExchange.h>
#include <tresk/platform/ui/gdi/WindowImage.h>
#include <tresk/platform/ui/window/MessageQueue.h>
#include <tresk/platform/ui/window/UiThreadState.h>
#include <tresk/platform/ui/window/WindowWidget.h>

#include "support/DialogTemplates.h"
#include "support/Pictures.h"
#include "support/ScratchRegistry.h"

namespace {

using tresk::ui::ControlItem;

constexpr UINT kPipeDialog = 5100;
constexpr int kGroup = 1005;
constexpr int kName = 1010;
constexpr int kNotes = 1011;
constexpr int kList = 1012;
constexpr int kCheck = 1013;
// Key and value under which the fixture's Stored reads and the dialogs save. Both lie in the
// scratch registry.
constexpr wchar_t kKey[] = L"Software\\Tresk\\DialogTest";
constexpr wchar_t kValue[] = L"PipeDialog_WndPos";

// A sizable pipe dialog: a group box with a name edit, a multi-line notes
// edit that wants Enter, a list spanning the rest, a check box, OK and
// Cancel in the bottom-right corner.
tresk::ui::DialogTemplate PipeTemplate() {
    auto dialog = tresk::testing::PopupTemplate(L"Rohrleitung", 220, 140, WS_THICKFRAME);
    // The order of the items is also the tab order, and the Enter cases depend on it: name is
    // followed by notes, the check box by OK, and the list comes just before the check box.
    dialog.items = {
        ControlItem(tresk::testing::kButtonAtom, L"Allgemein", kGroup, BS_GROUPBOX, 7, 7, 206, 36),
        ControlItem(tresk::testing::kEditAtom, L"", kName, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 14, 20, 120, 14),
        ControlItem(tresk::testing::kEditAtom, L"", kNotes,
                     WS_TABSTOP | WS_BORDER | ES_MULTILINE | ES_WANTRETURN, 140, 20, 66, 14),
        ControlItem(tresk::testing::kListBoxAtom, L"", kList, WS_TABSTOP | WS_BORDER | WS_VSCROLL, 7, 50, 206, 50),
        ControlItem(tresk::testing::kButtonAtom, L"Isoliert", kCheck, WS_TABSTOP | BS_AUTOCHECKBOX, 7, 104, 80, 10),
        ControlItem(tresk::testing::kButtonAtom, L"OK", IDOK, WS_TABSTOP | BS_DEFPUSHBUTTON, 108, 119, 50, 14),
        ControlItem(tresk::testing::kButtonAtom, L"Abbrechen", IDCANCEL, WS_TABSTOP | BS_PUSHBUTTON, 163, 119, 50, 14),
    };
    return dialog;
}

// Wraps the dialog under test with settings that OnInitDialog reads and results it leaves behind.
// Tests fill in the settings between construction and Create.
class PipeDialog : public CDialogExt {
public:
    explicit PipeDialog(CWnd* parent = nullptr, bool resizable = false) : CDialogExt(kPipeDialog, parent) {
        if (resizable) EnableResizing();
    }

    // The order matters: the helper runs first, then the list's flags are set, and the position is
    // restored last, so that the resize it causes already lays out the list with its final flags.
    BOOL OnInitDialog() override {
        // Taken before anything else, to show which resources are current while the dialog is
        // being set up.
        resourceHandleAtInit = AfxGetResourceHandle();
        if (!DialogEx::OnInitDialog(this, helpIdBase, translation)) return FALSE;
        // The list lies nearer the bottom than the top, so it would only
        // move down: the dialog makes it stretch.
        if (m_pResizing) {
            // With all four sides anchored the list keeps its distance to each of them, so it
            // grows by as much as the client area. By its place it is 50 units from the top of the
            // 140-unit template and 40 from the bottom.
            m_pResizing->SetAligning(static_cast<UINT>(kList), CWindowResizing::eAlignLeft | CWindowResizing::eAlignRight |
                                                                   CWindowResizing::eAlignTop | CWindowResizing::eAlignBottom);
        }
        if (restore) restored = RestorePosition(true, defaultWidth, -1);
        return TRUE;
    }
    // Runs in both directions, loading and saving. Only the saving direction is counted, so the
    // load at start-up leaves the counter at 0.
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Text(pDX, kName, name);
        if (pDX->m_bSaveAndValidate) ++saves;
    }
    // Both handlers call the same inherited method. Whether data is saved is decided there, by the
    // kind of control that sent the notification, as ModifiedEditOrAnyButtonSavesTheData shows.
    void OnCheck() { OnModified(); }
    void OnNameChange() { OnModified(); }

    using CDialogExt::AddTooltip;
    using CDialogExt::EnableResizing;
    using CDialogExt::m_bEnterAsTab;
    using CDialogExt::SetTooltip;
    using CDialogExt::StorePosition;

    // With 0, initialisation leaves the help ids alone.
    DWORD helpIdBase = 0;
    CTranslationModule* translation = nullptr;
    bool restore = false;
    int defaultWidth = -1;
    // Holds RestorePosition's answer: true when a stored rectangle was applied, false when the
    // default was used, even if the default width changed the size.
    bool restored = false;
    HINSTANCE resourceHandleAtInit = nullptr;
    CString name;
    int saves = 0;

    DECLARE_MESSAGE_MAP()
};

// Without these entries, the notifications of the check box and the name edit would not reach
// OnModified.
BEGIN_MESSAGE_MAP(PipeDialog, CDialogExt)
    ON_BN_CLICKED(kCheck, &PipeDialog::OnCheck)
    ON_EN_CHANGE(kName, &PipeDialog::OnNameChange)
END_MESSAGE_MAP()

class DialogExtTest : public testing::Test {
protected:
    // Registered for as long as the fixture lives, so each dialog a test makes can find its
    // template by number.
    tresk::testing::RegisteredTemplates templates{{kPipeDialog, PipeTemplate()}};
    tresk::testing::ScratchRegistry registry;

    // The result of the query is not looked at: when nothing is stored, the text stays empty, and
    // the storage cases compare with that.
    static CString Stored() {
        CString text;
        RegistryUtils::QueryStringValue(HKEY_CURRENT_USER, kKey, kValue, text);
        return text;
    }
    static CRect WindowRectOf(const CWnd& wnd) {
        CRect rect;
        wnd.GetWindowRect(&rect);
        return rect;
    }
};

TEST_F(DialogExtTest, HostTemplateIsMadeWithTheLibrarysResourcesCurrent) {
    // Remembered so the test can show that Create puts the previous handle back once the dialog is
    // made.
    const HINSTANCE before = AfxGetResourceHandle();
    PipeDialog dialog;
    ASSERT_TRUE(dialog.Create(kPipeDialog));
    EXPECT_EQ(dialog.resourceHandleAtInit, ghLibResource);
    EXPECT_EQ(AfxGetResourceHandle(), before);
    // The text comes from the host's own template, although the library's resources were current
    // during the set-up.
    EXPECT_EQ(dialog.GetControlText(IDCANCEL), L"Abbrechen");
}

TEST_F(DialogExtTest, InitialisationGivesHelpIdsAndTranslatedTexts) {
    CTranslationModule* module = CTranslationManager::GetInstance().AddModule(TRESK_THIS_MODULE());
    ASSERT_NE(module, nullptr);
    // Entries are added in memory for three texts only. The check box's text has none, which is
    // how the test sees an untranslated text survive.
    CTranslationFile* english = module->AddTranslationFile(L"/dialog-test/wordbook.en");
    english->SetTranslation(L"Rohrleitung", L"Pipe");
    english->SetTranslation(L"Abbrechen", L"Cancel");
    english->SetTranslation(L"Allgemein", L"General");
    module->SetLanguage(L"EN");
    PipeDialog dialog;
    dialog.helpIdBase = 0x3FD0000;
    dialog.translation = module;
    ASSERT_TRUE(dialog.Create(kPipeDialog));
    // The module is shared through the manager, so the language is set back for later tests. This
    // must come after Create, because the texts are translated during initialisation.
    module->SetLanguage(L"DE");
    EXPECT_EQ(dialog.GetWindowContextHelpId(), 0x3FD0000u);
    // During initialisation the dialog gets the base itself and the group box gets base plus
    // control id, while the edit and the check box keep 0. Help for those two therefore falls back
    // to the dialog's topic.
    EXPECT_EQ(dialog.GetDlgItem(kGroup)->GetWindowContextHelpId(), 0x3FD0000u + kGroup);
    EXPECT_EQ(dialog.GetDlgItem(kName)->GetWindowContextHelpId(), 0u);
    EXPECT_EQ(dialog.GetDlgItem(kCheck)->GetWindowContextHelpId(), 0u);
    CString title;
    dialog.GetWindowText(title);
    EXPECT_EQ(title, L"Pipe");
    EXPECT_EQ(dialog.GetControlText(IDCANCEL), L"Cancel");
    EXPECT_EQ(dialog.GetControlText(kGroup), L"General");
    EXPECT_EQ(dialog.GetControlText(kCheck), L"Isoliert");
    tresk::testing::KeepPicture(tresk::ui::GrabWindowImage(dialog.m_hWnd), "dialogext-translated");
}

TEST_F(DialogExtTest, HelpIdOffsetShiftsTheDialogAndTheDialogsOpenedFromIt) {
    PipeDialog parent;
    // Has to be set before the child is constructed, since the child takes its offset over in the
    // constructor, as the check before its Create shows.
    parent.m_nHelpIdOffset = 0x100;
    parent.helpIdBase = 0x4050000;
    ASSERT_TRUE(parent.Create(kPipeDialog));
    PipeDialog child(&parent);
    EXPECT_EQ(child.m_nHelpIdOffset, 0x100u);
    child.helpIdBase = 0x3F60000;
    ASSERT_TRUE(child.Create(kPipeDialog, &parent));
    // Base, offset and control id are added: 0x4050000 + 0x100 + 0x3ED = 0x40504ED.
    EXPECT_EQ(parent.GetDlgItem(kGroup)->GetWindowContextHelpId(), 0x4050000u + 0x100 + kGroup);
    // The child uses its own base but the inherited offset, giving 0x3F60100.
    EXPECT_EQ(child.GetWindowContextHelpId(), 0x3F60000u + 0x100);
    // Without a base, the dialog's ids are left alone.
    PipeDialog plain;
    ASSERT_TRUE(plain.Create(kPipeDialog));
    EXPECT_EQ(plain.GetDlgItem(kGroup)->GetWindowContextHelpId(), 0u);
}

TEST_F(DialogExtTest, ChildsHelpIdsFollowTheControlIds) {
    PipeDialog dialog;
    ASSERT_TRUE(dialog.Create(kPipeDialog));
    // Unlike initialisation, this call also numbers edits and buttons: the name edit gets 0x2000 +
    // 1010 = 9202 and OK gets 8193.
    SetChildsHelpIds(&dialog, 0x2000);
    EXPECT_EQ(dialog.GetWindowContextHelpId(), 0x2000u);
    EXPECT_EQ(dialog.GetDlgItem(kName)->GetWindowContextHelpId(), 0x2000u + kName);
    EXPECT_EQ(dialog.GetDlgItem(IDOK)->GetWindowContextHelpId(), 0x2000u + IDOK);
}

TEST_F(DialogExtTest, ParentIsTheMainWindowOnlyWhileItIsEnabled) {
    CWnd mainWindow;
    ASSERT_TRUE(mainWindow.CreateEx(0, nullptr, L"Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 800, 600), nullptr, 0));
    // Makes this window the thread's main window, which a dialog constructed without a parent
    // looks for.
    tresk::ui::ThreadState().mainWnd = &mainWindow;
    PipeDialog withMain;
    // The parent is settled in the constructor, so no dialog needs to be created here.
    EXPECT_EQ(withMain.m_pParentWnd, &mainWindow);
    // Stands for the time a modal dialog is open, when the main window is disabled and must not be
    // chosen as parent.
    mainWindow.EnableWindow(FALSE);
    PipeDialog whileDisabled;
    EXPECT_EQ(whileDisabled.m_pParentWnd, nullptr);
    // The thread state outlives the local window and would otherwise keep a pointer to a destroyed
    // object.
    tresk::ui::ThreadState().mainWnd = nullptr;
}

TEST_F(DialogExtTest, NothingStoredGivesTheDefaultWidthCentred) {
    CWnd owner;
    // The owner spans 100 to 900 across and 100 to 700 down, so its centre is (500, 400), the
    // point the dialog must be centred on.
    ASSERT_TRUE(owner.CreateEx(0, nullptr, L"Owner", WS_POPUP | WS_VISIBLE, CRect(100, 100, 900, 700), nullptr, 0));
    PipeDialog dialog(&owner);
    dialog.SetRegistryPath(kKey, kValue);
    dialog.restore = true;
    dialog.defaultWidth = 400;
    ASSERT_TRUE(dialog.Create(kPipeDialog));
    // False although the default width was applied, because nothing was read from the registry.
    EXPECT_FALSE(dialog.restored);
    const CRect rect = WindowRectOf(dialog);
    EXPECT_EQ(rect.Width(), 400);
    EXPECT_EQ(rect.CenterPoint().x, 500);
    EXPECT_EQ(rect.CenterPoint().y, 400);
}

TEST_F(DialogExtTest, StoredRectangleIsTakenBack) {
    ASSERT_TRUE(RegistryUtils::CreateKey(HKEY_CURRENT_USER, kKey));
    // The stored text names its fields in the order top, bottom, left, right, while CRect takes
    // left, top, right, bottom. The result is a window of 560 x 400 at (140, 120).
    ASSERT_TRUE(RegistryUtils::SetStringValue(HKEY_CURRENT_USER, kKey, kValue, L"top=120, bottom=520, left=140, right=700"));
    PipeDialog dialog(nullptr, true);
    dialog.SetRegistryPath(kKey, kValue);
    dialog.restore = true;
    ASSERT_TRUE(dialog.Create(kPipeDialog));
    EXPECT_TRUE(dialog.restored);
    EXPECT_EQ(WindowRectOf(dialog), CRect(140, 120, 700, 520));
    // The resizer laid the controls out for the restored size: Cancel keeps
    // its distance to the bottom-right corner of the bigger client area.
    PipeDialog reference;
    // The same template without resizing or a stored position gives the original layout to compare
    // with.
    ASSERT_TRUE(reference.Create(kPipeDialog));
    CRect client;
    CRect referenceClient;
    dialog.GetClientRect(&client);
    reference.GetClientRect(&referenceClient);
    // Makes sure the restored client area really is wider. If the sizes were equal, the distance
    // check below would hold even without any layout pass.
    EXPECT_GT(client.Width(), referenceClient.Width());
    const CRect cancel = dialog.GetDlgItemRect(IDCANCEL);
    const CRect referenceCancel = reference.GetDlgItemRect(IDCANCEL);
    // Compares Cancel's distance to the client's bottom-right corner in both dialogs, which a
    // control anchored right and bottom must keep.
    EXPECT_EQ(client.BottomRight() - cancel.BottomRight(), referenceClient.BottomRight() - referenceCancel.BottomRight());
}

TEST_F(DialogExtTest, DamagedStoredPositionLeavesTheDefaultPlace) {
    PipeDialog reference;
    ASSERT_TRUE(reference.Create(kPipeDialog));
    // The size the template gives when nothing is restored, which each damaged text must leave
    // unchanged.
    const CSize size = WindowRectOf(reference).Size();
    ASSERT_TRUE(RegistryUtils::CreateKey(HKEY_CURRENT_USER, kKey));
    // Covers extents too large for an int (2147483647 + 2147483648 = 4294967295), a position far
    // off any screen, a missing fourth field, unknown field names and a number in exponent form.
    for (const wchar_t* text : {L"top=-2147483648, bottom=2147483647, left=-2147483648, right=2147483647",
                                L"top=2147483647, left=2147483647", L"top=1, bottom=2, left=3", L"links=4, oben=5",
                                L"top=1e9, left=1"}) {
        SCOPED_TRACE(CStringA(text).GetString());
        ASSERT_TRUE(RegistryUtils::SetStringValue(HKEY_CURRENT_USER, kKey, kValue, text));
        PipeDialog dialog(nullptr, true);
        dialog.SetRegistryPath(kKey, kValue);
        dialog.restore = true;
        ASSERT_TRUE(dialog.Create(kPipeDialog));
        EXPECT_FALSE(dialog.restored);
        // Only the size is compared with the reference; the place is not.
        EXPECT_EQ(WindowRectOf(dialog).Size(), size);
    }
}

struct StorageCase {
    const char* name;
    // Null means the registry holds no value before the dialog opens.
    const wchar_t* storedBefore;
    bool move;
    bool size;
    // Minimises after the move and resize, just before the dialog is destroyed.
    bool minimise;
    // What the registry holds afterwards: "" nothing, "position", "rect".
    const char* form;
};

// A move alone writes two fields, unless a full rectangle was stored before; then four are
// written, so the entry keeps its form. Minimising cancels the write even after a move and a
// resize.
const StorageCase kStorageCases[] = {
    {"UnchangedWritesNothing", nullptr, false, false, false, ""},
    {"MovedWritesThePosition", nullptr, true, false, false, "position"},
    {"MovedKeepsAStoredSize", L"top=1, bottom=300, left=1, right=400", true, false, false, "rect"},
    {"SizedWritesTheRectangle", nullptr, false, true, false, "rect"},
    {"MinimisedWritesNothing", nullptr, true, true, true, ""},
};

class PositionStorage : public DialogExtTest, public testing::WithParamInterface<StorageCase> {};

TEST_P(PositionStorage, WritesOnlyWhatTheUserChanged) {
    // The dialog never restores here, so the stored text affects only the form of what is written
    // and not the window's size.
    const StorageCase& test = GetParam();
    if (test.storedBefore) {
        ASSERT_TRUE(RegistryUtils::CreateKey(HKEY_CURRENT_USER, kKey));
        ASSERT_TRUE(RegistryUtils::SetStringValue(HKEY_CURRENT_USER, kKey, kValue, test.storedBefore));
    }
    PipeDialog dialog(nullptr, true);
    dialog.SetRegistryPath(kKey, kValue);
    ASSERT_TRUE(dialog.Create(kPipeDialog));
    // Moves while the dialog is set up do not count.
    dialog.SetWindowPos(nullptr, 10, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    dialog.ShowWindow(SW_SHOW);
    // The move and the resize go through the Qt widget, as they would when the user drags the
    // frame.
    QWidget* widget = tresk::ui::WidgetOfWindow(dialog.m_hWnd);
    if (test.move) widget->move(widget->pos() + QPoint(30, 20));
    if (test.size) widget->resize(widget->size() + QSize(60, 40));
    // Lets the pending move and resize events reach the dialog before it is minimised or
    // destroyed.
    QApplication::processEvents();
    if (test.minimise) dialog.ShowWindow(SW_MINIMIZE);
    // Read while the window still exists. DestroyWindow then writes the position, so the registry
    // can be read only after it.
    const CRect rect = WindowRectOf(dialog);
    dialog.DestroyWindow();
    const CString stored = Stored();
    const std::string form = test.form;
    if (form.empty()) {
        // When nothing is to be written, the registry must still hold exactly what it held before.
        EXPECT_EQ(stored, test.storedBefore ? test.storedBefore : L"");
    } else if (form == "position") {
        CString expected;
        expected.Format(L"top=%i, left=%i", rect.top, rect.left);
        EXPECT_EQ(stored, expected);
    } else {
        CString expected;
        // The numbers are those of the current window, also in the case with a rectangle stored
        // before: its old values must have been replaced.
        expected.Format(L"top=%i, bottom=%i, left=%i, right=%i", rect.top, rect.bottom, rect.left, rect.right);
        EXPECT_EQ(stored, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PositionStorage, testing::ValuesIn(kStorageCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(DialogExtTest, DialogShownInBetweenDoesNotClearAMove) {
    PipeDialog first;
    first.SetRegistryPath(kKey, kValue);
    ASSERT_TRUE(first.Create(kPipeDialog));
    first.ShowWindow(SW_SHOW);
    // Made after ShowWindow, so unlike a move during set-up it counts as a change to be stored.
    first.SetWindowPos(nullptr, 200, 150, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    {
        // Creates, shows and destroys another dialog between the move and the saving. If the
        // record of moves were shared between dialogs, showing this one would reset it and nothing
        // would be stored for the first.
        PipeDialog second(&first);
        ASSERT_TRUE(second.Create(kPipeDialog, &first));
        second.ShowWindow(SW_SHOW);
    }
    first.DestroyWindow();
    // Only the two position fields, because the size never changed.
    EXPECT_EQ(Stored(), L"top=150, left=200");
}

TEST_F(DialogExtTest, UserSizingMovesTheAnchoredControlsAndStopsAtTheFirstSize) {
    PipeDialog dialog(nullptr, true);
    ASSERT_TRUE(dialog.Create(kPipeDialog));
    dialog.ShowWindow(SW_SHOW);
    QWidget* widget = tresk::ui::WidgetOfWindow(dialog.m_hWnd);
    // The size at creation is both the base for the growth below and the minimum the dialog must
    // hold.
    const QSize first = widget->size();
    const CRect list = dialog.GetDlgItemRect(kList);
    const CRect ok = dialog.GetDlgItemRect(IDOK);
    const CRect check = dialog.GetDlgItemRect(kCheck);
    tresk::testing::KeepPicture(tresk::ui::GrabWindowImage(dialog.m_hWnd), "dialogext-before-sizing");
    // Grows by 120 across and 80 down, so each anchored edge must shift by exactly these amounts.
    widget->resize(first + QSize(120, 80));
    QApplication::processEvents();
    tresk::testing::KeepPicture(tresk::ui::GrabWindowImage(dialog.m_hWnd), "dialogext-after-sizing");
    // The list stretches both ways, the buttons follow the corner, the
    // check box below the list follows the bottom.
    EXPECT_EQ(dialog.GetDlgItemRect(kList), CRect(list.left, list.top, list.right + 120, list.bottom + 80));
    // Both edges in each direction move together, so the button keeps its size and follows the
    // corner.
    EXPECT_EQ(dialog.GetDlgItemRect(IDOK), CRect(ok.left + 120, ok.top + 80, ok.right + 120, ok.bottom + 80));
    EXPECT_EQ(dialog.GetDlgItemRect(kCheck), CRect(check.left, check.top + 80, check.right, check.bottom + 80));
    // Dragged smaller than it was made: the window rectangle stops at the
    // first client size.
    widget->resize(first - QSize(150, 100));
    QApplication::processEvents();
    // The drag asked for 150 x 100 less than the first size, and the window must end at the first
    // size itself.
    EXPECT_EQ(WindowRectOf(dialog).Size(), CSize(first.width(), first.height()));
}

TEST_F(DialogExtTest, MoveControlMakesTheNewPlaceTheInitialOne) {
    PipeDialog dialog(nullptr, true);
    ASSERT_TRUE(dialog.Create(kPipeDialog));
    // Must also replace the place recorded for layout. Otherwise the next pass would start from
    // the template's place and undo the move.
    dialog.MoveControl(kCheck, CRect(20, 30, 120, 50));
    EXPECT_EQ(dialog.GetDlgItemRect(kCheck), CRect(20, 30, 120, 50));
    // No control has this id: the call must do nothing, and asking for its rectangle gives an
    // empty one.
    dialog.MoveControl(4711, CRect(1, 1, 2, 2));
    EXPECT_EQ(dialog.GetDlgItemRect(4711), CRect(0, 0, 0, 0));
    CRect window = WindowRectOf(dialog);
    dialog.SetWindowPos(nullptr, 0, 0, window.Width() + 50, window.Height() + 50, SWP_NOMOVE | SWP_NOZORDER);
    // It follows the bottom as before, from the place MoveControl gave it.
    EXPECT_EQ(dialog.GetDlgItemRect(kCheck), CRect(20, 80, 120, 100));
}

struct EnterCase {
    const char* name;
    // Decides whether the owner stays enabled, which is how the test tells the two kinds of dialog
    // apart.
    bool modeless;
    bool enterAsTab;
    int focus;
    bool shift;
    // Checked only when true. When false, the return value is left open and the focus alone
    // decides.
    bool consumed;
    int focusAfter;
};

// In a modal dialog Enter moves on only with the flag set and only from an edit that does not want
// Enter itself. In a modeless one it moves even from a check box without the flag, and Shift
// reverses the direction.
const EnterCase kEnterCases[] = {
    {"ModalEnterAsTabMovesOnFromAnEdit", false, true, kName, false, true, kNotes},
    {"ModalEnterInAnEditThatWantsItIsLeft", false, true, kNotes, false, false, kNotes},
    {"ModalEnterOnAButtonIsLeft", false, true, kCheck, false, false, kCheck},
    {"ModalEnterWithoutTheFlagIsLeft", false, false, kName, false, false, kName},
    {"ModelessEnterMovesToTheNextControl", true, false, kCheck, false, true, IDOK},
    {"ModelessShiftEnterMovesBack", true, false, kCheck, true, true, kList},
};

class EnterKey : public DialogExtTest, public testing::WithParamInterface<EnterCase> {};

TEST_P(EnterKey, MovesTheFocusAsTheDialogKindSays) {
    const EnterCase& test = GetParam();
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, L"Owner", WS_POPUP | WS_VISIBLE, CRect(0, 0, 800, 600), nullptr, 0));
    // Both kinds are made with Create, so no modal loop runs. A disabled owner is what makes the
    // dialog count as modal.
    if (!test.modeless) owner.EnableWindow(FALSE);
    PipeDialog dialog(&owner);
    dialog.m_bEnterAsTab = test.enterAsTab;
    ASSERT_TRUE(dialog.Create(kPipeDialog, &owner));
    dialog.GetDlgItem(test.focus)->SetFocus();
    // Puts Shift into the thread's key table, where 0x80 is the bit for a key held down. It is
    // cleared after the call so that later key handling does not see it.
    tresk::ui::ThreadState().keyState[VK_SHIFT] = test.shift ? 0x80 : 0;
    MSG msg{::GetFocus(), WM_KEYDOWN, VK_RETURN, 1, 0, POINT{0, 0}};
    // Hands the message straight to the translation step, so nothing is queued or dispatched and a
    // change of focus can come only from this call.
    const bool consumed = dialog.CDialogExt::PreTranslateMessage(&msg);
    tresk::ui::ThreadState().keyState[VK_SHIFT] = 0;
    if (test.consumed) {
        EXPECT_TRUE(consumed);
    }
    EXPECT_EQ(::GetDlgCtrlID(::GetFocus()), test.focusAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, EnterKey, testing::ValuesIn(kEnterCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(DialogExtTest, ClickIntoAModelessDialogBringsTheFocusBack) {
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, L"Owner", WS_POPUP | WS_VISIBLE, CRect(0, 0, 800, 600), nullptr, 0));
    CEdit outside;
    ASSERT_TRUE(outside.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 100, 30), &owner, 1));
    PipeDialog dialog(&owner);
    ASSERT_TRUE(dialog.Create(kPipeDialog, &owner));
    // Puts the focus outside the dialog first, so the check at the end cannot pass by itself.
    outside.SetFocus();
    // The message is addressed to the list, not to the dialog, as a real click on a control would
    // be.
    MSG click{dialog.GetDlgItem(kList)->m_hWnd, WM_LBUTTONUP, 0, 0, 0, POINT{0, 0}};
    dialog.CDialogExt::PreTranslateMessage(&click);
    // Accepts the focus on any control of the dialog, not just on the clicked list.
    EXPECT_TRUE(::IsChild(dialog.m_hWnd, ::GetFocus()));
}

TEST_F(DialogExtTest, TooltipsAreShownOnTheControlsAndFoundAgain) {
    PipeDialog dialog;
    ASSERT_TRUE(dialog.Create(kPipeDialog));
    // Nothing has been added yet, so there is no tool whose text could be changed.
    EXPECT_FALSE(dialog.SetTooltip(kName, L"Name"));
    ASSERT_TRUE(dialog.AddTooltip(kName, L"Name der Leitung"));
    QWidget* edit = tresk::ui::WidgetOfWindow(dialog.GetDlgItem(kName)->m_hWnd);
    // The text is read from the control's Qt widget, which shows that the tooltip arrived where it
    // is displayed.
    EXPECT_EQ(edit->toolTip(), QStringLiteral("Name der Leitung"));
    EXPECT_TRUE(dialog.SetTooltip(kName, L"Leitungsname"));
    EXPECT_EQ(edit->toolTip(), QStringLiteral("Leitungsname"));
    // A control without a tool is reported as such.
    EXPECT_FALSE(dialog.SetTooltip(kCheck, L"Isolierung"));
    EXPECT_FALSE(dialog.AddTooltip(4711, L"none"));
    // A control inside a child window is registered and found under that
    // window.
    CWnd page;
    // The page is a child of the dialog and the edit a child of the page, so the edit is not among
    // the dialog's direct children and a search by the dialog alone would miss it.
    ASSERT_TRUE(page.CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 50), &dialog, 900));
    CEdit inner;
    ASSERT_TRUE(inner.Create(WS_CHILD | WS_VISIBLE, CRect(5, 5, 90, 25), &page, 901));
    ASSERT_TRUE(dialog.AddTooltip(&inner, L"innen"));
    EXPECT_TRUE(dialog.SetTooltip(&inner, L"drinnen"));
    EXPECT_EQ(tresk::ui::WidgetOfWindow(inner.m_hWnd)->toolTip(), QStringLiteral("drinnen"));
    dialog.DestroyWindow();
}

TEST_F(DialogExtTest, ModifiedEditOrAnyButtonSavesTheData) {
    PipeDialog dialog;
    ASSERT_TRUE(dialog.Create(kPipeDialog));
    // Builds the click notification by hand: control id and BN_CLICKED in wParam, the button's
    // handle in lParam. A button has no modify flag to test, so the data is saved at once.
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(kCheck, BN_CLICKED),
                       reinterpret_cast<LPARAM>(dialog.GetDlgItem(kCheck)->m_hWnd));
    EXPECT_EQ(dialog.saves, 1);
    // A change the program made leaves the edit's modify flag clear.
    dialog.SetDlgItemText(kName, L"DN 50");
    EXPECT_EQ(dialog.saves, 1);
    // The user's typing sets it: the data is saved and the flag cleared.
    QWidget* edit = tresk::ui::WidgetOfWindow(dialog.GetDlgItem(kName)->m_hWnd);
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    // Delivered synchronously, so the edit has changed and the data is saved before the next line
    // runs.
    QApplication::sendEvent(edit, &letter);
    EXPECT_EQ(dialog.saves, 2);
    EXPECT_EQ(dialog.name, L"DN 50a");
    // Had the flag stayed set, the program's next change to the text would be taken for typing and
    // saved.
    EXPECT_FALSE(dialog.GetDlgItem(kName)->SendMessage(EM_GETMODIFY));
}

TEST_F(DialogExtTest, ModelessDialogIgnoresOkAndPassesCancelToItsParent) {
    class Parent : public CWnd {
    public:
        // Counts the command and still passes it on, so the parent otherwise behaves as usual.
        BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
            if (LOWORD(wParam) == IDCANCEL) ++cancels;
            return CWnd::OnCommand(wParam, lParam);
        }
        int cancels = 0;
    };
    Parent parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"Parent", WS_POPUP | WS_VISIBLE, CRect(0, 0, 600, 400), nullptr, 0));
    auto dialog = std::make_unique<CModelessDialog>(kPipeDialog, &parent);
    ASSERT_TRUE(dialog->Create(kPipeDialog, &parent));
    // Called directly, as the OK command would do. The dialog must survive both calls, since a
    // modeless dialog is not closed by its own buttons.
    dialog->OnOK();
    dialog->OnCancel();
    EXPECT_TRUE(::IsWindow(dialog->m_hWnd));
    // Exactly one: Cancel arrives at the parent as a command, and OK adds no second one.
    EXPECT_EQ(parent.cancels, 1);
}

}  // namespace
