// The RTF writer. Its output is ASCII: what the reader reads back is the
// document it was given.
#include <tresk/platform/ui/controls/RtfWriter.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <tresk/platform/base/CodePage.h>

namespace tresk::ui::richtext {
namespace {

// Must stay the code page that Text() names in \ansicpg1252, since a reader decodes the \'xx bytes
// by that header.
constexpr UINT kWesternCodePage = 1252;
constexpr std::size_t kPictureBytesPerLine = 64;

// The distinct values of a document, in the order of first use.
template <typename Value>
class Table {
public:
    // A linear search that adds a value not yet held. Nothing is ever removed or reordered, so an
    // index once handed out stays valid, and asking again for a registered value only looks it up.
    std::size_t IndexOf(const Value& value) {
        const auto found = std::find(m_values.begin(), m_values.end(), value);
        if (found != m_values.end()) return static_cast<std::size_t>(found - m_values.begin());
        m_values.push_back(value);
        return m_values.size() - 1;
    }
    const std::vector<Value>& Values() const { return m_values; }

private:
    std::vector<Value> m_values;
};

// No delimiter follows the number, so the caller's next output must not begin with a digit. A
// space there ends the word and is swallowed by the reader.
void AppendNumber(std::string& out, const char* word, long long value) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "\\%s%lld", word, value);
    out += buffer;
}

void AppendHexByte(std::string& out, unsigned char byte) {
    static constexpr char kDigits[] = "0123456789abcdef";
    out += "\\'";
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0xF];
}

// One UTF-16 unit as \uN (N signed) with its fallback.
void AppendUnicodeUnit(std::string& out, char16_t unit) {
    AppendNumber(out, "u", static_cast<short>(unit));
    out += '?';
}

// In the font table ';' is escaped too, since it ends a font's name.
void AppendText(std::string& out, std::wstring_view text, bool inFontTable) {
    for (const wchar_t c : text) {
        // These three are printable too, so they have to be caught before the range test below, or
        // they would go out bare and open groups or control words.
        if (c == L'\\' || c == L'{' || c == L'}') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == L'\t') {
            out += "\\tab ";
        } else if (c == kLineBreak) {
            out += "\\line ";
        } else if (c == L';' && inFontTable) {
            AppendHexByte(out, ';');
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else if (c == 0) {
            // A null character is left out of the output altogether.
            continue;
        } else {
            bool lossy = false;
            const std::string bytes = codepage::FromWide(std::wstring_view(&c, 1), kWesternCodePage, &lossy);
            if (!lossy && bytes.size() == 1 && static_cast<unsigned char>(bytes[0]) >= 0x80) {
                AppendHexByte(out, static_cast<unsigned char>(bytes[0]));
            } else {
                for (const char16_t unit : codepage::ToUtf16(std::wstring_view(&c, 1))) AppendUnicodeUnit(out, unit);
            }
        }
    }
}

// Works in two passes, because the tables precede the text that refers to them: the constructor
// collects the fonts and colours of all runs, then Text() writes the tables and the paragraphs. It
// keeps a reference, so the document must outlive the writer.
class Writer {
public:
    explicit Writer(const Document& document) : m_document(document) {
        for (const Paragraph& paragraph : document.paragraphs) {
            for (const Run& run : paragraph.runs) Register(run.format);
        }
        // Without runs no font is registered, yet \deff0 refers to font 0, so an entry with an
        // empty name is added.
        if (m_fonts.Values().empty()) m_fonts.IndexOf(std::wstring());
    }

    std::string Text() {
        std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1";
        FontTable(out);
        ColorTable(out);
        out += '\n';
        for (const Paragraph& paragraph : m_document.paragraphs) WriteParagraph(out, paragraph);
        out += "}";
        return out;
    }

private:
    // Has to cover every value that WriteCharacterFormat looks up. One missed here would be added
    // by IndexOf only after its table was written, and the run would point to an entry that is not
    // there.
    void Register(const CharacterFormat& format) {
        m_fonts.IndexOf(format.face);
        if (format.color) m_colors.IndexOf(*format.color);
        if (format.background) m_colors.IndexOf(*format.background);
    }

    void FontTable(std::string& out) {
        out += "{\\fonttbl";
        for (std::size_t index = 0; index < m_fonts.Values().size(); ++index) {
            out += '{';
            AppendNumber(out, "f", static_cast<long long>(index));
            out += "\\fnil\\fcharset0 ";
            AppendText(out, m_fonts.Values()[index], true);
            out += ";}";
        }
        out += '}';
    }

