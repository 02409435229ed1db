// CkovImageWnd: a child window that shows one image file at its own size,
// fitted with its aspect ratio, shrunk to fit, stretched or tiled, on a
// background colour, with an optional one-pixel frame. The region-of-
// interest and image-creation members do nothing: their results are 0,
// null or empty and out-parameters keep their values.
#pragma once

#include <tresk/controls/images/ImageKinds.h>
#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/ui/gdi/Image.h>
#include <tresk/platform/ui/window/MessageMap.h>
#include <tresk/platform/ui/window/Wnd.h>

class CDC;

class TRESK_API CkovImageWnd : public CWnd {
public:
    // Stretch-mode bits. kShrinkToFit counts only as the whole value (the
    // transparency bit aside).
    static constexpr WORD kFitAspect = 0x4;
    static constexpr WORD kShrinkToFit = 0x8;
    static constexpr WORD kStretchHorizontally = 0x10;
    static constexpr WORD kStretchVertically = 0x20;
    static constexpr WORD kTransparent = 0x40;
    static constexpr WORD kTileHorizontally = 0x100;
    static constexpr WORD kTileVertically = 0x200;

    CkovImageWnd();
    ~CkovImageWnd() override;

    using CWnd::Create;
    // A visible child window.
    BOOL Create(const RECT& rect, CWnd* parent, UINT id);
    // Drops the current bitmap and loads the file: 1 when it loaded, else 0.
    // The window, when it exists, is repainted.
    int Load(const wchar_t* path);

    int GetWidth() const { return m_image.GetWidth(); }
    int GetHeight() const { return m_image.GetHeight(); }
    bool IsNull() const { return m_image.IsNull(); }

    // Stored and returned; none of them repaints.
    void SetAlignment(Alignment alignment) { m_alignment = alignment; }
    Alignment GetAlignment() const { return m_alignment; }
    void SetBackground(COLORREF color) { m_background = color; }
    COLORREF GetBackground() const { return m_background; }
    void SetEraseMode(EraseMode mode) { m_eraseMode = mode; }
    EraseMode GetEraseMode() const { return m_eraseMode; }
    void SetFrameColor(COLORREF color) { m_frameColor = color; }
    COLORREF GetFrameColor() const { return m_frameColor; }
    void SetFrameMode(int mode) { m_frameMode = mode; }
    int GetFrameMode() const { return m_frameMode; }
    void SetStretchMode(WORD mode) { m_stretchMode = mode; }
    WORD GetStretchMode() const { return m_stretchMode; }
    void SetMappingColors(COLORREF color0, COLORREF color1);
    // Colour 0 or 1; 0 for any other value.
    COLORREF GetMappingColor(Mapping mapping) const;
    // Draws the image without the pixels of the colour from now on.
    void SetTransparentFarbe(COLORREF color);

    COLORREF GetLowerLeft() const { return 0xFFFFFF; }
    int GetBitCount() const { return 0; }
    int GetPlanes() const { return 0; }
    COLORREF GetROIColor() const { return 0; }
    int getCurrentROIIndex() const { return 0; }
    int getROICount() const { return 0; }
    const wchar_t* getROI() const { return nullptr; }
    const wchar_t* getROI(CPoint) const { return nullptr; }
    BOOL getROI(CString&, CRect&, int) const { return FALSE; }
    int getROIMode(DWORD&, int&, int&, int&) const { return 0; }
    CRect getActiveArea() const { return CRect(0, 0, 0, 0); }
    void addROI(const wchar_t*, const CRect&) {}
    void changeROI(int, const CRect&) {}
    void changeROIName(int, const wchar_t*) {}
    void createBackground(int, int, COLORREF) {}
    void deleteAllROI() {}
    void deleteROI(int) {}
    void hideROI(int) {}
    void loadROI(const wchar_t*) {}
    void newImage(int, int, int) {}
    void saveROI(const wchar_t*) {}
    void saveTIFF(const wchar_t*) {}
    void SetROIColor(COLORREF) {}
    void SetROIMode(DWORD, int, int, int) {}
    void setRect(const CRect&) {}
    void showROI() {}
    void showROI(int) {}
    void showROI(const wchar_t*) {}
    // Reads the cursor position; nothing else.
    void doMouseMove(UINT flags, CPoint point);

protected:
    afx_msg void OnPaint();
    afx_msg void OnMouseMove(UINT flags, CPoint point);

    DECLARE_MESSAGE_MAP()

private:
    void DrawPlaced(CDC& dc, const CRect& client, COLORREF background);

    CImage m_image;
    WORD m_stretchMode = kFitAspect;
    COLORREF m_mappingColors[2];
    COLORREF m_background;
    COLORREF m_frameColor;
    COLORREF m_transparentColor = 0xFFFFFFFF;
    int m_frameMode = 0;
    Alignment m_alignment = eAlignTopLeft;
    EraseMode m_eraseMode = eEraseBackground;
};
