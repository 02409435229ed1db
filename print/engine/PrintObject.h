// PRINTOBJ: one positioned object of a print page: a text (plain, HTML or
// rich text), a line, a rectangle or an image, in page units of 1/1322 inch.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/Types.h>
#include <tresk/platform/ui/window/PointSizeRect.h>

class CHtmlDrawer;
class CWImage;

class TRESK_API PRINTOBJ {
public:
    // Every number and flag 0, empty texts, no image and no renderer; the
    // rich-text range from -1 to -1.
    PRINTOBJ();
    PRINTOBJ(const PRINTOBJ&) = delete;
    // Copies every member but the image, which the target keeps. A source
    // with an HTML renderer gives the target a new, empty one: the layout
    // belongs to the source's text and rectangle.
    PRINTOBJ& operator=(const PRINTOBJ& source);
    ~PRINTOBJ();

    CRect rect;
    CPoint ptStart;
    CPoint ptEnd;
    // Texts: points, or a relative size -1 to -6; lines: the pen width.
    int size = 0;
    // 0 left, 1 centred, 2 right.
    int align = 0;
    // Vertical fitting in a frame: 0 to the top, 1 to the bottom.
    int fitMode = 0;
    // 0 text, 1 line, 2 rectangle, 3 image.
    int type = 0;
    // Texts: degrees; rectangles: rounded corners when above 0.
    int rotation = 0;
    CString text;
    CString face;
    // The print variable or system word that fills the text.
    CString variable;
    BYTE bold = 0;
    BYTE italic = 0;
    BYTE underline = 0;
    // Carried with the object; nothing reads it.
    BYTE unusedStyle = 0;
    BYTE centred = 0;
    BYTE frame = 0;
    BYTE autoSize = 0;
    COLORREF textColor = 0;
    // White means no fill.
    COLORREF backColor = 0;
    BYTE html = 0;
    CWImage* image = nullptr;
    int frameWidth = 0;
    int cornerSize = 0;
    // The engine's rich-text stream (from 1) holding the text; 0 none.
    int rtfStream = 0;
    int rtfFirst = -1;
    // Exclusive; -1 to the end.
    int rtfEnd = -1;
    CHtmlDrawer* htmlRenderer = nullptr;
};

// The object types.
inline constexpr int PRINTOBJ_TEXT = 0;
inline constexpr int PRINTOBJ_LINE = 1;
inline constexpr int PRINTOBJ_RECTANGLE = 2;
inline constexpr int PRINTOBJ_IMAGE = 3;
