// Fuzz target for print font descriptions: a GDI font made from raw LOGFONT
// fields, and a description with raw fields and a face text, are turned into
// cached print fonts, built at a scale, measured and drawn. The cache must
// hand out the same font for the same description, the description read from
// the GDI font must follow its fields, and any sizes must come out as fonts.
//
// Input: a LOGFONTW, a scale, the fields of a description, its face text (up
// to a NUL, UTF-8) and the text drawn.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <tresk/platform/ui/gdi/DC.h>
#include <tresk/platform/ui/gdi/Image.h>
#include <tresk/print/fonts/DynamicFont.h>

#include "FuzzInput.h"

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "font description fuzz: %s\n", what);
    std::abort();
}

void CheckReadFromGdiFont(const LOGFONTW& logFont) {
    CFont gdiFont;
    if (!gdiFont.CreateFontIndirect(&logFont)) Fail("no GDI font");
    CDynamicFont* font = CDynamicFont::getTempFont(&gdiFont);
    if (CDynamicFont::getTempFont(&gdiFont) != font) Fail("the same GDI font gave two print fonts");
    if (font->bold != (logFont.lfWeight == FW_BOLD)) Fail("bold is not weight 700");
    if (font->italic != (logFont.lfItalic != 0) || font->underline != (logFont.lfUnderline != 0)) Fail("wrong style");
    if (font->rotation != -(logFont.lfEscapement / 10)) Fail("wrong rotation");
    if (font->charset != DEFAULT_CHARSET || font->color != 0 || font->subscript || font->superscript) {
        Fail("wrong fixed fields");
    }
}

// Draws the text in the font at the scale onto a small bitmap.
void Draw(CDynamicFont& font, int scale, const CString& text) {
    static CImage canvas;
    if (canvas.IsNull() && !canvas.Create(64, 32, 24)) Fail("no canvas");
    CDC dc;
    dc.Attach(canvas.GetDC());
    CFont& built = font.GetFont(&dc, scale);
    if (&font.GetFont(&dc, scale) != &built) Fail("a second build for the same scale");
    if (built.m_hObject) {
        CFont* previous = dc.SelectObject(&built);
        dc.GetTextExtent(text);
        dc.TextOut(2, 2, text);
        RECT area{0, 0, 64, 32};
        dc.DrawText(text, &area, DT_WORDBREAK);
        dc.SelectObject(previous);
    }
    dc.Detach();
    canvas.ReleaseDC();
}

}  // namespace

// The leak checker leaves alone the memory that fontconfig keeps for the life
// of the process once Qt has asked it for a font; it is not ours to free.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tresk::fuzzing::FuzzInput input(data, size);
    CheckReadFromGdiFont(input.Raw<LOGFONTW>());
    const int scale = input.Raw<std::int8_t>();

    DynamicFontInfo info;
    info.size = input.Raw<std::int32_t>();
    info.color = input.Raw<std::uint32_t>();
    info.rotation = input.Raw<std::int32_t>();
    const std::uint8_t flags = input.Byte();
    info.bold = flags & 0x01;
    info.italic = flags & 0x02;
    info.underline = flags & 0x04;
    info.subscript = flags & 0x08;
    info.superscript = flags & 0x10;
    info.charset = input.Byte();
    info.face = CString(input.Text('\0').c_str());
    const CString text(input.Text('\0').c_str());

    CDynamicFont* font = CDynamicFont::getTempFont(info);
    DynamicFontInfo measured = info;
    measured.descent = INT_MIN;
    measured.height = INT_MAX;
    if (CDynamicFont::getTempFont(measured) != font) Fail("descent and height told fonts apart");
    Draw(*font, scale, text);
    Draw(*font, scale + 1, text);
    CDynamicFont::PushFont(*font);
    DynamicFontInfo popped;
    CDynamicFont::PopFont(popped);
    if (popped.face != info.face || popped.size != info.size) Fail("the stack changed the description");
    CDynamicFont::FreeTempFonts();
    return 0;
}
