// Device contexts: the table behind HDC handles, the paint cycle over Qt's
// paint events, memory contexts that draw into bitmaps, text measurement and
// output with the selected font, lines with the selected pen, filled
// rectangles, drawing bitmaps, and contexts on devices of their own
// (printers, recordings).
#include <tresk/platform/ui/gdi/GdiObjects.h>

#include <QFontMetrics>
#include <QPaintEngine>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPixmap>
#include <QPen>
#include <QScreen>
#include <QTextLayout>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <tresk/platform/ui/gdi/ContextDevice.h>
#include <tresk/platform/ui/gdi/ContextMapping.h>
#include <tresk/platform/ui/gdi/ThreadMemo.h>
#include <tresk/platform/ui/window/HandleTable.h>
#include <tresk/platform/ui/window/QtText.h>
#include <tresk/platform/ui/window/UiApplication.h>
#include <tresk/platform/ui/window/UiThreadState.h>
#include <tresk/platform/ui/window/WindowFunctions.h>
#include <tresk/platform/ui/window/WindowRecord.h>

namespace tresk::ui {
namespace {

// The resolution of every device context the layer makes: its fonts are
// measured in pixels of a 96-dpi screen.
constexpr int kPixelsPerInch = 96;

// What SaveDC keeps of a context.
struct SavedContextState {
    HFONT font;
    HPEN pen;
    HBRUSH brush;
    POINT position;
    COLORREF textColor;
    COLORREF backgroundColor;
    int backgroundMode;
    ContextMapping mapping;
};

struct DeviceContext {
    HWND window = nullptr;
    HFONT font = nullptr;
    // Lines are drawn one pixel wide in black until a pen is selected.
    HPEN pen = nullptr;
    HBRUSH brush = nullptr;
    POINT position{0, 0};
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF backgroundColor = RGB(255, 255, 255);
    int backgroundMode = OPAQUE;
    // A memory context holds a bitmap, and draws into it once it is not the
    // stock one.
    bool memory = false;
    HBITMAP bitmap = nullptr;
    std::shared_ptr<Bitmap> pixels;
    // A printer or a recording; null for the screen, windows and bitmaps.
    std::shared_ptr<ContextDevice> device;
    // Ends before the pixels or the device it draws into go.
    std::shared_ptr<QPainter> painter;
    ContextMapping mapping;
    // From the painter's device to its pixels (the client area's place in a
    // painted window); the painter draws with the mapping before it.
    QTransform deviceTransform;
    std::vector<SavedContextState> savedStates;
};

void ApplyMapping(DeviceContext& context) {
    if (context.painter) context.painter->setTransform(TransformOf(context.mapping) * context.deviceTransform);
}

using ContextTable = HandleTable<HDC, DeviceContext>;

ContextTable& Table() {
    static auto* table = new ContextTable(0x40010);
    return *table;
}

HDC Add(std::shared_ptr<DeviceContext> context) {
    context->font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    return Table().Add(std::move(context));
}

QColor ColorOf(COLORREF color) { return QColor(GetRValue(color), GetGValue(color), GetBValue(color)); }

QString TextOf(const wchar_t* text, int count) {
    const std::wstring_view view = count < 0 ? std::wstring_view(text) : std::wstring_view(text, count);
    QString result = ToQString(view);
    // Line ends are "\r\n" in the interface's texts and "\n" in Qt's.
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return result;
}

int QtTextFlags(UINT format) {
    int flags = 0;
    if (!(format & DT_NOPREFIX)) flags |= (format & DT_HIDEPREFIX) ? Qt::TextHideMnemonic : Qt::TextShowMnemonic;
    if (format & DT_SINGLELINE) flags |= Qt::TextSingleLine;
    // One line never breaks, whatever DT_WORDBREAK asks.
    if ((format & DT_WORDBREAK) && !(format & DT_SINGLELINE)) flags |= Qt::TextWordWrap;
    if (format & DT_EXPANDTABS) flags |= Qt::TextExpandTabs;
    return flags;
}

int QtAlignment(UINT format) {
    int alignment = (format & DT_CENTER) ? Qt::AlignHCenter : (format & DT_RIGHT) ? Qt::AlignRight : Qt::AlignLeft;
    if (format & DT_SINGLELINE) {
        alignment |= (format & DT_VCENTER) ? Qt::AlignVCenter : (format & DT_BOTTOM) ? Qt::AlignBottom : Qt::AlignTop;
    } else {
        alignment |= Qt::AlignTop;
    }
    return alignment;
}

// The text with its mnemonic markers taken out: "&&" shows one '&', a single
// '&' shows nothing and underlines the next character.
QString WithoutMnemonics(const QString& text) {
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('&')) {
            result += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&')) {
            result += QLatin1Char('&');
            ++i;
        }
    }
    return result;
}

