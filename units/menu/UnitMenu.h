// The unit context menu: the user picks the unit, format and precision of a
// unit setting where its values are shown. Each choice changes the setting
// at once, tells the dialog (message kUnitSettingChangedMessage, lParam the
// setting) and shows the dialog's data again in the new unit.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/ui/window/WindowTypes.h>

class CWnd;
class kovUnitSetting;

namespace kovUnits {

// WM_USER + 3301, posted to the menu's dialog after each choice.
inline constexpr UINT kUnitSettingChangedMessage = 0x0400 + 3301;

// Shows the setting's menu with its top-left corner at `point` (screen
// coordinates) and applies the choices; with `repeat` non-zero the menu
// opens again at the same place until the user dismisses it. Nothing
// without a setting.
TRESK_API void doKovUnitContextMenu(kovUnitSetting* setting, CWnd* parent, POINT* point, int repeat);

}  // namespace kovUnits
