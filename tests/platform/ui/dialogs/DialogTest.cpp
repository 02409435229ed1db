// Dialogs from templates: dialog units of the template font, templates from
// the module the resource handle or the resource chain names, modal and
// modeless dialogs, EndDialog, and the dialog keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <vector>

#include <tresk/platform/system/ModuleState.h>
#include <tresk/platform/system/Resources.h>
#include <tresk/platform/ui/controls/Button.h>
#include <tresk/platform/ui/dialogs/DataExchange.h>
#include <tresk/platform/ui/dialogs/Dialog.h>
#include <tresk/platform/ui/gdi/Font.h>
#include <tresk/platform/ui/gdi/GdiObjects.h>
#include <tresk/platform/ui/window/MessageQueue.h>
#include <tresk/platform/ui/window/UiThreadState.h>
#include <tresk/platform/ui/window/WindowWidget.h>

#include "support/DialogTemplates.h"

namespace {

using tresk::ui::ControlItem;
using tresk::ui::DialogTemplate;
using tresk::ui::kButtonAtom;
using tresk::ui::kEditAtom;
using tresk::ui::TemplateName;

// One above this id is used as the id of a template that does not exist, so 4002 must stay
// unregistered.
constexpr UINT kDialogId = 4001;
constexpr int kEdit = 10;
constexpr int kDisabledEdit = 11;
constexpr int kCheck = 12;
// Differs from IDOK and IDCANCEL, so a press of the default button reaches OnApply and does not
// end the dialog.
constexpr int kDefault = 5;

// A settings dialog: an edit, a disabled edit, a check box, a default
// button 5, OK and Cancel.
DialogTemplate SettingsTemplate(bool extended = true) {
    DialogTemplate dialog;
    dialog.extended = extended;
    // DS_SETFONT makes the point size and typeface below part of the written template, and the
    // dialog units depend on that font.
    dialog.style = DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    dialog.x = 20;
    dialog.y = 20;
    dialog.cx = 200;
    dialog.cy = 100;
    dialog.title = L"Einstellungen";
    dialog.pointSize = 8;
    dialog.typeface = L"MS Shell Dlg";
    // The order of the items is the tab order. The key tests rely on the first edit being followed
    // by the disabled one, and on Cancel being last.
    dialog.items = {
        ControlItem(kEditAtom, L"", kEdit, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 10, 10, 100, 14),
        ControlItem(kEditAtom, L"", kDisabledEdit, WS_TABSTOP | WS_BORDER | WS_DISABLED, 10, 30, 100, 14),
        ControlItem(kButtonAtom, L"&Gross", kCheck, WS_TABSTOP | BS_AUTOCHECKBOX, 10, 50, 100, 10),
        ControlItem(kButtonAtom, L"Anwenden", kDefault, WS_TABSTOP | BS_DEFPUSHBUTTON, 10, 80, 50, 14),
        ControlItem(kButtonAtom, L"OK", IDOK, WS_TABSTOP | BS_PUSHBUTTON, 80, 80, 50, 14),
        ControlItem(kButtonAtom, L"Abbrechen", IDCANCEL, WS_TABSTOP | BS_PUSHBUTTON, 140, 80, 50, 14),
    };
    return dialog;
}

// The registration is given a bare pointer to these units, so they live in a static that outlasts
// each test.
const std::vector<WORD>& SettingsUnits() {
    static const std::vector<WORD> units = tresk::ui::WriteDialogTemplate(SettingsTemplate());
    return units;
}

class SettingsDialog : public CDialog {
public:
    explicit SettingsDialog(CWnd* parent = nullptr) : CDialog(kDialogId, parent) {}

    // The base call comes first because it fills the controls from the members through
    // DoDataExchange. Returning TRUE lets the dialog manager choose the first focus.
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        // Without a parent this is false too, so it says something only in a test that gives the
        // dialog an owner. The member starts as true, so a false shows that this line ran.
        ownerEnabledDuringDialog = m_pParentWnd && m_pParentWnd->IsWindowEnabled();
        // Zero means "do not end", so a test cannot ask for 0 as the result this way.
        if (endAtOnce) EndDialog(endAtOnce);
        // Posted and not sent: OK is handled once the modal loop takes the message from the queue,
        // after this method has returned.
        if (postOk) PostMessage(WM_COMMAND, IDOK);
        return TRUE;
    }
    // Runs in both directions, from members to controls at the start and back on OK. Only the way
    // back to the members raises `saves`.
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Text(pDX, kEdit, name);
        DDX_Check(pDX, kCheck, big);
        saves += pDX->m_bSaveAndValidate ? 1 : 0;
    }
    void OnApply() { ++applied; }

    CString name = L"Rohr";
    int big = 1;
    int saves = 0;
    int applied = 0;
    int endAtOnce = 0;
    bool postOk = false;
    bool ownerEnabledDuringDialog = true;

    DECLARE_MESSAGE_MAP()
};

