// EM_FORMATRANGE over a copy of the control's Qt document, laid out at the
// target's pixels an inch: twips become its logical units (1440 an inch),
// point sizes its pixels. The range is taken line by line while the lines
// fit the rectangle's height, and drawn through the device context's
// painter, so its mapping scales and moves what is drawn.
#include <tresk/platform/ui/controls/RichTextRange.h>

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <vector>

#include <tresk/platform/ui/controls/RichTextDocument.h>
#include <tresk/platform/ui/gdi/ContextMapping.h>
#include <tresk/platform/ui/gdi/Gdi.h>

namespace tresk::ui::richtext {
namespace {

constexpr double kTwipsPerInch = 1440.0;
constexpr double kMetresPerInch = 0.0254;

// One laid-out line: its first character's position and where it lies,
// with the space before its paragraph when it is the first line and the
// space after it when it is the last.
struct Line {
    int start;
    double top;
    double bottom;
};

std::vector<Line> LinesOf(const QTextDocument& document) {
    std::vector<Line> lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        if (!layout) continue;
        const double origin = layout->position().y();
        const QTextBlockFormat format = block.blockFormat();
        const int count = layout->lineCount();
        for (int index = 0; index < count; ++index) {
            const QTextLine line = layout->lineAt(index);
            double top = origin + line.y();
            double bottom = top + line.height();
            if (index == 0) top -= format.topMargin();
            if (index == count - 1) bottom += format.bottomMargin();
            lines.push_back(Line{block.position() + line.textStart(), top, bottom});
        }
    }
    return lines;
}

// The lines of the range that the height holds, the first one always.
struct Fitted {
    int next = 0;
    double top = 0;
    double height = 0;
};

Fitted Fit(const std::vector<Line>& lines, int first, int stop, double height) {
    Fitted fitted{first, 0, 0};
    if (first >= stop || lines.empty()) return fitted;
    // The line that holds `first`: the last one that starts at or before it.
    std::size_t index = 0;
    while (index + 1 < lines.size() && lines[index + 1].start <= first) ++index;
    fitted.top = lines[index].top;
    fitted.next = stop;
    for (std::size_t taken = index; taken < lines.size() && lines[taken].start < stop; ++taken) {
        if (taken != index && lines[taken].bottom - fitted.top > height) {
            fitted.next = lines[taken].start;
            break;
        }
        fitted.height = lines[taken].bottom - fitted.top;
    }
    return fitted;
}

int Dpi(HDC target, HDC output, int index) {
    const int dpi = GetDeviceCaps(target, index);
    return dpi > 0 ? dpi : GetDeviceCaps(output, index);
}

LONG ToTwips(double units, int dpi) {
    return static_cast<LONG>(std::clamp(std::round(units * kTwipsPerInch / dpi), double(INT_MIN), double(INT_MAX)));
}

double FromTwips(long long twips, int dpi) { return static_cast<double>(twips) * dpi / kTwipsPerInch; }

void Draw(QTextDocument& document, HDC hdc, const FORMATRANGE& range, int dpiX, int dpiY, const Fitted& fitted) {
    const std::shared_ptr<QPainter> painter = PainterOf(hdc);
    if (!painter || fitted.height <= 0) return;
    const double width = document.textWidth();
    const QRectF band(-width, fitted.top, 3 * width, fitted.height);
    painter->save();
    painter->translate(FromTwips(range.rc.left, dpiX), FromTwips(range.rc.top, dpiY) - fitted.top);
    painter->setClipRect(band, Qt::IntersectClip);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = band;
    context.palette.setColor(QPalette::Text, Qt::black);
    document.documentLayout()->draw(painter.get(), context);
    painter->restore();
}

}  // namespace

LRESULT FormatRange(const QTextDocument& content, const CharacterFormat& defaults, WPARAM draw, FORMATRANGE* range) {
    if (!range) return 0;
    const int dpiX = Dpi(range->hdcTarget, range->hdc, LOGPIXELSX);
    const int dpiY = Dpi(range->hdcTarget, range->hdc, LOGPIXELSY);
    if (dpiX <= 0 || dpiY <= 0) {
        range->rc.bottom = range->rc.top;
        return 0;
    }
    // The target's resolution decides the lines: point sizes become its
    // pixels.
    QImage device(1, 1, QImage::Format_ARGB32_Premultiplied);
    device.setDotsPerMeterX(static_cast<int>(std::lround(dpiX / kMetresPerInch)));
    device.setDotsPerMeterY(static_cast<int>(std::lround(dpiY / kMetresPerInch)));
    const std::unique_ptr<QTextDocument> document(content.clone());
    document->documentLayout()->setPaintDevice(&device);
    document->setDefaultFont(QtCharFormat(defaults).font());
    document->setDocumentMargin(0);
    const double width = FromTwips(static_cast<long long>(range->rc.right) - range->rc.left, dpiX);
    document->setTextWidth(std::max(width, 1.0));
    document->size();

    const int end = std::max(document->characterCount() - 1, 0);
    const int first = std::clamp<LONG>(range->chrg.cpMin, 0, end);
    const int stop = range->chrg.cpMax < 0 ? end : std::clamp<LONG>(range->chrg.cpMax, first, end);
    const double height = FromTwips(static_cast<long long>(range->rc.bottom) - range->rc.top, dpiY);
    const Fitted fitted = Fit(LinesOf(*document), first, stop, height);
    if (draw) Draw(*document, range->hdc, *range, dpiX, dpiY, fitted);
    range->rc.bottom = static_cast<LONG>(std::clamp<long long>(
        static_cast<long long>(range->rc.top) + ToTwips(fitted.height, dpiY), INT_MIN, INT_MAX));
    return fitted.next;
}

}  // namespace tresk::ui::richtext
