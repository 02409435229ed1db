// The bitmaps as rows of pixels: '#' black, '+' the shadow grey (0x808080),
// '.' the light grey that becomes the background.
#include <tresk/dialogs/rollup/RollupBitmaps.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <span>

namespace tresk::dialogs {
namespace {

// Keeps small pictures as text and paints them without any bitmap resource. An id is looked up in
// a fixed table, and the rows found there are turned into filled one-pixel-high rectangles. The
// size query and the drawing share that lookup, so an unknown id gives an empty size from one and
// false from the other.
struct PixelBitmap {
    UINT id;
    std::span<const char* const> rows;
};

constexpr const char* kArrowDown[] = {
    "#######",
    ".#####.",
    "..###..",
    "...#...",
};
constexpr const char* kArrowUp[] = {
    "...#...",
    "..###..",
    ".#####.",
    "#######",
};
constexpr const char* kCentre[] = {
    ".......#.......",
    ".......#.......",
    ".....#####.....",
    "....+..#..+....",
    "...+...#...+...",
    "..#....#....#..",
    "..#.........#..",
    "#####.....#####",
    "..#.........#..",
    "..#....#....#..",
    "...+...#...+...",
    "....+..#..+....",
    ".....#####.....",
    ".......#.......",
    ".......#.......",
};
constexpr const char* kPin[] = {
    "...............",
    "........#......",
    "........##.....",
    "........#+#....",
    "...#####+.+#...",
    "....#+.....#...",
    ".....#+...#....",
    "....#+#..#.....",
    "...#+.#.#......",
    "..#+...##......",
    ".#+....#.......",
    "#+.............",
    "+..............",
    "...............",
    "...............",
};

// The spans refer to the static arrays above. Within a picture the rows must be equally long, as
// the first one sets the width used to index them all.
constexpr std::array kBitmaps{
    PixelBitmap{kArrowDownBitmap, kArrowDown},
    PixelBitmap{kArrowUpBitmap, kArrowUp},
    PixelBitmap{kCentreBitmap, kCentre},
    PixelBitmap{kPinBitmap, kPin},
};

const PixelBitmap* FindBitmap(UINT id) {
    const auto found = std::find_if(kBitmaps.begin(), kBitmaps.end(), [id](const PixelBitmap& b) { return b.id == id; });
    return found == kBitmaps.end() ? nullptr : &*found;
}

COLORREF ColourOf(char pixel, COLORREF background) {
    switch (pixel) {
    case '#': return RGB(0, 0, 0);
    case '+': return RGB(0x80, 0x80, 0x80);
    // Covers the light grey and the padding beyond the picture alike.
    default: return background;
    }
}

}  // namespace

CSize RollupBitmapSize(UINT id) {
    const PixelBitmap* bitmap = FindBitmap(id);
    if (!bitmap) return CSize(0, 0);
    return CSize(static_cast<int>(std::strlen(bitmap->rows[0])), static_cast<int>(bitmap->rows.size()));
}

bool DrawRollupBitmap(CDC& dc, UINT id, int x, int y, int width, int height, COLORREF background) {
    const PixelBitmap* bitmap = FindBitmap(id);
    if (!bitmap) return false;
    const CSize size = RollupBitmapSize(id);
    // A width or height of zero or less draws nothing, yet the result is still true.
    for (int row = 0; row < height; ++row) {
        // Runs of one colour are filled at once.
        for (int column = 0; column < width;) {
            const auto pixelAt = [&](int c) {
                // The bounds are tested before the row is read, so a larger requested area is
                // padded instead of reading past the picture.
                return row < size.cy && c < size.cx ? bitmap->rows[static_cast<std::size_t>(row)][c] : '.';
            };
            const char pixel = pixelAt(column);
            int end = column + 1;
            while (end < width && pixelAt(end) == pixel) ++end;
            // The right edge is exclusive. Row 1 of the down arrow at width 8 gives the runs 0 to
            // 1, 1 to 6 and 6 to 8, the last taking in the padding: three fills for eight pixels.
            const CRect run(x + column, y + row, x + end, y + row + 1);
            dc.FillSolidRect(&run, ColourOf(pixel, background));
            column = end;
        }
    }
    return true;
}

}  // namespace tresk::dialogs
