// The typed pointers kept in a window's record.
#include <tresk/platform/ui/window/WindowProperty.h>

#include <tresk/platform/ui/window/WindowRecord.h>

namespace tresk::ui {

// Both functions find the record by handle and work on its `properties` map, keyed by address
// alone, so a slot set to null and one never set read back alike.
BOOL SetWindowPropertyPointer(HWND hWnd, const void* key, void* value) {
    const WindowPointer record = FindWindowRecord(hWnd);
    if (!record) return FALSE;
    if (value) {
        record->properties[key] = value;
    } else {
        record->properties.erase(key);
    }
    return TRUE;
}

void* GetWindowPropertyPointer(HWND hWnd, const void* key) {
    const WindowPointer record = FindWindowRecord(hWnd);
    if (!record) return nullptr;
    // `find` rather than `operator[]`, so that reading an unset slot adds no entry.
    const auto found = record->properties.find(key);
    return found == record->properties.end() ? nullptr : found->second;
}

}  // namespace tresk::ui