struct TextBlock {
    int width;
    int lines;
};

// Breaks the text into lines as DrawText does: at line ends (unless single
// line) and, with DT_WORDBREAK, between words that do not fit `wrapWidth`.
TextBlock LayOut(const QString& text, const QFont& font, UINT format, int wrapWidth) {
    const QFontMetrics metrics(font);
    const QString shown = (format & DT_NOPREFIX) ? text : WithoutMnemonics(text);
    const bool singleLine = format & DT_SINGLELINE;
    const bool wraps = (format & DT_WORDBREAK) && !singleLine;
    const QStringList paragraphs = singleLine ? QStringList{shown} : shown.split(QLatin1Char('\n'));
    TextBlock block{0, 0};
    for (const QString& paragraph : paragraphs) {
        if (!wraps || paragraph.isEmpty()) {
            block.width = std::max(block.width, metrics.horizontalAdvance(paragraph));
            ++block.lines;
            continue;
        }
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(std::max(wrapWidth, 1));
            QString part = paragraph.mid(line.textStart(), line.textLength());
            while (!part.isEmpty() && part.back().isSpace()) part.chop(1);
            block.width = std::max(block.width, metrics.horizontalAdvance(part));
            ++block.lines;
        }
        layout.endLayout();
    }
    return block;
}

// The longest text whose layout is kept: words and labels, not whole
// paragraphs.
constexpr qsizetype kLongestKeptLayout = 64;

// Whether a text is one line that Qt lays out as it draws it: no line ends
// or other control characters.
bool IsPlainLine(const QString& text) {
    return std::none_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() < 0x20 || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
    });
}

std::shared_ptr<const QTextLayout> LaidOut(const QFont& font, const QString& text, Qt::LayoutDirection direction) {
    auto layout = std::make_shared<QTextLayout>(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(direction);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    layout->createLine().setNumColumns(static_cast<int>(text.size()));
    layout->endLayout();
    return layout;
}

// Draws a text with its baseline at `baseline` below the painter's origin.
// Short lines are laid out once per font and thread and drawn from their
// layout: a page drawn again and again draws the same words in the same
// fonts, and shaping them is most of what drawing them costs.
void DrawTextLine(QPainter& painter, const LOGFONTW& logFont, const QFont& font, const QString& text, int baseline) {
    if (text.isEmpty()) return;
    if (text.size() > kLongestKeptLayout || !IsPlainLine(text)) {
        painter.drawText(QPoint(0, baseline), text);
        return;
    }
    static ThreadMemo<std::shared_ptr<const QTextLayout>> layouts(4096);
    const Qt::LayoutDirection direction = painter.layoutDirection();
    const auto layout = layouts.Get(KeyOf(logFont) + QChar(direction) + text,
                                    [&] { return LaidOut(font, text, direction); });
    layout->draw(&painter, QPointF(0, baseline - layout->lineAt(0).ascent()));
}

}  // namespace

