// CCmdUI: asks a command's handler whether its button is enabled, checked or
// what it reads. A frame's control bars ask for each of their buttons when
// they refresh (WM_IDLEUPDATECMDUI); a class answers with
// ON_UPDATE_COMMAND_UI entries in its message map.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/Types.h>
#include <tresk/platform/ui/window/MessageMap.h>

class CCmdTarget;
class CWnd;

// The notification code of update entries in OnCmdMsg.
inline constexpr int CN_UPDATE_COMMAND_UI = -1;

class TRESK_API CCmdUI {
public:
    CCmdUI() = default;
    virtual ~CCmdUI() = default;

    UINT m_nID = 0;
    // The control that shows the command.
    CWnd* m_pOther = nullptr;
    BOOL m_bEnableChanged = FALSE;

    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1);
    virtual void SetText(const wchar_t* lpszText);

    // Asks `target` (with OnCmdMsg) for the command's state. Without an
    // update handler, a command that no handler takes is disabled when
    // `bDisableIfNoHndler` is set. TRUE when an update handler answered.
    BOOL DoUpdate(CCmdTarget* target, BOOL bDisableIfNoHndler);
};

namespace tresk::ui::msgmap {

template <auto Method>
BOOL UpdateCommandUI(CCmdTarget* t, MessageCall& call) {
    (Target<Method>(t)->*Method)(static_cast<CCmdUI*>(call.extra));
    return TRUE;
}

}  // namespace tresk::ui::msgmap

#define ON_UPDATE_COMMAND_UI(id, memberFxn)                                               \
    TRESK_MSGMAP_ENTRY(WM_COMMAND, static_cast<UINT>(CN_UPDATE_COMMAND_UI), id, id, \
                       &::tresk::ui::msgmap::UpdateCommandUI<memberFxn>)
