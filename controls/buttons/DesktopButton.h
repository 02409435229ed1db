// CDesktopButton: the library's flat push button. Host dialogs subclass
// their push buttons with it and get a solid face with a one-pixel border in
// colours per state (normal, pressed, hot, disabled), an optional image
// beside or behind the caption, optionally smoothed round corners, a look
// drawn only while the mouse is over it, and a waiting look that keeps the
// button pressed while a modal dialog it opened is up.
#pragma once

#include <array>

#include <tresk/controls/imaging/ImageHelper.h>
#include <tresk/core/files/FilePath.h>
#include <tresk/platform/base/Export.h>
#include <tresk/platform/ui/controls/Button.h>
#include <tresk/platform/ui/window/MessageMap.h>
#include <tresk/platform/ui/window/PointSizeRect.h>

class CImageList;
class CPaintDC;

class TRESK_API CDesktopButton : public CButton {
public:
    enum EColor {
        eNormalFace = 0,
        eNormalBorder = 1,
        ePressedFace = 2,
        ePressedBorder = 3,
        eHotFace = 4,
        eHotBorder = 5,
        eDisabledFace = 6,
        eDisabledBorder = 7,
        eText = 8,
    };
    // The first and the second colour of an entry: faces fill with the
    // first and shade their bottom corners with the second; borders and the
    // text use the first.
    struct tColorPair {
        COLORREF first;
        COLORREF second;
        bool operator==(const tColorPair&) const = default;
    };
    using tColorsGroup = std::array<tColorPair, 9>;

    // The timer that watches the modal dialog of the waiting look.
    static constexpr UINT_PTR kWaitTimerId = 2262;

    CDesktopButton();
    ~CDesktopButton() override;

    // Both colours of the entry; 0 gives the entry its default pair back.
    void SetColor(EColor entry, COLORREF color);
    // The two colours of the entry; a second of 0xFFFFFFFF is the first.
    void SetGradientColor(EColor entry, COLORREF first, COLORREF second);
    virtual void SetColors(const tColorsGroup& colors);
    virtual tColorsGroup GetColors() const;

    // The image sources: each clears the image and takes the alignment
    // (BS_LEFT, BS_RIGHT, BS_CENTER with BS_TOP, BS_BOTTOM, BS_VCENTER;
    // centred where a direction has none).
    void SetBitmapFile(const CFilePath& path, UINT align);
    // A bitmap resource of the module; none means the current resource
    // module.
    void SetBitmapId(UINT id, HINSTANCE module, UINT align);
    void SetBitmapImageList(const CImageList* list, UINT align);
    void SetBitmapImageIndex(int index);
    // Takes the image list and index of `image` when it has a list with a
    // handle and an index of 0 or more, else its file when that exists, else
    // its resource.
    void SetImage(const CImageHelper& image, UINT align);
    // The area the image is placed in; all zero for the client area.
    void SetBitmapBoundary(const CRect& boundary);
    bool HasBitmap() const;

    void SetDrawOnlyByHovering(bool on, bool redraw);
    void SetDrawRoundCorners(bool on);
    void SetNoDefaultButton(bool on);
    // Keeps the button pressed (wait) while the parent window, and without
    // m_bParentOnlyWait the main window, is disabled, looking every `ms`
    // milliseconds; or ends the waiting look.
    void WaitForModalDialog(bool wait, UINT ms);

    // Set: the button keeps its normal look, never looks pressed and takes
    // no click.
    bool m_bClickLock = false;
    // Set: the waiting look watches only the parent window.
    bool m_bParentOnlyWait = true;

protected:
    void PreSubclassWindow() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    virtual void DrawButton(CPaintDC& dc);
    virtual void DrawBorder(CPaintDC& dc);

    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnPaint();
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnEnable(BOOL enable);

    // The face colours of the state being drawn.
    tColorPair m_faceColors{};
    tColorsGroup m_colors;
    CImageHelper m_image;
    CRect m_imageRect;
    CRect m_bitmapBoundary;
    UINT m_imageAlign = 0;
    bool m_bDrawOnlyByHovering = false;
    bool m_bNoDefaultButton = false;
    bool m_bRoundCorners;
    bool m_bPressed = false;
    bool m_bHot = false;
    bool m_bWaiting = false;

    DECLARE_MESSAGE_MAP()

private:
    void ClearImage();
    void SmoothCorners(CPaintDC& dc, const CRect& rect, COLORREF background, COLORREF border, COLORREF chosenBorder);
    void DrawImage(CPaintDC& dc);
    void DrawCaption(CPaintDC& dc);
    bool CursorInWindow() const;
    bool ModalDialogUp() const;
};

namespace DesktopButton {

// The distance of a left-aligned image, and of a caption beside no image,
// from the button's left edge (2 at first), for every button.
TRESK_API void SetBitmapBorderDist(int distance);
TRESK_API void SetTextBorderDist(int distance);

}  // namespace DesktopButton

namespace tresk::controls {

// The colours every new button starts with, made when the first button is
// made.
TRESK_TESTABLE const CDesktopButton::tColorsGroup& DefaultButtonColors();

}  // namespace tresk::controls