bool IsSelectedSomewhere(HGDIOBJ object) {
    const auto contexts = Table().Lock();
    return std::any_of(contexts.begin(), contexts.end(), [object](const auto& entry) {
        const DeviceContext& context = *entry.second;
        const bool saved =
            std::any_of(context.savedStates.begin(), context.savedStates.end(), [object](const auto& state) {
                return state.font == object || state.pen == object || state.brush == object;
            });
        return saved || context.font == object || context.bitmap == object || context.pen == object ||
               context.brush == object;
    });
}

namespace {

// Selects a bitmap into a memory context; the one it held before, or null
// when the context is no memory one or another context holds the bitmap.
HGDIOBJ SelectBitmap(HDC hdc, HBITMAP bitmap) {
    std::shared_ptr<Bitmap> pixels = FindBitmap(bitmap);
    // The painter that ends and the pixels that may go are dropped after the
    // table's lock is released.
    std::shared_ptr<QPainter> painter;
    HBITMAP previous = nullptr;
    {
        const auto contexts = Table().Lock();
        const auto context = contexts.Find(hdc);
        if (!context || !context->memory) return nullptr;
        const bool heldElsewhere = pixels && std::any_of(contexts.begin(), contexts.end(), [&](const auto& entry) {
                                       return entry.first != hdc && entry.second->bitmap == bitmap;
                                   });
        if (heldElsewhere) return nullptr;
        if (pixels && context->bitmap != bitmap) {
            painter = std::make_shared<QPainter>();
            if (!painter->begin(&pixels->image)) return nullptr;
        } else if (pixels) {
            painter = context->painter;
        }
        previous = context->bitmap;
        std::swap(context->painter, painter);
        std::swap(context->pixels, pixels);
        context->bitmap = bitmap;
        ApplyMapping(*context);
    }
    return previous;
}

// The drawing a bitmap blend asks for: its pixels (a copy without the key
// colour's pixels for a key colour) and the composition that puts them on.
QImage BlendedPixels(const QImage& image, const QRect& part, BitmapBlend blend, QRgb keyColor) {
    if (blend != BitmapBlend::KeyColor) return image;
    QImage keyed = image.copy(part).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < keyed.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(keyed.scanLine(y));
        for (int x = 0; x < keyed.width(); ++x) {
            if ((line[x] & RGB_MASK) == (keyColor & RGB_MASK)) line[x] = 0;
        }
    }
    return keyed;
}

}  // namespace

BOOL DrawBitmap(HDC hdc, HBITMAP bitmap, const QRectF& target, const QRectF& source, BitmapBlend blend,
                QRgb keyColor, qreal opacity) {
    const auto context = Table().Find(hdc);
    const auto pixels = FindBitmap(bitmap);
    if (!context || !pixels || target.isEmpty() || source.isEmpty()) return FALSE;
    const auto& painter = context->painter;
    if (!painter) return TRUE;
    // A copy of pixels that a painter draws into is their state at this
    // moment, so a bitmap may be drawn onto itself.
    const QImage image = pixels->image;
    const QRect part = source.toAlignedRect().intersected(image.rect());
    const QImage shown = BlendedPixels(image, part, blend, keyColor);
    const QRectF from = blend == BitmapBlend::KeyColor ? source.translated(-part.topLeft()) : source;
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform, target.size() != source.size());
    painter->setCompositionMode(blend == BitmapBlend::Copy ? QPainter::CompositionMode_Source
                                                           : QPainter::CompositionMode_SourceOver);
    painter->setOpacity(opacity);
    painter->drawImage(target, shown, from);
    painter->restore();
    return TRUE;
}

BOOL FillRectangle(HDC hdc, const RECT& rect, COLORREF color) {
    const auto context = Table().Find(hdc);
    if (!context) return FALSE;
    if (context->painter && rect.right > rect.left && rect.bottom > rect.top) {
        context->painter->fillRect(QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top),
                                   ColorOf(color));
    }
    return TRUE;
}

}  // namespace tresk::ui

