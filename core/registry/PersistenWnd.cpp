// Storing and restoring window rectangles.
#include <tresk/core/registry/PersistenWnd.h>

#include <algorithm>
#include <climits>
#include <optional>

#include <tresk/core/registry/RegistryUtils.h>
#include <tresk/core/registry/WindowPositionText.h>
#include <tresk/platform/ui/dialogs/Dialog.h>
#include <tresk/platform/ui/dialogs/PropertySheet.h>
#include <tresk/platform/ui/window/Monitors.h>
#include <tresk/platform/ui/window/Wnd.h>

namespace {

// Storing tests these as bits of `mode`; 3 has both set and is also the form number of a full
// rectangle.
constexpr int kPositionBit = 1;
constexpr int kRectangleBit = 2;
constexpr int kRectangleForm = 3;

// Dialogs and property sheets are centred and keep their size.
bool IsDialog(const CWnd* wnd) {
    return dynamic_cast<const CDialog*>(wnd) != nullptr || dynamic_cast<const CPropertySheet*>(wnd) != nullptr;
}

CRect WindowRect(const CWnd* wnd) {
    CRect rect;
    wnd->GetWindowRect(&rect);
    return rect;
}

}  // namespace

namespace persistenWnd {

bool StoreWndPosition(const CWnd* wnd, HKEY root, const wchar_t* key, const wchar_t* value, int mode) {
    if (!wnd || !value || !value[0]) return false;
    // The search asks for a place above 0, which suits the full form: it begins with "top=", so
    // "right" stands further on. Without this step, a caller storing with mode 1 would replace a
    // full rectangle by a bare corner and lose the size.
    if (mode == kPositionBit) {
        // A window once stored with its size keeps it.
        CString stored;
        if (RegistryUtils::QueryStringValue(root, key, value, stored) && stored.Find(L"right") > 0) mode = kRectangleForm;
    }
    const CRect rect = WindowRect(wnd);
    CString text;
    // The rectangle bit is tested first, so modes 2 and 3 both write the full form. A mode with
    // neither bit, such as 0 or 4, ends before the registry is written.
    if (mode & kRectangleBit) {
        text.Format(L"top=%i, bottom=%i, left=%i, right=%i", rect.top, rect.bottom, rect.left, rect.right);
    } else if (mode & kPositionBit) {
        text.Format(L"top=%i, left=%i", rect.top, rect.left);
    } else {
        return false;
    }
    // The result is not looked at: if the key could not be made, the write that follows decides
    // the answer.
    RegistryUtils::CreateKey(root, key);
    return RegistryUtils::SetStringValue(root, key, value, text);
}

bool RestoreWndPosition(CWnd* wnd, HKEY root, const wchar_t* key, const wchar_t* value, bool keepInParent,
                        int& form) {
    // Set before the first return, so the caller can read it after every outcome.
    form = 0;
    if (!wnd) return false;
    CString text;
    if (!RegistryUtils::QueryStringValue(root, key, value, text)) {
        const CWnd* parent = wnd->GetParent();
        if (IsDialog(wnd) && parent && parent->IsWindowEnabled()) wnd->CenterWindow();
        return false;
    }
    const CRect current = WindowRect(wnd);
    std::optional<tresk::registry::StoredWindowPosition> stored =
        tresk::registry::ParseWindowPosition(text, current.Size());
    if (!stored) return false;
    // The form is handed out before the rectangle is tested, so it can be 1 or 3 although the
    // result is false.
    form = stored->form;
    std::optional<CRect> target = stored->rect;
    if (!target) return false;
    // With a stored corner of left 50, top 100 and a current size of 300 by 200, the target is 50,
    // 100, 350, 300, whatever right and bottom were stored.
    if (IsDialog(wnd) && !(wnd->GetStyle() & WS_THICKFRAME)) {
        // Only the corner is taken, with the window's own size.
        target = tresk::registry::WindowRectAt(target->TopLeft(), current.Size());
        if (!target) return false;
    }
    if (CWnd* parent = wnd->GetParent(); keepInParent && parent) {
        const CRect parentRect = WindowRect(parent);
        CRect common;
        // Any overlap with the parent is enough to keep the stored place. Without one, the window
        // first takes the target's size, unpainted, because centring works from the window's
        // actual size; the place it lands on is then read back as the new target.
        if (!common.IntersectRect(&*target, &parentRect)) {
            wnd->MoveWindow(current.left, current.top, target->Width(), target->Height(), FALSE);
            wnd->CenterWindow(parent);
            *target = WindowRect(wnd);
        }
    }
    // This also tests a target that came from centring, as a parent may itself lie off the
    // monitors.
    if (!IsTitleBarVisible(wnd, *target)) return false;
    wnd->MoveWindow(&*target, TRUE);
    return true;
}

bool IsTitleBarVisible(const CWnd*, const CRect& rect) {
    if (rect.IsRectEmpty()) return false;
    // The sum is made in 64 bits and capped, so a stored top near the largest int cannot overflow.
    // With a top of 100 and a caption button height of 30, the strip runs from 100 to 130.
    const auto stripBottom = static_cast<LONG>(
        std::min<long long>(static_cast<long long>(rect.top) + GetSystemMetrics(SM_CYSIZE), INT_MAX));
    const CRect strip(rect.left, rect.top, rect.right, stripBottom);
    // With this flag the result is null when the strip touches no monitor, instead of the nearest
    // one.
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
    // Needs no start value, since the called function sets it first.
    int form;
    return persistenWnd::RestoreWndPosition(wnd, root, key, value, keepInParent, form);
}
