// Fuzz target for image files: the bytes are read as the file of a print
// image (CWImage::LoadFromPath, through the window layer's image reader) and,
// when they load, drawn onto a small bitmap in each of the three ways. A file
// either loads, within the pixel limit, to the same pixels the reader decodes
// from the bytes, or fails and leaves no image.
//
// Input: the file's bytes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include <tresk/platform/ui/gdi/DC.h>
#include <tresk/platform/ui/gdi/GdiObjects.h>
#include <tresk/platform/ui/gdi/ImageFiles.h>
#include <tresk/print/images/WImage.h>

#include "ScratchFile.h"

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "image file fuzz: %s\n", what);
    std::abort();
}

void DrawEachWay(CWImage& image) {
    static CImage canvas;
    if (canvas.IsNull() && !canvas.Create(48, 32, 24)) Fail("no canvas");
    CDC dc;
    dc.Attach(canvas.GetDC());
    image.Draw(&dc, CPoint(1, 1));
    image.Draw(&dc, CRect(-5, 3, 40, 30));
    image.SetTransparentColor(1);
    image.Draw(dc.GetSafeHdc(), 0, 0, 48, 32, image.GetWidth() / 3, image.GetHeight() / 3, image.GetWidth() / 2 + 1,
               image.GetHeight() / 2 + 1);
    dc.Detach();
    canvas.ReleaseDC();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static tresk::fuzzing::ScratchFile file;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto decoded = tresk::ui::DecodeImage(bytes);
    CWImage image;
    const bool loaded = image.LoadFromPath(file.Write(bytes));
    if (loaded != decoded.has_value()) Fail("the file and its bytes read differently");
    if (!loaded) {
        if (!image.IsNull() || !image.m_strPath.IsEmpty()) Fail("a failed load left an image");
        return 0;
    }
    const QImage pixels = tresk::ui::BitmapImage(image);
    if (pixels.isNull() || pixels.size() != decoded->image.size()) Fail("the image lost its size");
    if (static_cast<long long>(pixels.width()) * pixels.height() > tresk::ui::kMaxImagePixels) Fail("too many pixels");
    if (image.m_sizePixel.cx != pixels.width() || image.m_sizePixel.cy != pixels.height()) Fail("wrong pixel size");
    if (pixels != decoded->image) Fail("the file and its bytes decode to other pixels");
    DrawEachWay(image);
    return 0;
}
