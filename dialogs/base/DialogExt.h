// CDialogExt: the dialog base of the library and of its host programs. A
// dialog derived from it is made from the library's dialog resources first,
// keeps its window position in the registry (below HKEY_CURRENT_USER, when
// it is given a registry path), lays its controls out again when it is
// resized (after EnableResizing), shows tooltips, carries context-help ids,
// handles Enter, tracks which control the user changed last, opens context
// help on F1 and on the caption's help button, and lays its controls out.
#pragma once

#include <tresk/dialogs/anchoring/WindowResizing.h>
#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/ui/dialogs/Dialog.h>

class CToolTipCtrl;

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

    // Context help, shared by all dialogs of the class. With `enable`, F1
    // (WM_HELP) opens the dialog's help topic; with `swallow`, WM_HELP goes
    // no further than this class. Both are off at the start.
    static void EnableHelpOnHelpMessage(bool enable, bool swallow);
    // While F1 help is enabled, opens help for `wnd`, or for the window
    // under the mouse cursor when `wnd` is null.
    static void HandleHelpMessage(CWnd* wnd);
    // Opens the topic of the window's context-help id, else that of its
    // parent (for a dialog: the parent it was constructed with); false when
    // neither has a topic.
    static bool OpenHelpForWindow(CWnd* wnd);

    // The layout and the states of the dialog's controls. Id lists end at
    // their first 0; an id that names no control is skipped, but such an id
    // above 65535 ends the list.
    // Enables or disables the listed controls whose state differs.
    void EnableWindows(bool enable, int firstId, ...);
    void EnableDlgItem(int id, bool enable);
    // ShowWindow(nCmdShow) on each listed control.
    void ShowWindows(int nCmdShow, int firstId, ...);
    void ShowDlgItem(int id, int nCmdShow);
    // EM_SETREADONLY to the control.
    void SetReadOnly(int id, bool readOnly);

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

    // Each function below that moves or sizes a control makes the new
    // rectangle its initial place in the resizer, and does nothing when a
    // control it names is missing. Edges are CWindowResizing::EAligning
    // values: eAlignLeft, eAlignRight, eAlignTop, eAlignBottom.
    //
    // Each non-negative component of `distances` puts that edge of the
    // control at that distance from the same edge of the client area.
    void AdjustControlPos(int id, const CRect& distances);
    // Fits push buttons, check boxes and radio buttons to their texts in the
    // dialog's font; a control with right-aligned text keeps its right edge,
    // every other its left edge.
    void AdjustControlWidths(int firstId, ...);
    // The dialog's window becomes as wide as the control's right edge plus
    // `marginX` and as high as its bottom edge plus `marginY`; a negative
    // margin takes the client area's width or height.
    void AdjustDialogSize(int id, int marginX, int marginY);
    // Control `id` takes one edge of control `refId`; its opposite edge stays.
    void AlignControls(int refId, int id, CWindowResizing::EAligning edge);
    // Lines the listed controls up from the first one's top-left corner,
    // side by side (`horizontal`) or one below the other, `gap` pixels apart,
    // each `width` x `height`: -2 takes the first control's size, another
    // negative value the control's own. Check boxes, radio buttons and group
    // boxes keep their own size. This list ends at its first id <= 0, and a
    // missing id above 65535 arranges nothing. `flag` has no effect.
    void ArrangeButtonRow(int width, int height, int gap, bool flag, bool horizontal, int firstId, ...);
    // Control `id` keeps its top-left corner and takes the width and/or the
    // height of control `refId`.
    void MakeSameSize(int refId, int id, bool sameWidth, bool sameHeight);
    void MakeSameHeight(int refId, int id);
    // Sets a non-empty control's height by moving its top (eAlignTop) or its
    // bottom (eAlignBottom) edge.
    void SetControlHeight(int id, int height, CWindowResizing::EAligning edge);

    CString m_strRegKey;
    CString m_strRegValue;
    CWindowResizing* m_pResizing = nullptr;
    // In a modal dialog, Enter in a single-line edit moves to the next
    // control.
    bool m_bEnterAsTab = false;
    CToolTipCtrl* m_pToolTip = nullptr;
    int m_nLastCommandId = 0;

private:
    // The front of the window procedure: F1 and the caption's help button.
    // True when the message is answered with `result`.
    bool AnswerHelpRequest(UINT message, LPARAM lParam, LRESULT& result);
    void UpdateResizer(HWND control, const CRect& rect);

    static bool s_bHelpOnHelpMessage;
    static bool s_bSwallowHelpMessage;
    static DWORD s_dwLastHelpClick;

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
