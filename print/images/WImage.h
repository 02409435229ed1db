// CWImage: the image of an image print object, read from a file, with the
// file's path, its size in pixels and the size it is shown at.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/ui/gdi/DC.h>
#include <tresk/platform/ui/gdi/Image.h>
#include <tresk/platform/ui/window/PointSizeRect.h>

class TRESK_API CWImage : public CImage {
public:
    CWImage();
    ~CWImage() override;

    // Reads the image file, releasing any image first. On success the path
    // and the pixel size are the file's, and the display size is the pixel
    // count taken as hundredths of a millimetre at the screen's resolution.
    // False when the file cannot be read or decoded: then no image is left,
    // and the path and sizes stay as they were.
    bool LoadFromPath(const CString& path);

    using CImage::Draw;
    // The whole image at its display size, its top-left corner at the point.
    void Draw(CDC* dc, const CPoint& point);
    // The whole image stretched into the rectangle.
    void Draw(CDC* dc, const CRect& rect);

    // The file last read successfully.
    CString m_strPath;
    CSize m_sizeDisplay;
    CSize m_sizePixel;
};
