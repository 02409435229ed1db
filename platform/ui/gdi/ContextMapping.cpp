// The mapping modes' extents at the layer's resolution, the isotropic
// adjustment and the conversions of points.
#include <tresk/platform/ui/gdi/ContextMapping.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace tresk::ui {
namespace {

// Computes how logical points become device points and back, working on a plain ContextMapping
// value without touching a device context. A point passes through the world transform first, then
// has the window origin subtracted, is scaled by viewport extent over window extent, and has the
// viewport origin added; the way back undoes these in reverse. The extents serve as divisors in
// both directions, so the setters refuse zero and the isotropic adjustment never goes below 1.
// Point conversion rounds to integers, while TransformOf keeps fractions for a painter.
struct FixedMode {
    int mode;
    // Logical units an inch.
    int unitsPerInch;
};

// The metric entries follow from 25.4 mm to the inch: 254 tenths or 2540 hundredths of a
// millimetre.
constexpr FixedMode kFixedModes[] = {
    {MM_LOMETRIC, 254}, {MM_HIMETRIC, 2540}, {MM_LOENGLISH, 100}, {MM_HIENGLISH, 1000}, {MM_TWIPS, 1440},
};

int Clamped(__int128 value) { return static_cast<int>(std::clamp<__int128>(value, INT_MIN, INT_MAX)); }

// value × numerator / denominator, rounded to the nearest, halves away from
// zero.
int Scaled(long long value, int numerator, int denominator) {
    // The denominator must not be zero. 5 × 1 / 2 gives (5 + 1) / 2 = 3, and -5 gives -3.
    __int128 product = static_cast<__int128>(value) * numerator;
    __int128 divisor = denominator;
    // The sign moves to the product because adding half the divisor rounds properly only with a
    // positive divisor.
    if (divisor < 0) {
        product = -product;
        divisor = -divisor;
    }
    const __int128 half = divisor / 2;
    return Clamped(product >= 0 ? (product + half) / divisor : -((-product + half) / divisor));
}

bool IsScalable(int mode) { return mode == MM_ISOTROPIC || mode == MM_ANISOTROPIC; }

// Shrinks the viewport extent's side with the larger scale to the other's,
// keeping its sign.
void MakeIsotropic(ContextMapping& mapping) {
    // With a window of 100 by 100 and a viewport of 200 by -300 the scales are 2 and 3, so the
    // viewport becomes 200 by -200. Equal scales change nothing.
    const double scaleX = std::abs(static_cast<double>(mapping.viewportExtent.cx) / mapping.windowExtent.cx);
    const double scaleY = std::abs(static_cast<double>(mapping.viewportExtent.cy) / mapping.windowExtent.cy);
    auto shrunk = [](double scale, LONG windowSide, LONG viewportSide) {
        // At least 1, since a side rounded to 0 would later be a divisor in DeviceToPage.
        const double magnitude = std::max(1.0, std::round(scale * std::abs(static_cast<double>(windowSide))));
        const LONG side = static_cast<LONG>(std::min(magnitude, static_cast<double>(INT_MAX)));
        return viewportSide < 0 ? -side : side;
    };
    if (scaleX < scaleY) {
        mapping.viewportExtent.cy = shrunk(scaleX, mapping.windowExtent.cy, mapping.viewportExtent.cy);
    } else if (scaleY < scaleX) {
        mapping.viewportExtent.cx = shrunk(scaleY, mapping.windowExtent.cx, mapping.viewportExtent.cx);
    }
}

}  // namespace

std::optional<ContextMapping> WithMode(const ContextMapping& mapping, int mode) {
    ContextMapping result = mapping;
    result.mode = mode;
    if (mode == MM_TEXT) {
        // Only the extents are reset; the origins and the world transform carry over from the old
        // mode.
        result.windowExtent = SIZE{1, 1};
        result.viewportExtent = SIZE{1, 1};
        return result;
    }
    if (IsScalable(mode)) {
        // The scalable modes start from the extents the previous mode left, which may need evening
        // out at once.
        if (mode == MM_ISOTROPIC) MakeIsotropic(result);
        return result;
    }
    const auto* fixed = std::find_if(std::begin(kFixedModes), std::end(kFixedModes),
                                     [mode](const FixedMode& entry) { return entry.mode == mode; });
    if (fixed == std::end(kFixedModes)) return std::nullopt;
    result.windowExtent = SIZE{fixed->unitsPerInch, fixed->unitsPerInch};
    // The negative height makes y grow upward. In MM_LOENGLISH at 96 pixels an inch, the logical
    // point (50, 50) lands on (48, -48) when the origins are zero.
    result.viewportExtent = SIZE{mapping.pixelsPerInch, -mapping.pixelsPerInch};
    return result;
}

