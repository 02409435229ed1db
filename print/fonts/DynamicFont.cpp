// CDynamicFont and the process-wide cache of temporary fonts and font stack.
#include <tresk/print/fonts/DynamicFont.h>

#include <tresk/print/fonts/TempFontGeneration.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cwchar>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace {

struct FontState {
    std::mutex lock;
    std::vector<std::unique_ptr<CDynamicFont>> fonts;
    // The font found last, looked at first: the words of a text come in runs
    // of one font. No two cached fonts have the same description, so it is
    // the one the walk would find.
    CDynamicFont* last = nullptr;
    std::vector<DynamicFontInfo> stack;
    unsigned long long generation = 0;
};

FontState& State() {
    static auto* state = new FontState;
    return *state;
}

// The objects of the library are destroyed when it is unloaded; this one
// takes the fonts along.
struct FreedWhenUnloaded {
    FreedWhenUnloaded() = default;
    FreedWhenUnloaded(const FreedWhenUnloaded&) = delete;
    FreedWhenUnloaded& operator=(const FreedWhenUnloaded&) = delete;
    ~FreedWhenUnloaded() { CDynamicFont::FreeTempFonts(); }
} freedWhenUnloaded;

int Saturated(long long value) { return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX)); }

// Whether two descriptions name the same font: descent and height, the
// results of building it, do not count.
bool SameFont(const DynamicFontInfo& a, const DynamicFontInfo& b) {
    return a.size == b.size && a.color == b.color && a.rotation == b.rotation && a.bold == b.bold &&
           a.italic == b.italic && a.underline == b.underline && a.charset == b.charset &&
           a.subscript == b.subscript && a.superscript == b.superscript && a.face == b.face;
}

// Font sizes of the character heights that the computed size would miss.
struct HeightSize {
    LONG height;
    int size;
};

constexpr HeightSize kSizesOfHeights[] = {
    {-26, 20}, {-25, 19}, {-24, 18}, {-22, 17}, {-21, 16}, {-20, 15}, {-18, 14}, {-17, 13},
    {-16, 12}, {-14, 11}, {-13, 10}, {-12, 9},  {-10, 8},  {-9, 7},   {-8, 6},   {-7, 5},
};

int SizeOfHeight(LONG height) {
    for (const HeightSize& entry : kSizesOfHeights) {
        if (entry.height == height) return entry.size;
    }
    return Saturated(-static_cast<long long>(std::trunc(height / 1.3375 - 0.4)));
}

}  // namespace

namespace tresk::print {

unsigned long long TempFontGeneration() {
    FontState& state = State();
    const std::lock_guard guard(state.lock);
    return state.generation;
}

}  // namespace tresk::print

CDynamicFont::CDynamicFont() {
    face = L"Arial";
    size = 10;
    charset = DEFAULT_CHARSET;
}

CDynamicFont::~CDynamicFont() = default;

CDynamicFont* CDynamicFont::getTempFont(DynamicFontInfo& info) {
    FontState& state = State();
    const std::lock_guard guard(state.lock);
    if (state.last && SameFont(*state.last, info)) return state.last;
    for (const auto& font : state.fonts) {
        if (SameFont(*font, info)) return state.last = font.get();
    }
    std::unique_ptr<CDynamicFont> font(new CDynamicFont);
    static_cast<DynamicFontInfo&>(*font) = info;
    state.fonts.push_back(std::move(font));
    return state.last = state.fonts.back().get();
}

CDynamicFont* CDynamicFont::getTempFont(CFont* font) {
    LOGFONTW logFont{};
    if (font) font->GetLogFont(&logFont);
    wchar_t faceName[LF_FACESIZE + 1] = {};
    std::wmemcpy(faceName, logFont.lfFaceName, LF_FACESIZE);
    DynamicFontInfo info;
    info.face = faceName;
    info.size = SizeOfHeight(logFont.lfHeight);
    info.bold = logFont.lfWeight == FW_BOLD;
    info.italic = logFont.lfItalic != 0;
    info.underline = logFont.lfUnderline != 0;
    info.rotation = -(logFont.lfEscapement / 10);
    info.charset = DEFAULT_CHARSET;
    info.height = Saturated(-static_cast<long long>(logFont.lfHeight));
    return getTempFont(info);
}

int CDynamicFont::HeightAt(int scale) const {
    long long result;
    if (size < 0) {
        // A scale of 0 counts as 1 for relative sizes, which divide by it.
        result = RelativeSizeToHeight(size) / (scale != 0 ? scale : 1);
    } else {
        // 1.3375 logical units per point.
        result = static_cast<long long>(std::trunc(size * -1.3375)) * scale;
    }
    if (subscript || superscript) result = result * 3 / 4;
    return Saturated(result);
}

CFont& CDynamicFont::GetFont(CDC* dc, int scale) {
    if (m_font.m_hObject) {
        if (m_nScale == scale) return m_font;
        // A font still selected into a device context cannot go: it stays.
        if (!::DeleteObject(m_font.m_hObject)) return m_font;
        m_font.Detach();
    }
    // Escapements turn counter-clockwise in tenths of a degree.
    const int escapement = Saturated(static_cast<long long>(rotation) * -10);
    if (!m_font.CreateFont(HeightAt(scale), 0, escapement, 0, bold ? FW_BOLD : FW_NORMAL, italic, underline, 0, charset,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face.GetString())) {
        return m_font;
    }
    m_nScale = scale;
    if (dc && dc->GetSafeHdc()) {
        CFont* previous = dc->SelectObject(&m_font);
        TEXTMETRICW metrics{};
        if (dc->GetTextMetrics(&metrics)) {
            descent = metrics.tmDescent;
            height = metrics.tmHeight;
        }
        if (previous) dc->SelectObject(previous);
    }
    return m_font;
}

int CDynamicFont::RelativeSizeToHeight(int relativeSize) {
    switch (relativeSize) {
    case -1: return -86;
    case -2: return -115;
    case -3: return -134;
    case -4: return -152;
    case -5: return -204;
    case -6: return -270;
    default: return -400;
    }
}

void CDynamicFont::PushFont(const DynamicFontInfo& info) {
    FontState& state = State();
    const std::lock_guard guard(state.lock);
    state.stack.push_back(info);
}

void CDynamicFont::PopFont(DynamicFontInfo& info) {
    FontState& state = State();
    const std::lock_guard guard(state.lock);
    if (state.stack.empty()) return;
    info = std::move(state.stack.back());
    state.stack.pop_back();
}

void CDynamicFont::FreeTempFonts() {
    std::vector<std::unique_ptr<CDynamicFont>> fonts;
    std::vector<DynamicFontInfo> stack;
    FontState& state = State();
    {
        const std::lock_guard guard(state.lock);
        state.last = nullptr;
        ++state.generation;
        fonts.swap(state.fonts);
        stack.swap(state.stack);
    }
}
