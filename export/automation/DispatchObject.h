// The base of the library's automation objects: a thread-safe reference
// count, and the checked step from a driver's IDispatch pointer to the object
// behind it. Internal to the library.
#pragma once

#include <atomic>

#include <tresk/export/automation/Dispatch.h>
#include <tresk/export/automation/OleExceptions.h>

namespace tresk::automation {

class DispatchObject : public IDispatch {
public:
    ULONG AddRef() override { return ++m_references; }
    ULONG Release() override {
        const ULONG left = --m_references;
        if (left == 0) delete this;
        return left;
    }

protected:
    DispatchObject() = default;
    ~DispatchObject() override = default;

private:
    std::atomic<ULONG> m_references{1};
};

// Raises the automation error an object's member reports: the framework's
// COleDispatchException with `description`.
[[noreturn]] inline void Refuse(const wchar_t* description) { AfxThrowOleDispatchException(0, description); }

// The object of type `Object` behind `dispatch`; a driver that holds none,
// or one of another kind, raises the automation error.
template <typename Object>
Object& Target(LPDISPATCH dispatch) {
    if (!dispatch) Refuse(L"The driver holds no automation object.");
    auto* object = dynamic_cast<Object*>(dispatch);
    if (!object) Refuse(L"The automation object has no such member.");
    return *object;
}

}  // namespace tresk::automation
