// The font a text object is measured and drawn with: its face, size, colour,
// rotation and style, character set 1, selected into a device context for
// as long as a measuring step needs it. Internal to the library.
#pragma once

#include <tresk/platform/ui/gdi/DC.h>
#include <tresk/print/engine/PrintObject.h>
#include <tresk/print/fonts/DynamicFontInfo.h>

namespace tresk::print {

// The description of the object's font; a relative size gets the height
// of that size.
DynamicFontInfo ObjectFontInfo(const PRINTOBJ& object);

// Selects the object's font at scale 1 into the context and the previous
// font back when it goes.
class SelectedObjectFont {
public:
    SelectedObjectFont(const PRINTOBJ& object, CDC& dc);
    ~SelectedObjectFont();
    SelectedObjectFont(const SelectedObjectFont&) = delete;
    SelectedObjectFont& operator=(const SelectedObjectFont&) = delete;

    DynamicFontInfo& Info() { return m_info; }

private:
    CDC& m_dc;
    DynamicFontInfo m_info;
    CFont* m_previous = nullptr;
};

}  // namespace tresk::print
