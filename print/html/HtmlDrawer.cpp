// CHtmlDrawer: reading the text into lines of measured words, and drawing
// them. The positions are the layout's (HtmlLayout.cpp).
#include <tresk/print/html/HtmlDrawer.h>

#include <utility>

#include <tresk/print/fonts/DynamicFont.h>
#include <tresk/print/fonts/TempFontGeneration.h>
#include <tresk/print/html/HtmlMarkup.h>
#include <tresk/print/html/Saturated.h>

namespace {

using tresk::html::Saturated;

constexpr std::wstring_view::size_type npos = std::wstring_view::npos;

constexpr wchar_t kDot = L'\u25CF';

}  // namespace

// What one Parse works with: the device context that measures, the
// description the tags change, the stack of descriptions its font tags
// push (its own, so that a text pops only what it pushed), and the length
// of the last line.
struct CHtmlDrawer::ParseState {
    CDC* dc;
    DynamicFontInfo& font;
    std::vector<DynamicFontInfo> fontStack;
    // The sum of the widths of the last line's words, kept as words are
    // added, so that filling a line takes no walk over its words.
    long long lastLineLength = 0;
};

CHtmlDrawer::CHtmlDrawer() = default;

CHtmlDrawer::~CHtmlDrawer() { FreeMemory(); }

void CHtmlDrawer::FreeMemory() {
    m_lines.clear();
    m_strText.Empty();
    m_rect.SetRectEmpty();
}

bool CHtmlDrawer::Draw(CDC* dc, const CString& text, const CRect& rect, int& alignment, DynamicFontInfo& font,
                       bool centreVertically, int scale) {
    if (text.IsEmpty() || !dc) return false;
    CDynamicFont* textFont = CDynamicFont::getTempFont(font);
    const unsigned long long generation = tresk::print::TempFontGeneration();
    if (text != m_strText || !(rect == static_cast<const RECT&>(m_rect)) || generation != m_fontGeneration) {
        FreeMemory();
        m_rect = rect;
        m_nAlign = alignment;
        Parse(dc, text, font);
        m_strText = text;
        m_fontGeneration = generation;
    }
    // The text's font is selected only now: selected at another scale, it
    // could not be rebuilt for measuring its words at scale 1.
    CFont* previous = dc->SelectObject(&textFont->GetFont(dc, scale));
    Layout(Saturated(static_cast<long long>(rect.right) - rect.left),
           Saturated(static_cast<long long>(rect.bottom) - rect.top), dc, font.rotation, centreVertically, scale);
    DrawAtoms(dc, scale);
    if (previous) dc->SelectObject(previous);
    return true;
}

void CHtmlDrawer::Parse(CDC* dc, const CString& text, DynamicFontInfo& font) {
    ParseState state{dc, font, {}, 0};
    if (!m_lines.empty()) {
        for (const auto& atom : m_lines.back()->atoms) state.lastLineLength += atom->cx;
    }
    std::wstring_view rest = text.View();
    for (;;) {
        const auto open = rest.find(L'<');
        const auto close = open == npos ? npos : rest.find(L'>', open + 1);
        if (close == npos) break;
        if (open > 0) AddText(state, rest.substr(0, open));
        ApplyTag(state, rest.substr(open + 1, close - open - 1));
        rest.remove_prefix(close + 1);
    }
    if (!rest.empty()) AddText(state, rest);
}

void CHtmlDrawer::ApplyTag(ParseState& state, std::wstring_view tag) {
    using tresk::html::EqualNoCase;
    using tresk::html::StartsNoCase;
    tag = tresk::html::Trimmed(tag);
    if (tag.empty()) return;
    const bool opening = tag.front() != L'/';
    if (!opening) tag.remove_prefix(1);
    DynamicFontInfo& font = state.font;
    if (EqualNoCase(tag, L"b") || EqualNoCase(tag, L"strong")) {
        font.bold = opening;
    } else if (EqualNoCase(tag, L"i") || EqualNoCase(tag, L"em")) {
        font.italic = opening;
    } else if (EqualNoCase(tag, L"u")) {
        font.underline = opening;
    } else if (EqualNoCase(tag, L"br")) {
        NewLine(state);
    } else if (EqualNoCase(tag, L"sup")) {
        font.superscript = opening;
    } else if (EqualNoCase(tag, L"sub")) {
        font.subscript = opening;
    } else if (StartsNoCase(tag, L"font")) {
        if (!opening) {
            if (!state.fontStack.empty()) {
                font = std::move(state.fontStack.back());
                state.fontStack.pop_back();
            }
        } else {
            state.fontStack.push_back(font);
            tresk::html::ApplyFontAttributes(tag.substr(4), font);
        }
    } else if (EqualNoCase(tag, L"p") || StartsNoCase(tag, L"p ")) {
        ApplyParagraph(state, tag, opening);
    }
}

