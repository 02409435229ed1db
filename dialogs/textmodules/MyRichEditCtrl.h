// CMyRichEditCtrl: a rich-edit control that takes every key, so that Tab and
// Enter go into its text instead of moving the focus.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/ui/controls/RichEditCtrl.h>

class TRESK_API CMyRichEditCtrl : public CRichEditCtrl {
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
