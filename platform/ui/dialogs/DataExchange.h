// Dialog data exchange: CDataExchange carries the direction of one exchange
// (saving the controls into variables, or loading them) and ends a failed
// one; the DDX_ functions exchange one control each.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/Types.h>
#include <tresk/platform/ui/window/WindowTypes.h>

class CWnd;

class TRESK_API CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

    // The control of `nIDC`, remembered as the one to put the focus on when
    // the exchange fails; null when the dialog has no such control.
    HWND PrepareCtrl(int nIDC);
    // The same for an edit control, whose text is selected on failure.
    HWND PrepareEditCtrl(int nIDC);
    // Ends the exchange: the focus goes to the last prepared control, then a
    // CUserException is thrown, which UpdateData turns into FALSE.
    [[noreturn]] void Fail();

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
    int m_idLastControl;
    BOOL m_bEditLastControl;
};

// Texts and numbers in edit controls. A number that cannot be read shows the
// framework's prompt and fails the exchange; numbers are read and written in
// the "C" locale.
TRESK_API void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
TRESK_API void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
TRESK_API void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
TRESK_API void DDX_Text(CDataExchange* pDX, int nIDC, long& value);
TRESK_API void DDX_Text(CDataExchange* pDX, int nIDC, double& value);
TRESK_API void DDX_Text(CDataExchange* pDX, int nIDC, float& value);
// Check boxes (0, 1 or 2 for the third state) and groups of radio buttons
// (the index of the checked one from the button `nIDC`, -1 for none).
TRESK_API void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
TRESK_API void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
// Combo and list boxes by selected index or text.
TRESK_API void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
TRESK_API void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value);
TRESK_API void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index);
TRESK_API void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value);
// Subclasses the control with `control` the first time.
TRESK_API void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& control);
