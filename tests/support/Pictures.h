// Pictures that tests draw, kept for a person to look at: written as PNG
// files into the folder TRESK_TEST_PICTURES names, and nowhere when it is
// not set.
#pragma once

#include <QImage>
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

}  // namespace tresk::testing
