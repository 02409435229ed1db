// Reading image files into bitmap pixels: PNG, BMP, JPEG and GIF (its first
// frame), told apart by their content. An image is refused before anything
// is decoded when it has more than kMaxImagePixels pixels or its file ends
// before its data does. Decoded files are kept by path, identity, size and
// modification time, so that a file read again unchanged is not decoded
// again; files written in the last seconds are not kept. Internal to the
// library.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/ui/gdi/GdiObjects.h>

namespace tresk::ui {

// 32 Mi pixels, 128 MiB at four bytes each: a page-sized scan at 300 dpi fits.
inline constexpr long long kMaxImagePixels = 1LL << 25;
// Files larger than this are refused before they are read.
inline constexpr std::size_t kMaxImageFileBytes = std::size_t{1} << 28;

// The pixels of an image file's bytes; none when they are no whole image of
// the formats above or have too many pixels.
TRESK_TESTABLE std::optional<Bitmap> DecodeImage(std::string_view bytes);
// The pixels of the image file at `path` (which may use '\'); none when it
// cannot be read or decoded.
std::optional<Bitmap> ReadImageFile(std::wstring_view path);
// Forgets every decoded file, so that the next read of each decodes it.
TRESK_TESTABLE void ForgetDecodedImages();

}  // namespace tresk::ui
