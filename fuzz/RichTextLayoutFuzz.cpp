// Fuzz target for rich print texts laid out by the rich-edit control: the
// RTF is streamed in from a memory file, measured whole, cut again and again
// at a height the input chooses, and drawn through a scaled mapping into a
// small bitmap. Every cut must move on and stay within the text, the cuts
// must end at the whole measurement's end, and no bottom may lie above its
// rectangle's top.
//
// Input: the width and the cut height (a byte each, in tens of twips; the
// height at least a sixteenth of the text's), then the RTF.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include <tresk/platform/system/MemFile.h>
#include <tresk/platform/ui/controls/RichEditCtrl.h>
#include <tresk/platform/ui/gdi/DC.h>
#include <tresk/platform/ui/gdi/Image.h>
#include <tresk/platform/ui/gdi/Mapping.h>

#include "FuzzInput.h"
#include "WideInput.h"

namespace {

using tresk::fuzzing::Fail;

constexpr const char* kTarget = "rich text layout";
// The cut height is at least a sixteenth of the whole, so a text takes at
// most about twice as many cuts (each layout costs the whole text).
constexpr int kSixteenths = 16;
constexpr int kMostCuts = 2 * kSixteenths + 2;

DWORD ReadMemFile(DWORD_PTR cookie, BYTE* buffer, LONG size, LONG* given) {
    *given = static_cast<LONG>(reinterpret_cast<CMemFile*>(cookie)->Read(buffer, static_cast<UINT>(size)));
    return 0;
}

long Format(CRichEditCtrl& edit, CDC& dc, LONG first, LONG width, LONG height, LONG& bottom, BOOL draw) {
    FORMATRANGE range{dc.GetSafeHdc(), dc.GetSafeHdc(), {0, 0, width, height}, {0, 0, width, height}, {first, -1}};
    const long next = edit.FormatRange(&range, draw);
    if (range.rc.bottom < range.rc.top) Fail(kTarget, "a bottom above the rectangle's top");
    bottom = range.rc.bottom;
    return next;
}

}  // namespace

// The leak checker leaves alone the memory that fontconfig keeps for the life
// of the process once Qt has asked it for a font; it is not ours to free.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tresk::fuzzing::FuzzInput input(data, size);
    const LONG width = 10 * (input.Byte() + 1);
    const LONG chosenHeight = 10 * (input.Byte() + 1);
    const std::string_view rtf = input.Rest();

    static CRichEditCtrl edit;
    if (!edit.GetSafeHwnd() &&
        !edit.CreateEx(0, RICHEDIT_CLASSW, nullptr, WS_POPUP | ES_MULTILINE, CRect(), nullptr, 0)) {
        Fail(kTarget, "no control");
    }
    CMemFile file;
    file.Write(rtf.data(), static_cast<UINT>(rtf.size()));
    file.SeekToBegin();
    EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&file), 0, ReadMemFile};
    edit.StreamIn(SF_RTF, stream);

    static CImage canvas;
    if (canvas.IsNull() && !canvas.Create(64, 48, 24)) Fail(kTarget, "no canvas");
    CDC dc;
    dc.Attach(canvas.GetDC());
    LONG bottom = 0;
    // Deeper than any text the fuzzer makes, so the whole text is measured.
    constexpr LONG kDepth = 1 << 30;
    const long end = Format(edit, dc, 0, width, kDepth, bottom, FALSE);
    if (end < 0) Fail(kTarget, "a negative end");
    const LONG height = std::max<LONG>(chosenHeight, bottom / kSixteenths + 1);
    long first = 0;
    for (int cut = 0; first < end; ++cut) {
        if (cut == kMostCuts) Fail(kTarget, "cutting does not end");
        const long next = Format(edit, dc, first, width, height, bottom, FALSE);
        if (next <= first || next > end) Fail(kTarget, "a cut that does not move on or leaves the text");
        first = next;
    }
    if (Format(edit, dc, end, width, height, bottom, FALSE) != end || bottom != 0) {
        Fail(kTarget, "the end of the text holds more");
    }
    dc.SaveDC();
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetViewportExt(3, 2);
    Format(edit, dc, 0, width, height, bottom, TRUE);
    dc.RestoreDC(-1);
    dc.Detach();
    canvas.ReleaseDC();
    return 0;
}
