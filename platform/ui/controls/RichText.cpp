// Building runs and the plain-text forms of rich-text documents.
#include <tresk/platform/ui/controls/RichText.h>

namespace tresk::ui::richtext {

// Builds paragraphs of formatted runs and turns whole documents into plain text and back, with
// runs as the only store of text. Empty text adds no run, so blank lines become paragraphs without
// runs. The two conversions are not exact inverses, since a line break inside a paragraph comes
// back as a paragraph end.
void AppendText(Paragraph& paragraph, std::wstring_view text, const CharacterFormat& format) {
    if (text.empty()) return;
    if (!paragraph.runs.empty()) {
        Run& last = paragraph.runs.back();
        if (!last.picture && last.format == format) {
            last.text += text;
            return;
        }
    }
    paragraph.runs.push_back(Run{format, std::wstring(text), std::nullopt});
}

std::wstring PlainText(const Document& document) {
    std::wstring text;
    for (std::size_t index = 0; index < document.paragraphs.size(); ++index) {
        if (index > 0) text += L"\r\n";
        for (const Run& run : document.paragraphs[index].runs) {
            for (const wchar_t c : run.text) {
                if (c == kLineBreak) {
                    text += L"\r\n";
                } else {
                    text += c;
                }
            }
        }
    }
    return text;
}

Document FromPlainText(std::wstring_view text, const CharacterFormat& format) {
    Document document;
    std::size_t start = 0;
    // Runs one step past the last character, so the text after the last separator is added too:
    // "a\r\nb" gives "a" and "b", and "a\n" gives "a" and an empty paragraph.
    for (std::size_t index = 0; index <= text.size(); ++index) {
        const bool end = index == text.size();
        if (!end && text[index] != L'\r' && text[index] != L'\n') continue;
        AppendText(document.paragraphs.back(), text.substr(start, index - start), format);
        if (end) break;
        if (text[index] == L'\r' && index + 1 < text.size() && text[index + 1] == L'\n') ++index;
        document.paragraphs.emplace_back();
        start = index + 1;
    }
    return document;
}

}  // namespace tresk::ui::richtext
