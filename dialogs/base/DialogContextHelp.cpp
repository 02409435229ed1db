// CDialogExt's context help: F1 (WM_HELP) and clicks with the caption's help
// button open help topics through the help manager.
#include <tresk/dialogs/base/DialogExt.h>

#include <tresk/online/help/HelpManager.h>
#include <tresk/platform/system/Clock.h>
#include <tresk/platform/ui/window/Input.h>
#include <tresk/platform/ui/window/MessageQueue.h>
#include <tresk/platform/ui/window/WindowFunctions.h>

namespace {

// A second click on the help button this soon after an accepted one is
// consumed without opening help again.
constexpr DWORD kHelpClickPause = 1000;
// The Escape key-down that closes the help mode when no topic opened.
constexpr WPARAM kEscapeKey = 27;
constexpr LPARAM kEscapeKeyData = 17;

bool OpenTopic(DWORD id, bool developerCopy) {
    return CHelpManager::instance()->OpenHelpTopic(id, developerCopy) != 0;
}

}  // namespace

bool CDialogExt::s_bHelpOnHelpMessage = false;
bool CDialogExt::s_bSwallowHelpMessage = false;
DWORD CDialogExt::s_dwLastHelpClick = 0;

void CDialogExt::EnableHelpOnHelpMessage(bool enable, bool swallow) {
    s_bHelpOnHelpMessage = enable;
    s_bSwallowHelpMessage = swallow;
}

void CDialogExt::HandleHelpMessage(CWnd* wnd) {
    if (!s_bHelpOnHelpMessage) return;
    if (!wnd) {
        POINT cursor{};
        ::GetCursorPos(&cursor);
        wnd = CWnd::FromHandle(::WindowFromPoint(cursor));
    }
    OpenHelpForWindow(wnd);
}

bool CDialogExt::OpenHelpForWindow(CWnd* wnd) {
    if (!wnd || !wnd->m_hWnd) return false;
    const DWORD id = wnd->GetWindowContextHelpId();
    if (OpenTopic(id, true)) return true;
    CWnd* parent = wnd->GetParent();
    if (!parent) return false;
    if (const auto* dialog = dynamic_cast<const CDialogExt*>(wnd); dialog && dialog->m_pParentWnd) {
        parent = dialog->m_pParentWnd;
    }
    return OpenTopic(parent->GetWindowContextHelpId(), id == 0);
}

bool CDialogExt::AnswerHelpRequest(UINT message, LPARAM lParam, LRESULT& result) {
    result = 0;
    if (message == WM_HELP) {
        // Help for the dialog itself, whichever control asked.
        if (s_bHelpOnHelpMessage) HandleHelpMessage(this);
        return s_bSwallowHelpMessage;
    }
    if (message != WM_SETCURSOR || LOWORD(lParam) != HTHELP || HIWORD(lParam) != WM_LBUTTONDOWN) return false;
    const DWORD now = ::GetTickCount();
    if (now - s_dwLastHelpClick < kHelpClickPause) return true;
    s_dwLastHelpClick = now;
    if (!OpenHelpForWindow(this)) PostMessage(WM_KEYDOWN, kEscapeKey, kEscapeKeyData);
    return true;
}
