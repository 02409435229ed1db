// CDC and the device contexts of windows: CPaintDC for WM_PAINT, CClientDC
// and CWindowDC for measuring outside the paint cycle. They select fonts,
// measure text and, while painting (or, in memory, into a bitmap), draw.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/Object.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/ui/gdi/Font.h>
#include <tresk/platform/ui/gdi/Gdi.h>
#include <tresk/platform/ui/gdi/Printing.h>
#include <tresk/platform/ui/gdi/WorldTransform.h>
#include <tresk/platform/ui/window/PointSizeRect.h>

class CBrush;
class CPen;
class CWnd;

class TRESK_API CDC : public CObject {
public:
    CDC() = default;
    ~CDC() override;

    HDC m_hDC = nullptr;
    // The context that answers capabilities and measures: the same as
    // m_hDC for every context of this layer.
    HDC m_hAttribDC = nullptr;
    // Set by whoever prints through the context (the framework's printing
    // and print preview), not by the context itself.
    BOOL m_bPrinting = FALSE;

    operator HDC() const { return m_hDC; }
    HDC GetSafeHdc() const { return m_hDC; }
    BOOL Attach(HDC hdc);
    HDC Detach();
    // A memory device context; freed by DeleteDC or the destructor.
    BOOL CreateCompatibleDC(CDC* dc);
    BOOL DeleteDC();

    BOOL IsPrinting() const { return m_bPrinting; }
    // The print job steps of a printer context (platform/ui/gdi/Printing.h).
    int StartDoc(LPCWSTR docName);
    int StartDoc(const DOCINFOW* docInfo);
    int EndDoc();
    int AbortDoc();
    int StartPage();
    int EndPage();

    CFont* SelectObject(CFont* font);
    // The pen or brush selected before, as a handle: the framework's
    // wrappers of it would own nothing here.
    HGDIOBJ SelectObject(CPen* pen);
    HGDIOBJ SelectObject(CBrush* brush);
    HGDIOBJ SelectObject(HGDIOBJ object);
    HGDIOBJ SelectStockObject(int index);
    CFont* GetCurrentFont() const;
    COLORREF SetTextColor(COLORREF color);
    COLORREF SetBkColor(COLORREF color);
    int SetBkMode(int mode);
    int GetDeviceCaps(int index) const;
    // Fills the rectangle with the colour, which becomes the background colour.
    void FillSolidRect(LPCRECT rect, COLORREF color);
    void FillRect(LPCRECT rect, CBrush* brush);
    BOOL Rectangle(int left, int top, int right, int bottom);
    BOOL Rectangle(LPCRECT rect);
    // A rectangle with corners rounded by an ellipse `width` by `height`.
    BOOL RoundRect(int left, int top, int right, int bottom, int width, int height);
    BOOL RoundRect(LPCRECT rect, POINT corner);
    COLORREF GetPixel(int x, int y) const;
    COLORREF SetPixel(int x, int y, COLORREF color);
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT point) { return MoveTo(point.x, point.y); }
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT point) { return LineTo(point.x, point.y); }

    CSize GetTextExtent(const wchar_t* text, int count) const;
    CSize GetTextExtent(const CString& text) const;
    BOOL GetTextMetrics(TEXTMETRICW* metrics) const;
    int DrawText(const wchar_t* text, int count, LPRECT rect, UINT format);
    int DrawText(const CString& text, LPRECT rect, UINT format);
    BOOL TextOut(int x, int y, const wchar_t* text, int count);
    BOOL TextOut(int x, int y, const CString& text);

    // The context's saved states and mapping (platform/ui/gdi/Mapping.h).
    int SaveDC();
    BOOL RestoreDC(int nSavedDC);
    int SetMapMode(int nMapMode);
    int GetMapMode() const;
    // Each setter gives the value before.
    CPoint SetViewportOrg(int x, int y);
    CPoint SetViewportOrg(POINT point) { return SetViewportOrg(point.x, point.y); }
    CPoint GetViewportOrg() const;
    CPoint SetWindowOrg(int x, int y);
    CPoint SetWindowOrg(POINT point) { return SetWindowOrg(point.x, point.y); }
    CPoint GetWindowOrg() const;
    CSize SetViewportExt(int cx, int cy);
    CSize SetViewportExt(SIZE size) { return SetViewportExt(size.cx, size.cy); }
    CSize GetViewportExt() const;
    CSize SetWindowExt(int cx, int cy);
    CSize SetWindowExt(SIZE size) { return SetWindowExt(size.cx, size.cy); }
    CSize GetWindowExt() const;
    // The graphics mode and world transform (platform/ui/gdi/WorldTransform.h).
    int SetGraphicsMode(int mode);
    int GetGraphicsMode() const;
    BOOL SetWorldTransform(const XFORM* xform);
    BOOL GetWorldTransform(XFORM* xform) const;
    BOOL ModifyWorldTransform(const XFORM* xform, DWORD mode);
    // Points and rectangles convert with the origins; sizes only by the
    // extents' ratio, as lengths, so they stay positive.
    void LPtoDP(LPPOINT lpPoints, int nCount = 1) const;
    void LPtoDP(LPRECT lpRect) const;
    void LPtoDP(SIZE* lpSize) const;
    void DPtoLP(LPPOINT lpPoints, int nCount = 1) const;
    void DPtoLP(LPRECT lpRect) const;
    void DPtoLP(SIZE* lpSize) const;

private:
    bool m_owned = false;
};

class TRESK_API CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* window);
    ~CPaintDC() override;

    PAINTSTRUCT m_ps{};

protected:
    HWND m_hWnd;
};

class TRESK_API CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* window);
    ~CClientDC() override;

protected:
    HWND m_hWnd;
};

class TRESK_API CWindowDC : public CDC {
public:
    explicit CWindowDC(CWnd* window);
    ~CWindowDC() override;

protected:
    HWND m_hWnd;
};
