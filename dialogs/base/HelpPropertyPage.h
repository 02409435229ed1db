// CHelpPropertyPage: the base of the hosts' property pages. Its window
// procedure answers help requests (WM_HELP) with 0 and passes every other
// message on to the framework's window procedure, so F1 in a page opens no
// help of its own.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/ui/dialogs/PropertyPage.h>

class TRESK_API CHelpPropertyPage : public CPropertyPage {
public:
    using CPropertyPage::CPropertyPage;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
