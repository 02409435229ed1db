// The font of a text object, described and selected.
#include <tresk/print/engine/ObjectFont.h>

#include <cstdlib>

#include <tresk/print/fonts/DynamicFont.h>

namespace tresk::print {

// Turns a text object's fields into a font description and selects that font into a device context
// for the lifetime of a SelectedObjectFont, whose destructor puts the earlier font back.
DynamicFontInfo ObjectFontInfo(const PRINTOBJ& object) {
    DynamicFontInfo info;
    info.face = object.face;
    info.size = object.size;
    info.color = object.textColor;
    info.rotation = object.rotation;
    info.bold = object.bold != 0;
    info.italic = object.italic != 0;
    info.underline = object.underline != 0;
    info.charset = 1;
    // A negative size is relative and goes through RelativeSizeToHeight without its sign; zero or
    // more is the height itself.
    info.height = object.size < 0 ? std::abs(CDynamicFont::RelativeSizeToHeight(object.size)) : object.size;
    return info;
}

SelectedObjectFont::SelectedObjectFont(const PRINTOBJ& object, CDC& dc) : m_dc(dc), m_info(ObjectFontInfo(object)) {
    CDynamicFont* font = CDynamicFont::getTempFont(m_info);
    m_previous = m_dc.SelectObject(&font->GetFont(&m_dc, 1));
}

SelectedObjectFont::~SelectedObjectFont() {
    if (m_previous) m_dc.SelectObject(m_previous);
}

}  // namespace tresk::print
