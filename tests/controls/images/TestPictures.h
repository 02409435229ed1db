// The image files the image tests place: a wide and a tall picture in two
// colours with a marked lower-left pixel, written by Qt as PNG files.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>

#include <string>

#include "support/ScratchFolder.h"
#include "support/TestImages.h"

namespace tresk::testing {

inline constexpr QRgb kLeftHalf = qRgb(200, 40, 40);
inline constexpr QRgb kRightHalf = qRgb(40, 40, 200);
inline constexpr QRgb kLowerLeft = qRgb(20, 160, 20);

// Left half red, right half blue, the lower-left pixel green.
inline CString WritePicture(const ScratchFolder& folder, const char* name, int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(kRightHalf);
    QPainter(&image).fillRect(0, 0, width / 2, height, QColor(kLeftHalf));
    image.setPixel(0, height - 1, kLowerLeft);
    folder.Write(name, EncodedImage(image, "PNG"));
    return folder.Path(name);
}

}  // namespace tresk::testing
