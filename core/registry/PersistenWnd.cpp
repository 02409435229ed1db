// Storing and restoring window rectangles.
#include <tresk/core/registry/PersistenWnd.h>

#include <cwchar>
#include <optional>

#include <tresk/core/registry/RegistryUtils.h>
#include <tresk/platform/ui/dialogs/Dialog.h>
#include <tresk/platform/ui/window/Monitors.h>
#include <tresk/platform/ui/window/Wnd.h>

namespace {

constexpr int kPositionBit = 1;
constexpr int kRectangleBit = 2;
constexpr int kPositionForm = 1;
constexpr int kRectangleForm = 3;

bool IsDialog(const CWnd* wnd) { return dynamic_cast<const CDialog*>(wnd) != nullptr; }

CRect WindowRect(const CWnd* wnd) {
    CRect rect;
    wnd->GetWindowRect(&rect);
    return rect;
}

// The rectangle a stored text names, with the form it is in; the window's
// own size for a text that gives the position alone.
std::optional<CRect> ParseRectangle(const CString& text, const CWnd* wnd, int& form) {
    int top = 0, bottom = 0, left = 0, right = 0;
    if (std::swscanf(text, L"top=%i, bottom=%i, left=%i, right=%i", &top, &bottom, &left, &right) == 4) {
        form = kRectangleForm;
        return CRect(left, top, right, bottom);
    }
    if (std::swscanf(text, L"top=%i, left=%i", &top, &left) == 2) {
        form = kPositionForm;
        const CRect current = WindowRect(wnd);
        return CRect(left, top, left + current.Width(), top + current.Height());
    }
    return std::nullopt;
}

}  // namespace

namespace persistenWnd {

bool StoreWndPosition(const CWnd* wnd, HKEY root, const wchar_t* key, const wchar_t* value, int mode) {
    if (!wnd || !value || !value[0]) return false;
    if (mode == kPositionBit) {
        // A window once stored with its size keeps it.
        CString stored;
        if (RegistryUtils::QueryStringValue(root, key, value, stored) && stored.Find(L"right") > 0) mode = kRectangleForm;
    }
    const CRect rect = WindowRect(wnd);
    CString text;
    if (mode & kRectangleBit) {
        text.Format(L"top=%i, bottom=%i, left=%i, right=%i", rect.top, rect.bottom, rect.left, rect.right);
    } else if (mode & kPositionBit) {
        text.Format(L"top=%i, left=%i", rect.top, rect.left);
    } else {
        return false;
    }
    RegistryUtils::CreateKey(root, key);
    return RegistryUtils::SetStringValue(root, key, value, text);
}

bool RestoreWndPosition(CWnd* wnd, HKEY root, const wchar_t* key, const wchar_t* value, bool keepInParent,
                        int& form) {
    form = 0;
    if (!wnd) return false;
    CString text;
    if (!RegistryUtils::QueryStringValue(root, key, value, text)) {
        const CWnd* parent = wnd->GetParent();
        if (IsDialog(wnd) && parent && parent->IsWindowEnabled()) wnd->CenterWindow();
        return false;
    }
    std::optional<CRect> target = ParseRectangle(text, wnd, form);
    if (!target) return false;
    if (IsDialog(wnd) && !(wnd->GetStyle() & WS_THICKFRAME)) {
        const CRect current = WindowRect(wnd);
        *target = CRect(target->TopLeft(), current.Size());
    }
    if (target->IsRectEmpty()) return false;
    if (CWnd* parent = wnd->GetParent(); keepInParent && parent) {
        const CRect parentRect = WindowRect(parent);
        CRect common;
        if (!common.IntersectRect(&*target, &parentRect)) {
            const CRect current = WindowRect(wnd);
            wnd->MoveWindow(current.left, current.top, target->Width(), target->Height(), FALSE);
            wnd->CenterWindow(parent);
            *target = WindowRect(wnd);
        }
    }
    if (!IsTitleBarVisible(wnd, *target)) return false;
    wnd->MoveWindow(&*target, TRUE);
    return true;
}

bool IsTitleBarVisible(const CWnd*, const CRect& rect) {
    if (rect.IsRectEmpty()) return false;
    const CRect strip(rect.left, rect.top, rect.right, rect.top + GetSystemMetrics(SM_CYSIZE));
    if (MonitorFromRect(&strip, MONITOR_DEFAULTTONULL)) return true;
    const CRect screen(0, 0, GetSystemMetrics(SM_CXFULLSCREEN), GetSystemMetrics(SM_CYFULLSCREEN));
    CRect common;
    return common.IntersectRect(&strip, &screen);
}

}  // namespace persistenWnd

bool StoreWndPosition(const CWnd* wnd, HKEY root, const wchar_t* key, const wchar_t* value) {
    return persistenWnd::StoreWndPosition(wnd, root, key, value, 1);
}

bool RestoreWndPosition(CWnd* wnd, HKEY root, const wchar_t* key, const wchar_t* value, bool keepInParent) {
    int form;
    return persistenWnd::RestoreWndPosition(wnd, root, key, value, keepInParent, form);
}
