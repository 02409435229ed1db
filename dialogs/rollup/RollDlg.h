// CRollDlg: a roll-up page, a child dialog that hangs below its header
// button (CRollDlgButton) and is shown and hidden when the user clicks the
// header. Host programs derive their pages from it.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/ui/dialogs/Dialog.h>

class CRollDlgButton;
class CTranslationModule;

class TRESK_API CRollDlg : public CDialog {
public:
    // The template (by id or by name), the parent and the module the
    // template is loaded from (null: the current resources).
    CRollDlg(UINT nIDTemplate, CWnd* pParent, HINSTANCE hResource);
    CRollDlg(const wchar_t* lpszTemplateName, CWnd* pParent, HINSTANCE hResource);
    ~CRollDlg() override;

    // A page with no template, no parent and no resource handle.
    static CRollDlg* CreateObject();

    using CDialog::Create;
    // Makes the page (hidden) as a child of `pParent`, from the page's
    // resource module when it has one; the resource handle that was current
    // is current again afterwards.
    virtual int Create(CWnd* pParent);
    // The dialog that holds the page's button.
    CWnd* GetDialog() const;
    BOOL DestroyWindow() override;

    // The contract between a host's owning dialog and its pages; the
    // library calls none of them.
    virtual int dataValid();
    virtual CString dataNotValidMsg();
    virtual void onParentOk();
    virtual void onParentCancel();

    CString m_strTemplateName;
    UINT m_nIDTemplate;
    CWnd* m_pParent;
    HINSTANCE m_hResource;
    CRollDlgButton* m_pButton;

protected:
    using CDialog::OnInitDialog;
    // The common start of a dialog (help ids, translated texts), then the
    // focus on the control with id 1 when there is one; true.
    bool OnInitDialog(DWORD helpIdBase, CTranslationModule* translation);
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // Enter moves to the next control, except in a multi-line edit.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Escape or Cancel in the page is the owning dialog's Cancel.
    void OnCancel() override;
    void DoDataExchange(CDataExchange* pDX) override;

    DECLARE_MESSAGE_MAP()
};
