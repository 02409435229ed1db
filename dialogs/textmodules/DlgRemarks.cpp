// The text-module editor.
#include <tresk/dialogs/textmodules/DlgRemarks.h>

#include <utility>
#include <vector>

#include <tresk/core/richtext/EditStream.h>
#include <tresk/core/startup/App.h>
#include <tresk/core/translation/LibraryTranslation.h>
#include <tresk/dialogs/anchoring/WindowResizing.h>
#include <tresk/dialogs/base/DialogEx.h>
#include <tresk/dialogs/textmodules/TextModuleFile.h>
#include <tresk/dialogs/values/DlgInputText.h>
#include <tresk/platform/system/MessageSink.h>
#include <tresk/platform/ui/dialogs/DataExchange.h>
#include <tresk/platform/ui/dialogs/MessageBox.h>

namespace {

// Runs a modal editor for one rich text beside a list of reusable text modules. Show stores the
// file and the text in members, OnInitDialog fills the controls from them, and OnOK reads the text
// back before the dialog ends. The list box and m_aModules hold the same entries at the same
// indexes, and m_nCurrent is the index that edits in the two module editors are stored under.
// KeepEditors moves those edits into the array and ShowSelection loads the selected entry, so a
// change of selection needs the first before the second.
constexpr DWORD kHelpIdBase = 0x3FD0000;

}  // namespace

BEGIN_MESSAGE_MAP(CDlgRemarks, CDialogExt)
    ON_LBN_SELCHANGE(CDlgRemarks::kModuleList, &CDlgRemarks::OnSelChange)
    ON_BN_CLICKED(CDlgRemarks::kNew, &CDlgRemarks::OnNew)
    ON_BN_CLICKED(CDlgRemarks::kDelete, &CDlgRemarks::OnDelete)
    ON_BN_CLICKED(CDlgRemarks::kInsert, &CDlgRemarks::OnInsert)
    ON_BN_CLICKED(CDlgRemarks::kUp, &CDlgRemarks::OnUp)
    ON_BN_CLICKED(CDlgRemarks::kDown, &CDlgRemarks::OnDown)
    ON_BN_CLICKED(CDlgRemarks::kSave, &CDlgRemarks::OnSave)
    ON_EN_KILLFOCUS(CDlgRemarks::kShortDescription, &CDlgRemarks::OnShortDescriptionKillFocus)
END_MESSAGE_MAP()

CDlgRemarks::CDlgRemarks(CWnd* pParent) : CDialogExt(IDD, pParent) {
    m_aModules.SetSize(0, 8);
    // The rich-edit messages tell the versions of this structure apart by cbSize, so it is set
    // before the structure is used.
    m_defaultFormat.cbSize = sizeof(m_defaultFormat);
    EditStream::GetDefaultFont(m_defaultFormat, L"Arial");
    EnableResizing();
}

CDlgRemarks::~CDlgRemarks() = default;

int CDlgRemarks::Show(const CFilePath& file, CString& text) {
    m_file = file;
    m_strText = text;
    // DoModal returns after EndDialog. Only OnOK fills m_strText from the editor, so the caller's
    // text is touched for IDOK alone.
    if (DoModal() != IDOK) return 0;
    text = m_strText;
    return 1;
}

void CDlgRemarks::DoDataExchange(CDataExchange* pDX) {
    CDialogExt::DoDataExchange(pDX);
    DDX_Control(pDX, kModuleList, m_lstModules);
    DDX_Control(pDX, kText, m_edtText);
    DDX_Control(pDX, kModuleText, m_edtModule);
    DDX_Control(pDX, kShortDescription, m_edtShortDescription);
}

BOOL CDlgRemarks::OnInitDialog() {
    DialogEx::OnInitDialog(this, kHelpIdBase, gpLibTranslation);
    if (m_pResizing) {
        m_pResizing->AddAligning(kModuleList, CWindowResizing::eAlignLeft);
        for (const UINT id : {kShortDescription, kUp, kDown, kInsert, kModuleTextLabel, kTextLabel}) {
            m_pResizing->SetAligning(id, CWindowResizing::eAlignLeft | CWindowResizing::eAlignTop);
        }
        m_pResizing->AddAligning(kModuleText, CWindowResizing::eAlignTop);
        m_pResizing->SetAligning(kText, CWindowResizing::eAlignSize);
    }
    RestorePosition(true, -1, -1);
    // Both editors are empty: the default format is that of everything typed.
    m_edtText.SetDefaultCharFormat(m_defaultFormat);
    m_edtModule.SetDefaultCharFormat(m_defaultFormat);
    m_edtText.SetFocus();
    LoadModules();
    for (INT_PTR i = 0; i < m_aModules.GetSize(); ++i) m_lstModules.AddString(m_aModules[i].m_strDisplayName);
    if (m_lstModules.GetCount() > 0) {
        m_lstModules.SetCurSel(0);
        // SetCurSel sends no LBN_SELCHANGE, so the handler is called directly. m_nCurrent is still
        // -1 here: KeepEditors stores nothing and just takes over index 0.
        OnSelChange();
    }
    EditStream::SetCtrlText(m_edtText, m_strText);
    m_edtText.SetSel(-1, -1);
    // Without an entry, edits in the module editors would have nowhere to go; OnNew enables them
    // again.
    if (m_aModules.IsEmpty()) EnableEditors(false);
    // FALSE keeps the focus that was set on m_edtText above; TRUE would let the dialog manager set
    // it to a control of its own choice.
    return FALSE;
}

