// CExpandingDialog: a dialog that holds roll-up buttons and grows and
// shrinks with their pages. It stays inside the work area of the screen,
// may close the other pages when one opens, and offers two on/off buttons:
// "pin" (several pages may stay open) and "centre" (the dialog is centred on
// the screen after each change), whose states are kept as the configuration
// variables "EXDIALOG_PIN" and "EXDIALOG_CENTER".
#pragma once

#include <tresk/dialogs/base/DialogExt.h>
#include <tresk/dialogs/rollup/OnOffButton.h>
#include <tresk/platform/base/Export.h>
#include <tresk/platform/ui/window/MessageMap.h>

class CTranslationModule;

class TRESK_API CExpandingDialog : public CDialogExt {
public:
    // Where the dialog opens: where the last expanding dialog of the process
    // was closed (0), at the mouse cursor (a value with bit 0 set), or where
    // the dialog base puts it (any other value).
    enum eOpenPos { eOpenAtLastPosition = 0, eOpenAtCursor = 1, eOpenByDialog = 2 };
    // The control ids of the pin and centre buttons in the derived dialog's
    // template; the derived dialog attaches m_btnPin and m_btnCenter to them.
    enum { IDC_EXDIALOG_PIN = 27001, IDC_EXDIALOG_CENTER = 27002 };

    CExpandingDialog(int nIDTemplate, CWnd* pParent, eOpenPos openPos);
    ~CExpandingDialog() override;

    // The roll-up button that is opening, which a quiet close leaves open.
    void setOpeningWndPtr(CWnd* pWnd) { m_pOpeningWnd = pWnd; }

protected:
    using CDialogExt::OnInitDialog;
    bool OnInitDialog(DWORD helpIdBase, CTranslationModule* translation);
    // Closes every open roll-up page of the dialog except the opening one.
    void QuietCloseOpenDialogs();
    afx_msg LRESULT OnExpandChild(WPARAM dx, LPARAM dy);
    afx_msg LRESULT OnCollapseChild(WPARAM dx, LPARAM dy);
    afx_msg void OnPin();
    afx_msg void OnCenter();
    afx_msg void OnDestroy();
    void DoDataExchange(CDataExchange* pDX) override;

    UINT m_nIDTemplate;
    eOpenPos m_eOpenPos;
    RECT m_rcWorkArea;
    COnOffButton m_btnPin;
    COnOffButton m_btnCenter;
    int m_bPinned;
    int m_bCenter;
    CWnd* m_pOpeningWnd;

    DECLARE_MESSAGE_MAP()

private:
    void PlaceAtLastPosition();
    void PlaceAtCursor();
    void Centre(CRect& rect, WPARAM dx, LPARAM dy) const;
};

namespace tresk::dialogs {
// The place where the last expanding dialog of the process was closed; a
// negative top means none was closed yet.
TRESK_TESTABLE RECT& LastExpandingDialogPosition();
}  // namespace tresk::dialogs
