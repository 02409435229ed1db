// CMyDialogBar: the print preview's toolbar. A click on it refreshes its
// buttons at once, so Next and Previous follow the page shown.
// Internal to the library.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/ui/frames/ControlBar.h>

class TRESK_TESTABLE CMyDialogBar : public CDialogBar {
public:
    using CDialogBar::Create;
    BOOL Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
};
