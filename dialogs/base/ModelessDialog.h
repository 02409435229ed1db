// CModelessDialog: a CDialogExt shown modelessly. Neither Enter nor an OK
// button closes it; Cancel closes it only when it belongs to the thread's
// main window (or to no window), and is otherwise passed on to its parent
// and the parent's parent.
#pragma once

#include <tresk/dialogs/base/DialogExt.h>
#include <tresk/platform/base/Export.h>

class TRESK_API CModelessDialog : public CDialogExt {
public:
    CModelessDialog(UINT nIDTemplate, CWnd* pParent);
    ~CModelessDialog() override;

    void OnOK() override;
    void OnCancel() override;
};
