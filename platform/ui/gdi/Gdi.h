// The drawing functions of the window layer: font objects (with the design's
// metric-compatible faces), pens and solid brushes, device contexts of
// windows and of bitmaps in memory, the paint cycle, lines and filled
// rectangles by GDI's pixel rules (a line leaves out its end point, a
// rectangle its right and bottom edge), system colours, and text measurement
// and output. Sizes are pixels; a font height below zero is the character
// height, above zero the cell height.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/Types.h>
#include <tresk/platform/ui/gdi/SystemColors.h>
#include <tresk/platform/ui/window/WindowTypes.h>

inline constexpr int LF_FACESIZE = 32;

struct LOGFONTW {
    LONG lfHeight;
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    wchar_t lfFaceName[LF_FACESIZE];
};
using LOGFONT = LOGFONTW;
using LPLOGFONT = LOGFONTW*;

struct TEXTMETRICW {
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
    LONG tmOverhang;
    LONG tmDigitizedAspectX;
    LONG tmDigitizedAspectY;
    wchar_t tmFirstChar;
    wchar_t tmLastChar;
    wchar_t tmDefaultChar;
    wchar_t tmBreakChar;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
};
using TEXTMETRIC = TEXTMETRICW;
using LPTEXTMETRIC = TEXTMETRICW*;

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
};

inline constexpr LONG FW_DONTCARE = 0;
inline constexpr LONG FW_THIN = 100;
inline constexpr LONG FW_LIGHT = 300;
inline constexpr LONG FW_NORMAL = 400;
inline constexpr LONG FW_MEDIUM = 500;
inline constexpr LONG FW_SEMIBOLD = 600;
inline constexpr LONG FW_BOLD = 700;
inline constexpr LONG FW_HEAVY = 900;
inline constexpr BYTE ANSI_CHARSET = 0;
inline constexpr BYTE DEFAULT_CHARSET = 1;
inline constexpr BYTE OUT_DEFAULT_PRECIS = 0;
inline constexpr BYTE OUT_TT_PRECIS = 4;
inline constexpr BYTE CLIP_DEFAULT_PRECIS = 0;
inline constexpr BYTE CLIP_TT_ALWAYS = 0x20;
inline constexpr BYTE DEFAULT_QUALITY = 0;
inline constexpr BYTE DEFAULT_PITCH = 0;
inline constexpr BYTE FIXED_PITCH = 1;
inline constexpr BYTE VARIABLE_PITCH = 2;
inline constexpr BYTE FF_DONTCARE = 0x00;
inline constexpr BYTE FF_ROMAN = 0x10;
inline constexpr BYTE FF_SWISS = 0x20;
inline constexpr BYTE FF_MODERN = 0x30;

// Stock objects: an invisible brush and pen, and fonts.
inline constexpr int HOLLOW_BRUSH = 5;
inline constexpr int NULL_BRUSH = HOLLOW_BRUSH;
inline constexpr int NULL_PEN = 8;
inline constexpr int OEM_FIXED_FONT = 10;
inline constexpr int ANSI_FIXED_FONT = 11;
inline constexpr int ANSI_VAR_FONT = 12;
inline constexpr int SYSTEM_FONT = 13;
inline constexpr int DEVICE_DEFAULT_FONT = 14;
inline constexpr int SYSTEM_FIXED_FONT = 16;
inline constexpr int DEFAULT_GUI_FONT = 17;

// Background modes.
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;

// DrawText formats.
inline constexpr UINT DT_TOP = 0x00000000;
inline constexpr UINT DT_LEFT = 0x00000000;
inline constexpr UINT DT_CENTER = 0x00000001;
inline constexpr UINT DT_RIGHT = 0x00000002;
inline constexpr UINT DT_VCENTER = 0x00000004;
inline constexpr UINT DT_BOTTOM = 0x00000008;
inline constexpr UINT DT_WORDBREAK = 0x00000010;
inline constexpr UINT DT_SINGLELINE = 0x00000020;
inline constexpr UINT DT_EXPANDTABS = 0x00000040;
inline constexpr UINT DT_NOCLIP = 0x00000100;
inline constexpr UINT DT_EXTERNALLEADING = 0x00000200;
inline constexpr UINT DT_CALCRECT = 0x00000400;
inline constexpr UINT DT_NOPREFIX = 0x00000800;
inline constexpr UINT DT_PATH_ELLIPSIS = 0x00004000;
inline constexpr UINT DT_END_ELLIPSIS = 0x00008000;
inline constexpr UINT DT_WORD_ELLIPSIS = 0x00040000;
inline constexpr UINT DT_HIDEPREFIX = 0x00100000;

TRESK_API HFONT CreateFontIndirectW(const LOGFONTW* logFont);
TRESK_API HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                            DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                            DWORD pitchAndFamily, const wchar_t* faceName);
// Pen styles: solid and invisible pens.
inline constexpr int PS_SOLID = 0;
inline constexpr int PS_NULL = 5;
// A pen of the style, width (pixels; 0 and 1 draw one pixel wide) and
// colour; null for another style.
TRESK_API HPEN CreatePen(int style, int width, COLORREF color);
TRESK_API HBRUSH CreateSolidBrush(COLORREF color);
// Deletes a font, pen, brush or bitmap; FALSE for stock objects,
// unknown handles and objects selected into a device context.
TRESK_API BOOL DeleteObject(HGDIOBJ object);
TRESK_API HGDIOBJ GetStockObject(int index);
// Copies a font's LOGFONTW into `buffer`; the bytes copied, 0 for an unknown
// object or too small a buffer.
TRESK_API int GetObjectW(HGDIOBJ object, int size, void* buffer);