using namespace tresk::ui;

HDC GetDC(HWND hWnd) {
    if (hWnd && !IsWindow(hWnd)) return nullptr;
    if (!EnsureApplication()) return nullptr;
    auto context = std::make_shared<DeviceContext>();
    context->window = hWnd;
    return Add(std::move(context));
}

HDC GetWindowDC(HWND hWnd) { return GetDC(hWnd); }

int ReleaseDC(HWND, HDC hdc) { return Table().Remove(hdc) ? 1 : 0; }

HDC CreateCompatibleDC(HDC) {
    if (!EnsureApplication()) return nullptr;
    auto context = std::make_shared<DeviceContext>();
    context->memory = true;
    context->bitmap = StockBitmap();
    return Add(std::move(context));
}

BOOL DeleteDC(HDC hdc) { return Table().Remove(hdc) ? TRUE : FALSE; }

int SaveDC(HDC hdc) {
    const auto context = Table().Find(hdc);
    if (!context) return 0;
    context->savedStates.push_back(SavedContextState{context->font, context->pen, context->brush, context->position,
                                                     context->textColor, context->backgroundColor,
                                                     context->backgroundMode, context->mapping});
    return static_cast<int>(context->savedStates.size());
}

BOOL RestoreDC(HDC hdc, int savedDC) {
    const auto context = Table().Find(hdc);
    if (!context) return FALSE;
    const long long count = static_cast<long long>(context->savedStates.size());
    const long long level = savedDC < 0 ? count + 1 + savedDC : savedDC;
    if (savedDC == 0 || level < 1 || level > count) return FALSE;
    const SavedContextState state = context->savedStates[static_cast<std::size_t>(level - 1)];
    context->savedStates.resize(static_cast<std::size_t>(level - 1));
    context->font = state.font;
    context->pen = state.pen;
    context->brush = state.brush;
    context->position = state.position;
    context->textColor = state.textColor;
    context->backgroundColor = state.backgroundColor;
    context->backgroundMode = state.backgroundMode;
    context->mapping = state.mapping;
    ApplyMapping(*context);
    return TRUE;
}

namespace tresk::ui {

std::optional<ContextMapping> MappingOf(HDC hdc) {
    const auto context = Table().Find(hdc);
    if (!context) return std::nullopt;
    return context->mapping;
}

bool ChangeMapping(HDC hdc, const std::function<bool(ContextMapping&)>& change) {
    const auto context = Table().Find(hdc);
    if (!context || !change(context->mapping)) return false;
    ApplyMapping(*context);
    return true;
}

std::shared_ptr<QPainter> PainterOf(HDC hdc) {
    const auto context = Table().Find(hdc);
    return context ? context->painter : nullptr;
}

HDC AddDeviceContext(std::shared_ptr<ContextDevice> device) {
    if (!device || !EnsureApplication()) return nullptr;
    auto context = std::make_shared<DeviceContext>();
    context->mapping.pixelsPerInch = device->DeviceCaps(LOGPIXELSX);
    context->device = std::move(device);
    return Add(std::move(context));
}

std::shared_ptr<ContextDevice> DeviceOf(HDC hdc) {
    const auto context = Table().Find(hdc);
    return context ? context->device : nullptr;
}

bool BeginDrawing(HDC hdc, QPaintDevice& device) {
    const auto context = Table().Find(hdc);
    if (!context) return false;
    auto painter = std::make_shared<QPainter>();
    if (!painter->begin(&device)) return false;
    context->painter = std::move(painter);
    context->deviceTransform = QTransform();
    ApplyMapping(*context);
    return true;
}

void EndDrawing(HDC hdc) {
    std::shared_ptr<QPainter> painter;
    if (const auto context = Table().Find(hdc)) std::swap(painter, context->painter);
    if (painter) painter->end();
}

int ScreenDeviceCaps(int index) {
    switch (index) {
    case LOGPIXELSX:
    case LOGPIXELSY: return kPixelsPerInch;
    case TECHNOLOGY: return DT_RASDISPLAY;
    case BITSPIXEL: return 32;
    case NUMCOLORS: return -1;
    case HORZRES:
    case VERTRES: {
        const QScreen* screen = EnsureApplication() ? QGuiApplication::primaryScreen() : nullptr;
        if (!screen) return 0;
        const QSize size = screen->size();
        return index == HORZRES ? size.width() : size.height();
    }
    default: return 0;
    }
}

HDC CreatePainterDC(QPainter& painter, HWND window) {
    auto context = std::make_shared<DeviceContext>();
    context->window = window;
    context->painter = std::shared_ptr<QPainter>(&painter, [](QPainter*) {});
    context->deviceTransform = painter.transform();
    return Add(std::move(context));
}

}  // namespace tresk::ui

