// The label buddy: its text and size, the setting kept with the window, and
// the click that opens the unit context menu.
#include <tresk/units/dataexchange/UnitLabelBuddy.h>

#include <algorithm>

#include <tresk/platform/ui/gdi/DC.h>
#include <tresk/platform/ui/window/WindowProperty.h>
#include <tresk/platform/ui/window/Wnd.h>
#include <tresk/units/RegisteredSettings.h>
#include <tresk/units/UnitLabels.h>
#include <tresk/units/UnitSetting.h>
#include <tresk/units/menu/UnitMenu.h>

namespace {

// Ties a label window to the unit setting it shows. Updating a label stores the setting's pointer
// with the window, and a click reads it back, accepting it only if it is still among the
// registered settings. The click then saves the parent dialog's data and opens the unit menu under
// the label. The dialog class only finds the label by its id and hands it on.
constexpr int kMinimumLabelWidth = 10;

// The setting a label shows; a slot of the library's own, so no other
// writer of the window's data can make a click read a stray pointer.
constinit const tresk::ui::WindowProperty<const kovUnitSetting> kBoundSetting;

int TextWidth(CWnd& label, const CString& text) {
    CClientDC dc(&label);
    // A new device context does not carry the label's font, so measuring without this would give
    // the width in another font.
    CFont* const previous = dc.SelectObject(label.GetFont());
    const int width = dc.GetTextExtent(text).cx;
    if (previous) dc.SelectObject(previous);
    return width;
}

// Starts at the window itself and climbs, so a focused edit leads to the label through its parent
// dialog.
CWnd* FindLabelFrom(CWnd* window, UINT id) {
    for (; window; window = window->GetParent()) {
        if (CWnd* const label = window->GetDlgItem(static_cast<int>(id))) return label;
    }
    return nullptr;
}

}  // namespace

namespace kovUnits {

void createOrUpdateLabelBuddyCtrl(CWnd* label, const wchar_t* labelFormat, const kovUnitSetting* setting, HWND) {
    if (!label || !labelFormat || !setting || !label->GetSafeHwnd()) return;
    CString text;
    text.Format(labelFormat, getUnitLabel(setting->targetUnit, false, false).GetString());
    CString current;
    label->GetWindowText(current);
    // An equal text skips the resizing and repainting, but the setting is still bound below, since
    // two settings can share one label text.
    if (current != text) {
        label->SetWindowText(text);
        CRect rect;
        label->GetWindowRect(&rect);
        // GetWindowRect gives screen coordinates, while MoveWindow expects those of the parent's
        // client area.
        if (CWnd* const parent = label->GetParent()) parent->ScreenToClient(&rect);
        const int width = std::max(TextWidth(*label, text), kMinimumLabelWidth);
        label->MoveWindow(rect.left, rect.top, width, rect.Height(), TRUE);
        label->Invalidate(TRUE);
    }
    kBoundSetting.Set(label->GetSafeHwnd(), setting);
}

kovUnitSetting* getLabelBuddySetting(CWnd* label) {
    if (!label) return nullptr;
    const kovUnitSetting* const bound = kBoundSetting.Get(label->GetSafeHwnd());
    if (!bound) return nullptr;
    const tresk::units::RegisteredSettings registered;
    const auto settings = registered.InOrder();
    // The stored pointer is compared but never dereferenced, because its setting may be gone by
    // now.
    const auto found = std::find(settings.begin(), settings.end(), bound);
    return found == settings.end() ? nullptr : *found;
}

void changeSettingOnLabelClick(CWnd* label) {
    if (!label) label = CWnd::GetFocus();
    if (!label) return;
    CWnd* const parent = label->GetParent();
    // Saving has to come first: the menu reloads the dialog after a choice, which would overwrite
    // unsaved typing.
    if (parent && !parent->UpdateData(TRUE)) return;
    kovUnitSetting* const setting = getLabelBuddySetting(label);
    if (!setting) return;
    CRect rect;
    label->GetWindowRect(&rect);
    POINT point{rect.left, rect.bottom};
    doKovUnitContextMenu(setting, parent, &point, 1);
}

}  // namespace kovUnits

CUnitDummyDialog::~CUnitDummyDialog() = default;

void CUnitDummyDialog::changeSettingOnLabelClick(UINT id) {
    if (CWnd* const label = FindLabelFrom(CWnd::GetActiveWindow(), id)) {
        kovUnits::changeSettingOnLabelClick(label);
        return;
    }
    // When this search finds nothing either, null is passed on and the focus window itself is
    // taken as the label.
    kovUnits::changeSettingOnLabelClick(FindLabelFrom(CWnd::GetFocus(), id));
}
