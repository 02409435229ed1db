// The mapping of a device context as a value: its mode, origins and extents,
// how they change and how points convert. Internal to the window layer.
#pragma once

#include <QPainter>
#include <QTransform>

#include <functional>
#include <memory>
#include <optional>

#include <tresk/platform/ui/gdi/Mapping.h>
#include <tresk/platform/ui/gdi/WorldTransform.h>

namespace tresk::ui {

struct ContextMapping {
    int mode = MM_TEXT;
    POINT windowOrigin{0, 0};
    POINT viewportOrigin{0, 0};
    SIZE windowExtent{1, 1};
    SIZE viewportExtent{1, 1};
    // The device's pixels an inch, which the fixed modes measure with.
    int pixelsPerInch = 96;
    // From world to page space, before the mode's mapping; the identity
    // unless the graphics mode is GM_ADVANCED.
    int graphicsMode = GM_COMPATIBLE;
    QTransform world;
};

// The mapping in another mode; none for an unknown mode.
std::optional<ContextMapping> WithMode(const ContextMapping& mapping, int mode);
// Set an extent as SetWindowExtEx and SetViewportExtEx do; false for a zero
// extent.
bool SetWindowExtent(ContextMapping& mapping, SIZE extent);
bool SetViewportExtent(ContextMapping& mapping, SIZE extent);
POINT ToDevice(const ContextMapping& mapping, POINT logical);
POINT ToLogical(const ContextMapping& mapping, POINT device);
// The transformation from logical (world) to device coordinates, for a
// painter.
QTransform TransformOf(const ContextMapping& mapping);
bool IsIdentity(const ContextMapping& mapping);

// The mapping of a device context; none for an unknown context.
std::optional<ContextMapping> MappingOf(HDC hdc);
// Changes the mapping of a device context and draws with it from then on;
// false for an unknown context or when `change` refuses.
bool ChangeMapping(HDC hdc, const std::function<bool(ContextMapping&)>& change);
// The painter of a device context that draws, its transformation the
// context's mapping; null for other contexts.
std::shared_ptr<QPainter> PainterOf(HDC hdc);
// A device context that draws with a painter it does not own, in the
// painter's present coordinates, for the window `window`; DeleteDC ends it,
// before the painter ends.
HDC CreatePainterDC(QPainter& painter, HWND window);

}  // namespace tresk::ui
