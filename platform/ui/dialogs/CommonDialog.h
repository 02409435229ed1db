// CCommonDialog: the base of the framework's wrappers of the system's
// common dialogs, which run modally over their owner.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/ui/dialogs/Dialog.h>

class TRESK_API CCommonDialog : public CDialog {
public:
    explicit CCommonDialog(CWnd* pParentWnd);
    ~CCommonDialog() override;

protected:
    // Before a common dialog runs: the owner it gets (the parent's top-level
    // window, else the thread's main window; may be null).
    HWND PreModal();
    // After it: the focus goes back where it was before.
    void PostModal();

private:
    HWND m_hFocusBefore = nullptr;
};
