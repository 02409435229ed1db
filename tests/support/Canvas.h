// A white bitmap for window-layer tests to draw on, through a memory device
// context that it holds for its life, and the picture drawn so far.
#pragma once

#include <QImage>

#include <tresk/platform/ui/gdi/DC.h>
#include <tresk/platform/ui/gdi/GdiObjects.h>
#include <tresk/platform/ui/gdi/Image.h>

namespace tresk::testing {

class Canvas {
public:
    Canvas(int width, int height) {
        m_image.Create(width, height, 24);
        m_dc.Attach(m_image.GetDC());
        CRect all(0, 0, width, height);
        m_dc.FillSolidRect(&all, RGB(255, 255, 255));
    }
    ~Canvas() {
        m_dc.Detach();
        m_image.ReleaseDC();
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    CDC& DC() { return m_dc; }
    QImage Picture() const { return tresk::ui::BitmapImage(m_image); }

private:
    CImage m_image;
    CDC m_dc;
};

}  // namespace tresk::testing
