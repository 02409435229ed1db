// The graphics mode and world transform of device contexts, and CDC's
// members for them.
#include <tresk/platform/ui/gdi/WorldTransform.h>

#include <tresk/platform/ui/gdi/ContextMapping.h>
#include <tresk/platform/ui/gdi/DC.h>

using namespace tresk::ui;

namespace {

// Keeps a world transform and a graphics mode in each context's mapping and lets callers read,
// replace or combine the transform. Writers pass a function to ChangeMapping, which returns false
// before it touches the mapping when the change is refused; readers go through MappingOf. Order
// matters: GM_ADVANCED must be set before any transform, and the transform must be the identity
// again before GM_COMPATIBLE is accepted. CDC's members pass their own handle to the global
// functions.
QTransform TransformOf(const XFORM& xform) {
    return QTransform(xform.eM11, xform.eM12, xform.eM21, xform.eM22, xform.eDx, xform.eDy);
}

// QTransform may hold more digits than a float, so a transform read back can differ slightly from
// the product kept in the mapping.
XFORM XformOf(const QTransform& transform) {
    return XFORM{static_cast<float>(transform.m11()), static_cast<float>(transform.m12()),
                 static_cast<float>(transform.m21()), static_cast<float>(transform.m22()),
                 static_cast<float>(transform.dx()),  static_cast<float>(transform.dy())};
}

// Sets the world transform in the advanced mode when it can be inverted.
bool ChangeWorld(HDC hdc, const std::function<QTransform(const QTransform&)>& change) {
    return ChangeMapping(hdc, [&](ContextMapping& mapping) {
        if (mapping.graphicsMode != GM_ADVANCED) return false;
        const QTransform world = change(mapping.world);
        // A matrix that flattens the plane is refused: 1, 2, 2, 4 has the determinant 1 × 4 - 2 ×
        // 2 = 0.
        if (!world.isInvertible()) return false;
        mapping.world = world;
        return true;
    });
}

}  // namespace

int SetGraphicsMode(HDC hdc, int mode) {
    // Stays 0, the failure result, when the function below refuses.
    int previous = 0;
    ChangeMapping(hdc, [&](ContextMapping& mapping) {
        if (mode != GM_COMPATIBLE && mode != GM_ADVANCED) return false;
        if (mode == GM_COMPATIBLE && !mapping.world.isIdentity()) return false;
        previous = mapping.graphicsMode;
        mapping.graphicsMode = mode;
        return true;
    });
    return previous;
}

int GetGraphicsMode(HDC hdc) {
    const auto mapping = MappingOf(hdc);
    return mapping ? mapping->graphicsMode : 0;
}

BOOL SetWorldTransform(HDC hdc, const XFORM* xform) {
    if (!xform) return FALSE;
    return ChangeWorld(hdc, [&](const QTransform&) { return TransformOf(*xform); });
}

BOOL GetWorldTransform(HDC hdc, XFORM* xform) {
    const auto mapping = MappingOf(hdc);
    if (!mapping || !xform) return FALSE;
    *xform = XformOf(mapping->world);
    return TRUE;
}

BOOL ModifyWorldTransform(HDC hdc, const XFORM* xform, DWORD mode) {
    // The identity needs no matrix, so `xform` may be null here; the other modes read it.
    if (mode == MWT_IDENTITY) return ChangeWorld(hdc, [](const QTransform&) { return QTransform(); });
    if (!xform || (mode != MWT_LEFTMULTIPLY && mode != MWT_RIGHTMULTIPLY)) return FALSE;
    return ChangeWorld(hdc, [&](const QTransform& world) {
        // QTransform applies the left factor first. With a world that doubles and an `xform` that
        // moves by 10, x = 1 becomes (1 + 10) × 2 = 22 for the left mode and 1 × 2 + 10 = 12 for
        // the right.
        return mode == MWT_LEFTMULTIPLY ? TransformOf(*xform) * world : world * TransformOf(*xform);
    });
}

int CDC::SetGraphicsMode(int mode) { return ::SetGraphicsMode(m_hDC, mode); }

int CDC::GetGraphicsMode() const { return ::GetGraphicsMode(m_hDC); }

BOOL CDC::SetWorldTransform(const XFORM* xform) { return ::SetWorldTransform(m_hDC, xform); }

BOOL CDC::GetWorldTransform(XFORM* xform) const { return ::GetWorldTransform(m_hDC, xform); }

BOOL CDC::ModifyWorldTransform(const XFORM* xform, DWORD mode) { return ::ModifyWorldTransform(m_hDC, xform, mode); }
