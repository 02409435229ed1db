// The walks over BMP, JPEG and GIF headers that find where an image's data
// ends, and the colour table of a GIF file.
#include <tresk/platform/ui/gdi/ImageFileHeaders.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace tresk::ui {
namespace {

std::uint32_t Byte(std::string_view bytes, std::size_t at) { return static_cast<unsigned char>(bytes[at]); }

std::uint32_t Little16(std::string_view bytes, std::size_t at) { return Byte(bytes, at) | Byte(bytes, at + 1) << 8; }

std::uint32_t Little32(std::string_view bytes, std::size_t at) {
    return Little16(bytes, at) | Little16(bytes, at + 2) << 16;
}

bool StartsWith(std::string_view bytes, std::string_view signature) { return bytes.substr(0, signature.size()) == signature; }

// The compressions of a BMP file's pixels.
constexpr std::uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6;

// BMP: the pixel rows (or, for run-length coding, the coded bytes the header
// counts) must lie inside the file, after headers of a size the format knows;
// a compression it does not know is refused, since a reader would fill what
// it cannot decode with whatever lay in memory.
bool BmpHoldsWholeImage(std::string_view bytes) {
    constexpr std::size_t kFileHeader = 14;
    if (bytes.size() < kFileHeader + 12) return false;
    const std::uint64_t dataStart = Little32(bytes, 10);
    const std::uint32_t infoSize = Little32(bytes, 14);
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::uint32_t bitsPerPixel = 0;
    std::uint32_t compression = 0;
    std::uint64_t codedSize = 0;
    if (infoSize == 12) {
        width = Little16(bytes, 18);
        height = Little16(bytes, 20);
        bitsPerPixel = Little16(bytes, 24);
    } else if (infoSize >= 40 && infoSize <= 124 && bytes.size() >= kFileHeader + 40) {
        width = static_cast<std::int32_t>(Little32(bytes, 18));
        // Below zero for rows stored top to bottom.
        height = static_cast<std::int32_t>(Little32(bytes, 22));
        bitsPerPixel = Little16(bytes, 28);
        compression = Little32(bytes, 30);
        codedSize = Little32(bytes, 34);
    } else {
        return false;
    }
    if (width <= 0 || height == 0 || height == INT32_MIN || dataStart < kFileHeader + infoSize) return false;
    switch (compression) {
    case kRgb:
    case kBitFields:
    case kAlphaBitFields: {
        const std::uint64_t rowBytes = (static_cast<std::uint64_t>(width) * bitsPerPixel + 31) / 32 * 4;
        return dataStart + rowBytes * static_cast<std::uint64_t>(std::llabs(height)) <= bytes.size();
    }
    case kRle8:
    case kRle4: return codedSize != 0 && dataStart + codedSize <= bytes.size();
    default: return false;
    }
}

// JPEG: the segments up to the end-of-image marker, stepping over each scan's
// coded data, in which 0xFF is followed by 0x00 or a restart marker.
bool JpegHoldsWholeImage(std::string_view bytes) {
    constexpr std::uint32_t kStartOfScan = 0xDA, kEndOfImage = 0xD9;
    std::size_t at = 2;
    while (true) {
        if (at >= bytes.size() || Byte(bytes, at) != 0xFF) return false;
        while (at < bytes.size() && Byte(bytes, at) == 0xFF) ++at;
        if (at >= bytes.size()) return false;
        const std::uint32_t marker = Byte(bytes, at++);
        if (marker == kEndOfImage) return true;
        const bool standsAlone = marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
        if (standsAlone) continue;
        if (at + 2 > bytes.size()) return false;
        const std::size_t length = (Byte(bytes, at) << 8) | Byte(bytes, at + 1);
        if (length < 2) return false;
        at += length;
        if (marker != kStartOfScan) continue;
        for (; at + 1 < bytes.size(); ++at) {
            if (Byte(bytes, at) != 0xFF) continue;
            const std::uint32_t next = Byte(bytes, at + 1);
            if (next != 0x00 && next != 0xFF && (next < 0xD0 || next > 0xD7)) break;
        }
        if (at + 1 >= bytes.size()) return false;
    }
}

// Where a GIF file's first image lies: whether its coded data ends inside
// the file, and the place and number of entries of its colour table.
struct GifFirstImage {
    bool whole = false;
    std::size_t tableStart = 0;
    std::size_t tableEntries = 0;
};

std::size_t GifTableEntries(std::uint32_t flags) { return (flags & 0x80) ? std::size_t{2} << (flags & 0x07) : 0; }

GifFirstImage FindGifFirstImage(std::string_view bytes) {
    constexpr std::size_t kScreenEnd = 13;
    GifFirstImage image;
    if (bytes.size() < kScreenEnd) return image;
    image.tableStart = kScreenEnd;
    image.tableEntries = GifTableEntries(Byte(bytes, 10));
    std::size_t at = kScreenEnd + 3 * image.tableEntries;
    // Steps over a run of sub-blocks and its terminator; false when the data
    // ends first.
    const auto skipSubBlocks = [&]() {
        while (at < bytes.size()) {
            const std::size_t length = Byte(bytes, at++);
            if (length == 0) return true;
            at += length;
        }
        return false;
    };
    constexpr std::uint32_t kExtension = 0x21, kImage = 0x2C;
    while (at < bytes.size()) {
        const std::uint32_t block = Byte(bytes, at);
        if (block == kExtension) {
            at += 2;
            if (!skipSubBlocks()) return image;
        } else if (block == kImage) {
            constexpr std::size_t kDescriptor = 10;
            if (at + kDescriptor > bytes.size()) return image;
            if (const std::size_t own = GifTableEntries(Byte(bytes, at + 9))) {
                image.tableStart = at + kDescriptor;
                image.tableEntries = own;
            }
            at += kDescriptor + 3 * GifTableEntries(Byte(bytes, at + 9));
            // The code size of the coded data.
            ++at;
            image.whole = skipSubBlocks();
            return image;
        } else {
            return image;
        }
    }
    return image;
}

}  // namespace

bool IsRunLengthBmp(std::string_view bytes) {
    if (!StartsWith(bytes, "BM") || bytes.size() < 34 || Little32(bytes, 14) < 40) return false;
    const std::uint32_t compression = Little32(bytes, 30);
    return compression == kRle8 || compression == kRle4;
}

bool HoldsWholeImage(std::string_view bytes) {
    if (StartsWith(bytes, "BM")) return BmpHoldsWholeImage(bytes);
    if (StartsWith(bytes, "\xFF\xD8")) return JpegHoldsWholeImage(bytes);
    if (StartsWith(bytes, "GIF8")) return FindGifFirstImage(bytes).whole;
    return true;
}

std::vector<std::uint32_t> GifColorTable(std::string_view bytes) {
    if (!StartsWith(bytes, "GIF8")) return {};
    const GifFirstImage image = FindGifFirstImage(bytes);
    std::vector<std::uint32_t> colors;
    for (std::size_t entry = 0; entry < image.tableEntries; ++entry) {
        const std::size_t at = image.tableStart + 3 * entry;
        if (at + 3 > bytes.size()) break;
        colors.push_back(0xFF000000 | Byte(bytes, at) << 16 | Byte(bytes, at + 1) << 8 | Byte(bytes, at + 2));
    }
    return colors;
}

}  // namespace tresk::ui
