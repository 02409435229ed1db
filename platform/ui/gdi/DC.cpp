// CDC, CPaintDC, CClientDC and CWindowDC.
#include <tresk/platform/ui/gdi/DC.h>

#include <tresk/platform/ui/gdi/DrawingTools.h>
#include <tresk/platform/ui/gdi/GdiObjects.h>
#include <tresk/platform/ui/window/Wnd.h>

// Wraps a device context handle and carries out its work by passing that handle to global
// functions. Ownership is the main rule: a context made by CreateCompatibleDC is marked as owned
// and deleted here, while an attached handle is left alone. The window contexts acquire their
// handle in the constructor and give it back in their own destructor, which runs before this one
// and leaves it nothing to delete.
CDC::~CDC() {
    if (m_owned) DeleteDC();
}

BOOL CDC::Attach(HDC hdc) {
    // A second handle is refused, so the one already held cannot be lost. Success does not make
    // the object the owner.
    if (!hdc || m_hDC) return FALSE;
    m_hDC = hdc;
    m_hAttribDC = hdc;
    return TRUE;
}

HDC CDC::Detach() {
    const HDC hdc = m_hDC;
    m_hDC = nullptr;
    m_hAttribDC = nullptr;
    // The caller now has the handle, so the destructor must no longer delete it.
    m_owned = false;
    return hdc;
}

BOOL CDC::CreateCompatibleDC(CDC* dc) {
    if (!Attach(::CreateCompatibleDC(dc ? dc->m_hDC : nullptr))) return FALSE;
    // Marked only once the handle is in place; without this the destructor would leave the memory
    // context in the table.
    m_owned = true;
    return TRUE;
}

BOOL CDC::DeleteDC() {
    if (!m_hDC) return FALSE;
    // Detaching first empties the object whatever the deletion returns, so the destructor cannot
    // delete the handle a second time. An attached handle is deleted here as well, owned or not.
    return ::DeleteDC(Detach());
}

int CDC::StartDoc(LPCWSTR docName) {
    const DOCINFOW info{static_cast<int>(sizeof(DOCINFOW)), docName, nullptr, nullptr, 0};
    return ::StartDocW(m_hDC, &info);
}

int CDC::StartDoc(const DOCINFOW* docInfo) { return ::StartDocW(m_hDC, docInfo); }

int CDC::EndDoc() { return ::EndDoc(m_hDC); }

int CDC::AbortDoc() { return ::AbortDoc(m_hDC); }

int CDC::StartPage() { return ::StartPage(m_hDC); }

int CDC::EndPage() { return ::EndPage(m_hDC); }

CFont* CDC::SelectObject(CFont* font) {
    // A null font leaves the selection as it is. Otherwise the result is the font selected before,
    // which a caller passes back in to restore it.
    if (!font) return nullptr;
    return CFont::FromHandle(static_cast<HFONT>(::SelectObject(m_hDC, font->m_hObject)));
}

HGDIOBJ CDC::SelectObject(CPen* pen) { return pen ? ::SelectObject(m_hDC, pen->m_hObject) : nullptr; }

HGDIOBJ CDC::SelectObject(CBrush* brush) { return brush ? ::SelectObject(m_hDC, brush->m_hObject) : nullptr; }

HGDIOBJ CDC::SelectObject(HGDIOBJ object) { return ::SelectObject(m_hDC, object); }

HGDIOBJ CDC::SelectStockObject(int index) { return ::SelectObject(m_hDC, ::GetStockObject(index)); }

CFont* CDC::GetCurrentFont() const { return CFont::FromHandle(static_cast<HFONT>(::GetCurrentObject(m_hDC, OBJ_FONT))); }

COLORREF CDC::SetTextColor(COLORREF color) { return ::SetTextColor(m_hDC, color); }

COLORREF CDC::SetBkColor(COLORREF color) { return ::SetBkColor(m_hDC, color); }

int CDC::SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }

int CDC::GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hDC, index); }

