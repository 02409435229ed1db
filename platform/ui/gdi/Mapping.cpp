// The mapping functions of device contexts over the contexts' mapping values.
#include <tresk/platform/ui/gdi/Mapping.h>

#include <tresk/platform/ui/gdi/ContextMapping.h>

using namespace tresk::ui;

namespace {

// Reads and changes a context's mapping as one value. Getters and point conversions work on a copy
// from MappingOf; setters hand ChangeMapping a function that edits the mapping and returns false
// to refuse. An unknown context yields FALSE, or 0 for the mode functions. Results go out through
// the caller's pointers, which getters require and setters take as optional.
BOOL ReadMapping(HDC hdc, const std::function<void(const ContextMapping&)>& read) {
    const std::optional<ContextMapping> mapping = MappingOf(hdc);
    if (!mapping) return FALSE;
    read(*mapping);
    return TRUE;
}

// Everything is checked before the first point is written, so FALSE leaves the array untouched. A
// count of 0 succeeds even with null points. All points go through the same copy of the mapping.
BOOL ConvertPoints(HDC hdc, POINT* points, int count, POINT (*convert)(const ContextMapping&, POINT)) {
    const std::optional<ContextMapping> mapping = MappingOf(hdc);
    if (!mapping || count < 0 || (!points && count > 0)) return FALSE;
    for (int index = 0; index < count; ++index) points[index] = convert(*mapping, points[index]);
    return TRUE;
}

}  // namespace

int SetMapMode(HDC hdc, int mode) {
    // Stays 0 when the context is unknown or WithMode refuses the mode; valid modes start at 1, so
    // 0 is unambiguous.
    int previous = 0;
    ChangeMapping(hdc, [&](ContextMapping& mapping) {
        const std::optional<ContextMapping> changed = WithMode(mapping, mode);
        if (!changed) return false;
        previous = mapping.mode;
        mapping = *changed;
        return true;
    });
    return previous;
}

int GetMapMode(HDC hdc) {
    const std::optional<ContextMapping> mapping = MappingOf(hdc);
    return mapping ? mapping->mode : 0;
}

BOOL SetViewportOrgEx(HDC hdc, int x, int y, POINT* previous) {
    return ChangeMapping(hdc, [&](ContextMapping& mapping) {
        if (previous) *previous = mapping.viewportOrigin;
        mapping.viewportOrigin = POINT{x, y};
        return true;
    });
}

BOOL GetViewportOrgEx(HDC hdc, POINT* origin) {
    return origin && ReadMapping(hdc, [&](const ContextMapping& mapping) { *origin = mapping.viewportOrigin; });
}

BOOL SetWindowOrgEx(HDC hdc, int x, int y, POINT* previous) {
    return ChangeMapping(hdc, [&](ContextMapping& mapping) {
        if (previous) *previous = mapping.windowOrigin;
        mapping.windowOrigin = POINT{x, y};
        return true;
    });
}

BOOL GetWindowOrgEx(HDC hdc, POINT* origin) {
    return origin && ReadMapping(hdc, [&](const ContextMapping& mapping) { *origin = mapping.windowOrigin; });
}

BOOL SetViewportExtEx(HDC hdc, int cx, int cy, SIZE* previous) {
    return ChangeMapping(hdc, [&](ContextMapping& mapping) {
        // Copied first because SetViewportExtent edits the mapping in place; the caller's
        // `previous` is written only once the new extent is accepted.
        const SIZE before = mapping.viewportExtent;
        if (!SetViewportExtent(mapping, SIZE{cx, cy})) return false;
        if (previous) *previous = before;
        return true;
    });
}

BOOL GetViewportExtEx(HDC hdc, SIZE* extent) {
    return extent && ReadMapping(hdc, [&](const ContextMapping& mapping) { *extent = mapping.viewportExtent; });
}

BOOL SetWindowExtEx(HDC hdc, int cx, int cy, SIZE* previous) {
    return ChangeMapping(hdc, [&](ContextMapping& mapping) {
        const SIZE before = mapping.windowExtent;
        // In MM_ISOTROPIC this may shrink the viewport extent as well, while `previous` reports
        // the window's alone.
        if (!SetWindowExtent(mapping, SIZE{cx, cy})) return false;
        if (previous) *previous = before;
        return true;
    });
}

BOOL GetWindowExtEx(HDC hdc, SIZE* extent) {
    return extent && ReadMapping(hdc, [&](const ContextMapping& mapping) { *extent = mapping.windowExtent; });
}

// With window origin 10, window extent 100, viewport extent 200 and viewport origin 5, x = 60
// becomes (60 - 10) * 200 / 100 + 5 = 105; DPtoLP turns 105 back into 60.
BOOL LPtoDP(HDC hdc, POINT* points, int count) { return ConvertPoints(hdc, points, count, ToDevice); }

BOOL DPtoLP(HDC hdc, POINT* points, int count) { return ConvertPoints(hdc, points, count, ToLogical); }
