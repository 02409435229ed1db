// Image files made by the tests themselves: PNG, JPEG and 24-bit BMP files
// written by Qt's writers, and BMP, GIF and PNG files assembled byte by byte,
// so that their headers say what a case needs (rows stored top down, colour
// tables, run-length coding, a transparent colour, a logical screen larger
// than the image, dimensions without pixels).
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tresk::testing {

// The image as a file of Qt's writer for the format ("PNG", "JPEG", "BMP").
inline std::string EncodedImage(const QImage& image, const char* format, int quality = -1) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes.toStdString();
}

// An image of colour-table entries: width, height, the table and the entry
// of each pixel.
struct IndexedImage {
    int width;
    int height;
    std::vector<QRgb> colors;
    std::function<int(int x, int y)> entry;
};

namespace image_bytes {

inline void Put16(std::string& out, std::uint32_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

inline void Put32(std::string& out, std::uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

inline void PutBig32(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

inline std::uint32_t Crc32(const std::string& bytes) {
    std::uint32_t crc = 0xFFFFFFFF;
    for (const char c : bytes) {
        crc ^= static_cast<unsigned char>(c);
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

}  // namespace image_bytes

// An 8-bit BMP with a colour table; its rows bottom up, or top down (a
// negative height), each row plain or run-length coded.
inline std::string IndexedBmp(const IndexedImage& image, bool topDown, bool runLength) {
    using namespace image_bytes;
    std::string pixels;
    for (int row = 0; row < image.height; ++row) {
        const int y = topDown ? row : image.height - 1 - row;
        if (!runLength) {
            for (int x = 0; x < image.width; ++x) pixels += static_cast<char>(image.entry(x, y));
            while (pixels.size() % 4) pixels += '\0';
            continue;
        }
        for (int x = 0; x < image.width;) {
            const int entry = image.entry(x, y);
            int run = 1;
            while (x + run < image.width && run < 255 && image.entry(x + run, y) == entry) ++run;
            pixels += static_cast<char>(run);
            pixels += static_cast<char>(entry);
            x += run;
        }
        pixels += std::string("\0\0", 2);
    }
    if (runLength) pixels += std::string("\0\x01", 2);
    const std::uint32_t tableBytes = static_cast<std::uint32_t>(image.colors.size() * 4);
    const std::uint32_t dataStart = 14 + 40 + tableBytes;
    std::string file = "BM";
    Put32(file, dataStart + static_cast<std::uint32_t>(pixels.size()));
    Put32(file, 0);
    Put32(file, dataStart);
    Put32(file, 40);
    Put32(file, static_cast<std::uint32_t>(image.width));
    Put32(file, static_cast<std::uint32_t>(topDown ? -image.height : image.height));
    Put16(file, 1);
    Put16(file, 8);
    Put32(file, runLength ? 1 : 0);
    Put32(file, static_cast<std::uint32_t>(pixels.size()));
    Put32(file, 2835);
    Put32(file, 2835);
    Put32(file, static_cast<std::uint32_t>(image.colors.size()));
    Put32(file, 0);
    for (const QRgb color : image.colors) {
        file += static_cast<char>(qBlue(color));
        file += static_cast<char>(qGreen(color));
        file += static_cast<char>(qRed(color));
        file += '\0';
    }
    return file + pixels;
}

// A GIF of one image on a logical screen of at least the image's size, with
// a 256-entry colour table (the image's colours, then black) and optionally
// a transparent entry. The coded data holds each pixel as a literal code.
inline std::string IndexedGif(const IndexedImage& image, int transparentEntry = -1, int screenWidth = 0,
                              int screenHeight = 0) {
    using namespace image_bytes;
    std::string file = "GIF89a";
    Put16(file, static_cast<std::uint32_t>(std::max(screenWidth, image.width)));
    Put16(file, static_cast<std::uint32_t>(std::max(screenHeight, image.height)));
    file += static_cast<char>(0xF7);
    file += std::string("\0\0", 2);
    for (int i = 0; i < 256; ++i) {
        const QRgb color = i < static_cast<int>(image.colors.size()) ? image.colors[static_cast<std::size_t>(i)] : 0;
        file += static_cast<char>(qRed(color));
        file += static_cast<char>(qGreen(color));
        file += static_cast<char>(qBlue(color));
    }
    if (transparentEntry >= 0) {
        file += std::string("\x21\xF9\x04\x01\0\0", 6);
        file += static_cast<char>(transparentEntry);
        file += '\0';
    }
    file += ',';
    Put16(file, 0);
    Put16(file, 0);
    Put16(file, static_cast<std::uint32_t>(image.width));
    Put16(file, static_cast<std::uint32_t>(image.height));
    file += '\0';
    file += '\x08';
    // Nine-bit codes: a clear code before the code table would need a tenth bit.
    std::string coded;
    std::uint32_t bits = 0;
    int count = 0;
    const auto put = [&](std::uint32_t code) {
        bits |= code << count;
        for (count += 9; count >= 8; count -= 8) {
            coded += static_cast<char>(bits & 0xFF);
            bits >>= 8;
        }
    };
    constexpr std::uint32_t kClear = 256, kEnd = 257;
    put(kClear);
    int literals = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (literals == 254) {
                put(kClear);
                literals = 0;
            }
            put(static_cast<std::uint32_t>(image.entry(x, y)));
            ++literals;
        }
    }
    put(kEnd);
    if (count > 0) coded += static_cast<char>(bits & 0xFF);
    for (std::size_t at = 0; at < coded.size(); at += 255) {
        const std::size_t length = std::min<std::size_t>(255, coded.size() - at);
        file += static_cast<char>(length);
        file += coded.substr(at, length);
    }
    file += '\0';
    return file + ";";
}

// A PNG whose header announces width by height pixels and that holds none.
inline std::string PngWithoutPixels(std::uint32_t width, std::uint32_t height) {
    using namespace image_bytes;
    const auto chunk = [](const std::string& type, const std::string& data) {
        std::string out;
        PutBig32(out, static_cast<std::uint32_t>(data.size()));
        out += type + data;
        PutBig32(out, Crc32(type + data));
        return out;
    };
    std::string header;
    PutBig32(header, width);
    PutBig32(header, height);
    header += std::string("\x08\x06\0\0\0", 5);
    return "\x89PNG\r\n\x1A\n" + chunk("IHDR", header) + chunk("IEND", "");
}

}  // namespace tresk::testing
