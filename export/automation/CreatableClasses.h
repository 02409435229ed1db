// The automation objects that can be created by their program id, the
// library's stand-in for the system's class registrations. The areas that
// provide such objects register a factory when the library loads; tests
// replace one to see what a missing server does. Internal to the library.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <tresk/export/automation/Dispatch.h>
#include <tresk/platform/base/Export.h>

namespace tresk::automation {

// Makes a new object with one reference for the caller; null when it cannot.
using ObjectFactory = std::function<LPDISPATCH()>;

// Installs the factory of `programId` (compared without regard to case); an
// empty one removes it. Returns the factory installed before.
TRESK_TESTABLE ObjectFactory RegisterCreatableClass(std::wstring_view programId, ObjectFactory factory);

// A new object of `programId`; null with `status` CO_E_CLASSSTRING when the
// id is not registered, E_FAIL when its factory made none.
LPDISPATCH CreateObject(std::wstring_view programId, HRESULT& status);

// Keeps a factory registered from the library's load to its unload.
class ClassRegistration {
public:
    ClassRegistration(std::wstring_view programId, ObjectFactory factory);
    ~ClassRegistration();
    ClassRegistration(const ClassRegistration&) = delete;
    ClassRegistration& operator=(const ClassRegistration&) = delete;

private:
    std::wstring m_programId;
};

}  // namespace tresk::automation