HDC BeginPaint(HWND hWnd, PAINTSTRUCT* paint) {
    const WindowPointer record = FindWindowRecord(hWnd);
    if (!record || !paint) return nullptr;
    *paint = PAINTSTRUCT{};
    auto context = std::make_shared<DeviceContext>();
    context->window = hWnd;
    const auto& paints = ThreadState().paints;
    if (!paints.empty() && paints.back().hwnd == hWnd) {
        // Qt paints this window right now: draw into it, in client
        // coordinates.
        const QPoint origin = record->ClientOriginInWidget();
        context->painter = std::make_shared<QPainter>(paints.back().widget);
        context->painter->translate(origin);
        context->deviceTransform = context->painter->transform();
        const QRect area = paints.back().event->rect().translated(-origin);
        paint->rcPaint = RECT{area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
    }
    paint->hdc = Add(std::move(context));
    return paint->hdc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* paint) { return paint && Table().Remove(paint->hdc) ? TRUE : FALSE; }

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
    if (IsBitmap(object)) return SelectBitmap(hdc, static_cast<HBITMAP>(object));
    const auto context = Table().Find(hdc);
    if (!context) return nullptr;
    if (IsFont(object)) return std::exchange(context->font, static_cast<HFONT>(object));
    if (FindTool(object, OBJ_PEN)) return std::exchange(context->pen, static_cast<HPEN>(object));
    if (FindTool(object, OBJ_BRUSH)) return std::exchange(context->brush, static_cast<HBRUSH>(object));
    return nullptr;
}

HGDIOBJ GetCurrentObject(HDC hdc, UINT type) {
    const auto context = Table().Find(hdc);
    if (!context) return nullptr;
    if (type == OBJ_FONT) return context->font;
    if (type == OBJ_BITMAP) return context->bitmap;
    if (type == OBJ_PEN) return context->pen;
    if (type == OBJ_BRUSH) return context->brush;
    return nullptr;
}

