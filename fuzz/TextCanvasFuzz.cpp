// Fuzz target for placing texts into the grid of character cells of the
// print engine's text output: any text in any cell rectangle, with any
// alignment, must not crash, must leave every row at least the column count
// long, and each line FindLineBreak gives must fit the rectangle's width and
// the rest of the text.
//
// Input: the column and row counts (a byte each), the rectangle's left, top,
// right and bottom (32 bits each), the alignment (a byte), then the text
// (UTF-8).
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include <tresk/print/engine/TextCanvas.h>

#include "FuzzInput.h"
#include "WideInput.h"

namespace {

using tresk::fuzzing::Fail;

constexpr const char* kTarget = "text canvas";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tresk::fuzzing::FuzzInput input(data, size);
    const int columns = input.Byte();
    const int rows = input.Byte();
    const auto left = input.Raw<std::int32_t>();
    const auto top = input.Raw<std::int32_t>();
    const auto right = input.Raw<std::int32_t>();
    const auto bottom = input.Raw<std::int32_t>();
    const int alignment = input.Byte() % 4;
    const CString text(input.Text('\0').c_str());

    const long long width = std::max(0LL, static_cast<long long>(right) - std::max(left, 0));
    for (int start = 0; start < text.GetLength(); ++start) {
        const int piece = tresk::print::FindLineBreak(text, start, static_cast<int>(width), text.GetLength());
        if (piece < 0 || piece > width || piece > text.GetLength() - start) Fail(kTarget, "a line that does not fit");
        if (start > 64) break;
    }

    tresk::print::CTextCanvas canvas(columns, rows);
    canvas.PlaceText(text, left, top, right, bottom, alignment);
    if (canvas.RowCount() != rows) Fail(kTarget, "rows gained or lost");
    for (const std::wstring& row : canvas.Rows()) {
        if (static_cast<int>(row.size()) < columns) Fail(kTarget, "a row shorter than the column count");
    }
    return 0;
}
