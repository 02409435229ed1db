// CDynamicFont: a print font's description together with the GDI font built
// from it, rebuilt only when it is asked for at another scale. Fonts come
// from a process-wide cache of temporary fonts that holds each description
// once, until FreeTempFonts; beside it a stack of descriptions (the HTML
// renderer keeps one of its own for each text it reads, so that font tags
// left open in one text never reach another). The print engine frees both
// when it is reset, and the library when it is unloaded. The cache and the
// stack are guarded; a font object itself is for one thread at a time.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/ui/gdi/DC.h>
#include <tresk/platform/ui/gdi/Font.h>
#include <tresk/print/fonts/DynamicFontInfo.h>

class TRESK_API CDynamicFont : public DynamicFontInfo {
public:
    CDynamicFont(const CDynamicFont&) = delete;
    CDynamicFont& operator=(const CDynamicFont&) = delete;
    virtual ~CDynamicFont();

    // The cached font whose face (with regard to case), size, colour,
    // rotation, style flags, character set and sub- and superscript flags
    // equal the description's, made and cached (with all of the description's
    // fields) when there is none. Valid until FreeTempFonts.
    static CDynamicFont* getTempFont(DynamicFontInfo& info);
    // The same for the description of a GDI font (a null or empty one reads as
    // a LOGFONT of zeros).
    static CDynamicFont* getTempFont(CFont* font);

    // The GDI font for the scale (1 everywhere in the library), built when
    // there is none or it was built for another scale; building it takes the
    // descent and height from its text metrics on the device context.
    CFont& GetFont(CDC* dc, int scale);

    // The character height of a relative size: -1 to -6 give -86, -115,
    // -134, -152, -204 and -270, anything else -400.
    static int RelativeSizeToHeight(int relativeSize);

    static void PushFont(const DynamicFontInfo& info);
    // Copies the top of the stack into `info` and removes it; an empty stack
    // leaves `info` as it is.
    static void PopFont(DynamicFontInfo& info);
    // Deletes every cached font and every stacked description.
    static void FreeTempFonts();

    COLORREF GetColor() const { return color; }
    // Turned by 90 or 270 degrees.
    bool IsVertical() const { return rotation == 90 || rotation == 270; }

private:
    // Arial, 10 points, black, the default character set.
    CDynamicFont();

    // The character height (or, from 0, the cell height) of the GDI font
    // built for the scale.
    int HeightAt(int scale) const;

    CFont m_font;
    int m_nScale = 0;
};