BOOL MoveToEx(HDC hdc, int x, int y, POINT* previous) {
    const auto context = Table().Find(hdc);
    if (!context) return FALSE;
    if (previous) *previous = context->position;
    context->position = POINT{x, y};
    return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y) {
    const auto context = Table().Find(hdc);
    if (!context) return FALSE;
    const POINT from = std::exchange(context->position, POINT{x, y});
    const PenOrBrush pen = FindTool(context->pen, OBJ_PEN).value_or(PenOrBrush{RGB(0, 0, 0), 1, false});
    const auto& painter = context->painter;
    if (!painter || pen.invisible) return TRUE;
    // One-pixel lines are walked in device pixels, whatever the mapping.
    const POINT start = ToDevice(context->mapping, from);
    const POINT end = ToDevice(context->mapping, POINT{x, y});
    // Lines longer than any device are left to Qt, which clips them.
    constexpr long long kLongestWalk = 1 << 15;
    const bool huge = std::llabs(static_cast<long long>(end.x) - start.x) > kLongestWalk ||
                      std::llabs(static_cast<long long>(end.y) - start.y) > kLongestWalk;
    // Printers and recordings get lines, not pixels.
    if (pen.width > 1 || huge || context->device) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setPen(QPen(ColorOf(pen.color), pen.width, Qt::SolidLine, Qt::FlatCap));
        painter->drawLine(QPoint(from.x, from.y), QPoint(x, y));
        painter->restore();
        return TRUE;
    }
    // One pixel wide: the pixels a Bresenham walk visits, the end point
    // left out, so that lines drawn on from one another meet without
    // overlapping.
    const QColor color = ColorOf(pen.color);
    const long long dx = std::llabs(static_cast<long long>(end.x) - start.x);
    const long long dy = -std::llabs(static_cast<long long>(end.y) - start.y);
    const int stepX = start.x < end.x ? 1 : -1;
    const int stepY = start.y < end.y ? 1 : -1;
    long long error = dx + dy;
    int px = start.x;
    int py = start.y;
    const QTransform logical = painter->transform();
    painter->setTransform(context->deviceTransform);
    while (px != end.x || py != end.y) {
        painter->fillRect(px, py, 1, 1, color);
        const long long doubled = 2 * error;
        if (doubled >= dy) {
            error += dy;
            px += stepX;
        }
        if (doubled <= dx) {
            error += dx;
            py += stepY;
        }
    }
    painter->setTransform(logical);
    return TRUE;
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
    const auto context = Table().Find(hdc);
    if (!context) return FALSE;
    const auto& painter = context->painter;
    if (!painter || right <= left || bottom <= top) return TRUE;
    const PenOrBrush brush = FindTool(context->brush, OBJ_BRUSH).value_or(PenOrBrush{RGB(255, 255, 255), 0, false});
    const PenOrBrush pen = FindTool(context->pen, OBJ_PEN).value_or(PenOrBrush{RGB(0, 0, 0), 1, false});
    if (!brush.invisible) painter->fillRect(QRect(left, top, right - left, bottom - top), ColorOf(brush.color));
    if (pen.invisible) return TRUE;
    const int edge = std::max(1, pen.width);
    const QColor color = ColorOf(pen.color);
    painter->fillRect(QRect(left, top, right - left, std::min(edge, bottom - top)), color);
    painter->fillRect(QRect(left, std::max(top, bottom - edge), right - left, std::min(edge, bottom - top)), color);
    painter->fillRect(QRect(left, top, std::min(edge, right - left), bottom - top), color);
    painter->fillRect(QRect(std::max(left, right - edge), top, std::min(edge, right - left), bottom - top), color);
    return TRUE;
}

BOOL RoundRect(HDC hdc, int left, int top, int right, int bottom, int width, int height) {
    if (width <= 0 || height <= 0) return Rectangle(hdc, left, top, right, bottom);
    const auto context = Table().Find(hdc);
    if (!context) return FALSE;
    const auto& painter = context->painter;
    if (!painter || right <= left || bottom <= top) return TRUE;
    const PenOrBrush brush = FindTool(context->brush, OBJ_BRUSH).value_or(PenOrBrush{RGB(255, 255, 255), 0, false});
    const PenOrBrush pen = FindTool(context->pen, OBJ_PEN).value_or(PenOrBrush{RGB(0, 0, 0), 1, false});
    // The edge lies inside the rectangle, as Rectangle's does: the outline
    // runs half a pen width inside it.
    const double edge = pen.invisible ? 0 : std::max(1, pen.width);
    const QRectF outline = QRectF(left, top, right - left, bottom - top).adjusted(edge / 2, edge / 2, -edge / 2, -edge / 2);
    const double radiusX = std::min(width, right - left) / 2.0;
    const double radiusY = std::min(height, bottom - top) / 2.0;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setBrush(brush.invisible ? QBrush(Qt::NoBrush) : QBrush(ColorOf(brush.color)));
    painter->setPen(pen.invisible ? QPen(Qt::NoPen) : QPen(ColorOf(pen.color), edge, Qt::SolidLine, Qt::FlatCap));
    painter->drawRoundedRect(outline, std::max(0.0, radiusX - edge / 2), std::max(0.0, radiusY - edge / 2));
    painter->restore();
    return TRUE;
}

