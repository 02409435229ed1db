// Fuzz target for HTML print texts: the text is laid out and drawn into a
// small bitmap in a rectangle, rotation and alignment the input chooses.
// Drawing must succeed for every text that is not empty, every word must
// have a font, the layout's height must be the sum of its lines' heights,
// drawing again must keep the layout, and font tags the text leaves open
// must not reach a later text.
//
// Input: a byte of choices (rotation, alignment, centring, UTF-16), the
// rectangle's width and height (a byte each), then the text (UTF-8 or
// UTF-16 little-endian).
#include <climits>
#include <cstddef>
#include <cstdint>

#include <tresk/platform/ui/gdi/DC.h>
#include <tresk/platform/ui/gdi/Image.h>
#include <tresk/print/fonts/DynamicFont.h>
#include <tresk/print/html/HtmlDrawer.h>

#include "FuzzInput.h"
#include "WideInput.h"

namespace {

using tresk::fuzzing::Fail;

constexpr const char* kTarget = "html text";

DynamicFontInfo Arial10() { return {.face = L"Arial", .size = 10, .charset = DEFAULT_CHARSET}; }

void CheckLayout(CHtmlDrawer& drawer, CDC& dc, const CRect& rect, int rotation, bool centred) {
    long long lines = 0;
    for (const auto& line : drawer.Lines()) {
        for (const auto& atom : line->atoms) {
            if (!atom->font) Fail(kTarget, "a word without a font");
        }
    }
    const int total = drawer.Layout(rect.Width(), rect.Height(), &dc, rotation, centred, 1);
    for (const auto& line : drawer.Lines()) {
        if (line->height <= 0) Fail(kTarget, "a line without height");
        lines += line->height;
    }
    if (lines < INT_MAX && lines != total) Fail(kTarget, "the height is not the sum of the lines' heights");
}

}  // namespace

// The leak checker leaves alone the memory that fontconfig keeps for the life
// of the process once Qt has asked it for a font; it is not ours to free.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tresk::fuzzing::FuzzInput input(data, size);
    const std::uint8_t choices = input.Byte();
    const int rotation = 90 * (choices & 0x03);
    int alignment = (choices >> 2) & 0x03;
    const bool centred = choices & 0x10;
    const bool utf16 = choices & 0x20;
    const int width = input.Byte();
    const int height = input.Byte();
    const CString text(tresk::fuzzing::WideInput(input.Rest(), utf16).c_str());

    static CImage canvas;
    if (canvas.IsNull() && !canvas.Create(64, 48, 24)) Fail(kTarget, "no canvas");
    CDC dc;
    dc.Attach(canvas.GetDC());
    dc.SetBkMode(TRANSPARENT);
    {
        const CRect rect(-4, -4, width - 4, height - 4);
        DynamicFontInfo font = Arial10();
        font.rotation = rotation;
        CHtmlDrawer drawer;
        if (drawer.Draw(&dc, text, rect, alignment, font, centred, 1) == text.IsEmpty()) {
            Fail(kTarget, "drawing failed for a text, or succeeded for none");
        }
        const CHtmlAtom* first = drawer.Lines().empty() || drawer.Lines()[0]->atoms.empty()
                                     ? nullptr
                                     : drawer.Lines()[0]->atoms[0].get();
        DynamicFontInfo again = Arial10();
        again.rotation = rotation;
        drawer.Draw(&dc, text, rect, alignment, again, centred, 1);
        if (first && drawer.Lines()[0]->atoms[0].get() != first) Fail(kTarget, "the same text was laid out again");
        CheckLayout(drawer, dc, rect, rotation, centred);

        CHtmlDrawer later;
        DynamicFontInfo laterFont = Arial10();
        later.Draw(&dc, L"</font></font>x", rect, alignment, laterFont, centred, 1);
        const CDynamicFont* wordFont = later.Lines().at(0)->atoms.at(0)->font;
        if (wordFont->face != L"Arial" || wordFont->size != 10 || laterFont.size != 10) {
            Fail(kTarget, "a font tag of one text reached another");
        }
    }
    dc.Detach();
    canvas.ReleaseDC();
    CDynamicFont::FreeTempFonts();
    return 0;
}
