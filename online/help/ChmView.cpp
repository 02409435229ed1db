// The help manager's hidden window and its F1 handling.
#include <tresk/online/help/ChmView.h>

#include <tresk/core/files/FilePath.h>
#include <tresk/online/help/TopicDisplay.h>
#include <tresk/platform/ui/controls/ControlMessages.h>
#include <tresk/platform/ui/dialogs/Dialog.h>
#include <tresk/platform/ui/window/Hooks.h>
#include <tresk/platform/ui/window/Input.h>
#include <tresk/platform/ui/window/MessageMap.h>
#include <tresk/platform/ui/window/MessageQueue.h>
#include <tresk/platform/ui/window/WindowMessages.h>

namespace {

// Turns an F1 key press into a help topic. A keyboard hook, installed when the window is created,
// sends each key record to OnHelpKey, which tries the window under the pointer first and the focus
// window second. Help ids become addresses in GetTopicUrl, which asks the modules in the order
// they were added, and Display shows the result. OnHelpKey hands the focus search its input
// through m_examined and m_point, so both must be set before GetFocusHelpId runs.
constexpr DWORD kFocusInHelpView = 0xFFFFFFFF;
// Dropped from addresses: compiled topics name their pages below "html/".
constexpr const wchar_t* kRedundantPart = L"/html/.";

// Tests the window class first and then the C++ object, so a CDialog whose window has a class of
// its own counts too.
bool IsDialog(HWND window) {
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    if (CString(name) == WC_DIALOG) return true;
    return dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(window)) != nullptr;
}

CRect ClientRectOnScreen(const CWnd& window) {
    CRect rect;
    window.GetClientRect(&rect);
    window.ClientToScreen(&rect);
    return rect;
}

// Edges that only touch do not overlap: a right edge of 10 against a left edge of 10 gives false.
bool Overlaps(const CRect& a, const RECT& b) {
    return !(a.top >= b.bottom || a.bottom <= b.top || a.left >= b.right || a.right <= b.left);
}

}  // namespace

BEGIN_MESSAGE_MAP(CCHMView, CWnd)
ON_WM_CREATE()
ON_MESSAGE(kHelpKeyMessage, &CCHMView::OnHelpKey)
ON_MESSAGE(kHelpMouseMessage, &CCHMView::OnHelpMouse)
END_MESSAGE_MAP()

CCHMView::CCHMView() : m_hooks(std::make_unique<CThreadHooks>()) {}

CCHMView::~CCHMView() {
    m_modules.clear();
    // The hook is taken out while m_hooks still exists; the m_destroyed callback runs last, after
    // modules and hooks are gone.
    m_hooks->RemoveHook(WH_KEYBOARD);
    m_hooks.reset();
    if (m_destroyed) m_destroyed();
}

void CCHMView::AddModule(std::unique_ptr<CHelpModule> module) { m_modules.push_back(std::move(module)); }

void CCHMView::RemoveModules() { m_modules.clear(); }

CHelpModule* CCHMView::FindModule(const CString& name) const {
    for (const std::unique_ptr<CHelpModule>& module : m_modules) {
        if (CFilePath(module->AliasPath()).GetShortFileName() == name) return module.get();
    }
    return nullptr;
}

CString CCHMView::GetTopicUrl(UINT id) const {
    // Windows reports 0 for a window without a help id.
    if (id == 0) return CString();
    for (const std::unique_ptr<CHelpModule>& module : m_modules) {
        const CString* topic = module->FindTopic(id);
        // The first module that knows the id wins, so the order of AddModule calls matters when
        // two modules share an id.
        if (!topic) continue;
        // A topic that names a ".chm" file, such as "manual.chm::/page.htm", gets the compiled
        // scheme; others are treated as local pages.
        const wchar_t* scheme = topic->Find(L".chm") >= 0 ? tresk::help::kCompiledTopicScheme
                                                          : tresk::help::kLocalTopicScheme;
        return scheme + module->Folder() + *topic;
    }
    return CString();
}

bool CCHMView::Display(CString address) {
    // For example "manual.chm::/html/./page.htm" becomes "manual.chm::/page.htm". The parameter is
    // a copy, so the caller's text is unchanged.
    address.Replace(kRedundantPart, L"");
    return tresk::help::DisplayTopic(address);
}

bool CCHMView::ShowTopic(UINT id) {
    const CString address = GetTopicUrl(id);
    return !address.IsEmpty() && Display(address);
}

int CCHMView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
    m_hooks->InstallHook(WH_KEYBOARD);
    m_hooks->SetTargetWindow(this);
    // Registering by name gives the same message number to every program that registers it, so a
    // window can recognise the question sent in SearchChildHelpId.
    m_helpIdMessage = RegisterWindowMessageW(L"GetWindowContextHelpId");
    return 0;
}