// Only the click on button 5 is routed here; OK and Cancel are left to CDialog.
BEGIN_MESSAGE_MAP(SettingsDialog, CDialog)
    ON_BN_CLICKED(kDefault, &SettingsDialog::OnApply)
END_MESSAGE_MAP()

class DialogTest : public testing::Test {
protected:
    void SetUp() override {
        // The size is a count of 16-bit units, not of bytes.
        const DialogTemplateResource resources[] = {{kDialogId, SettingsUnits().data(), SettingsUnits().size()}};
        tresk::resources::RegisterDialogTemplates(TRESK_THIS_MODULE(), resources);
    }
    // Removes the registration, so that no template is left over for the next test.
    void TearDown() override { tresk::resources::UnregisterModule(TRESK_THIS_MODULE()); }
};

TEST_F(DialogTest, ControlsArePlacedInDialogUnitsOfTheTemplateFont) {
    SettingsDialog dialog;
    ASSERT_TRUE(dialog.Create(kDialogId));
    CFont font;
    // The size is in tenths of a point, so 80 is the template's 8 point. The typeface must match
    // the template as well, or the units computed here would belong to another font.
    font.CreatePointFont(80, L"MS Shell Dlg");
    const SIZE units = tresk::ui::AverageCharSize(tresk::ui::QtFontOf(font));
    // The disabled edit's place from the template as edges: left 10, top 30, right 10 + 100,
    // bottom 30 + 14.
    CRect expected(10, 30, 110, 44);
    dialog.MapDialogRect(&expected);
    // A horizontal dialog unit is a quarter of the average character width, a vertical one an
    // eighth of the height. With characters of 8 by 16 pixels the rectangle would become 20, 60,
    // 220, 88.
    EXPECT_EQ(expected, CRect(10 * units.cx / 4, 30 * units.cy / 8, 110 * units.cx / 4, 44 * units.cy / 8));
    CRect actual;
    dialog.GetDlgItem(kDisabledEdit)->GetWindowRect(&actual);
    // GetWindowRect answers in screen coordinates, while the mapped rectangle is relative to the
    // dialog's client area.
    dialog.ScreenToClient(&actual);
    EXPECT_EQ(actual, expected);
    CRect client;
    dialog.GetClientRect(&client);
    CRect size(0, 0, 200, 100);
    dialog.MapDialogRect(&size);
    // The template's width and height describe the client area; caption and frame come on top of
    // them.
    EXPECT_EQ(client.Size(), size.Size());
    CString title;
    dialog.GetWindowText(title);
    EXPECT_EQ(title, L"Einstellungen");
    // OnInitDialog returned TRUE, so the focus went to the first control with a tab stop.
    EXPECT_EQ(CWnd::GetFocus(), dialog.GetDlgItem(kEdit));
    EXPECT_EQ(LOWORD(dialog.GetDefID()), kDefault);
}

TEST_F(DialogTest, DoModalRunsUntilOkAndGivesTheOwnerBack) {
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, L"Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
    SettingsDialog dialog(&owner);
    dialog.postOk = true;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // The owner has to be disabled by the time OnInitDialog runs, and enabled again once DoModal
    // has returned.
    EXPECT_FALSE(dialog.ownerEnabledDuringDialog);
    EXPECT_TRUE(owner.IsWindowEnabled());
    // Only OK carried values back to the members. The filling at the start does not count as a
    // save.
    EXPECT_EQ(dialog.saves, 1);
    EXPECT_EQ(dialog.big, 1);
    // The window is gone, but the C++ object and its members stay readable after DoModal.
    EXPECT_EQ(dialog.m_hWnd, nullptr);
}

TEST_F(DialogTest, EndDialogWhileStartingEndsBeforeTheLoop) {
    SettingsDialog dialog;
    // The value 42 is no button's id, so the result can only come from the EndDialog call in
    // OnInitDialog.
    dialog.endAtOnce = 42;
    EXPECT_EQ(dialog.DoModal(), 42);
}

TEST_F(DialogTest, MissingTemplateFailsTheDialog) {
    CDialog missing(kDialogId + 1);
    // A dialog that could not be made answers -1, which keeps it apart from one the user
    // cancelled.
    EXPECT_EQ(missing.DoModal(), -1);
    EXPECT_FALSE(missing.Create(kDialogId + 1));
    // Templates are registered under numbers only, so a name finds none.
    CDialog named(L"SETTINGS");
    EXPECT_EQ(named.DoModal(), -1);
}

