// CPrintEngine: wrapping plain texts word by word to their box and laying
// HTML texts out, so that an auto-sized text object's bottom is where its
// last line ends.
#include <string>
#include <string_view>
#include <unordered_map>

#include <tresk/print/engine/ObjectFont.h>
#include <tresk/print/engine/PrintEngine.h>
#include <tresk/print/html/HtmlDrawer.h>
#include <tresk/print/html/Saturated.h>

namespace {

using tresk::html::Saturated;

// Only this many characters of a wrapped text are measured for the line
// height.
constexpr int kMeasuredCharacters = 40000;

// With regard to case: "{\RTF" starts a plain text.
bool IsRichText(const CString& text) { return text.Left(5) == L"{\\rtf"; }

// Decides whether a line followed by a word fits the box, as measuring the
// two together decides, but measures each distinct word once and the line
// itself only when the sum of the widths lies near the box's edge. A text
// measured in pieces differs from the whole by rounding and kerning at each
// seam between pieces; `seamTolerance` bounds that per seam.
class LineFitter {
public:
    LineFitter(const CDC& dc, long long width)
        : m_dc(dc), m_width(width), m_seamTolerance(2 + dc.GetTextExtent(CString(L"W")).cy / 4) {}

    // Whether line + word is at most the box wide; the line is the text the
    // fitter saw last (StartLine, then each accepted word).
    bool Fits(const CString& line, const CString& word) {
        const long long estimate = m_lineWidth + WidthOf(word);
        const long long slack = m_seamTolerance * (m_seams + 1);
        if (estimate + slack <= m_width) return Accept(estimate, m_seams + 1);
        if (estimate - slack > m_width) return false;
        const long long exact = m_dc.GetTextExtent(line + word).cx;
        return exact <= m_width && Accept(exact, 0);
    }

    // The line begins anew with the word (or empty).
    void StartLine(const CString& word) {
        m_lineWidth = word.IsEmpty() ? 0 : WidthOf(word);
        m_seams = 0;
    }

private:
    bool Accept(long long lineWidth, long long seams) {
        m_lineWidth = lineWidth;
        m_seams = seams;
        return true;
    }

    long long WidthOf(const CString& word) {
        if (word.IsEmpty()) return 0;
        const std::wstring key(word.GetString(), static_cast<std::size_t>(word.GetLength()));
        const auto found = m_widths.find(key);
        if (found != m_widths.end()) return found->second;
        const long long width = m_dc.GetTextExtent(word).cx;
        m_widths.emplace(key, width);
        return width;
    }

    const CDC& m_dc;
    const long long m_width;
    const long long m_seamTolerance;
    long long m_lineWidth = 0;
    // Seams between pieces whose widths were added, not measured together.
    long long m_seams = 0;
    std::unordered_map<std::wstring, long long> m_widths;
};

// Breaks the text into lines no wider than the width, at blanks and line
// feeds; a word wider than the box stands alone on its line.
CString WrapWords(const CString& text, long long width, const CDC& dc) {
    LineFitter fitter(dc, width);
    CString result;
    CString line;
    const std::wstring_view all(text.GetString(), static_cast<std::size_t>(text.GetLength()));
    std::size_t start = 0;
    while (start < all.size()) {
        const std::wstring_view remaining = all.substr(start);
        std::size_t separator = remaining.find_first_of(L" \n");
        const bool lastWord = separator == std::wstring_view::npos;
        CString word;
        if (lastWord) {
            word = CString(remaining.data(), static_cast<int>(remaining.size()));
        } else if (separator > 0) {
            word = CString(remaining.data(), static_cast<int>(separator));
        } else {
            if (remaining[0] == L' ') word = L" ";
            separator = 1;
        }
        if (fitter.Fits(line, word)) {
            line += word;
        } else {
            result += line + L"\n";
            line = word;
            fitter.StartLine(line);
        }
        if (lastWord) break;
        if (separator < remaining.size() && (remaining[separator] == L'\n' || remaining[separator] == L'\r')) {
            result += line + L"\n";
            line.Empty();
            fitter.StartLine(line);
        }
        start += separator;
    }
    return result + line;
}

}  // namespace

int CPrintEngine::WrapText(PRINTOBJ* object, CDC* dc) {
    if (!object || object->type != PRINTOBJ_TEXT) return 0;
    if (!dc) return 1;
    if (IsRichText(object->text)) {
        WrapRichText(*object, *dc);
        return 1;
    }
    tresk::print::SelectedObjectFont font(*object, *dc);
    if (object->html) {
        WrapHtmlText(*object, *dc, font.Info());
    } else {
        WrapPlainText(*object, *dc);
    }
    return 1;
}

void CPrintEngine::WrapPlainText(PRINTOBJ& object, CDC& dc) {
    CString text = object.text;
    text.Replace(L"\r\n", L"\n");
    const long long width = static_cast<long long>(object.rect.right) - object.rect.left;
    const CString wrapped = WrapWords(text, width, dc);
    int lineHeight = dc.GetTextExtent(wrapped.Left(kMeasuredCharacters)).cy;
    if (lineHeight == 0) lineHeight = dc.GetTextExtent(CString(L"W")).cy;
    long long lines = 1;
    for (int index = 0; index < wrapped.GetLength(); ++index) {
        if (wrapped[index] == L'\n') ++lines;
    }
    object.rect.bottom = Saturated(static_cast<long long>(object.rect.top) + lineHeight * lines);
    object.text = wrapped;
}

void CPrintEngine::WrapHtmlText(PRINTOBJ& object, CDC& dc, DynamicFontInfo& font) {
    if (!object.htmlRenderer) object.htmlRenderer = new CHtmlDrawer;
    CHtmlDrawer& renderer = *object.htmlRenderer;
    renderer.SetRect(object.rect);
    renderer.Parse(&dc, object.text, font);
    renderer.SetText(object.text);
    const int height = renderer.Layout(Saturated(static_cast<long long>(object.rect.right) - object.rect.left),
                                       Saturated(static_cast<long long>(object.rect.bottom) - object.rect.top), &dc,
                                       object.rotation, object.centred != 0, 1);
    object.rect.bottom = Saturated(static_cast<long long>(object.rect.top) + height);
}