CString CCHMView::AddressOfWindow(HWND window) const {
    const CWnd* wnd = CWnd::FromHandle(window);
    return wnd ? GetTopicUrl(wnd->GetWindowContextHelpId()) : CString();
}

LRESULT CCHMView::OnHelpKey(WPARAM wParam, LPARAM) {
    const auto* record = reinterpret_cast<const ThreadHookRecord*>(wParam);
    if (!record || record->code != HC_ACTION || record->wParam != VK_F1) return 0;
    GetCursorPos(&m_point);
    const HWND pointed = WindowFromPoint(m_point);
    CString address = AddressOfWindow(pointed);
    // Controls often have no topic of their own, so the direct parent is tried next.
    if (address.IsEmpty() && pointed) address = AddressOfWindow(::GetParent(pointed));
    if (address.IsEmpty()) {
        CWnd* focus = CWnd::GetFocus();
        if (!focus) return 0;
        m_examined = focus;
        CRect rect;
        focus->GetWindowRect(&rect);
        // From here on the point is the centre of the focus window and no longer the mouse
        // position; the child search works with it.
        m_point = rect.CenterPoint();
        const DWORD id = GetFocusHelpId();
        // The marker for focus inside the help window is not a topic id and must not be looked up.
        if (id != 0 && id != kFocusInHelpView) address = GetTopicUrl(id);
        if (address.IsEmpty()) address = AddressOfWindow(::GetParent(focus->GetSafeHwnd()));
    }
    if (address.IsEmpty()) return 0;
    Display(address);
    // The key counts as handled once an address was found, whatever Display returned.
    return 1;
}

LRESULT CCHMView::OnHelpMouse(WPARAM, LPARAM) { return 1; }

DWORD CCHMView::GetFocusHelpId() {
    CWnd* frame = m_examined;
    // Climbs from the focus window to the nearest dialog. Meeting the help window on the way ends
    // the search with the marker; running out of parents gives 0.
    while (frame && !IsDialog(frame->GetSafeHwnd())) {
        if (frame->GetSafeHwnd() == GetSafeHwnd()) return kFocusInHelpView;
        frame = frame->GetParent();
    }
    if (!frame) return 0;
    // The order of preference is the focus window's own id, then the best match among the dialog's
    // children, then the dialog's id.
    if (const DWORD own = m_examined->GetWindowContextHelpId()) return own;
    if (frame != m_examined) {
        ChildSearch search;
        search.point = m_point;
        search.rect = ClientRectOnScreen(*m_examined);
        SearchChildHelpId(frame, search);
        if (search.id != 0) return search.id;
    }
    return frame->GetWindowContextHelpId();
}

void CCHMView::SearchChildHelpId(CWnd* parent, ChildSearch& search) {
    if (search.found || !parent || !::IsWindow(parent->GetSafeHwnd()) || !parent->IsWindowVisible() ||
        parent->GetDlgCtrlID() == -1) {
        return;
    }
    for (CWnd* child = parent->GetWindow(GW_CHILD); child; child = child->GetNextWindow(GW_HWNDNEXT)) {
        const CRect rect = ClientRectOnScreen(*child);
        if (rect.PtInRect(search.point)) {
            if (!Overlaps(rect, search.rect)) return;
            // A window that answers the registered message with a nonzero id settles the whole
            // search at once, ahead of any match by area.
            if (const LRESULT answer = child->SendMessage(m_helpIdMessage, static_cast<WPARAM>(search.point.x), 0)) {
                search.id = static_cast<DWORD>(answer);
                search.found = true;
                search.bestArea = static_cast<DWORD>(rect.Width()) * static_cast<DWORD>(rect.Height());
                return;
            }
            const DWORD own = child->GetWindowContextHelpId();
            const DWORD area = static_cast<DWORD>(rect.Width()) * static_cast<DWORD>(rect.Height());
            // The smallest window with a known topic wins: a 100 by 20 edit field (2000) beats a
            // 300 by 200 group around it (60000). Testing id for 0 lets the first candidate in
            // whatever bestArea holds.
            if (own != 0 && !GetTopicUrl(own).IsEmpty() && (area < search.bestArea || search.id == 0)) {
                search.id = own;
                search.controlId = child->GetDlgCtrlID();
                search.bestArea = area;
            }
        }
        // Descends into children that do not contain the point as well; the shared search record
        // carries the best match across all levels.
        SearchChildHelpId(child, search);
        if (search.found) return;
    }
}