// A device context for measuring in a window (or on the screen for a null
// window); drawing through it does nothing, since Qt draws only while a
// window paints. Each GetDC is balanced by ReleaseDC.
TRESK_API HDC GetDC(HWND hWnd);
TRESK_API HDC GetWindowDC(HWND hWnd);
TRESK_API int ReleaseDC(HWND hWnd, HDC hdc);
// The paint cycle of WM_PAINT: draws into the window while Qt paints it.
TRESK_API HDC BeginPaint(HWND hWnd, PAINTSTRUCT* paint);
TRESK_API BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* paint);
// A memory device context: it measures, and draws into the bitmap selected
// into it (until then into a stock bitmap of one pixel, which keeps
// nothing). Freed by DeleteDC.
TRESK_API HDC CreateCompatibleDC(HDC hdc);
TRESK_API BOOL DeleteDC(HDC hdc);

// Selects a font, or a bitmap into a memory device context; returns the
// object of that kind selected before. Null, with nothing changed, for an
// unknown context or object, and for a bitmap that another context holds or
// a context that is not a memory one.
TRESK_API HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object);
TRESK_API HGDIOBJ GetCurrentObject(HDC hdc, UINT type);
inline constexpr UINT OBJ_PEN = 1;
inline constexpr UINT OBJ_BRUSH = 2;
inline constexpr UINT OBJ_FONT = 6;
inline constexpr UINT OBJ_BITMAP = 7;

// The current position of the context's lines; `previous` (may be null)
// receives the one before.
TRESK_API BOOL MoveToEx(HDC hdc, int x, int y, POINT* previous);
// Draws a line with the selected pen from the current position up to, but
// not including, (x, y), which becomes the current position.
TRESK_API BOOL LineTo(HDC hdc, int x, int y);
// Fills the rectangle, without its right column and bottom row, with the
// brush.
TRESK_API int FillRect(HDC hdc, const RECT* rect, HBRUSH brush);

// Draws a rectangle (without its right column and bottom row): its inside
// filled with the selected brush (white until one is selected), its edge
// drawn with the selected pen (black, one pixel, until one is selected).
TRESK_API BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);
// Draws a rectangle as Rectangle does, its corners rounded by an ellipse
// `width` by `height` (a width or height of 0 leaves them square).
TRESK_API BOOL RoundRect(HDC hdc, int left, int top, int right, int bottom, int width, int height);
// The colour of one pixel: of a memory context's bitmap, or of what a
// window painted so far while it paints (its background first);
// CLR_INVALID outside the pixels or on a context that does not draw.
TRESK_API COLORREF GetPixel(HDC hdc, int x, int y);
// Sets one pixel; returns the colour set, CLR_INVALID on failure.
TRESK_API COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color);

// A stock brush of a system colour (platform/ui/gdi/SystemColors.h); null for
// an index that names none.
TRESK_API HBRUSH GetSysColorBrush(int index);

// Device capabilities. The screen, windows and memory contexts have 96
// logical pixels per inch in both directions, the resolution fonts are
// measured at, and the screen's size in pixels as HORZRES and VERTRES;
// printers (platform/ui/gdi/Printing.h) their own resolution and page size.
// TECHNOLOGY tells a printer (DT_RASPRINTER) from the screen (DT_RASDISPLAY);
// NUMCOLORS is -1 for a device of more than 256 colours. Other indexes give 0.
inline constexpr int TECHNOLOGY = 2;
inline constexpr int HORZRES = 8;
inline constexpr int VERTRES = 10;
inline constexpr int BITSPIXEL = 12;
inline constexpr int NUMCOLORS = 24;
inline constexpr int LOGPIXELSX = 88;
inline constexpr int LOGPIXELSY = 90;
inline constexpr int PHYSICALWIDTH = 110;
inline constexpr int PHYSICALHEIGHT = 111;
inline constexpr int PHYSICALOFFSETX = 112;
inline constexpr int PHYSICALOFFSETY = 113;
inline constexpr int DT_RASDISPLAY = 1;
inline constexpr int DT_RASPRINTER = 2;
TRESK_API int GetDeviceCaps(HDC hdc, int index);
TRESK_API COLORREF SetTextColor(HDC hdc, COLORREF color);
TRESK_API COLORREF GetTextColor(HDC hdc);
TRESK_API COLORREF SetBkColor(HDC hdc, COLORREF color);
TRESK_API COLORREF GetBkColor(HDC hdc);
TRESK_API int SetBkMode(HDC hdc, int mode);
TRESK_API int GetBkMode(HDC hdc);
inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

TRESK_API BOOL GetTextExtentPoint32W(HDC hdc, const wchar_t* text, int count, SIZE* size);
TRESK_API BOOL GetTextMetricsW(HDC hdc, TEXTMETRICW* metrics);
// Lays out (and, while painting, draws) text in a rectangle. With
// DT_CALCRECT only the rectangle is fitted to the text. Returns the text's
// height, 0 on failure. A count of -1 takes the text up to its terminator.
TRESK_API int DrawTextW(HDC hdc, const wchar_t* text, int count, RECT* rect, UINT format);
// Draws the text with its cell's top-left corner at (x, y); a font with an
// escapement (tenths of a degree, counter-clockwise) turns it about that
// point.
TRESK_API BOOL TextOutW(HDC hdc, int x, int y, const wchar_t* text, int count);
// The average width and height of the characters of the system font, as
// the low and high word.
TRESK_API LONG GetDialogBaseUnits();