void CHtmlDrawer::ApplyParagraph(ParseState& state, std::wstring_view tag, bool opening) {
    m_nAlign = 0;
    state.font.subscript = false;
    state.font.superscript = false;
    state.font.face = L"Times New Roman";
    state.font.size = -3;
    // A bare closing tag only ends the paragraph's fonts; one with
    // attributes starts a paragraph as an opening one does.
    const bool attributes = tag.size() > 1;
    if (!opening && !attributes) return;
    if (!m_lines.empty()) NewLine(state);
    CHtmlLine& line = NewLine(state);
    if (!attributes) return;
    const std::wstring_view rest = tag.substr(2);
    int alignment = 0;
    if (tresk::html::EqualNoCase(rest, L"align=center")) {
        alignment = 1;
    } else if (tresk::html::EqualNoCase(rest, L"align=right")) {
        alignment = 2;
    }
    m_nAlign = alignment;
    line.alignment = alignment;
}

void CHtmlDrawer::AddText(ParseState& state, std::wstring_view run) {
    for (auto lineFeed = run.find(L'\n'); lineFeed != npos; lineFeed = run.find(L'\n')) {
        AddPieces(state, run.substr(0, lineFeed));
        NewLine(state);
        run.remove_prefix(lineFeed + 1);
    }
    AddPieces(state, run);
}

void CHtmlDrawer::AddPieces(ParseState& state, std::wstring_view run) {
    if (run.find_first_not_of(L' ') == npos) return;
    // A piece ends after a hyphen that lies at least two characters before
    // the next blank (or with no blank after it), else after the blank, so
    // that a hyphen followed by a blank stays with it. The next blank and
    // hyphen are kept, so that no piece searches the run again.
    auto blank = npos - 1;
    auto hyphen = npos - 1;
    auto nextFrom = [run](wchar_t c, std::wstring_view::size_type from, std::wstring_view::size_type& next) {
        if (next == npos - 1 || (next != npos && next < from)) next = run.find(c, from);
        return next;
    };
    for (std::wstring_view::size_type start = 0; start < run.size();) {
        const auto nextBlank = nextFrom(L' ', start + 1, blank);
        const auto nextHyphen = nextFrom(L'-', start + 1, hyphen);
        std::wstring_view::size_type end = run.size();
        if (nextHyphen != npos && (nextBlank == npos || nextHyphen + 2 <= nextBlank)) {
            end = nextHyphen + 1;
        } else if (nextBlank != npos) {
            end = nextBlank + 1;
        }
        AddWord(state, run.substr(start, end - start));
        start = end;
    }
}

void CHtmlDrawer::AddWord(ParseState& state, std::wstring_view word) {
    if (word.empty()) return;
    auto atom = std::make_unique<CHtmlAtom>();
    atom->text = tresk::html::DecodeEntities(word);
    atom->font = CDynamicFont::getTempFont(state.font);
    atom->dot = state.font.superscript && atom->text.GetLength() == 1 && atom->text[0] == kDot && !m_lines.empty();
    if (state.dc) {
        CFont* previous = state.dc->SelectObject(&atom->font->GetFont(state.dc, 1));
        const CSize extent = state.dc->GetTextExtent(atom->text);
        if (previous) state.dc->SelectObject(previous);
        atom->cx = extent.cx;
        atom->cy = extent.cy;
    }
    if (atom->font->subscript || atom->font->superscript) atom->cy += atom->cy / 2;
    CHtmlLine& line = GetLineFor(state, *atom);
    state.lastLineLength += atom->cx;
    line.atoms.push_back(std::move(atom));
}

CHtmlLine& CHtmlDrawer::GetLineFor(ParseState& state, const CHtmlAtom& atom) {
    if (m_lines.empty()) return NewLine(state);
    CHtmlLine& last = *m_lines.back();
    if (state.lastLineLength == 0) return last;
    const long long available = atom.font->IsVertical() ? static_cast<long long>(m_rect.bottom) - m_rect.top
                                                        : static_cast<long long>(m_rect.right) - m_rect.left;
    if (state.lastLineLength + atom.cx <= available) return last;
    return NewLine(state);
}

CHtmlLine& CHtmlDrawer::NewLine(ParseState& state) {
    auto line = std::make_unique<CHtmlLine>();
    line->alignment = m_nAlign;
    m_lines.push_back(std::move(line));
    state.lastLineLength = 0;
    return *m_lines.back();
}

void CHtmlDrawer::DrawAtoms(CDC* dc, int scale) {
    // Words come in runs of one font: each run selects its font and colour
    // once, and the context's own come back at the end.
    const CDynamicFont* selected = nullptr;
    CFont* previousFont = nullptr;
    COLORREF previousColor = 0;
    for (const auto& line : m_lines) {
        for (const auto& atom : line->atoms) {
            if (atom->text.IsEmpty()) continue;
            if (atom->font != selected) {
                CFont* replacedFont = dc->SelectObject(&atom->font->GetFont(dc, scale));
                const COLORREF replacedColor = dc->SetTextColor(atom->font->GetColor());
                if (!selected) {
                    previousFont = replacedFont;
                    previousColor = replacedColor;
                }
                selected = atom->font;
            }
            dc->TextOut(Saturated(static_cast<long long>(m_rect.left) + atom->x),
                        Saturated(static_cast<long long>(m_rect.top) + atom->y), atom->text);
        }
    }
    if (!selected) return;
    dc->SetTextColor(previousColor);
    if (previousFont) dc->SelectObject(previousFont);
}