void CDlgRemarks::LoadModules() {
    for (const tRemark& module : tresk::dialogs::ReadTextModules(m_file)) m_aModules.Add(module);
}

void CDlgRemarks::EnableEditors(bool enable) {
    m_edtShortDescription.EnableWindow(enable);
    m_edtModule.EnableWindow(enable);
}

void CDlgRemarks::KeepEditors() {
    // m_nCurrent is -1 before the first selection and after the last entry is deleted; then there
    // is no entry to store into.
    if (m_nCurrent >= 0 && m_nCurrent < m_aModules.GetSize()) {
        tRemark& module = m_aModules[m_nCurrent];
        if (m_edtModule.GetModify()) {
            EditStream::GetCtrlText(m_edtModule, module.m_strText, SF_RTF);
            // With the flag cleared, the next call does not store the same content again;
            // m_bLibraryChanged remembers the change from here on.
            m_edtModule.SetModify(FALSE);
            m_bLibraryChanged = 1;
        }
        if (IsCtrlModified(kShortDescription)) {
            m_edtShortDescription.GetWindowText(module.m_strDisplayName);
            // A list box cannot rename an item, so the item is deleted and inserted again at the
            // same index. Deleting the selected item also drops the selection, which is why it is
            // set anew.
            m_lstModules.DeleteString(static_cast<UINT>(m_nCurrent));
            m_lstModules.InsertString(m_nCurrent, module.m_strDisplayName);
            m_lstModules.SetCurSel(m_nCurrent);
            m_bLibraryChanged = 1;
            SetNotModified(kShortDescription);
        }
    }
    // Done even when nothing was stored. Without a selection this is -1, which the range test
    // above turns away on the next call.
    m_nCurrent = m_lstModules.GetCurSel();
}

// Loads the selected entry into both module editors and leaves them as they are when nothing is
// selected. It does not touch m_nCurrent; the callers bring that in line with the selection first.
void CDlgRemarks::ShowSelection() {
    const int selection = m_lstModules.GetCurSel();
    if (selection < 0 || selection >= m_aModules.GetSize()) return;
    m_edtShortDescription.SetWindowText(m_aModules[selection].m_strDisplayName);
    // Text filled in by the program must not count as an edit, or LibraryChanged would report a
    // change.
    SetNotModified(kShortDescription);
    EditStream::SetCtrlText(m_edtModule, m_aModules[selection].m_strText);
}

void CDlgRemarks::OnSelChange() {
    KeepEditors();
    ShowSelection();
}

void CDlgRemarks::OnShortDescriptionKillFocus() { KeepEditors(); }

void CDlgRemarks::OnNew() {
    KeepEditors();
    CDlgInputText input(tresk::TranslateLibraryText(L"Bezeichnung"), tresk::TranslateLibraryText(L"Kurzbeschreibung"),
                        tresk::TranslateLibraryText(L"Unbenannt"), this);
    if (input.DoModal() != IDOK) return;
    tRemark module;
    module.m_strDisplayName = input.m_strText;
    m_aModules.Add(module);
    // The list box has no sorting style, so AddString appends and the returned index is also that
    // of the entry just added to m_aModules.
    const int index = m_lstModules.AddString(module.m_strDisplayName);
    m_lstModules.SetCurSel(index);
    m_nCurrent = index;
    m_bLibraryChanged = 1;
    ShowSelection();
    m_edtModule.SetDefaultCharFormat(m_defaultFormat);
    // The new entry itself is already recorded in m_bLibraryChanged; the editor starts without an
    // edit of its own.
    m_edtModule.SetModify(FALSE);
    EnableEditors(true);
    m_edtModule.SetFocus();
}

