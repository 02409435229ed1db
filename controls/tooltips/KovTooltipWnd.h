// CKovTooltipWnd: the library's rich tooltip, a pop-up with a header row of
// small icons and a bold title, a word-wrapped text, and when it expands a
// second text and a content area (an image file, an HTML page, a drawn area
// or a link); with an optional balloon tail at its anchor, a solid or
// gradient background, fading in and out, and closing on clicks, mouse
// moves, key presses or time-outs. The owner is told when the window is gone
// (TTM_DELTOOLW posted with both parameters 0).
#pragma once

#include <memory>
#include <vector>

#include <tresk/controls/tooltips/KovTooltipInfo.h>
#include <tresk/platform/base/Export.h>
#include <tresk/platform/ui/gdi/Image.h>
#include <tresk/platform/ui/gdi/ImageList.h>
#include <tresk/platform/ui/window/MessageMap.h>
#include <tresk/platform/ui/window/Wnd.h>

class CFont;
class CHtmlView;

class TRESK_API CKovTooltipWnd : public CWnd {
public:
    static constexpr UINT_PTR kCloseTimer = 3334;
    static constexpr UINT_PTR kExpandTimer = 3335;
    static constexpr UINT_PTR kFadeInTimer = 3336;
    static constexpr UINT_PTR kFadeOutTimer = 3337;
    static constexpr UINT_PTR kMouseTimer = 3338;

    CKovTooltipWnd();
    ~CKovTooltipWnd() override;

    // A new tooltip; a system icon in the record becomes its first left
    // icon. The object is returned whether or not its window was made.
    static CKovTooltipWnd* Launch(const KOVTOOLTIPINFO& info, CWnd* parent);

    using CWnd::Create;
    // Makes and shows the window; 1 on success, 0 on failure.
    virtual BOOL Create(const KOVTOOLTIPINFO& info, CWnd* parent);

    // Starts fading out; then the window is destroyed.
    void Hide();
    // Shows the extended text and the content area.
    void Expand();
    void SetAnchorPoint(CPoint point, CWnd* parent);
    void SetTitle(const CString& title);
    void SetContent(const CString& text);
    void SetURL(const CString& url);
    void SetBackgroundColor(COLORREF color);
    void SetForegroundColor(COLORREF color);
    void SetTitleColor(COLORREF color);
    void SetTextColor(COLORREF color);
    void SetTransparencyColor(COLORREF color);
    // Take over the font and delete the one they replace.
    void SetTitleFont(CFont* font);
    void SetTextFont(CFont* font);
    void SetTimeoutClose(UINT ms);
    void SetTimeoutExpand(UINT ms);
    void SetMouseMoveTolerance(int pixels);
    // A left icon of the 16 x 16 icon `id` of the current resource module.
    void SetProgramIcon(int id);
    // A left icon of the icon scaled to cx x cy.
    void SetLeftIconScaled(HICON icon, int cx, int cy);
    // Adds an icon: `id` from the library's own module, `toggledId` from the
    // current resource module (0: none).
    void AddIcon(int id, int toggledId, ICON_DATA& data);
    BOOL GetIconAtPoint(CPoint point, ICON_DATA*& icon);
    void ToggleIcon(ICON_DATA* icon);
    // True when the tooltip is without a tail afterwards.
    bool ToogleTailMode();

    bool IsExpanded() const { return m_bExpanded; }
    int GetOpacity() const { return m_nOpacity; }

protected:
    void PostNcDestroy() override;
    virtual void DrawNonClient(CDC* dc);
    virtual void DrawClient(CDC* dc);
    virtual CSize DrawTitleRow(CDC* dc, bool draw);
    virtual CSize DrawBody(CDC* dc, int top, bool draw);

    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnDestroy();
    afx_msg void OnClose();
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg LRESULT OnNcHitTest(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPrint(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void UpdateTooltipRegion();
    void Relayout();
    CSize MeasureWindow();
    CRect InnerClientRect() const;
    RECT WorkArea();
    void ApplyOpacity();
    void RememberCursor();
    void EraseBackground(CDC* dc, const CRect& rect);
    void DrawContent(CDC* dc, const CRect& textRect, const CRect& extendedRect, int top);
    void MouseMoved(CPoint point);
    void UpdateIconHover(CPoint point);
    void OpenLink();
    void PostClose();
    bool HasTitle() const;
    bool ShowsHeader() const;
    void EnsureImageList(int cx, int cy);
    int AddIconImage(HICON icon, int cx, int cy);

    UINT m_nFlags = 0;
    int m_nTolerance = 3;
    POINT m_ptCursor{0, 0};
    int m_bNoTail = 1;
    CWnd* m_pAnchorParent = nullptr;
    POINT m_ptAnchor{0, 0};
    UINT m_nExpandDelay = 0;
    UINT m_nCloseDelay = 0;
    CString m_strTitle;
    CString m_strText;
    CString m_strExtended;
    CString m_strCreationTitle;
    int m_nContentType = 0;
    int m_nContentWidth = 200;
    int m_nContentHeight = 300;
    CString m_strURL;
    CImage m_image;
    void (*m_pDrawCallback)(CDC*, CRect*, int, int) = nullptr;
    void (*m_pClickCallback)() = nullptr;
    COLORREF m_crTransparency;
    int m_nOpacity = 5;
    CWnd* m_pOwner = nullptr;
    CImageList m_images;
    std::vector<ICON_DATA> m_icons;
    CFont* m_pTitleFont = nullptr;
    CFont* m_pTextFont = nullptr;
    COLORREF m_crBackground;
    COLORREF m_crFrame;
    COLORREF m_crTitle;
    COLORREF m_crText;
    RECT m_rcWorkArea{0, 0, 0, 0};
    int m_nQuadrant = 0;
    CRect m_rcBody;
    std::vector<POINT> m_tail;
    POINT m_ptDrag{0, 0};
    bool m_bDragging = false;
    bool m_bExpanded = false;
    bool m_bKeyboardHook = false;
    // The HTML view belongs to the tooltip that shows it.
    std::unique_ptr<CHtmlView> m_pHtmlView;
};
