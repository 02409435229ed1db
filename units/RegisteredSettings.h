// The process-wide list of registered unit settings, in the order of their
// registration. It owns nothing; a setting leaves it when it is destroyed.
// An object of RegisteredSettings holds the list's lock while it lives.
// Internal to the library.
#pragma once

#include <mutex>
#include <span>
#include <string_view>

class kovUnitSetting;

namespace tresk::units {

class RegisteredSettings {
public:
    RegisteredSettings();
    RegisteredSettings(const RegisteredSettings&) = delete;
    RegisteredSettings& operator=(const RegisteredSettings&) = delete;

    // Appends the setting unless it is null or in the list already.
    void Add(kovUnitSetting* setting);
    // Takes the setting out of the list; nothing when it is not in it.
    void Remove(const kovUnitSetting* setting);
    // The first setting, in list order, whose name is exactly `name`; null when there is none.
    kovUnitSetting* Find(std::wstring_view name) const;
    std::span<kovUnitSetting* const> InOrder() const;

private:
    std::unique_lock<std::mutex> m_lock;
};

}  // namespace tresk::units
