// CPreviewViewCustom: the print frame's preview view. Closing the preview
// closes the whole print frame; printing from it prints with the print view
// and then closes.
// Internal to the library.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/ui/frames/PreviewView.h>

class TRESK_TESTABLE CPreviewViewCustom : public CPreviewView {
    DECLARE_DYNCREATE(CPreviewViewCustom)

public:
    afx_msg void OnPreviewClose();
    afx_msg void OnPreviewPrint();

    DECLARE_MESSAGE_MAP()
};
