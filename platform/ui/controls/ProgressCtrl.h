// CProgressCtrl: the system's progress bar ("msctls_progress32"), with its
// range, position, step and marquee.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/ui/controls/ControlMessages.h>
#include <tresk/platform/ui/window/Wnd.h>

// Controls a progress bar purely through window messages, so the object stores no range or
// position and needs its window created first. The methods that change the position or step return
// the value from before the change.
class TRESK_API CProgressCtrl : public CWnd {
public:
    using CWnd::Create;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    void SetRange(short nLower, short nUpper);
    void SetRange32(int nLower, int nUpper);
    void GetRange(int& nLower, int& nUpper) const;
    int GetPos() const;
    int SetPos(int nPos);
    int OffsetPos(int nPos);
    int SetStep(int nStep);
    int StepIt();
    BOOL SetMarquee(BOOL fMarqueeMode, int nInterval);
};
