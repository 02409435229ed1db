// CPrintEngine: the current page rendered on a device context. A screen
// context without an output size gets the objects drawn directly; a printer,
// or any context given an output size, gets them recorded into an enhanced
// metafile in memory first, which is then played scaled into the target,
// the page's proportions kept unless it is stretched. Landscape pages are
// turned by a quarter.
#include <cmath>

#include <tresk/platform/ui/gdi/DC.h>
#include <tresk/platform/ui/gdi/Mapping.h>
#include <tresk/platform/ui/gdi/EnhMetaFile.h>
#include <tresk/print/engine/PrintEngine.h>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

HDC AttributeContext(const CDC& dc) { return dc.m_hAttribDC ? dc.m_hAttribDC : dc.m_hDC; }

// The target shrunk to the page's proportions.
CSize KeptProportions(CSize page, CSize target) {
    const float sx = static_cast<float>(page.cx) / static_cast<float>(target.cx);
    const float sy = static_cast<float>(page.cy) / static_cast<float>(target.cy);
    if (sx > sy) {
        target.cy = static_cast<int>(std::trunc(static_cast<float>(page.cy) / sx));
    } else {
        target.cx = static_cast<int>(std::trunc(static_cast<float>(page.cx) / sy));
    }
    return target;
}

// Puts back what rendering changed on a context, however rendering ends.
class RenderingState {
public:
    explicit RenderingState(CDC& dc) : m_dc(dc), m_saved(dc.SaveDC()) {}
    ~RenderingState() {
        if (m_saved) m_dc.RestoreDC(m_saved);
    }
    RenderingState(const RenderingState&) = delete;
    RenderingState& operator=(const RenderingState&) = delete;

private:
    CDC& m_dc;
    int m_saved;
};

}  // namespace

void CPrintEngine::RenderPage(int stretch, int pageOffset) {
    m_nPageOffset = pageOffset;
    const int monochrome = CheckIfMonochromePrinter();
    DoRenderPage(m_pDC, monochrome, stretch, m_bCustomSize ? &m_sizeCustom : nullptr);
}

int CPrintEngine::CheckIfMonochromePrinter() {
    if (!m_pDC || !m_pDC->IsPrinting()) return 0;
    const HDC attributes = AttributeContext(*m_pDC);
    return GetDeviceCaps(attributes, NUMCOLORS) <= 2 && GetDeviceCaps(attributes, TECHNOLOGY) != DT_RASPRINTER ? 1 : 0;
}

void CPrintEngine::DoRenderPage(CDC* dc, int monochrome, int stretch, const CSize* outputSize) {
    if (!dc || !dc->GetSafeHdc()) return;
    if (GetTempPageFile()) CloseTempPageFile();
    const bool landscape = m_bLandscape != 0;
    RenderingState state(*dc);
    CSize target;
    if (outputSize) {
        target = *outputSize;
    } else if (!dc->IsPrinting()) {
        DrawObjects(*dc, monochrome);
        return;
    } else {
        const HDC attributes = AttributeContext(*dc);
        target = CSize(GetDeviceCaps(attributes, HORZRES), GetDeviceCaps(attributes, VERTRES));
        if (landscape) target = CSize(target.cy, target.cx);
    }
    if (stretch == 0) target = KeptProportions(m_sizePaper, target);

    // Recorded in memory: no file that another render could share or spoil.
    const HDC recording = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
    if (!recording) return;
    // The page's extent, so that playing scales the whole page.
    SetPixel(recording, 0, 0, kWhite);
    SetPixel(recording, m_sizePaper.cx, m_sizePaper.cy, kWhite);
    CDC recorder;
    recorder.Attach(recording);
    try {
        DrawObjects(recorder, monochrome);
    } catch (...) {
        DeleteEnhMetaFile(CloseEnhMetaFile(recorder.Detach()));
        throw;
    }
    const HENHMETAFILE metafile = CloseEnhMetaFile(recorder.Detach());
    if (!metafile) return;
    dc->SetMapMode(MM_ANISOTROPIC);
    dc->DPtoLP(&target);
    dc->SetViewportOrg(GetScrollSize().cx, GetScrollSize().cy);
    const CRect into(0, 0, target.cx, target.cy);
    PlayEnhMetaFile(dc->m_hDC, metafile, &into);
    ENHMETAHEADER header{};
    if (GetEnhMetaFileHeader(metafile, sizeof header, &header)) {
        m_sizeCustom = CSize(header.rclBounds.right, header.rclBounds.bottom);
    }
    DeleteEnhMetaFile(metafile);
}
