// CDynSplashWnd: the start-up picture of a host program. One window per
// process, without caption, centred on the host's main window, showing a
// PNG or BMP picture and optionally one line of text. Once shown it stays
// for a minimum time, waits longer while a splash window of the host CAD
// program is up, and goes at once on Escape or Space. A layout file beside
// the picture (its name with ".inf" appended) places the text, sets its
// colour and switches the border off.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/ui/gdi/Font.h>
#include <tresk/platform/ui/gdi/Image.h>
#include <tresk/platform/ui/window/MessageMap.h>
#include <tresk/platform/ui/window/Wnd.h>

class TRESK_API CDynSplashWnd : public CWnd {
public:
    // The timer that ends the minimum time or the wait for the CAD program's splash.
    static constexpr UINT_PTR kHideTimer = 1024;
    // The class of the CAD program's splash window, waited for before hiding.
    static constexpr const wchar_t* kCadSplashClass = L"AdSplashWindowClass";

    // The process's instance, made with the defaults when there is none.
    static CDynSplashWnd* GetInstance();

    ~CDynSplashWnd() override;

    void SetImageFile(const CString& file);
    // Repaints at once when the window exists.
    void SetText(const CString& text);
    void SetMinShowTime(DWORD milliseconds);
    // Non-zero shows the window on `pParent` (null: the thread's main window;
    // without one nothing shows), nothing when it is visible already. Zero
    // asks it to hide: after the rest of the minimum time and any wait for
    // the CAD program's splash, the window goes and the instance is deleted.
    void Show(int show, CWnd* pParent);

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    afx_msg void OnPaint();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    CDynSplashWnd();
    void ReadLayout();
    // Destroys the window and deletes the instance.
    void HideNow();

    CString m_strImageFile;
    CString m_strText;
    int m_nHold = 0;
    DWORD m_dwShowTime = 0;
    DWORD m_dwMinShowTime = 3000;
    CImage m_image;
    RECT m_pictureRect{};
    CFont m_textFont;
    // 0: black or white, whichever reads better on the picture.
    COLORREF m_textColor = 0;
    int m_nDrawBorder = 1;
    RECT m_textArea{};
};
