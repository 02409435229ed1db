// Pictures compared with reference PNG files committed beside the tests. A
// picture matches when it has the reference's size and nearly every pixel
// lies within a small distance of the reference's, so that small changes of
// font smoothing pass while a moved, clipped or recoloured part fails. With
// TRESK_UPDATE_PICTURES set the references are written instead, to be
// looked at before they are committed.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/Pictures.h"

namespace tresk::testing {

// The reference pictures of the tests in one folder below tests/ ("units/menu").
inline std::filesystem::path ReferencePictures(const char* testFolder) {
    return std::filesystem::path(TRESK_TESTS_SOURCE_DIR) / testFolder / "pictures";
}

inline ::testing::AssertionResult MatchesReferencePicture(const QImage& picture,
                                                          const std::filesystem::path& reference) {
    if (picture.isNull()) return ::testing::AssertionFailure() << "no picture for " << reference;
    KeepPicture(picture, reference.stem().string());
    const QString path = QString::fromStdString(reference.string());
    if (const char* update = std::getenv("TRESK_UPDATE_PICTURES"); update && *update) {
        std::filesystem::create_directories(reference.parent_path());
        return picture.save(path, "PNG") ? ::testing::AssertionSuccess()
                                         : ::testing::AssertionFailure() << "cannot write " << reference;
    }
    const QImage expected = QImage(path).convertToFormat(QImage::Format_ARGB32);
    if (expected.isNull()) return ::testing::AssertionFailure() << "no reference picture " << reference;
    const QImage actual = picture.convertToFormat(QImage::Format_ARGB32);
    if (actual.size() != expected.size()) {
        return ::testing::AssertionFailure() << reference << ": size " << actual.width() << "x" << actual.height()
                                             << " instead of " << expected.width() << "x" << expected.height();
    }
    constexpr int kChannelTolerance = 24;
    long long differing = 0;
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            const QRgb a = actual.pixel(x, y);
            const QRgb b = expected.pixel(x, y);
            const int distance = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                           std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
            if (distance > kChannelTolerance) {
                ++differing;
            }
        }
    }
    // At most one pixel in a hundred may differ.
    if (differing * 100 > static_cast<long long>(actual.width()) * actual.height()) {
        return ::testing::AssertionFailure() << reference << ": " << differing << " pixels differ";
    }
    return ::testing::AssertionSuccess();
}

}  // namespace tresk::testing
