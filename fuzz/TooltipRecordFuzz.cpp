// Fuzz target for tooltip records as hosts fill them from their texts and
// settings: the text split at its first '|', content sizes after the scale
// factor, content kinds, and the window's size and place from those sizes.
// The first 24 bytes give the numbers (content width and height, kind,
// anchor, work area, factor); the rest is the text, UTF-8 or UTF-16 by the
// first byte. The results must keep their promises: text and extended text
// make the record again, sizes stay in range, and the window lies in the
// work area's size.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include <tresk/controls/tooltips/TooltipLayout.h>

#include "WideInput.h"

namespace {

std::int32_t Number(const std::uint8_t* data, int index) {
    std::int32_t value = 0;
    std::memcpy(&value, data + 4 * index, 4);
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tresk::tooltips;
    constexpr std::size_t kNumbers = 24;
    if (size < kNumbers + 1) return 0;
    const std::wstring text = tresk::fuzzing::WideInput(
        std::string_view(reinterpret_cast<const char*>(data + kNumbers + 1), size - kNumbers - 1), data[kNumbers] & 1);
    const CString record(text.c_str());
    const TooltipTexts texts = SplitTooltipText(record);
    const bool split = record.Find(L'|') >= 0;
    if ((split ? texts.text + L"|" + texts.extended : texts.text) != record) {
        tresk::fuzzing::Fail("tooltip record", "the texts do not make the record again");
    }
    if (texts.text.Find(L'|') >= 0) tresk::fuzzing::Fail("tooltip record", "the text holds a '|'");

    const double factor = (data[20] % 32) / 8.0;
    const int width = ScaleContentExtent(Number(data, 0), factor);
    const int height = ScaleContentExtent(Number(data, 1), factor);
    if (width < 0 || width > kMaxContentExtent || height < 0 || height > kMaxContentExtent) {
        tresk::fuzzing::Fail("tooltip record", "a content size is out of range");
    }
    const int kind = KnownContentKind(Number(data, 2));
    if (kind < 0 || kind > 4) tresk::fuzzing::Fail("tooltip record", "an unknown content kind");

    const RECT work{0, 0, 1 + (data[21] << 4), 1 + (data[22] << 4)};
    const POINT anchor{static_cast<std::int16_t>(Number(data, 3)), static_cast<std::int16_t>(Number(data, 3) >> 16)};
    const bool tail = data[23] & 1;
    const CSize window = TooltipWindowSize(CSize(width, height), CSize(height, width), tail, work);
    if (window.cx < 1 || window.cy < 1 || window.cx > work.right || window.cy > work.bottom) {
        tresk::fuzzing::Fail("tooltip record", "the window does not fit the work area");
    }
    const TooltipPlacement placement = PlaceTooltip(anchor, window, tail, work, 32);
    const CRect client = TooltipClientArea(window, placement.quadrant, tail);
    if (client.right < client.left || client.bottom < client.top) {
        tresk::fuzzing::Fail("tooltip record", "the client area is inverted");
    }
    IsOpenableLink(record);
    return 0;
}
