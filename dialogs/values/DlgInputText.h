// CDlgInputText: the library's dialog that asks for a line of text, shown as
// typed or hidden as a password.
#pragma once

#include <tresk/dialogs/base/DialogExt.h>
#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>

class TRESK_API CDlgInputText : public CDialogExt {
public:
    enum { IDD = 3041 };

    CDlgInputText(const CString& title, const CString& prompt, const CString& text, CWnd* pParent = nullptr);
    // A password's characters are overwritten.
    ~CDlgInputText() override;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    CString m_strTitle;
    CString m_strPrompt;
    CString m_strText;
    // Non-zero: the text shows as '*' characters. The text is never looked
    // up for translation, and the edit is emptied when the dialog closes.
    int m_bPassword = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
};
