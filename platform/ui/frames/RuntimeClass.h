// Run-time class information of window classes that the framework makes by
// their class: a class record names the class, its size and its base, and
// makes a new object of the class with CreateObject.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/Object.h>
#include <tresk/platform/base/Types.h>

struct TRESK_API CRuntimeClass {
    const char* m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;
    CObject* (*m_pfnCreateObject)();
    CRuntimeClass* (*m_pfnGetBaseClass)();

    // A new object of the class, owned by the caller; null for a class that
    // cannot be made by its class.
    CObject* CreateObject() const;
    // Whether the class is `base` or derives from it.
    BOOL IsDerivedFrom(const CRuntimeClass* base) const;
};

#define RUNTIME_CLASS(className) (className::GetThisClass())

// In a class that can be made by its class record.
#define DECLARE_DYNCREATE(className)          \
public:                                       \
    static CRuntimeClass* GetThisClass();     \
    static CObject* CreateObject();

// In the class's source file. The base class named is the base that has a
// class record of its own, or CObject.
#define IMPLEMENT_DYNCREATE(className, baseClassName)                                                        \
    CObject* className::CreateObject() { return new className; }                                            \
    CRuntimeClass* className::GetThisClass() {                                                               \
        static CRuntimeClass record{#className, static_cast<int>(sizeof(className)), 0xFFFF,                 \
                                    &className::CreateObject, &::tresk::ui::BaseClassOf<baseClassName>::Get}; \
        return &record;                                                                                      \
    }

namespace tresk::ui {

// The class record of a base named in IMPLEMENT_DYNCREATE: its own, or none
// for a base without one.
template <typename Base, typename = void>
struct BaseClassOf {
    static CRuntimeClass* Get() { return nullptr; }
};
template <typename Base>
struct BaseClassOf<Base, decltype(void(Base::GetThisClass()))> {
    static CRuntimeClass* Get() { return Base::GetThisClass(); }
};

}  // namespace tresk::ui
