// Typed pointers kept with a window. Each WindowProperty object is a slot of
// its own, told apart by its address, so what one part of the library keeps
// with a window can neither be overwritten by another part or a host (as the
// window's user data can) nor be read back as a pointer of another type. A
// slot is emptied when its window is destroyed.
// Internal to the library.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/Types.h>
#include <tresk/platform/ui/window/WindowTypes.h>

namespace tresk::ui {

// The slot `key` of a window; FALSE (and null) for a null or stale handle.
TRESK_TESTABLE BOOL SetWindowPropertyPointer(HWND hWnd, const void* key, void* value);
TRESK_TESTABLE void* GetWindowPropertyPointer(HWND hWnd, const void* key);

template <typename T>
class WindowProperty {
public:
    constexpr WindowProperty() = default;
    WindowProperty(const WindowProperty&) = delete;
    WindowProperty& operator=(const WindowProperty&) = delete;

    BOOL Set(HWND hWnd, T* value) const {
        return SetWindowPropertyPointer(hWnd, this, const_cast<void*>(static_cast<const void*>(value)));
    }
    T* Get(HWND hWnd) const { return static_cast<T*>(GetWindowPropertyPointer(hWnd, this)); }
};

}  // namespace tresk::ui
