// kovToolTipCtrl: a tooltip control that raises rich tooltips
// (CKovTooltipWnd) for the tools registered with a description. It watches
// the control's search for the window under the mouse, picks the tool the
// cursor is on, asks the host for the tool's current texts and raises the
// rich tooltip after the control's initial delay while the cursor stays on
// the tool.
#pragma once

#include <memory>
#include <vector>

#include <tresk/controls/tooltips/KovTooltipInfo.h>
#include <tresk/platform/base/Export.h>
#include <tresk/platform/ui/controls/ToolTipCtrl.h>
#include <tresk/platform/ui/gdi/Gdi.h>
#include <tresk/platform/ui/window/MessageMap.h>

class CKovTooltipWnd;

// The description of one registered tool.
struct TRESK_API KOVTOOLTIPINFOEX : KOVTOOLTIPINFO {
    RECT rcTool{0, 0, 0, 0};
    // The window the control associates the tool with.
    HWND hWndTool = nullptr;
    // The tool window's handle for a window tool; for an area tool the tool
    // count + 100 at registration.
    UINT_PTR uToolId = 0;
    // A tool with either set is skipped by the search by rectangle.
    bool bExcluded = false;
    bool bExcludedByHost = false;
    // When both are set, the window is sent the message, with the address of
    // a working copy of the description, before each tooltip.
    UINT nNotifyMsg = 0;
    HWND hNotifyWnd = nullptr;
};

// The colours of the tooltips a control raises.
struct TRESK_API sTooltipColors {
    COLORREF background;
    COLORREF frame;
    COLORREF title;
    COLORREF text;
    COLORREF transparency;
};

class TRESK_API kovToolTipCtrl : public CToolTipCtrl {
public:
    static constexpr UINT_PTR kShowTimer = 3339;

    kovToolTipCtrl();
    ~kovToolTipCtrl() override;

    using CToolTipCtrl::Create;
    // Keeps `flags` as the flags added to every tool registered with a
    // description.
    virtual BOOL Create(CWnd* pParentWnd, DWORD flags);
    void Activate(int activate);
    // A text without a line feed registers a plain tip; one with a line feed
    // a rich tooltip with that text.
    BOOL AddWindowTool(CWnd* wnd, const wchar_t* text, HINSTANCE instance = nullptr);
    BOOL AddWindowToolEx(CWnd* wnd, KOVTOOLTIPINFOEX& info, HINSTANCE instance = nullptr);
    BOOL AddRectTool(RECT* rect, const wchar_t* text, HINSTANCE instance = nullptr);
    BOOL AddRectToolEx(RECT* rect, KOVTOOLTIPINFOEX& info, HINSTANCE instance = nullptr);
    // A null pointer leaves that text as it is.
    BOOL SetWindowToolText(CWnd* wnd, const wchar_t* title, const wchar_t* text);
    BOOL SetRect(const wchar_t* text, RECT* rect);
    void AdjustToolRects(int activate);
    // Removes the window's tool from the control and its description.
    LRESULT SubWindowTool(CWnd* wnd, HINSTANCE instance = nullptr);
    // Frees the descriptions (the control keeps its tools).
    void RemoveAllTooltips();
    void SetControlHasMultipleTooltips(const bool& multiple);
    void SetTooltipColors(const sTooltipColors& colors);
    void SetTitleFont(const LOGFONTW& font);
    void SetTextFont(const LOGFONTW& font);

    static void initialiseStandardKovToolTipInfoEx(KOVTOOLTIPINFOEX* info, CWnd* parent, CWnd* notifyWnd,
                                                   const int& notifyMsg, const bool& dropShadow,
                                                   const bool& roundCorners);

    // The rich tooltip raised last (null when none is prepared or shown).
    CKovTooltipWnd* GetCurrentTooltip() const { return m_pTooltip.get(); }
    int GetCurrentTool() const { return m_nCurrentTool; }

protected:
    afx_msg LRESULT OnWindowFromPoint(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDeleteTool(WPARAM wParam, LPARAM lParam);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()

private:
    int FindTool(POINT cursor, HWND window, HWND parent) const;
    bool CursorOnTool(const KOVTOOLTIPINFOEX& tool, POINT cursor) const;
    void PrepareTooltip(int index, const KOVTOOLTIPINFOEX& copy, POINT cursor, HWND parent);
    void ForgetCurrent();
    BOOL AddTool(UINT flags, HWND window, UINT_PTR id, const RECT* rect, HINSTANCE instance, const wchar_t* text);

    std::vector<std::unique_ptr<KOVTOOLTIPINFOEX>> m_tools;
    std::unique_ptr<CKovTooltipWnd> m_pTooltip;
    // Whether the rich tooltip's window was made (it may close itself).
    bool m_bTooltipShown = false;
    DWORD m_dwDefaultFlags = 0;
    int m_nCurrentTool = -1;
    CString m_strLastTitle;
    CString m_strLastText;
    KOVTOOLTIPINFOEX m_current;
    COLORREF m_crBackground;
    COLORREF m_crFrame;
    COLORREF m_crTitle;
    COLORREF m_crText;
    COLORREF m_crTransparency;
    LOGFONTW m_titleFont{};
    LOGFONTW m_textFont{};
    bool m_bMultipleTooltips = false;
};
