// Drawing objects: the table behind font, pen, brush and bitmap handles, the
// stock objects, the system colours, and the mapping of the faces the interface names to
// metric-compatible fonts.
#include <tresk/platform/ui/gdi/GdiObjects.h>

#include <QFontMetrics>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include <tresk/platform/base/Characters.h>
#include <tresk/platform/ui/gdi/ThreadMemo.h>
#include <tresk/platform/ui/window/HandleTable.h>
#include <tresk/platform/ui/window/QtText.h>
#include <tresk/platform/ui/window/UiApplication.h>

namespace tresk::ui {
namespace {

// A font (its LOGFONTW), a pen or brush (its colour and, for a pen, its width
// or invisibility) or a bitmap (its pixels). All share one handle space, so
// that DeleteObject and SelectObject tell them apart.
// A font's Qt form and metrics, made at its first use; fonts never change.
struct LazyFont {
    // MeasuredFontOf fills `measured` under this flag, so threads that ask for the same font at
    // once wait for a single measurement.
    std::once_flag made;
    std::shared_ptr<const MeasuredFont> measured;
};

// Objects are const once they are in the table, and lookups share ownership, so one in use
// outlives the removal of its handle. `kind` tells which of the other fields count: `lazyFont` is
// set for fonts only, `bitmap` for bitmaps only. The makers below initialise by position, so the
// order of the fields matters.
struct DrawingObject {
    LOGFONTW logFont;
    std::shared_ptr<Bitmap> bitmap;
    bool stock;
    UINT kind = OBJ_FONT;
    PenOrBrush tool{};
    std::shared_ptr<LazyFont> lazyFont;
};

struct ObjectTable {
    HandleTable<HGDIOBJ, const DrawingObject> objects{0x30010};
    // Guarded by the lock of `objects`, so that each stock object is made once.
    std::map<int, HGDIOBJ> stock;
    HGDIOBJ stockBitmap = nullptr;
    // System colour brushes by colour index, filled on demand by GetSysColorBrush under the same
    // lock.
    std::map<int, HGDIOBJ> colorBrushes;
};

ObjectTable& Table() {
    // Never freed, so handles can still be looked up while other static objects are destroyed at
    // exit.
    static auto* table = new ObjectTable;
    return *table;
}

struct FaceMapping {
    const wchar_t* face;
    const char* family;
};

// Faces that layouts made for Windows name, and the fonts of the same
// metrics that stand in for them.
constexpr FaceMapping kFaces[] = {
    {L"", "Liberation Sans"},
    {L"Arial", "Liberation Sans"},
    {L"MS Shell Dlg", "Liberation Sans"},
    {L"MS Shell Dlg 2", "Liberation Sans"},
    {L"MS Sans Serif", "Liberation Sans"},
    {L"Microsoft Sans Serif", "Liberation Sans"},
    {L"Tahoma", "Liberation Sans"},
    {L"Segoe UI", "Liberation Sans"},
    {L"System", "Liberation Sans"},
    {L"Helvetica", "Liberation Sans"},
    {L"Times New Roman", "Liberation Serif"},
    {L"Times", "Liberation Serif"},
    {L"Courier New", "Liberation Mono"},
    {L"Courier", "Liberation Mono"},
};

}  // namespace

// The comparison ignores case, so "ARIAL" also gives Liberation Sans. A face not in the list goes
// to Qt under its own name. `face` must be terminated.
QString FamilyOf(const wchar_t* face) {
    for (const FaceMapping& mapping : kFaces) {
        if (text::CompareNoCase(mapping.face, face) == 0) return QString::fromLatin1(mapping.family);
    }
    return ToQString(face);
}

namespace {

// A face longer than 31 characters is cut; the zeroed structure supplies the terminator that
// wcsncpy leaves out in that case.
LOGFONTW MakeLogFont(LONG height, LONG weight, const wchar_t* face, BYTE pitchAndFamily = DEFAULT_PITCH) {
    LOGFONTW font{};
    font.lfHeight = height;
    font.lfWeight = weight;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfPitchAndFamily = pitchAndFamily;
    std::wcsncpy(font.lfFaceName, face, LF_FACESIZE - 1);
    return font;
}

// The positive 16 is a cell height, the negative values are character heights; MakeQtFont treats
// the two differently. The default case serves DEFAULT_GUI_FONT, since GetStockObject turns away
// indexes that IsStockFontIndex does not list.
LOGFONTW StockLogFont(int index) {
    switch (index) {
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT: return MakeLogFont(16, FW_BOLD, L"System");
    case ANSI_VAR_FONT: return MakeLogFont(-12, FW_NORMAL, L"MS Sans Serif");
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case SYSTEM_FIXED_FONT: return MakeLogFont(-13, FW_NORMAL, L"Courier New", FIXED_PITCH | FF_MODERN);
    default: return MakeLogFont(-11, FW_NORMAL, L"MS Shell Dlg");
    }
}

bool IsStockFontIndex(int index) {
    return index == OEM_FIXED_FONT || index == ANSI_FIXED_FONT || index == ANSI_VAR_FONT || index == SYSTEM_FONT ||
           index == DEVICE_DEFAULT_FONT || index == SYSTEM_FIXED_FONT || index == DEFAULT_GUI_FONT;
}

// Gives the font an empty LazyFont, so creating it loads and measures nothing.
std::shared_ptr<const DrawingObject> MakeFont(const LOGFONTW& logFont, bool stock) {
    return std::make_shared<const DrawingObject>(
        DrawingObject{logFont, nullptr, stock, OBJ_FONT, PenOrBrush{}, std::make_shared<LazyFont>()});
}

std::shared_ptr<const DrawingObject> MakeTool(UINT kind, const PenOrBrush& tool, bool stock) {
    return std::make_shared<const DrawingObject>(DrawingObject{{}, nullptr, stock, kind, tool, nullptr});
}

// Null for a pen, brush or bitmap as well as for an unknown handle, so callers may rely on
// `logFont` and `lazyFont` of what they get.
std::shared_ptr<const DrawingObject> FindFont(HGDIOBJ object) {
    auto found = Table().objects.Find(object);
    return found && found->kind == OBJ_FONT ? found : nullptr;
}

// Heights beyond this many pixels (a character 21 inches high on the screen)
// are drawn at it: Qt's glyphs take memory by the square of their size, a
// gigabyte and more for a few glyphs of 16,384 pixels.
constexpr long long kMaxPixelSize = 2048;

QFont MakeQtFont(const LOGFONTW& logFont) {
    // One element longer than the stored name, so the copy is terminated even if all LF_FACESIZE
    // characters are in use.
    wchar_t face[LF_FACESIZE + 1] = {};
    std::wmemcpy(face, logFont.lfFaceName, LF_FACESIZE);
    QFont font(FamilyOf(face));
    font.setStyleStrategy(QFont::PreferMatch);
    if (logFont.lfHeight < 0) {
        // Widened before the sign is changed, because the lowest LONG has no positive counterpart.
        // A height of -12 gives 12 pixels, -5000 gives 2048.
        font.setPixelSize(static_cast<int>(std::min(-static_cast<long long>(logFont.lfHeight), kMaxPixelSize)));
    } else if (logFont.lfHeight > 0) {
        // A cell height: the character height is the part that is not
        // internal leading.
        QFont probe(font);
        // Measures the face at 100 pixels and scales in proportion. If the cell is 115 pixels high
        // there, a wanted cell of 16 gives 1600 / 115 = 13.9, so a pixel size of 14. The lower
        // limit of 1 below keeps the size positive, as Qt requires.
        probe.setPixelSize(100);
        const QFontMetricsF metrics(probe);
        const double cell = metrics.ascent() + metrics.descent();
        const double pixels = std::min(logFont.lfHeight * 100.0 / cell, static_cast<double>(kMaxPixelSize));
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
    } else {
        // A height of zero asks for a default size.
        font.setPixelSize(11);
    }
    // FW_DONTCARE is 0 and must be replaced before the clamp, which would otherwise turn it into
    // 1, the thinnest weight. A weight of 1200 becomes 1000.
    const LONG weight = logFont.lfWeight == FW_DONTCARE ? FW_NORMAL : std::clamp<LONG>(logFont.lfWeight, 1, 1000);
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setItalic(logFont.lfItalic != 0);
    font.setUnderline(logFont.lfUnderline != 0);
    font.setStrikeOut(logFont.lfStrikeOut != 0);
    // The low two bits hold the pitch and the higher ones the family: FIXED_PITCH | FF_MODERN is
    // 0x31, and the mask leaves 1.
    if ((logFont.lfPitchAndFamily & 0x3) == FIXED_PITCH) font.setFixedPitch(true);
    return font;
}

}  // namespace

namespace {

// An unknown, deleted or non-font handle falls back to the system font. GetStockObject makes that
// font if needed and DeleteObject refuses it, so callers use the result without a null check.
std::shared_ptr<const DrawingObject> FontOrSystemFont(HFONT font) {
    EnsureApplication();
    auto found = FindFont(font);
    return found ? found : FindFont(GetStockObject(SYSTEM_FONT));
}

}  // namespace

// `found` holds the font for the whole call, so the reference to its LazyFont stays valid even if
// the handle is deleted meanwhile. The shared result may outlive the font too.
std::shared_ptr<const MeasuredFont> MeasuredFontOf(HFONT font) {
    const auto found = FontOrSystemFont(font);
    LazyFont& lazy = *found->lazyFont;
    std::call_once(lazy.made, [&] {
        QFont qtFont = MakeQtFont(found->logFont);
        const TEXTMETRICW metrics = TextMetricsOf(qtFont);
        lazy.measured = std::make_shared<const MeasuredFont>(MeasuredFont{qtFont, QFontMetrics(qtFont), metrics});
    });
    return lazy.measured;
}

// Without measuring: a font that is only set on a widget loads nothing yet.
// Resolving a new Qt font is most of what drawing a short text costs, and
// texts come word by word in a few fonts.
QFont QtFontOf(HFONT font) {
    // Copied, not referenced: the object returned by FontOrSystemFont is released at the end of
    // this statement.
    const LOGFONTW logFont = FontOrSystemFont(font)->logFont;
    static ThreadMemo<QFont> fonts(256);
    // The key comes from the font's description, not its handle, so equal fonts under different
    // handles can share an entry and a reused handle cannot bring back a deleted font.
    return fonts.Get(KeyOf(logFont), [&logFont] { return MakeQtFont(logFont); });
}

bool IsFont(HGDIOBJ object) { return FindFont(object) != nullptr; }

// Returns a copy, so it stays usable after the object is deleted. A pen asked for as OBJ_BRUSH
// gives nothing.
std::optional<PenOrBrush> FindTool(HGDIOBJ object, UINT kind) {
    const auto found = Table().objects.Find(object);
    if (!found || found->kind != kind) return std::nullopt;
    return found->tool;
}

// The table shares the pixels with the caller. A null image gets no handle.
HBITMAP AddBitmap(std::shared_ptr<Bitmap> bitmap) {
    if (!bitmap || bitmap->image.isNull()) return nullptr;
    return static_cast<HBITMAP>(
        Table().objects.Add(std::make_shared<const DrawingObject>(DrawingObject{{}, std::move(bitmap), false, OBJ_BITMAP, {}, nullptr})));
}

// Null for the stock bitmap as well, though IsBitmap accepts it: its pixel is shared by contexts
// and is not handed out for drawing or reading.
std::shared_ptr<Bitmap> FindBitmap(HGDIOBJ object) {
    const auto found = Table().objects.Find(object);
    return found && !found->stock ? found->bitmap : nullptr;
}

// A deep copy, so later drawing into the bitmap does not alter the returned image. An unknown or
// stock bitmap gives a null image.
QImage BitmapImage(HBITMAP bitmap) {
    const auto pixels = FindBitmap(bitmap);
    return pixels ? pixels->image.copy() : QImage();
}

bool IsBitmap(HGDIOBJ object) {
    const auto found = Table().objects.Find(object);
    return found && found->bitmap;
}

// The lock covers both the test and the creation, so two threads cannot each add a stock bitmap.
// The fill is needed because a new QImage holds uninitialised pixels.
HBITMAP StockBitmap() {
    auto& table = Table();
    auto objects = table.objects.Lock();
    if (!table.stockBitmap) {
        auto pixel = std::make_shared<Bitmap>(Bitmap{QImage(1, 1, QImage::Format_RGB32), {}});
        pixel->image.fill(0);
        table.stockBitmap = objects.Add(std::make_shared<const DrawingObject>(DrawingObject{{}, std::move(pixel), true, OBJ_BITMAP, {}, nullptr}));
    }
    return static_cast<HBITMAP>(table.stockBitmap);
}

// Expects a font sized in pixels, as MakeQtFont makes them, since the internal leading is the cell
// height less the pixel size: ascent 15 and descent 4 at 16 pixels give 3.
TEXTMETRICW TextMetricsOf(const QFont& font) {
    EnsureApplication();
    const QFontMetrics metrics(font);
    TEXTMETRICW result{};
    result.tmAscent = metrics.ascent();
    result.tmDescent = metrics.descent();
    result.tmHeight = result.tmAscent + result.tmDescent;
    result.tmInternalLeading = std::max(0, result.tmHeight - font.pixelSize());
    result.tmExternalLeading = std::max(0, metrics.leading());
    result.tmAveCharWidth = metrics.averageCharWidth();
    result.tmMaxCharWidth = metrics.maxWidth();
    result.tmWeight = font.weight();
    result.tmDigitizedAspectX = 96;
    result.tmDigitizedAspectY = 96;
    result.tmFirstChar = L' ';
    result.tmLastChar = 0xFFFC;
    result.tmDefaultChar = L'?';
    result.tmBreakChar = L' ';
    result.tmItalic = font.italic() ? 1 : 0;
    result.tmUnderlined = font.underline() ? 1 : 0;
    result.tmStruckOut = font.strikeOut() ? 1 : 0;
    // The low bit has the opposite sense to its Windows name, TMPF_FIXED_PITCH: it is set for a
    // variable pitch.
    result.tmPitchAndFamily = font.fixedPitch() ? 0 : 1;
    result.tmCharSet = ANSI_CHARSET;
    return result;
}

SIZE AverageCharSize(const QFont& font) {
    EnsureApplication();
    const QFontMetrics metrics(font);
    const int alphabet = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Averages over 52 letters in two steps to round to the nearest pixel: an advance of 350 gives
    // 350 / 26 = 13, then (13 + 1) / 2 = 7.
    return SIZE{(alphabet / 26 + 1) / 2, TextMetricsOf(font).tmHeight};
}

}  // namespace tresk::ui

