// CPropertyPage: one page of a property sheet, made from a dialog template
// as a child of the sheet when the sheet first shows it. The sheet asks the
// page before it leaves it (OnKillActive), tells it when it shows it
// (OnSetActive), and on OK, Apply and Cancel (OnApply, OnReset, OnQueryCancel);
// a page that calls SetModified enables the sheet's Apply button.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/ui/dialogs/Dialog.h>

class CPropertySheet;

class TRESK_API CPropertyPage : public CDialog {
public:
    // The tab shows the string resource `nIDCaption`, or else the template's
    // title.
    explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);
    ~CPropertyPage() override;

    // The page becomes the sheet's shown page; FALSE keeps it from showing.
    virtual BOOL OnSetActive();
    // The sheet leaves the page (another tab, OK, Apply); FALSE keeps the
    // page shown. Saves the page's data (UpdateData).
    virtual BOOL OnKillActive();
    // OK or Apply: OnOK, then TRUE; FALSE keeps the sheet open on this page.
    virtual BOOL OnApply();
    // Cancel: OnCancel.
    virtual void OnReset();
    // Cancel was pressed: FALSE keeps the sheet open.
    virtual BOOL OnQueryCancel();
    // Do nothing: the sheet, not the page, ends.
    void OnOK() override;
    void OnCancel() override;

    // Marks the page changed (Apply enabled) or unchanged.
    void SetModified(BOOL bChanged = TRUE);

    // The dialog keys of the page's controls are the sheet's.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    CString m_strCaption;

private:
    friend class CPropertySheet;
    // The page's template made a child template; false when it is missing.
    [[nodiscard]] bool ReadPageTemplate(tresk::ui::DialogTemplate& dialogTemplate, HINSTANCE& module) const;
    BOOL CreatePage(CPropertySheet* sheet);

    CPropertySheet* m_pSheet = nullptr;
    bool m_bModified = false;
};
