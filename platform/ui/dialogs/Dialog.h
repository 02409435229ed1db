// CDialog: a dialog made from a template, from the module that the current
// module state's resource handle (or its resource chain) names, or from a
// template in memory; modal (DoModal) or modeless (Create).
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/system/MessageSink.h>
#include <tresk/platform/ui/dialogs/DialogFunctions.h>
#include <tresk/platform/ui/window/MessageMap.h>
#include <tresk/platform/ui/window/Wnd.h>

class TRESK_API CDialog : public CWnd {
public:
    CDialog();
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    explicit CDialog(const wchar_t* lpszTemplateName, CWnd* pParentWnd = nullptr);

    using CWnd::Create;
    // Modeless creation; FALSE when the template is missing or unreadable.
    virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    virtual BOOL Create(const wchar_t* lpszTemplateName, CWnd* pParentWnd = nullptr);
    virtual BOOL CreateIndirect(const DLGTEMPLATE* lpDialogTemplate, CWnd* pParentWnd = nullptr,
                                void* lpDialogInit = nullptr);
    // Makes DoModal use a template in memory.
    BOOL InitModalIndirect(const DLGTEMPLATE* lpDialogTemplate, CWnd* pParentWnd = nullptr, void* lpDialogInit = nullptr);
    // Runs the dialog modally; its EndDialog result, -1 when it could not be
    // made.
    virtual INT_PTR DoModal();
    void EndDialog(int nResult);

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();

    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void GotoDlgCtrl(CWnd* pWndCtrl);
    void SetDefID(UINT nID);
    DWORD GetDefID() const;
    void MapDialogRect(LPRECT lpRect) const;

    BOOL PreTranslateMessage(MSG* pMsg) override;

    const wchar_t* m_lpszTemplateName;
    UINT m_nIDHelp;
    const DLGTEMPLATE* m_lpDialogTemplate;
    void* m_lpDialogInit;
    CWnd* m_pParentWnd;

protected:
    afx_msg LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    // The template this dialog is made from, and the module it came from.
    [[nodiscard]] bool ReadTemplate(tresk::ui::DialogTemplate& dialogTemplate, HINSTANCE& module) const;
    BOOL CreateFrom(const tresk::ui::DialogTemplate& dialogTemplate, HINSTANCE module, CWnd* pParentWnd);
    bool m_autoCenter = false;
};
