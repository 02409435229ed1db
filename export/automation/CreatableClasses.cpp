// The table of creatable automation classes, guarded for threads that start
// their own instances.
#include <tresk/export/automation/CreatableClasses.h>

#include <tresk/platform/base/Characters.h>

#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace tresk::automation {
namespace {

// Maps program ids to factories and creates objects through them. Registration and lookup both
// pass the id through this lower-casing, which makes them agree regardless of case. One table
// behind one mutex serves all threads.
std::wstring Key(std::wstring_view programId) {
    std::wstring key;
    key.reserve(programId.size());
    for (const wchar_t c : programId) key += text::ToLower(c);
    return key;
}

struct ClassTable {
    std::mutex lock;
    std::map<std::wstring, ObjectFactory> factories;
};

// Built on first use, so registrations made by static initialisers in other files find it whatever
// their order.
ClassTable& Table() {
    // Never destroyed: registrations end while the library unloads.
    static ClassTable* table = new ClassTable;
    return *table;
}

}  // namespace

ObjectFactory RegisterCreatableClass(std::wstring_view programId, ObjectFactory factory) {
    ClassTable& table = Table();
    const std::lock_guard guard(table.lock);
    const std::wstring key = Key(programId);
    ObjectFactory previous;
    // The old entry goes even when the new factory is empty, which is how removal works.
    if (const auto found = table.factories.find(key); found != table.factories.end()) {
        previous = std::move(found->second);
        table.factories.erase(found);
    }
    if (factory) table.factories.emplace(key, std::move(factory));
    return previous;
}

LPDISPATCH CreateObject(std::wstring_view programId, HRESULT& status) {
    ObjectFactory factory;
    {
        ClassTable& table = Table();
        const std::lock_guard guard(table.lock);
        const auto found = table.factories.find(Key(programId));
        if (found == table.factories.end()) {
            status = CO_E_CLASSSTRING;
            return nullptr;
        }
        // Copied so that the factory runs after the lock is released: one that itself calls
        // CreateObject would otherwise lock the non-recursive mutex twice.
        factory = found->second;
    }
    LPDISPATCH created = factory();
    status = created ? S_OK : E_FAIL;
    return created;
}

ClassRegistration::ClassRegistration(std::wstring_view programId, ObjectFactory factory) : m_programId(programId) {
    RegisterCreatableClass(m_programId, std::move(factory));
}

ClassRegistration::~ClassRegistration() { RegisterCreatableClass(m_programId, {}); }

}  // namespace tresk::automation