using namespace tresk::ui;

HFONT CreateFontIndirectW(const LOGFONTW* logFont) {
    if (!logFont) return nullptr;
    LOGFONTW copy = *logFont;
    // The caller's name may fill the array without a terminator, so the last character is given up
    // for one.
    copy.lfFaceName[LF_FACESIZE - 1] = L'\0';
    return static_cast<HFONT>(Table().objects.Add(MakeFont(copy, false)));
}

HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                  DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                  DWORD pitchAndFamily, const wchar_t* faceName) {
    LOGFONTW font = MakeLogFont(height, weight, faceName ? faceName : L"", static_cast<BYTE>(pitchAndFamily));
    font.lfWidth = width;
    font.lfEscapement = escapement;
    font.lfOrientation = orientation;
    // Tested rather than cast, because a nonzero DWORD such as 256 would become 0 as a BYTE.
    font.lfItalic = italic ? 1 : 0;
    font.lfUnderline = underline ? 1 : 0;
    font.lfStrikeOut = strikeOut ? 1 : 0;
    font.lfCharSet = static_cast<BYTE>(charSet);
    font.lfOutPrecision = static_cast<BYTE>(outPrecision);
    font.lfClipPrecision = static_cast<BYTE>(clipPrecision);
    font.lfQuality = static_cast<BYTE>(quality);
    return CreateFontIndirectW(&font);
}