COLORREF GetPixel(HDC hdc, int x, int y) {
    const auto context = Table().Find(hdc);
    if (!context || !context->painter) return CLR_INVALID;
    QImage pixel;
    if (context->pixels) {
        pixel = context->pixels->image;
    } else {
        // A window draws through Qt's redirection into the backing store or
        // the picture being grabbed: the engine's device holds the pixels.
        QPaintEngine* engine = context->painter->paintEngine();
        QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
        const QPoint at = context->painter->deviceTransform().map(QPoint(x, y));
        if (device && device->devType() == QInternal::Image) {
            pixel = static_cast<QImage*>(device)->copy(at.x(), at.y(), 1, 1);
        } else if (device && device->devType() == QInternal::Pixmap) {
            pixel = static_cast<QPixmap*>(device)->copy(at.x(), at.y(), 1, 1).toImage();
        }
        x = 0;
        y = 0;
    }
    if (!pixel.valid(x, y)) return CLR_INVALID;
    const QRgb color = pixel.pixel(x, y);
    return RGB(qRed(color), qGreen(color), qBlue(color));
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
    const auto context = Table().Find(hdc);
    if (!context || !context->painter) return CLR_INVALID;
    context->painter->fillRect(x, y, 1, 1, ColorOf(color));
    return color & 0xFFFFFF;
}

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
    const std::optional<PenOrBrush> fill = FindTool(brush, OBJ_BRUSH);
    if (!rect || !fill) return 0;
    if (fill->invisible) return Table().Find(hdc) ? 1 : 0;
    return FillRectangle(hdc, *rect, fill->color);
}

int GetDeviceCaps(HDC hdc, int index) {
    const auto context = Table().Find(hdc);
    if (!context) return 0;
    return context->device ? context->device->DeviceCaps(index) : ScreenDeviceCaps(index);
}

COLORREF SetTextColor(HDC hdc, COLORREF color) {
    const auto context = Table().Find(hdc);
    if (!context) return CLR_INVALID;
    const COLORREF previous = context->textColor;
    context->textColor = color;
    return previous;
}

COLORREF GetTextColor(HDC hdc) {
    const auto context = Table().Find(hdc);
    return context ? context->textColor : CLR_INVALID;
}

COLORREF SetBkColor(HDC hdc, COLORREF color) {
    const auto context = Table().Find(hdc);
    if (!context) return CLR_INVALID;
    const COLORREF previous = context->backgroundColor;
    context->backgroundColor = color;
    return previous;
}

COLORREF GetBkColor(HDC hdc) {
    const auto context = Table().Find(hdc);
    return context ? context->backgroundColor : CLR_INVALID;
}

