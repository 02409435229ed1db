// The predefined roots and the table of open keys.
#include <tresk/platform/system/registry/RegistryHandles.h>

#include <cstdint>
#include <mutex>
#include <unordered_map>

namespace tresk::registry {
namespace {

// Handle numbers of open keys start here, far from null and from the roots.
constexpr std::uintptr_t kFirstHandle = 0x1000;
// Numbers run 0x1000, 0x1008, 0x1010 and so on; closing 0x1000 does not bring it back, since the
// counter only moves forward.
constexpr std::uintptr_t kHandleStep = 8;

class OpenKeys {
public:
    HKEY Add(KeyView view) {
        const std::lock_guard guard(m_lock);
        const std::uintptr_t number = m_next;
        m_next += kHandleStep;
        m_keys.emplace(number, std::move(view));
        return reinterpret_cast<HKEY>(number);
    }
    // Gives back a copy made under the lock, so a caller can go on using the view while another
    // thread closes the handle and erases the entry.
    std::optional<KeyView> Find(HKEY key) {
        const std::lock_guard guard(m_lock);
        const auto found = m_keys.find(reinterpret_cast<std::uintptr_t>(key));
        if (found == m_keys.end()) return std::nullopt;
        return found->second;
    }
    // The erase count is 0 or 1, so closing the same handle twice gives true and then false.
    bool Remove(HKEY key) {
        const std::lock_guard guard(m_lock);
        return m_keys.erase(reinterpret_cast<std::uintptr_t>(key)) != 0;
    }

private:
    std::mutex m_lock;
    std::uintptr_t m_next = kFirstHandle;
    std::unordered_map<std::uintptr_t, KeyView> m_keys;
};

OpenKeys& Table() {
    // Built at the first call, which C++ guarantees to happen once even when threads race for it.
    static OpenKeys table;
    return table;
}

constexpr REGSAM kRootAccess = KEY_ALL_ACCESS;
constexpr const char* kClassesPath = "software\\classes";

}  // namespace

std::optional<KeyView> ViewOfKey(HKEY key) {
    Hive& user = Hive::Of(Hive::Kind::User);
    Hive& machine = Hive::Of(Hive::Kind::Machine);
    // The empty path is the root of the hive itself.
    if (key == HKEY_CURRENT_USER) return KeyView{{{&user, ""}}, kRootAccess, false};
    if (key == HKEY_LOCAL_MACHINE) return KeyView{{{&machine, ""}}, kRootAccess, false};
    if (key == HKEY_CLASSES_ROOT) return KeyView{{{&user, kClassesPath}, {&machine, kClassesPath}}, KEY_READ, true};
    // A view without locations is still a view: these two roots are valid handles with nothing
    // below them, unlike the nullopt of an unknown handle.
    if (key == HKEY_USERS || key == HKEY_CURRENT_CONFIG) return KeyView{{}, KEY_READ, true};
    return Table().Find(key);
}

HKEY AddOpenKey(KeyView view) { return Table().Add(std::move(view)); }

bool RemoveOpenKey(HKEY key) { return Table().Remove(key); }

}  // namespace tresk::registry
