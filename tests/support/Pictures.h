// Pictures that tests draw, kept for a person to look at: written as PNG
// files into the folder TRESK_TEST_PICTURES names, and nowhere when it is
// not set; and where a picture's ink lies.
#pragma once

#include <QImage>
#include <QRect>
#include <QString>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace tresk::testing {

inline void KeepPicture(const QImage& picture, const std::string& name) {
    const char* folder = std::getenv("TRESK_TEST_PICTURES");
    if (!folder || !*folder) return;
    std::filesystem::create_directories(folder);
    picture.save(QString::fromStdString((std::filesystem::path(folder) / (name + ".png")).string()), "PNG");
}

// The bounds of the ink (dark pixels) inside a rectangle of the picture.
inline QRect InkIn(const QImage& picture, const QRect& area) {
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qGray(picture.pixel(x, y)) < 160) ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

}  // namespace tresk::testing