HPEN CreatePen(int style, int width, COLORREF color) {
    if (style != PS_SOLID && style != PS_NULL) return nullptr;
    // Zero and negative widths become 1. An invisible pen keeps its colour and width, but the flag
    // marks it as not drawing.
    const PenOrBrush pen{color, std::max(width, 1), style == PS_NULL};
    return static_cast<HPEN>(Table().objects.Add(MakeTool(OBJ_PEN, pen, false)));
}

HBRUSH CreateSolidBrush(COLORREF color) {
    return static_cast<HBRUSH>(Table().objects.Add(MakeTool(OBJ_BRUSH, PenOrBrush{color, 0, false}, false)));
}

HBRUSH GetSysColorBrush(int index) {
    if (index < COLOR_SCROLLBAR || index > COLOR_MENUBAR) return nullptr;
    auto& table = Table();
    auto objects = table.objects.Lock();
    auto& handle = table.colorBrushes[index];
    // The colour is read at the first request and stays with the brush; later calls return the
    // same handle. Marked as stock, it is refused by DeleteObject. The range check above keeps
    // invalid indexes from adding entries to the map.
    if (!handle) handle = objects.Add(MakeTool(OBJ_BRUSH, PenOrBrush{GetSysColor(index), 0, false}, true));
    return static_cast<HBRUSH>(handle);
}

