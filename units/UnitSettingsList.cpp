// Registering, finding and listing unit settings.
#include <tresk/units/UnitSettingsList.h>

#include <tresk/units/RegisteredSettings.h>

namespace kovUnits {

// Passes every call on to a RegisteredSettings object created for that call and keeps no state
// here.
void addUnitSetting(kovUnitSetting* setting) {
    tresk::units::RegisteredSettings().Add(setting);
}

kovUnitSetting* findUnitSetting(const wchar_t* name) {
    if (!name) return nullptr;
    return tresk::units::RegisteredSettings().Find(name);
}

void getUnitSettingsArray(CTypedPtrArray<CPtrArray, kovUnitSetting*>& settings) {
    settings.RemoveAll();
    // Named so that it lives until the loop ends; a temporary inside the range expression could be
    // gone before.
    const tresk::units::RegisteredSettings registered;
    for (kovUnitSetting* setting : registered.InOrder()) settings.Add(setting);
}

}  // namespace kovUnits
