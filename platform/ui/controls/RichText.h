// The content of a rich-edit control as its RTF reader and writer see it:
// paragraphs of runs of equally formatted text, and pictures, without Qt.
// Internal to the library.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/Types.h>
#include <tresk/platform/ui/window/WindowTypes.h>

namespace tresk::ui::richtext {

// A line break inside a paragraph.
inline constexpr wchar_t kLineBreak = L'\v';
// The default size of RTF text, in half points (12 points).
inline constexpr int kDefaultHalfPoints = 24;

enum class Alignment { Left, Center, Right, Justify };
enum class Offset { None, Superscript, Subscript };

struct CharacterFormat {
    std::wstring face;
    int halfPoints = kDefaultHalfPoints;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    // None: the automatic colour, and no background.
    std::optional<COLORREF> color;
    std::optional<COLORREF> background;
    Offset offset = Offset::None;

    bool operator==(const CharacterFormat&) const = default;
};

// Indents and spaces in twips.
struct ParagraphFormat {
    Alignment alignment = Alignment::Left;
    int leftIndent = 0;
    int rightIndent = 0;
    int firstLineIndent = 0;
    int spaceBefore = 0;
    int spaceAfter = 0;

    bool operator==(const ParagraphFormat&) const = default;
};

enum class PictureKind { Png, Jpeg };

struct Picture {
    PictureKind kind = PictureKind::Png;
    std::string data;
    // The size to show it at, in twips; 0 for the picture's own size.
    int widthTwips = 0;
    int heightTwips = 0;

    bool operator==(const Picture&) const = default;
};

// A run holds text, or one picture and no text.
struct Run {
    CharacterFormat format;
    std::wstring text;
    std::optional<Picture> picture;

    bool operator==(const Run&) const = default;
};

struct Paragraph {
    ParagraphFormat format;
    std::vector<Run> runs;

    bool operator==(const Paragraph&) const = default;
};

// Never without a paragraph: an empty document has one empty paragraph.
struct Document {
    std::vector<Paragraph> paragraphs{Paragraph{}};

    bool operator==(const Document&) const = default;
};

// Appends text to the paragraph's last run when it has the same format and
// no picture, else as a new run.
TRESK_TESTABLE void AppendText(Paragraph& paragraph, std::wstring_view text, const CharacterFormat& format);
// The text with "\r\n" after every paragraph but the last and for every
// line break; pictures have no text.
TRESK_TESTABLE std::wstring PlainText(const Document& document);
// A document of `text` in one format: "\r\n", "\r" and "\n" end paragraphs.
TRESK_TESTABLE Document FromPlainText(std::wstring_view text, const CharacterFormat& format);

}  // namespace tresk::ui::richtext
