// CPrintEngine: wrapping plain texts word by word to their box and laying
// HTML texts out, so that an auto-sized text object's bottom is where its
// last line ends.
#include <cstdlib>

#include <tresk/print/engine/PrintEngine.h>
#include <tresk/print/fonts/DynamicFont.h>
#include <tresk/print/html/HtmlDrawer.h>
#include <tresk/print/html/Saturated.h>

namespace {

using tresk::html::Saturated;

// Only this many characters of a wrapped text are measured for the line
// height.
constexpr int kMeasuredCharacters = 40000;

DynamicFontInfo FontOf(const PRINTOBJ& object) {
    DynamicFontInfo info;
    info.face = object.face;
    info.size = object.size;
    info.color = object.textColor;
    info.rotation = object.rotation;
    info.bold = object.bold != 0;
    info.italic = object.italic != 0;
    info.underline = object.underline != 0;
    info.charset = 1;
    info.height = object.size < 0 ? std::abs(CDynamicFont::RelativeSizeToHeight(object.size)) : object.size;
    return info;
}

bool IsRichText(const CString& text) { return text.Left(5).CompareNoCase(L"{\\rtf") == 0; }

// Breaks the text into lines no wider than the width, at blanks and line
// feeds; a word wider than the box stands alone on its line.
CString WrapWords(CString remaining, long long width, const CDC& dc) {
    CString result;
    CString line;
    while (!remaining.IsEmpty()) {
        int separator = remaining.FindOneOf(L" \n");
        const bool lastWord = separator < 0;
        CString word;
        if (separator > 0) {
            word = remaining.Left(separator);
        } else if (separator == 0) {
            if (remaining[0] == L' ') word = L" ";
            separator = 1;
        } else {
            word = remaining;
        }
        if (dc.GetTextExtent(line + word).cx <= width) {
            line += word;
        } else {
            result += line + L"\n";
            line = word;
        }
        if (lastWord) break;
        if (separator < remaining.GetLength() && (remaining[separator] == L'\n' || remaining[separator] == L'\r')) {
            result += line + L"\n";
            line.Empty();
        }
        remaining = remaining.Mid(separator);
    }
    return result + line;
}

}  // namespace

int CPrintEngine::WrapText(PRINTOBJ* object, CDC* dc) {
    if (!object || object->type != PRINTOBJ_TEXT) return 0;
    if (!dc || IsRichText(object->text)) return 1;
    DynamicFontInfo info = FontOf(*object);
    CDynamicFont* font = CDynamicFont::getTempFont(info);
    CFont* previous = dc->SelectObject(&font->GetFont(dc, 1));
    if (object->html) {
        WrapHtmlText(*object, *dc, info);
    } else {
        WrapPlainText(*object, *dc);
    }
    if (previous) dc->SelectObject(previous);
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
