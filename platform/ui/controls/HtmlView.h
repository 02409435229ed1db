// CHtmlView: a child window that shows an HTML page (a local file) without
// scroll bars, through Qt's text browser.
#pragma once

#include <memory>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/ui/window/Wnd.h>

class TRESK_API CHtmlView : public CWnd {
public:
    CHtmlView();
    ~CHtmlView() override;

    // A visible child window of `pParentWnd` over `rect`.
    using CWnd::Create;
    virtual BOOL Create(const wchar_t* lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // Shows the page at the address: a "file:" address or a plain path of a
    // local file; any other address shows an empty page.
    void Navigate2(const wchar_t* url);
    // The address shown last, as given to Navigate2.
    CString GetLocationURL() const;

    struct State;

private:
    std::unique_ptr<State> m_state;
};
