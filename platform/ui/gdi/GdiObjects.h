// The layer's table of drawing objects and device contexts behind the GDI
// handles. Internal to the window layer.
#pragma once

#include <QFont>
#include <QPainter>

#include <memory>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/ui/gdi/Gdi.h>

namespace tresk::ui {

// The family of the installed font that stands in for a face the interface
// names (Liberation Sans for Arial); other faces are their own family.
QString FamilyOf(const wchar_t* face);
// The Qt font of a font handle; the stock system font for other handles.
TRESK_TESTABLE QFont QtFontOf(HFONT font);
// The metrics the layer reports for a Qt font.
TEXTMETRICW TextMetricsOf(const QFont& font);
// The framework's average character width and height of a font (the dialog
// base units of a template font).
TRESK_TESTABLE SIZE AverageCharSize(const QFont& font);
bool IsFont(HGDIOBJ object);
// Whether a device context has the object selected (so it must not go).
bool IsSelectedSomewhere(HGDIOBJ object);

}  // namespace tresk::ui
