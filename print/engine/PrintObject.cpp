// PRINTOBJ: construction, copying and the owned image and renderer.
#include <tresk/print/engine/PrintObject.h>

#include <tresk/print/html/HtmlDrawer.h>
#include <tresk/print/images/WImage.h>

PRINTOBJ::PRINTOBJ() = default;

PRINTOBJ::~PRINTOBJ() {
    delete image;
    delete htmlRenderer;
}

PRINTOBJ& PRINTOBJ::operator=(const PRINTOBJ& source) {
    // Without this, assigning an object to itself would delete its own renderer and lose the
    // layout.
    if (this == &source) return *this;
    rect = source.rect;
    ptStart = source.ptStart;
    ptEnd = source.ptEnd;
    size = source.size;
    align = source.align;
    fitMode = source.fitMode;
    type = source.type;
    rotation = source.rotation;
    text = source.text;
    face = source.face;
    variable = source.variable;
    bold = source.bold;
    italic = source.italic;
    underline = source.underline;
    unusedStyle = source.unusedStyle;
    centred = source.centred;
    frame = source.frame;
    autoSize = source.autoSize;
    textColor = source.textColor;
    backColor = source.backColor;
    html = source.html;
    frameWidth = source.frameWidth;
    cornerSize = source.cornerSize;
    rtfStream = source.rtfStream;
    rtfFirst = source.rtfFirst;
    rtfEnd = source.rtfEnd;
    // The old renderer is owned and has to go before the pointer is replaced; deleting null does
    // nothing. The image is left out of the copying above because both destructors would otherwise
    // delete the same one.
    delete htmlRenderer;
    htmlRenderer = source.htmlRenderer ? new CHtmlDrawer : nullptr;
    return *this;
}