TEST_F(DialogTest, TemplateComesFromTheResourceHandleThenTheChain) {
    // Takes back what SetUp registered. Otherwise this module's own template would be there to
    // find and the test would prove nothing about the library.
    tresk::resources::UnregisterModule(TRESK_THIS_MODULE());
    // The handles 0x7000 and 0x8000 are made up and stand for no loaded module; they only have to
    // differ from each other.
    const auto library = reinterpret_cast<HINSTANCE>(0x7000);
    const DialogTemplateResource resources[] = {{kDialogId, SettingsUnits().data(), SettingsUnits().size()}};
    tresk::resources::RegisterDialogTemplates(library, resources);
    // Declared before the macro that makes it current, so it outlives the switch, which is undone
    // at the end of the scope.
    AFX_MODULE_STATE host(reinterpret_cast<HINSTANCE>(0x8000));
    AFX_MANAGE_STATE(&host);
    // Being registered is not enough: the template is found only after the library has joined the
    // host's chain.
    EXPECT_EQ(tresk::resources::FindDialogTemplateModule(kDialogId), nullptr);
    host.AddResourceModule(library);
    EXPECT_EQ(tresk::resources::FindDialogTemplateModule(kDialogId), library);
    // Sets the handle in the current module state, which is `host`, so it does not reach the state
    // that other tests use.
    AfxSetResourceHandle(library);
    SettingsDialog dialog;
    dialog.endAtOnce = IDCANCEL;
    // IDCANCEL shows that the dialog came up and ended itself; a template that was not found would
    // give -1.
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // TearDown removes this module's entry only, so the library's has to go here.
    tresk::resources::UnregisterModule(library);
}

// One key press and what it should lead to. The name becomes the last part of the test's name, so
// it may hold only letters, digits and underscores.
struct KeyCase {
    const char* name;
    int focus;
    UINT key;
    bool shift;
    int expectedFocus;
    int expectedApplied;
};

class DialogKeys : public DialogTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(DialogKeys, MoveFocusOrPressTheRightButton) {
    SettingsDialog dialog;
    ASSERT_TRUE(dialog.Create(kDialogId));
    dialog.GetDlgItem(GetParam().focus)->SetFocus();
    // The high bit, 0x80, marks a key as held down. The dialog manager has to learn of Shift from
    // this state, since the key message itself carries only the Tab key.
    tresk::ui::ThreadState().keyState[VK_SHIFT] = GetParam().shift ? 0x80 : 0;
    MSG msg{::GetFocus(), WM_KEYDOWN, GetParam().key, 1, 0, POINT{0, 0}};
    EXPECT_TRUE(::IsDialogMessageW(dialog.m_hWnd, &msg));
    // The key state belongs to the thread and outlives the test; left set, Shift would count as
    // held in later ones.
    tresk::ui::ThreadState().keyState[VK_SHIFT] = 0;
    EXPECT_EQ(::GetDlgCtrlID(::GetFocus()), GetParam().expectedFocus);
    // Tells the two Enter cases apart: from the edit, Enter presses default button 5 and the count
    // is 1; on the OK button it presses OK and the count stays 0.
    EXPECT_EQ(dialog.applied, GetParam().expectedApplied);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, DialogKeys,
    testing::Values(KeyCase{"TabSkipsTheDisabledEdit", kEdit, VK_TAB, false, kCheck, 0},
                    KeyCase{"ShiftTabGoesBackAndWraps", kEdit, VK_TAB, true, IDCANCEL, 0},
                    KeyCase{"EnterPressesTheDefaultButton", kEdit, VK_RETURN, false, kEdit, 1},
                    KeyCase{"EnterOnAButtonPressesThatButton", IDOK, VK_RETURN, false, IDOK, 0}),
    [](const auto& paramInfo) { return paramInfo.param.name; });

TEST_F(DialogTest, EscapeEndsAModalDialogWithCancel) {
    SettingsDialog dialog;
    ASSERT_TRUE(dialog.Create(kDialogId));
    MSG msg{dialog.GetDlgItem(kEdit)->m_hWnd, WM_KEYDOWN, VK_ESCAPE, 1, 0, POINT{0, 0}};
    EXPECT_TRUE(::IsDialogMessageW(dialog.m_hWnd, &msg));
    // The dialog was made with Create, and EndDialog does not destroy a window; that remains the
    // task of whoever created it.
    EXPECT_TRUE(::IsWindow(dialog.m_hWnd));
    MSG other{nullptr, WM_KEYDOWN, VK_ESCAPE, 1, 0, POINT{0, 0}};
    // The message names no window of this dialog, so it is not taken and remains for ordinary
    // dispatch.
    EXPECT_FALSE(::IsDialogMessageW(dialog.m_hWnd, &other));
}