    // The first entry is the automatic colour, so colours count from 1.
    void ColorTable(std::string& out) {
        out += "{\\colortbl ;";
        for (const COLORREF color : m_colors.Values()) {
            // A COLORREF holds red in its lowest byte, so 0x000000FF gives \red255\green0\blue0.
            AppendNumber(out, "red", color & 0xFF);
            AppendNumber(out, "green", (color >> 8) & 0xFF);
            AppendNumber(out, "blue", (color >> 16) & 0xFF);
            out += ';';
        }
        out += '}';
    }

    void WriteParagraph(std::string& out, const Paragraph& paragraph) {
        WriteParagraphFormat(out, paragraph.format);
        for (const Run& run : paragraph.runs) {
            WriteCharacterFormat(out, run.format);
            if (run.picture) {
                WritePicture(out, *run.picture);
            } else {
                // Ends the last control word. Without it a run "5" after \fs24 would read as
                // \fs245. The reader drops just this one space, so a run's own leading spaces
                // survive; a picture needs none, as its brace ends the word.
                out += ' ';
                AppendText(out, run.text, false);
            }
        }
        out += "\\par\n";
    }

    static void WriteParagraphFormat(std::string& out, const ParagraphFormat& format) {
        // Indexed by the enumeration's numeric value, so its values must run from 0 to 3 in this
        // order.
        static constexpr const char* kAlignments[] = {"\\ql", "\\qc", "\\qr", "\\qj"};
        // Resets the paragraph format first, so nothing carries over from the paragraph before.
        out += "\\pard";
        out += kAlignments[static_cast<int>(format.alignment)];
        AppendNumber(out, "li", format.leftIndent);
        AppendNumber(out, "ri", format.rightIndent);
        AppendNumber(out, "fi", format.firstLineIndent);
        AppendNumber(out, "sb", format.spaceBefore);
        AppendNumber(out, "sa", format.spaceAfter);
    }

    void WriteCharacterFormat(std::string& out, const CharacterFormat& format) {
        // Resets the character format, which is why attributes that are off need no word of their
        // own. It must come before the font and size, which it would reset as well.
        out += "\\plain";
        AppendNumber(out, "f", static_cast<long long>(m_fonts.IndexOf(format.face)));
        AppendNumber(out, "fs", format.halfPoints);
        if (format.bold) out += "\\b";
        if (format.italic) out += "\\i";
        if (format.underline) out += "\\ul";
        if (format.strikeOut) out += "\\strike";
        // Skips the automatic entry: the first registered colour has index 0 and is written as
        // \cf1. A run without a colour gets no word and stays automatic after \plain.
        if (format.color) AppendNumber(out, "cf", static_cast<long long>(m_colors.IndexOf(*format.color) + 1));
        if (format.background) {
            AppendNumber(out, "highlight", static_cast<long long>(m_colors.IndexOf(*format.background) + 1));
        }
        if (format.offset == Offset::Superscript) out += "\\super";
        if (format.offset == Offset::Subscript) out += "\\sub";
    }

    static void WritePicture(std::string& out, const Picture& picture) {
        static constexpr char kDigits[] = "0123456789abcdef";
        out += picture.kind == PictureKind::Png ? "{\\pict\\pngblip" : "{\\pict\\jpegblip";
        if (picture.widthTwips > 0) AppendNumber(out, "picwgoal", picture.widthTwips);
        if (picture.heightTwips > 0) AppendNumber(out, "pichgoal", picture.heightTwips);
        for (std::size_t index = 0; index < picture.data.size(); ++index) {
            // True for index 0 as well, and that first line break is needed: it separates the last
            // control word from the data, whose leading digits would otherwise be read as part of
            // that word or its number.
            if (index % kPictureBytesPerLine == 0) out += '\n';
            const auto byte = static_cast<unsigned char>(picture.data[index]);
            out += kDigits[byte >> 4];
            out += kDigits[byte & 0xF];
        }
        out += "}";
    }

    const Document& m_document;
    Table<std::wstring> m_fonts;
    Table<COLORREF> m_colors;
};

}  // namespace

std::string WriteRtf(const Document& document) { return Writer(document).Text(); }

}  // namespace tresk::ui::richtext
