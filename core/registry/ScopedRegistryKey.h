// Internal to the library. Owns an opened registry key and closes it.
#pragma once

#include <utility>

#include <tresk/platform/system/registry/RegistryFunctions.h>

namespace tresk::registry {

class ScopedRegistryKey {
public:
    ScopedRegistryKey() = default;
    explicit ScopedRegistryKey(HKEY key) : m_key(key) {}
    ScopedRegistryKey(ScopedRegistryKey&& other) noexcept : m_key(std::exchange(other.m_key, nullptr)) {}
    ScopedRegistryKey& operator=(ScopedRegistryKey&& other) noexcept {
        if (this != &other) Reset(std::exchange(other.m_key, nullptr));
        return *this;
    }
    ScopedRegistryKey(const ScopedRegistryKey&) = delete;
    ScopedRegistryKey& operator=(const ScopedRegistryKey&) = delete;
    ~ScopedRegistryKey() { Reset(nullptr); }

    HKEY Get() const { return m_key; }
    explicit operator bool() const { return m_key != nullptr; }
    // The place an opening function writes the key into.
    PHKEY Receive() {
        Reset(nullptr);
        return &m_key;
    }
    // Gives the key up to the caller, who closes it.
    HKEY Release() { return std::exchange(m_key, nullptr); }

private:
    void Reset(HKEY key) {
        if (m_key) RegCloseKey(m_key);
        m_key = key;
    }

    HKEY m_key = nullptr;
};

}  // namespace tresk::registry
