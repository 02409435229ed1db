// KOVTOOLTIPINFO: the description of one rich tooltip, as hosts fill it for
// CKovTooltipWnd, with the flags that choose how it looks and closes.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/ui/window/PointSizeRect.h>

class CDC;
class CWnd;

// How a tooltip closes, looks and behaves.
inline constexpr UINT KOVTT_CLOSE_LBUTTONUP = 0x1;
inline constexpr UINT KOVTT_CLOSE_MBUTTONUP = 0x2;
inline constexpr UINT KOVTT_CLOSE_RBUTTONUP = 0x4;
inline constexpr UINT KOVTT_CLOSE_LBUTTONDOWN = 0x8;
inline constexpr UINT KOVTT_CLOSE_MBUTTONDOWN = 0x10;
inline constexpr UINT KOVTT_CLOSE_RBUTTONDOWN = 0x20;
inline constexpr UINT KOVTT_CLOSE_MOUSEMOVE = 0x40;
inline constexpr UINT KOVTT_CLOSE_KEYPRESS = 0x80;
inline constexpr UINT KOVTT_AUTODELETE = 0x200;
inline constexpr UINT KOVTT_DRAG_WITH_TAIL = 0x400;
inline constexpr UINT KOVTT_FRAME_3D = 0x800;
inline constexpr UINT KOVTT_TOPMOST = 0x1000;
inline constexpr UINT KOVTT_DROPSHADOW = 0x2000;
inline constexpr UINT KOVTT_FADE_IN = 0x4000;
inline constexpr UINT KOVTT_FADE_OUT = 0x8000;
inline constexpr UINT KOVTT_GRADIENT = 0x10000;
inline constexpr UINT KOVTT_TAIL = 0x20000;
inline constexpr UINT KOVTT_ROUND_CORNERS = 0x40000;

// The kinds of content shown when a tooltip expands.
inline constexpr int KOVTT_CONTENT_NONE = 0;
inline constexpr int KOVTT_CONTENT_IMAGE = 1;
inline constexpr int KOVTT_CONTENT_HTML = 2;
inline constexpr int KOVTT_CONTENT_DRAWN = 3;
inline constexpr int KOVTT_CONTENT_LINK = 4;

struct TRESK_API KOVTOOLTIPINFO {
    CString strTitle;
    // The text shown at once, then after the first '|' the text shown when
    // the tooltip expands.
    CString strText;
    int nContentType = KOVTT_CONTENT_NONE;
    // At 96 dots per inch.
    int nContentWidth = 0;
    int nContentHeight = 0;
    // The image file, the HTML page or the link target.
    CString strURL;
    UINT nFlags = KOVTT_TOPMOST | KOVTT_CLOSE_LBUTTONDOWN | KOVTT_CLOSE_MOUSEMOVE;
    // In client coordinates of the parent window given to Create.
    CPoint ptAnchor{0, 0};
    UINT nExpandDelay = 0;
    UINT nCloseDelay = 0;
    int nProgramIcon = 0;
    // A standard system icon (IDI_...), used by Launch.
    const wchar_t* pSystemIcon = nullptr;
    DWORD dwUserData = 0;
    // Receives the closing notice.
    CWnd* pOwner = nullptr;
    CWnd* pToolParent = nullptr;
    void (*pDrawCallback)(CDC* dc, CRect* rect, int width, int height) = nullptr;
    void (*pClickCallback)() = nullptr;
};

class CKovTooltipWnd;

// One icon of a tooltip's header row.
struct TRESK_API ICON_DATA {
    bool bLeft = true;
    bool bToggled = false;
    int nImage = -1;
    int nToggledImage = -1;
    // 0x200 pressed, 0x1000 hot, 0x1200 hot and pressed, 0x4000 not hot.
    int nState = 0;
    RECT rcHit{0, 0, 0, 0};
    void (*pClickHandler)(CKovTooltipWnd* tooltip, ICON_DATA* icon) = nullptr;
};
