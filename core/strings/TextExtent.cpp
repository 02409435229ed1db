// The text-measuring seam of kovStrUtil.
#include <tresk/core/strings/TextExtent.h>

#include <climits>

#include <tresk/platform/system/ReplaceableFunction.h>
#include <tresk/platform/ui/gdi/Gdi.h>

namespace tresk::textextent {
namespace {

detail::ReplaceableFunction<LineMeasurer>& InstalledMeasurer() {
    static detail::ReplaceableFunction<LineMeasurer> measurer;
    return measurer;
}

bool MeasureWithWindowLayer(CDC& dc, std::wstring_view line, CSize& size) {
    if (line.size() > static_cast<std::size_t>(INT_MAX)) return false;
    SIZE measured{0, 0};
    if (!::GetTextExtentPoint32W(dc.GetSafeHdc(), line.data(), static_cast<int>(line.size()), &measured)) return false;
    size = CSize(measured);
    return true;
}

}  // namespace

LineMeasurer SetLineMeasurer(LineMeasurer measurer) { return InstalledMeasurer().Replace(std::move(measurer)); }

bool MeasureLine(CDC& dc, std::wstring_view line, CSize& size) {
    if (const auto measurer = InstalledMeasurer().Current()) return (*measurer)(dc, line, size);
    return MeasureWithWindowLayer(dc, line, size);
}

LineMeasurer FixedMetricMeasurer(int characterWidth, int lineHeight) {
    return [characterWidth, lineHeight](CDC&, std::wstring_view line, CSize& size) {
        size = CSize(static_cast<int>(line.size()) * characterWidth, lineHeight);
        return true;
    };
}

}  // namespace tresk::textextent
