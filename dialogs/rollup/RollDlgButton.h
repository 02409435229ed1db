// CRollDlgButton: the owner-drawn header of a roll-up page. A click on its
// header opens the page below it (the button grows by the page's height and
// the controls after it in the window order move down) or closes it again.
// The roll-up messages let a host open and close pages and tell the dialog
// that holds the button how much it must grow or shrink.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/ui/controls/Button.h>
#include <tresk/platform/ui/window/MessageMap.h>

class CRollDlg;

// Sent to a roll-up button: open the page when it is closed.
inline constexpr UINT WM_ROLLUP_OPEN = 1329;
// Sent to a roll-up button: close the page when it is open.
inline constexpr UINT WM_ROLLUP_CLOSE = 1330;
// Sent by a button to its parent dialog: grow by (wParam, lParam) pixels.
inline constexpr UINT WM_ROLLUP_EXPAND = 1331;
// Sent by a button to its parent dialog: shrink by (wParam, lParam) pixels.
inline constexpr UINT WM_ROLLUP_COLLAPSE = 1332;

class TRESK_API CRollDlgButton : public CButton {
public:
    CRollDlgButton();
    // Attaches the page, which the button owns from now on.
    explicit CRollDlgButton(CRollDlg* pPage);
    ~CRollDlgButton() override;

    // Attaches a page (owned by the button) and records the button in it.
    // A null page changes nothing (true); refused while the page is open.
    bool SetDialog(CRollDlg* pPage);
    CRollDlg* GetDialog() const { return m_pDialog; }
    int IsOpen() const { return m_bOpen; }
    void SetSound(int sound) { m_bSound = sound; }
    void SetWidthDynamic(int dynamic) { m_bWidthDynamic = dynamic; }
    int GetGroupBoxWidth() const { return m_nGroupBoxWidth; }
    int GetGroupBoxHeight() const { return m_nOpenHeight; }

    // 1 when done; 0 when the button has no page.
    int OpenDialog();
    int CloseDialog(int unused = 0);

    // The size of the page's template: in dialog units, then in pixels; 1,
    // or 0 when there is no page or its template cannot be read.
    int GetTemplateDimensions(int* widthUnits, int* heightUnits, int* widthPixels, int* heightPixels) const;

    afx_msg LRESULT OnOpenPage(WPARAM, LPARAM);
    afx_msg LRESULT OnClosePage(WPARAM, LPARAM);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnPaint();

protected:
    DECLARE_MESSAGE_MAP()

private:
    CRect HeaderBand() const;
    void TakeHeaderHeight();
    void MoveFollowingSiblings(int bottom, int dy);
    void RepaintFollowingSiblings();

    int m_bFirstOpen;
    int m_bFirstPaint;
    int m_bPressed;
    int m_bPressedOnArrow;
    int m_bOpen;
    int m_nHeaderHeight;
    int m_nTitleWidth;
    int m_nGroupBoxWidth;
    int m_nOpenHeight;
    int m_nOpenedAmount;
    CRollDlg* m_pDialog;
    int m_bWidthDynamic;
    int m_bSound;
};
