// CDialogExt: the dialog base of the library and of its host programs. A
// dialog derived from it is made from the library's dialog resources first,
// keeps its window position in the registry (below HKEY_CURRENT_USER, when
// it is given a registry path), lays its controls out again when it is
// resized (after EnableResizing), shows tooltips, carries context-help ids,
// handles Enter, and tracks which control the user changed last.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/ui/dialogs/Dialog.h>

class CToolTipCtrl;
class CWindowResizing;

class TRESK_API CDialogExt : public CDialog {
public:
    // Without a parent, the dialog's parent is the thread's main window
    // while that is enabled. The help-id offset comes from a parent that is
    // a CDialogExt.
    explicit CDialogExt(UINT nIDTemplate, CWnd* pParent = nullptr);
    ~CDialogExt() override;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    using CDialog::Create;
    // The framework's creation with the library's resource handle current.
    BOOL Create(UINT nIDTemplate, CWnd* pParent = nullptr) override;
    INT_PTR DoModal() override;

    void SetRegistryPath(const wchar_t* key, const wchar_t* valueName);
    // The control's window rectangle in the dialog's client coordinates; an
    // empty rectangle when no control has the id.
    CRect GetDlgItemRect(int id) const;
    CString GetControlText(int id) const;
    // Moves the control (repainting) and, with resizing, makes `rect` its
    // initial place.
    void MoveControl(int id, const CRect& rect);

    // Added to every context-help id of the dialog.
    DWORD m_nHelpIdOffset = 0;

protected:
    // Call before the window is made, so that the resizer sees
    // WM_INITDIALOG.
    void EnableResizing();
    // Puts the dialog where the registry says; otherwise gives it the
    // default size (`width`, `height` in pixels; -1 keeps the template's)
    // and centres it. True when the stored place was taken.
    bool RestorePosition(bool keepNearParent, int width, int height);
    bool StorePosition();
    // Tooltips for controls; false when no tooltip window exists.
    bool AddTooltip(int id, const wchar_t* text);
    bool AddTooltip(CWnd* ctl, const wchar_t* text);
    // Changes a control's tooltip; false when it has none.
    bool SetTooltip(int id, const wchar_t* text);
    bool SetTooltip(CWnd* ctl, const wchar_t* text);
    bool IsCtrlModified(int id) const;
    void SetNotModified(int id);
    // Saves the data when the control of the last command was modified,
    // and clears its modify flag.
    void OnModified();

    CString m_strRegKey;
    CString m_strRegValue;
    CWindowResizing* m_pResizing = nullptr;
    // In a modal dialog, Enter in a single-line edit moves to the next
    // control.
    bool m_bEnterAsTab = false;
    CToolTipCtrl* m_pToolTip = nullptr;
    int m_nLastCommandId = 0;

private:
    template <typename Creation>
    auto WithLibraryResources(Creation creation);
    bool IsModeless() const;
    bool HandleEnter(const MSG& msg);
    void FocusAfterClick();
    void TrackPosition(UINT message, WPARAM wParam);

    // Bit value 1: the window was moved; 2: the user sized it. Kept per
    // dialog, so that a dialog shown in between does not clear it.
    int m_nPositionChanges = 0;
    bool m_bToolTipFailed = false;
};