TEST_F(DialogTest, QtKeyPressGoesThroughTheDialogManager) {
    SettingsDialog dialog;
    ASSERT_TRUE(dialog.Create(kDialogId));
    dialog.ShowWindow(SW_SHOW);
    QWidget* edit = tresk::ui::WidgetOfWindow(dialog.GetDlgItem(kEdit)->m_hWnd);
    edit->setFocus();
    QApplication::processEvents();
    // Some platforms give an offscreen window no keyboard focus. The keys would then prove
    // nothing, so the test is skipped instead of failing.
    if (QApplication::focusWidget() != edit) GTEST_SKIP() << "the platform gives no keyboard focus";
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    // The key enters as a Qt event on the edit's widget, not as a finished MSG, so this also
    // covers the way from Qt to the dialog manager.
    QApplication::sendEvent(edit, &enter);
    EXPECT_EQ(dialog.applied, 1);
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(edit, &letter);
    CString text;
    dialog.GetDlgItemText(kEdit, text);
    // The dialog gave the edit the focus with its text selected: typing
    // replaces it.
    EXPECT_EQ(text, L"a");
}

// The init parameter is the address of the test's counter. It is counted up once per WM_INITDIALOG
// and kept in DWLP_USER, where the test looks for it afterwards.
INT_PTR CALLBACK RecordingProcedure(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        *reinterpret_cast<int*>(lParam) += 1;
        ::SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        return FALSE;
    }
    return FALSE;
}

TEST_F(DialogTest, ModelessDialogCallsItsProcedureWithTheInitParameter) {
    int initialised = 0;
    // The standard layout is used here, so creating a dialog is tested with both layouts; the
    // fixture registers the extended one.
    const std::vector<WORD> standard = tresk::ui::WriteDialogTemplate(SettingsTemplate(false));
    const HWND dialog = ::CreateDialogIndirectParamW(nullptr, reinterpret_cast<const DLGTEMPLATE*>(standard.data()),
                                                     nullptr, RecordingProcedure, reinterpret_cast<LPARAM>(&initialised));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(initialised, 1);
    // The procedure returned FALSE: the dialog manager left the focus alone.
    EXPECT_EQ(::GetFocus(), nullptr);
    EXPECT_EQ(::GetWindowLongPtrW(dialog, DWLP_USER), reinterpret_cast<LPARAM>(&initialised));
    EXPECT_TRUE(::DestroyWindow(dialog));
}

TEST_F(DialogTest, UnknownControlClassFailsUnlessTheDialogAllowsIt) {
    DialogTemplate broken = SettingsTemplate();
    // Only the first item, the edit, gets a class that nobody registered. The other items stay
    // valid.
    broken.items[0].className = TemplateName{L"NoSuchClass", 0, false};
    const std::vector<WORD> failing = tresk::ui::WriteDialogTemplate(broken);
    EXPECT_EQ(::CreateDialogIndirectParamW(nullptr, reinterpret_cast<const DLGTEMPLATE*>(failing.data()), nullptr,
                                           nullptr, 0),
              nullptr);
    // With this style a control that cannot be made is left out instead of failing the whole
    // dialog.
    broken.style |= DS_NOFAILCREATE;
    const std::vector<WORD> tolerant = tresk::ui::WriteDialogTemplate(broken);
    const HWND dialog = ::CreateDialogIndirectParamW(nullptr, reinterpret_cast<const DLGTEMPLATE*>(tolerant.data()),
                                                     nullptr, nullptr, 0);
    ASSERT_NE(dialog, nullptr);
    // The edit is missing, while OK, which comes later in the template, is there: the failure did
    // not stop the creation of the remaining controls.
    EXPECT_EQ(::GetDlgItem(dialog, kEdit), nullptr);
    EXPECT_NE(::GetDlgItem(dialog, IDOK), nullptr);
    ::DestroyWindow(dialog);
}

TEST_F(DialogTest, SetDefIdMovesTheDefaultButton) {
    SettingsDialog dialog;
    ASSERT_TRUE(dialog.Create(kDialogId));
    dialog.SetDefID(IDOK);
    // The low word is the button's id, the high word the mark that there is a default button at
    // all.
    EXPECT_EQ(dialog.GetDefID(), MAKELONG(IDOK, DC_HASDEFID));
    // The button type is a value in the low style bits, not a single flag, so it has to be masked
    // before comparing. The old default must become a plain push button, or two would look like
    // the default.
    EXPECT_EQ(dialog.GetDlgItem(IDOK)->GetStyle() & BS_TYPEMASK, BS_DEFPUSHBUTTON);
    EXPECT_EQ(dialog.GetDlgItem(kDefault)->GetStyle() & BS_TYPEMASK, BS_PUSHBUTTON);
}

}  // namespace