bool SetWindowExtent(ContextMapping& mapping, SIZE extent) {
    if (extent.cx == 0 || extent.cy == 0) return false;
    // The other modes fix their own extents: the call succeeds but changes nothing.
    if (!IsScalable(mapping.mode)) return true;
    mapping.windowExtent = extent;
    if (mapping.mode == MM_ISOTROPIC) MakeIsotropic(mapping);
    return true;
}

bool SetViewportExtent(ContextMapping& mapping, SIZE extent) {
    if (extent.cx == 0 || extent.cy == 0) return false;
    if (!IsScalable(mapping.mode)) return true;
    mapping.viewportExtent = extent;
    // The adjustment overwrites the extent just given. With a window of 100 by 200, a viewport of
    // 300 by 300 is kept as 150 by 300.
    if (mapping.mode == MM_ISOTROPIC) MakeIsotropic(mapping);
    return true;
}

namespace {

int Rounded(double value) {
    // Clamped before the cast, because converting a double outside the range of int is undefined.
    return static_cast<int>(std::clamp(std::round(value), static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

POINT Mapped(const QTransform& transform, POINT point) {
    const QPointF mapped = transform.map(QPointF(point.x, point.y));
    return POINT{Rounded(mapped.x()), Rounded(mapped.y())};
}

POINT PageToDevice(const ContextMapping& mapping, POINT logical) {
    // With window origin 10, viewport origin 5 and extents 100 to 50, x = 30 gives 20 × 50 / 100 +
    // 5 = 15.
    const int x = Scaled(static_cast<long long>(logical.x) - mapping.windowOrigin.x, mapping.viewportExtent.cx,
                         mapping.windowExtent.cx);
    const int y = Scaled(static_cast<long long>(logical.y) - mapping.windowOrigin.y, mapping.viewportExtent.cy,
                         mapping.windowExtent.cy);
    return POINT{Clamped(static_cast<__int128>(x) + mapping.viewportOrigin.x),
                 Clamped(static_cast<__int128>(y) + mapping.viewportOrigin.y)};
}

POINT DeviceToPage(const ContextMapping& mapping, POINT device) {
    // Rounding can keep a round trip from being exact: with the same numbers 31 goes to 16, and 16
    // comes back as 32.
    const int x = Scaled(static_cast<long long>(device.x) - mapping.viewportOrigin.x, mapping.windowExtent.cx,
                         mapping.viewportExtent.cx);
    const int y = Scaled(static_cast<long long>(device.y) - mapping.viewportOrigin.y, mapping.windowExtent.cy,
                         mapping.viewportExtent.cy);
    return POINT{Clamped(static_cast<__int128>(x) + mapping.windowOrigin.x),
                 Clamped(static_cast<__int128>(y) + mapping.windowOrigin.y)};
}

}  // namespace

POINT ToDevice(const ContextMapping& mapping, POINT logical) {
    return PageToDevice(mapping, mapping.world.isIdentity() ? logical : Mapped(mapping.world, logical));
}

POINT ToLogical(const ContextMapping& mapping, POINT device) {
    const POINT page = DeviceToPage(mapping, device);
    // Qt returns the identity as the inverse of a singular matrix, so such a world transform
    // leaves the page point as it is.
    return mapping.world.isIdentity() ? page : Mapped(mapping.world.inverted(), page);
}

QTransform TransformOf(const ContextMapping& mapping) {
    const double scaleX = static_cast<double>(mapping.viewportExtent.cx) / mapping.windowExtent.cx;
    const double scaleY = static_cast<double>(mapping.viewportExtent.cy) / mapping.windowExtent.cy;
    // Qt applies the left factor first, so the world transform precedes the mode's mapping. The
    // offsets fold both origins into one translation: with scale 0.5 and origins 10 and 5 it is 5
    // - 10 × 0.5 = 0.
    return mapping.world * QTransform(scaleX, 0, 0, scaleY, mapping.viewportOrigin.x - mapping.windowOrigin.x * scaleX,
                                      mapping.viewportOrigin.y - mapping.windowOrigin.y * scaleY);
}

bool IsIdentity(const ContextMapping& mapping) {
    // Equal extents mean scale 1 whatever their size, and equal origins cancel out, so neither has
    // to hold its default value.
    return mapping.world.isIdentity() && mapping.windowExtent.cx == mapping.viewportExtent.cx &&
           mapping.windowExtent.cy == mapping.viewportExtent.cy && mapping.windowOrigin.x == mapping.viewportOrigin.x &&
           mapping.windowOrigin.y == mapping.viewportOrigin.y;
}

}  // namespace tresk::ui
