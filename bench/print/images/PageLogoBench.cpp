// The logo of a page read 200 times, as each page change reads its page's
// image objects again: CWImage::LoadFromPath with its cache of decoded files,
// the same with the cache emptied before each read, and Qt's image reader
// decoding the file each time.
#include <tresk/platform/ui/gdi/ImageFiles.h>
#include <tresk/print/images/WImage.h>

#include <QImage>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "support/ScratchFolder.h"
#include "support/TestImages.h"

namespace {

constexpr int kPageChanges = 200;

// A logo of 600 by 200 pixels, shapes with smooth and transparent edges, as a
// PNG file.
struct LogoFile {
    LogoFile() {
        QImage logo(600, 200, QImage::Format_ARGB32);
        logo.fill(Qt::transparent);
        QPainter painter(&logo);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QColor(0, 90, 160));
        painter.drawEllipse(10, 10, 180, 180);
        QLinearGradient band(200, 0, 600, 0);
        band.setColorAt(0, QColor(0, 90, 160));
        band.setColorAt(1, QColor(120, 190, 60, 128));
        painter.setBrush(band);
        painter.drawRoundedRect(200, 60, 390, 80, 20, 20);
        painter.end();
        folder.Write("Firma_HeadLogo.png", tresk::testing::EncodedImage(logo, "PNG"));
        // A logo made long before it is printed.
        std::filesystem::last_write_time(folder.Native("Firma_HeadLogo.png"),
                                         std::filesystem::file_time_type::clock::now() - std::chrono::hours(24));
        path = folder.Path("Firma_HeadLogo.png");
    }
    tresk::testing::ScratchFolder folder;
    CString path;
};

const LogoFile& Logo() {
    static const LogoFile logo;
    return logo;
}

void BM_PageLogo_Tresk(benchmark::State& state) {
    const CString& path = Logo().path;
    for (auto _ : state) {
        for (int page = 0; page < kPageChanges; ++page) {
            CWImage image;
            benchmark::DoNotOptimize(image.LoadFromPath(path));
        }
    }
}

void BM_PageLogo_Uncached(benchmark::State& state) {
    const CString& path = Logo().path;
    for (auto _ : state) {
        for (int page = 0; page < kPageChanges; ++page) {
            tresk::ui::ForgetDecodedImages();
            CWImage image;
            benchmark::DoNotOptimize(image.LoadFromPath(path));
        }
    }
}

void BM_PageLogo_QImageReader(benchmark::State& state) {
    const QString path = QString::fromWCharArray(Logo().path.GetString());
    for (auto _ : state) {
        for (int page = 0; page < kPageChanges; ++page) {
            QImageReader reader(path);
            benchmark::DoNotOptimize(reader.read());
        }
    }
}

BENCHMARK(BM_PageLogo_Tresk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageLogo_Uncached)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageLogo_QImageReader)->Unit(benchmark::kMillisecond);

}  // namespace