int SetBkMode(HDC hdc, int mode) {
    const auto context = Table().Find(hdc);
    if (!context || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    const int previous = context->backgroundMode;
    context->backgroundMode = mode;
    return previous;
}

int GetBkMode(HDC hdc) {
    const auto context = Table().Find(hdc);
    return context ? context->backgroundMode : 0;
}

BOOL GetTextExtentPoint32W(HDC hdc, const wchar_t* text, int count, SIZE* size) {
    const auto context = Table().Find(hdc);
    if (!context || !size || count < 0 || (!text && count > 0)) return FALSE;
    const auto font = MeasuredFontOf(context->font);
    size->cx = count ? font->metrics.horizontalAdvance(ToQString(std::wstring_view(text, count))) : 0;
    size->cy = font->textMetrics.tmHeight;
    return TRUE;
}

BOOL GetTextMetricsW(HDC hdc, TEXTMETRICW* metrics) {
    const auto context = Table().Find(hdc);
    if (!context || !metrics) return FALSE;
    *metrics = MeasuredFontOf(context->font)->textMetrics;
    return TRUE;
}

int DrawTextW(HDC hdc, const wchar_t* text, int count, RECT* rect, UINT format) {
    const auto context = Table().Find(hdc);
    if (!context || !text || !rect) return 0;
    const QString value = TextOf(text, count);
    const QFont font = QtFontOf(context->font);
    const QFontMetrics metrics(font);
    const int flags = QtTextFlags(format);
    const int width = rect->right - rect->left;
    const TextBlock block = LayOut(value, font, format, width);
    const TEXTMETRICW textMetrics = TextMetricsOf(font);
    const int lineHeight = textMetrics.tmHeight + ((format & DT_EXTERNALLEADING) ? textMetrics.tmExternalLeading : 0);
    const int height = block.lines * lineHeight;
    if (format & DT_CALCRECT) {
        rect->right = rect->left + block.width;
        rect->bottom = rect->top + height;
        return height;
    }
    if (const auto& painter = context->painter) {
        const QRect area(rect->left, rect->top, width, rect->bottom - rect->top);
        QString shown = value;
        if ((format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS)) && (format & DT_SINGLELINE)) {
            shown = metrics.elidedText(value, (format & DT_PATH_ELLIPSIS) ? Qt::ElideMiddle : Qt::ElideRight, width,
                                       flags);
        }
        // The text's clip must not outlive it: a clip left behind, even
        // switched off, is what the next IntersectClip cuts with.
        painter->save();
        painter->setFont(font);
        if (!(format & DT_NOCLIP)) painter->setClipRect(area);
        if (context->backgroundMode == OPAQUE) {
            painter->fillRect(painter->boundingRect(area, flags | QtAlignment(format), shown),
                              ColorOf(context->backgroundColor));
        }
        painter->setPen(ColorOf(context->textColor));
        painter->drawText(area, flags | QtAlignment(format), shown);
        painter->restore();
    }
    return height;
}

BOOL TextOutW(HDC hdc, int x, int y, const wchar_t* text, int count) {
    const auto context = Table().Find(hdc);
    if (!context || count < 0 || (!text && count > 0)) return FALSE;
    if (const auto& painter = context->painter) {
        const QFont font = QtFontOf(context->font);
        const QFontMetrics metrics(font);
        const QString value = ToQString(std::wstring_view(text, count));
        LOGFONTW logFont{};
        GetObjectW(context->font, sizeof logFont, &logFont);
        // Only the transformation is put back: every drawing sets the font
        // and pen it draws with.
        const QTransform transform = painter->transform();
        painter->translate(x, y);
        // Mapping modes whose y grows upward still show the text upright.
        if (painter->transform().determinant() < 0) painter->scale(1, -1);
        // Escapements turn counter-clockwise in tenths of a degree; Qt's
        // angles, with y downward, clockwise. Whole turns are taken off
        // first, so that the angle keeps its precision.
        painter->rotate((logFont.lfEscapement % 3600) / -10.0);
        painter->setFont(font);
        if (context->backgroundMode == OPAQUE) {
            painter->fillRect(QRect(0, 0, metrics.horizontalAdvance(value), TextMetricsOf(font).tmHeight),
                              ColorOf(context->backgroundColor));
        }
        painter->setPen(ColorOf(context->textColor));
        DrawTextLine(*painter, logFont, font, value, metrics.ascent());
        painter->setTransform(transform);
    }
    return TRUE;
}

LONG GetDialogBaseUnits() {
    const SIZE units = AverageCharSize(QtFontOf(static_cast<HFONT>(GetStockObject(SYSTEM_FONT))));
    return MAKELONG(units.cx, units.cy);
}
