// Fuzz target for stored window positions: the input, read as UTF-8 and cut
// at its first NUL byte, is read for a window whose size comes from the
// input's first bytes. A rectangle read back is never empty, and its width
// and height are measurable without overflow.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include <tresk/core/registry/WindowPositionText.h>
#include <tresk/platform/base/CodePage.h>
#include <tresk/platform/base/String.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::int32_t dimensions[2] = {0, 0};
    const std::size_t head = std::min(size, sizeof dimensions);
    std::memcpy(dimensions, data, head);
    std::string_view bytes(reinterpret_cast<const char*>(data) + head, size - head);
    bytes = bytes.substr(0, bytes.find('\0'));
    const CString text(std::wstring_view(tresk::codepage::FromUtf8(bytes)));
    const auto read = tresk::registry::ParseWindowPosition(text, CSize(dimensions[0], dimensions[1]));
    if (!read) return 0;
    if (read->form != 1 && read->form != 3) std::abort();
    if (!read->rect) return 0;
    const CRect& rect = *read->rect;
    const long long width = static_cast<long long>(rect.right) - rect.left;
    const long long height = static_cast<long long>(rect.bottom) - rect.top;
    if (width <= 0 || height <= 0 || width > INT32_MAX || height > INT32_MAX) std::abort();
    if (rect.Width() != width || rect.Height() != height) std::abort();
    return 0;
}
