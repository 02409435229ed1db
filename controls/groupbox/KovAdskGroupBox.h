// CKovAdskGroupBox: a static control painted as a flat group box: a light
// grey band across the top carrying the caption in bold, and thin grey lines
// down the right side and, indented, down the left side. Host dialogs
// subclass a static or group-box control with it.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/ui/controls/Static.h>
#include <tresk/platform/ui/window/MessageMap.h>

class TRESK_API CKovAdskGroupBox : public CStatic {
public:
    CKovAdskGroupBox() = default;
    ~CKovAdskGroupBox() override;

    // The band's height and the left line's indent, shared by every group
    // box of the process and read at each paint.
    static int topHeight;
    static int leftDist;

protected:
    afx_msg void OnPaint();

    // The window being painted: the control itself once it has painted.
    CWnd* m_pWnd = nullptr;

    DECLARE_MESSAGE_MAP()
};
