// The list of registered unit settings. It is constant-initialised, so a
// setting may be registered by a host's global object whatever the order in
// which global objects are built; once the list is gone at unload, settings
// destroyed later find it empty.
#include <tresk/units/RegisteredSettings.h>

#include <algorithm>
#include <vector>

#include <tresk/units/UnitSetting.h>

namespace tresk::units {
namespace {

constinit bool listDestroyed = false;

struct SettingsList {
    std::mutex lock;
    std::vector<kovUnitSetting*> settings;
    ~SettingsList() { listDestroyed = true; }
};

constinit SettingsList settingsList;

}  // namespace

RegisteredSettings::RegisteredSettings() {
    if (!listDestroyed) m_lock = std::unique_lock(settingsList.lock);
}

void RegisteredSettings::Add(kovUnitSetting* setting) {
    if (!m_lock.owns_lock() || !setting) return;
    std::vector<kovUnitSetting*>& settings = settingsList.settings;
    if (std::find(settings.begin(), settings.end(), setting) == settings.end()) settings.push_back(setting);
}

void RegisteredSettings::Remove(const kovUnitSetting* setting) {
    if (!m_lock.owns_lock()) return;
    std::erase(settingsList.settings, setting);
}

kovUnitSetting* RegisteredSettings::Find(std::wstring_view name) const {
    for (kovUnitSetting* setting : InOrder()) {
        if (setting->name.View() == name) return setting;
    }
    return nullptr;
}

std::span<kovUnitSetting* const> RegisteredSettings::InOrder() const {
    if (!m_lock.owns_lock()) return {};
    return settingsList.settings;
}

}  // namespace tresk::units