BOOL DeleteObject(HGDIOBJ object) {
    if (tresk::ui::IsSelectedSomewhere(object)) return FALSE;
    // Declared outside the locked block, so that if this is the last reference, the object and a
    // bitmap's pixels are freed after the lock is released.
    std::shared_ptr<const DrawingObject> removed;
    {
        auto objects = Table().objects.Lock();
        const auto found = objects.Find(object);
        if (!found || found->stock) return FALSE;
        removed = objects.Remove(object);
    }
    return TRUE;
}

HGDIOBJ GetStockObject(int index) {
    const bool tool = index == NULL_PEN || index == NULL_BRUSH;
    if (!tool && !IsStockFontIndex(index)) return nullptr;
    auto& table = Table();
    auto objects = table.objects.Lock();
    // A new entry starts as null and is filled below under the same lock, so each index keeps one
    // handle for the life of the process. The pen and brush differ only in kind; both are
    // invisible.
    auto& handle = table.stock[index];
    if (!handle) {
        handle = tool ? objects.Add(MakeTool(index == NULL_PEN ? OBJ_PEN : OBJ_BRUSH, PenOrBrush{0, 1, true}, true))
                      : objects.Add(MakeFont(StockLogFont(index), true));
    }
    return handle;
}

// Answers for fonts only; pens, brushes and bitmaps give 0. A null buffer asks for the size
// needed, whatever `size` says, and a larger buffer is filled only up to the size of LOGFONTW.
int GetObjectW(HGDIOBJ object, int size, void* buffer) {
    const auto found = FindFont(object);
    if (!found) return 0;
    const LOGFONTW& logFont = found->logFont;
    if (!buffer) return static_cast<int>(sizeof logFont);
    if (size < static_cast<int>(sizeof logFont)) return 0;
    std::memcpy(buffer, &logFont, sizeof logFont);
    return static_cast<int>(sizeof logFont);
}