void CDC::FillSolidRect(LPCRECT rect, COLORREF color) {
    ::SetBkColor(m_hDC, color);
    // A null rectangle fills nothing, yet the background colour has already changed.
    if (rect) tresk::ui::FillRectangle(m_hDC, *rect, color);
}

void CDC::FillRect(LPCRECT rect, CBrush* brush) {
    if (brush) ::FillRect(m_hDC, rect, *brush);
}

BOOL CDC::Rectangle(int left, int top, int right, int bottom) { return ::Rectangle(m_hDC, left, top, right, bottom); }

BOOL CDC::Rectangle(LPCRECT rect) { return rect && ::Rectangle(m_hDC, rect->left, rect->top, rect->right, rect->bottom); }

BOOL CDC::RoundRect(int left, int top, int right, int bottom, int width, int height) {
    return ::RoundRect(m_hDC, left, top, right, bottom, width, height);
}

BOOL CDC::RoundRect(LPCRECT rect, POINT corner) {
    return rect && ::RoundRect(m_hDC, rect->left, rect->top, rect->right, rect->bottom, corner.x, corner.y);
}

COLORREF CDC::GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }

COLORREF CDC::SetPixel(int x, int y, COLORREF color) { return ::SetPixel(m_hDC, x, y, color); }

CPoint CDC::MoveTo(int x, int y) {
    // Stays (0, 0) when the handle is unknown, as MoveToEx then writes nothing.
    POINT previous{0, 0};
    ::MoveToEx(m_hDC, x, y, &previous);
    return CPoint(previous);
}

BOOL CDC::LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }

CSize CDC::GetTextExtent(const wchar_t* text, int count) const {
    // The count must be the real length: a negative one makes the call fail and yields 0 by 0,
    // whereas DrawText takes it to mean text up to its terminator.
    SIZE size{0, 0};
    ::GetTextExtentPoint32W(m_hDC, text, count, &size);
    return CSize(size);
}

CSize CDC::GetTextExtent(const CString& text) const { return GetTextExtent(text.GetString(), text.GetLength()); }

BOOL CDC::GetTextMetrics(TEXTMETRICW* metrics) const { return ::GetTextMetricsW(m_hDC, metrics); }

int CDC::DrawText(const wchar_t* text, int count, LPRECT rect, UINT format) {
    return ::DrawTextW(m_hDC, text, count, rect, format);
}

int CDC::DrawText(const CString& text, LPRECT rect, UINT format) {
    return ::DrawTextW(m_hDC, text.GetString(), text.GetLength(), rect, format);
}

BOOL CDC::TextOut(int x, int y, const wchar_t* text, int count) { return ::TextOutW(m_hDC, x, y, text, count); }

BOOL CDC::TextOut(int x, int y, const CString& text) { return TextOut(x, y, text.GetString(), text.GetLength()); }

CPaintDC::CPaintDC(CWnd* window) : m_hWnd(window ? window->m_hWnd : nullptr) {
    // m_ps has to live as long as the object, since EndPaint finds the context to remove through
    // it.
    Attach(::BeginPaint(m_hWnd, &m_ps));
}

CPaintDC::~CPaintDC() {
    ::EndPaint(m_hWnd, &m_ps);
    Detach();
}

// Without a window the handle passed is null, and GetDC then makes a context tied to no window,
// which can still measure.
CClientDC::CClientDC(CWnd* window) : m_hWnd(window ? window->m_hWnd : nullptr) { Attach(::GetDC(m_hWnd)); }

// Detach supplies the handle and empties the object in one step, before the base destructor looks
// at it.
CClientDC::~CClientDC() { ::ReleaseDC(m_hWnd, Detach()); }

CWindowDC::CWindowDC(CWnd* window) : m_hWnd(window ? window->m_hWnd : nullptr) { Attach(::GetWindowDC(m_hWnd)); }

CWindowDC::~CWindowDC() { ::ReleaseDC(m_hWnd, Detach()); }
