// Label buddies: the static control beside a unit field shows the unit
// label of the field's setting and keeps the setting, so that a click on it
// opens the unit context menu of that setting below the label.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/ui/dialogs/Dialog.h>
#include <tresk/platform/ui/window/WindowTypes.h>

class CWnd;
class kovUnitSetting;

namespace kovUnits {

// Shows `labelFormat` with the translated label of the setting's target
// unit in `label`, sized to its text (at least 10 pixels wide), and binds
// the setting to the label. Nothing when an argument is null; `edit` is not used.
TRESK_API void createOrUpdateLabelBuddyCtrl(CWnd* label, const wchar_t* labelFormat, const kovUnitSetting* setting,
                                            HWND edit);
// Saves the label's dialog data, then opens the menu of the setting bound
// to the label (the focus window when `label` is null) until the user
// dismisses it. Nothing when the dialog's data do not validate or no
// registered setting is bound to the label.
TRESK_API void changeSettingOnLabelClick(CWnd* label);
// The setting bound to a label; null when none or when it is no registered setting.
TRESK_API kovUnitSetting* getLabelBuddySetting(CWnd* label);

}  // namespace kovUnits

// Hosts route clicks on unit labels to changeSettingOnLabelClick from their
// message maps.
class TRESK_API CUnitDummyDialog : public CDialog {
public:
    ~CUnitDummyDialog() override;
    // The label with control id `id` in the active window or one of its
    // parents, else in the focus window or one of its parents.
    void changeSettingOnLabelClick(UINT id);
};
