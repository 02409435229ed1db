// kovStrUtil's size of a multi-line text in a device context.
#include <tresk/core/strings/StrUtil.h>

#include <algorithm>
#include <string_view>

#include <tresk/core/strings/TextExtent.h>

// The whole text gives the line height h; each line feed adds a line of
// height h and 2 pixels of spacing, and the widest line gives the width.
int kovStrUtil::GetTextExtentPoint32W(CDC* dc, const wchar_t* text, CSize& size) {
    if (!dc || !dc->GetSafeHdc()) return 0;
    const std::wstring_view whole = text ? std::wstring_view(text) : std::wstring_view();
    CSize wholeSize;
    if (!tresk::textextent::MeasureLine(*dc, whole, wholeSize)) return 0;
    const auto lineFeeds = std::count(whole.begin(), whole.end(), L'\n');
    if (lineFeeds == 0) {
        size = wholeSize;
        return 1;
    }
    LONG width = 0;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = whole.find(L'\n', start);
        CSize lineSize;
        if (!tresk::textextent::MeasureLine(*dc, whole.substr(start, end - start), lineSize)) return 0;
        width = std::max(width, lineSize.cx);
        if (end == std::wstring_view::npos) break;
        start = end + 1;
    }
    const LONG height = wholeSize.cy;
    size = CSize(width, height + static_cast<LONG>(lineFeeds) * (height + 2));
    return 1;
}
