// CPropertySheet: a modal dialog of pages under a row of tabs, with OK,
// Cancel and Apply. The sheet takes the size of its largest page and the
// font of its first; a page is made when it is first shown. Leaving a page
// (another tab, OK, Apply) asks it first; OK and Apply apply every page made
// so far, Cancel resets them; Apply is enabled while a page is modified.
// Tab and Shift+Tab walk the tabs, the shown page's controls and the
// buttons; Ctrl+Tab changes pages; Enter presses the focused push button or
// else OK; Escape presses Cancel.
#pragma once

#include <vector>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/ui/window/Wnd.h>

class CPropertyPage;

// The sheet's buttons for PressButton.
inline constexpr int PSBTN_OK = 3;
inline constexpr int PSBTN_APPLYNOW = 4;
inline constexpr int PSBTN_CANCEL = 5;
// The control ids of the sheet's own windows.
inline constexpr int AFX_IDC_TAB_CONTROL = 0x3020;
inline constexpr int ID_APPLY_NOW = 0x3021;

class TRESK_API CPropertySheet : public CWnd {
public:
    // The caption is a text or a string resource; the sheet opens on page
    // `iSelectPage`.
    explicit CPropertySheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    explicit CPropertySheet(const wchar_t* pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    ~CPropertySheet() override;

    // The sheet does not own its pages.
    void AddPage(CPropertyPage* pPage);
    int GetPageCount() const;
    CPropertyPage* GetPage(int nPage) const;
    int GetPageIndex(const CPropertyPage* pPage) const;
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const;
    // Shows another page, after the shown one agreed to be left.
    BOOL SetActivePage(int nPage);
    BOOL SetActivePage(CPropertyPage* pPage);
    void SetTitle(const wchar_t* lpszText);
    // Presses one of the sheet's buttons, as the user would.
    BOOL PressButton(int nButton);

    // IDOK or IDCANCEL; -1 when the sheet has no pages or a page's template
    // is missing.
    virtual INT_PTR DoModal();

    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    CString m_strCaption;
    CWnd* m_pParentWnd;

private:
    friend class CPropertyPage;
    void ForgetPage(const CPropertyPage* page);
    void UpdateApplyButton();

    void Initialise();
    void LayOut();
    bool ShowPage(int index);
    bool LeaveActivePage();
    bool ApplyPages();
    void PressOk();
    void PressCancel();
    void PressApply();
    bool HandleKey(const MSG& msg);
    std::vector<HWND> TabOrder() const;

    std::vector<CPropertyPage*> m_pages;
    // The tabs' texts and the pages' size in dialog units, from their
    // templates.
    std::vector<CString> m_tabTexts;
    SIZE m_pageUnits{0, 0};
    // Where pages lie in the sheet's client area.
    RECT m_pageRect{0, 0, 0, 0};
    int m_nActive = -1;
    UINT m_nStartPage;
};