void CDlgRemarks::OnDelete() {
    const int selection = m_lstModules.GetCurSel();
    if (selection < 0 || selection >= m_aModules.GetSize()) return;
    const CString question = tresk::TranslateLibraryText(L"Soll dieser Eintrag wirklich gel\u00F6scht werden?");
    // MB_DEFBUTTON2 makes No the default, so a stray Enter deletes nothing.
    if (tresk::messages::ShowBox(question, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) return;
    m_aModules.RemoveAt(selection);
    m_lstModules.DeleteString(static_cast<UINT>(selection));
    m_edtShortDescription.SetWindowText(L"");
    SetNotModified(kShortDescription);
    EditStream::SetCtrlText(m_edtModule, CString());
    m_bLibraryChanged = 1;
    const int count = m_lstModules.GetCount();
    // The following entry moves up into the selection, or else the last one is taken: deleting
    // index 2 of 3 leaves a count of 2 and selects 1. Deleting the only entry gives -1, which
    // SetCurSel takes as no selection.
    m_nCurrent = selection < count ? selection : count - 1;
    m_lstModules.SetCurSel(m_nCurrent);
    if (count == 0) EnableEditors(false);
    ShowSelection();
}

void CDlgRemarks::Move(int step) {
    // Typed changes must be in the array before entries are swapped, or they would be stored under
    // the wrong index later.
    KeepEditors();
    const int selection = m_lstModules.GetCurSel();
    const int other = selection + step;
    const int count = static_cast<int>(m_aModules.GetSize());
    // Without a selection, or at the end of the list towards which the step goes, nothing moves
    // and the library does not count as changed.
    if (selection >= 0 && selection < count && other >= 0 && other < count) {
        const tRemark moved = m_aModules[selection];
        m_aModules[selection] = m_aModules[other];
        m_aModules[other] = moved;
        m_lstModules.DeleteString(static_cast<UINT>(selection));
        // The index is right in both directions although an item was just removed: moving B down
        // in A, B, C leaves A, C, and inserting at 2 gives A, C, B.
        m_lstModules.InsertString(other, moved.m_strDisplayName);
        m_lstModules.SetCurSel(other);
        m_nCurrent = other;
        m_bLibraryChanged = 1;
    }
    ShowSelection();
}

void CDlgRemarks::OnUp() { Move(-1); }

void CDlgRemarks::OnDown() { Move(1); }

void CDlgRemarks::OnInsert() {
    KeepEditors();
    const int selection = m_lstModules.GetCurSel();
    if (selection < 0 || selection >= m_aModules.GetSize()) return;
    CHARRANGE kept{};
    m_edtModule.GetSel(kept);
    // A mere caret in the module means its whole content. Reading the range back makes `kept`
    // cover all of it for the copy and for the selection set afterwards.
    if (kept.cpMin == kept.cpMax) {
        m_edtModule.SetSel(0, -1);
        m_edtModule.GetSel(kept);
    }
    // The plain texts straight from the editors.
    CString moduleText, textPlain;
    EditStream::GetCtrlText(m_edtModule, moduleText, SF_TEXT);
    EditStream::GetCtrlText(m_edtText, textPlain, SF_TEXT);
    // The search is for the module's whole plain text, even when just a part of it is selected for
    // inserting.
    if (!moduleText.IsEmpty() && textPlain.Find(moduleText) >= 0) {
        const CString question = tresk::TranslateLibraryText(L"Soll dieser Text noch einmal eingef\u00FCgt werden?");
        if (tresk::messages::ShowBox(question, MB_YESNO | MB_DEFBUTTON2) != IDYES) return;
    }
    // The content travels through the clipboard, which carries its formatting along and replaces
    // whatever the user had there.
    m_edtModule.Copy();
    m_edtModule.SetSel(kept);
    m_edtText.Paste();
}

bool CDlgRemarks::SaveModules() {
    KeepEditors();
    std::vector<tRemark> modules;
    for (INT_PTR i = 0; i < m_aModules.GetSize(); ++i) modules.push_back(m_aModules[i]);
    // After a failed write m_bLibraryChanged keeps its value, so pending changes still count on OK
    // and on cancelling.
    if (!tresk::dialogs::SaveTextModules(m_file, modules)) return false;
    m_bLibraryChanged = 0;
    return true;
}

void CDlgRemarks::OnSave() { SaveModules(); }

bool CDlgRemarks::LibraryChanged() {
    // The controls are asked too, because an edit reaches m_bLibraryChanged only once KeepEditors
    // has run.
    return m_bLibraryChanged || m_edtModule.GetModify() || IsCtrlModified(kShortDescription);
}

void CDlgRemarks::OnOK() {
    // When saving fails the dialog stays open, so neither the modules nor the text are lost.
    if (LibraryChanged() && !SaveModules()) return;
    EditStream::GetCtrlText(m_edtText, m_strText, SF_RTF);
    EndDialog(IDOK);
}

void CDlgRemarks::OnCancel() {
    if (!LibraryChanged() && !m_edtText.GetModify()) {
        EndDialog(IDCANCEL);
        return;
    }
    const CString question = tresk::TranslateLibraryText(L"Sollen die \u00C4nderungen gespeichert werden?");
    switch (tresk::messages::ShowBox(question, MB_YESNOCANCEL | MB_ICONQUESTION)) {
    // Yes takes the same way as the OK button: Show then returns 1 with the edited text, and a
    // failed save leaves the dialog open. No drops the changes to both, and another answer returns
    // to the editor.
    case IDYES: OnOK(); break;
    case IDNO: EndDialog(IDCANCEL); break;
    default: break;
    }
}
