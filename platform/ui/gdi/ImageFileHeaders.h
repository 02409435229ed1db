// What the headers of image files tell before they are decoded: whether a
// BMP, JPEG or GIF file holds all the data of the image its headers announce
// (their decoders would fill a short file's missing part with black instead
// of failing; PNG's decoder notices a short file itself), and the colour
// table of a GIF file, which its decoder does not keep. Internal to the
// library.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace tresk::ui {

// False for a BMP, JPEG or GIF file whose data ends before its (first)
// image does or whose headers are malformed; true for everything else.
bool HoldsWholeImage(std::string_view bytes);
// True for a BMP file whose pixels are run-length coded: its codes may end
// before the last row or step over pixels, which its decoder leaves unset.
bool IsRunLengthBmp(std::string_view bytes);
// The colours (0xFFRRGGBB) of the table of a GIF file's first image: its own
// or else the file's; empty for other files and for GIF files without one.
std::vector<std::uint32_t> GifColorTable(std::string_view bytes);

}  // namespace tresk::ui
