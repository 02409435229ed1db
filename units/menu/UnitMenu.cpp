// The loop of the unit context menu: marks of the current choice, the
// choice applied to the setting, the dialog told and refreshed.
#include <tresk/units/menu/UnitMenu.h>

#include <cwchar>

#include <tresk/controls/contextmenu/DynContextMenu.h>
#include <tresk/platform/ui/window/Wnd.h>
#include <tresk/units/UnitFormats.h>
#include <tresk/units/UnitSetting.h>
#include <tresk/units/menu/UnitMenuDescription.h>

namespace {

// Runs the unit menu as a loop over one setting: describe, mark, show, apply, refresh. Items are
// known by a keyword of a letter and a number, which the menu description writes, the marking
// rebuilds and Apply takes apart, so all three must agree on its form. The menu is built anew on
// each pass because a choice can change which formats and precisions are offered.
constexpr int kChecked = 8;
constexpr int kDisabled = 2;
constexpr int kGreyed = 3;

// Kind U with value 1001 gives "U1001", the key the description gives that item.
CString KeyWord(wchar_t kind, int value) {
    CString keyword;
    keyword.Format(L"%c%i", kind, value);
    return keyword;
}

void MarkCurrentChoice(CDynContextMenu& menu, const kovUnitSetting& setting) {
    menu.setMenuItemState(L"T", 0, kDisabled);
    menu.setMenuItemState(KeyWord(L'U', setting.targetUnit), kChecked, 0);
    menu.setMenuItemState(KeyWord(L'F', setting.targetFormat), kChecked, 0);
    // Pipe sizes and pressure classes are whole numbers.
    const int group = setting.baseUnit / 1000 * 1000;
    // The integer division has cut the last three digits, so 81005 counts as 81000.
    if (group == 81000 || group == 82000) {
        menu.setMenuItemState(KeyWord(L'P', setting.targetPrecision), 0, kGreyed);
    } else {
        menu.setMenuItemState(KeyWord(L'P', setting.targetPrecision), kChecked, 0);
    }
}

void Apply(kovUnitSetting& setting, const CString& choice) {
    // Skips the letter, so "P3" gives 3. The choice must not be empty, which the menu loop checks
    // beforehand.
    const int value = static_cast<int>(std::wcstol(choice.GetString() + 1, nullptr, 10));
    switch (choice[0]) {
    case L'U':
        setting.targetUnit = static_cast<enUnit>(value);
        // A new unit replaces the format and precision chosen earlier with its own standard ones.
        kovUnits::getUnitStandardFormat(setting.targetFormat, setting.targetPrecision, setting.targetUnit);
        break;
    case L'F': setting.targetFormat = static_cast<enUnitFormat>(value); break;
    // Whatever is neither U nor F lands here, so a new kind of item needs its own case.
    default: setting.targetPrecision = static_cast<enUnitPrec>(value); break;
    }
}

}  // namespace

namespace kovUnits {

void doKovUnitContextMenu(kovUnitSetting* setting, CWnd* parent, POINT* point, int repeat) {
    if (!setting) return;
    bool first = true;
    while (true) {
        CDynContextMenu menu(true);
        menu.init(getKovUnitsMenuString(setting), false, parent);
        MarkCurrentChoice(menu, *setting);
        const CString choice = first ? menu.getCommandFromContextMenu(eMenuPosLeftTop, point)
                                     : menu.getCommandFromContextMenu(eMenuPosStored, nullptr);
        first = false;
        // With a non-zero `repeat`, an empty choice is the only way out of the loop.
        if (choice.IsEmpty()) return;
        Apply(*setting, choice);
        if (parent) {
            // The message is queued with the bare pointer, so the setting must live until the
            // dialog has handled it.
            parent->PostMessage(kUnitSettingChangedMessage, 0, reinterpret_cast<LPARAM>(setting));
            parent->UpdateData(FALSE);
        }
        if (repeat == 0) return;
    }
}

}  // namespace kovUnits
