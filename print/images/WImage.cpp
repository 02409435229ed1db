// CWImage.
#include <tresk/print/images/WImage.h>

#include <tresk/platform/ui/gdi/Gdi.h>

namespace {

// Pixels read as hundredths of a millimetre, in pixels at `pixelsPerInch`.
LONG DisplayLength(int pixels, int pixelsPerInch) {
    // An inch is 2540 hundredths of a millimetre, and adding half of that rounds to the nearest
    // pixel: 1000 at 96 pixels per inch gives 97270 / 2540 = 38. The product is formed in 64 bits
    // so a large image cannot overflow it.
    return static_cast<LONG>((static_cast<long long>(pixelsPerInch) * pixels + 1270) / 2540);
}

}  // namespace

CWImage::CWImage() : m_sizeDisplay(0, 0), m_sizePixel(0, 0) {}

CWImage::~CWImage() = default;

bool CWImage::LoadFromPath(const CString& path) {
    if (!IsNull()) Destroy();
    if (Load(path.GetString()) != S_OK) return false;
    // Reached only after a successful load, so a failed one leaves the old path and sizes beside
    // an empty image.
    m_strPath = path;
    m_sizePixel = CSize(GetWidth(), GetHeight());
    const HDC screen = ::GetDC(nullptr);
    const int horizontal = ::GetDeviceCaps(screen, LOGPIXELSX);
    const int vertical = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    // Each axis uses its own resolution, as a device may report different values for the two.
    m_sizeDisplay = CSize(DisplayLength(GetWidth(), horizontal), DisplayLength(GetHeight(), vertical));
    return true;
}

void CWImage::Draw(CDC* dc, const CPoint& point) {
    if (!dc) return;
    CImage::Draw(dc->GetSafeHdc(), point.x, point.y, m_sizeDisplay.cx, m_sizeDisplay.cy, 0, 0, GetWidth(), GetHeight());
}

void CWImage::Draw(CDC* dc, const CRect& rect) {
    if (!dc) return;
    CImage::Draw(dc->GetSafeHdc(), rect.left, rect.top, rect.Width(), rect.Height(), 0, 0, GetWidth(), GetHeight());
}
