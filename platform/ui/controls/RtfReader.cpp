// The RTF reader: one pass over the bytes with a stack of group states. Text
// bytes wait until the next control word or group and are then decoded in
// the code page of the current font, so the bytes of one character in a
// double-byte code page stay together.
#include <tresk/platform/ui/controls/RtfReader.h>

#include <algorithm>
#include <climits>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include <tresk/platform/base/CodePage.h>

namespace tresk::ui::richtext {
namespace {

// Bounds for values read from the bytes. 31680 twips are 22 inches at 1440 an inch, and 3276
// half-points are a size of 1638 points.
constexpr std::size_t kMaxWordLength = 32;
constexpr int kMaxParameterDigits = 10;
constexpr int kMinHalfPoints = 2;
constexpr int kMaxHalfPoints = 3276;
constexpr int kMaxTwips = 31680;
constexpr int kMaxUnicodeSkip = 64;
constexpr int kMaxScalePercent = 1000;
constexpr std::size_t kMaxFontNameLength = 255;
constexpr UINT kWesternCodePage = 1252;
constexpr wchar_t kReplacement = 0xFFFD;

enum class Destination { Body, FontTable, ColorTable, Picture, Object, Skip };

// Font, color and background are numbers into the document's tables, not the values themselves;
// Resolve looks them up when text or a picture is added.
struct CharacterState {
    int font = -1;  // -1: the document's default font
    int halfPoints = kDefaultHalfPoints;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    bool hidden = false;
    int color = 0;
    // 0 stands for no background, which is why Resolve looks up numbers above 0 here.
    int background = 0;
    Offset offset = Offset::None;
};

struct GroupState {
    Destination destination = Destination::Body;
    CharacterState characters;
    ParagraphFormat paragraph;
    int unicodeSkip = 1;
};

// An entry is complete at its ';' or at the end of a font table group; text after that no longer
// reaches the name.
struct FontEntry {
    std::wstring name;
    UINT codePage = 0;  // 0: the document's
    bool complete = false;
};

// Gathers a \pict until its group closes. `unsupported` and `tooLarge` stay set once raised, and
// either one makes FinishPicture drop the picture.
struct PictureState {
    std::optional<PictureKind> kind;
    bool unsupported = false;
    bool tooLarge = false;
    std::string data;
    // The first hex digit of a byte that still waits for its second; -1 when none waits.
    int highNibble = -1;
    int goalWidth = 0;
    int goalHeight = 0;
    int scaleX = 100;
    int scaleY = 100;
};

// `name` is a view into the reader's bytes and must not outlive them. Without a number `parameter`
// is 0, so hasParameter is what tells \b from \b0.
struct Word {
    std::string_view name;
    bool hasParameter = false;
    int parameter = 0;
};

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
    if (IsDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The code page of a font's character set (\fcharset); 0 for the document's.
UINT CodePageOfCharset(int charset) {
    static const std::map<int, UINT> kCodePages = {
        {0, 1252},    {77, 10000}, {128, 932},  {129, 949},  {130, 1361}, {134, 936},  {136, 950}, {161, 1253},
        {162, 1254},  {163, 1258}, {177, 1255}, {178, 1256}, {186, 1257}, {204, 1251}, {222, 874}, {238, 1250},
        {255, 850}};
    // A character set outside the table gives 0, and TextCodePage then takes the document's page.
    // Character set 0 is in the table, so it means 1252 even in a document that names another
    // page.
    const auto found = kCodePages.find(charset);
    return found == kCodePages.end() ? 0 : found->second;
}

// Characters that control words stand for.
const std::unordered_map<std::string_view, wchar_t>& SpecialCharacters() {
    // The keys are views of string literals, which live as long as the program. \cell gives a tab
    // and \row ends a paragraph, so a table row becomes one paragraph with a tab after each cell.
    static const std::unordered_map<std::string_view, wchar_t> kCharacters = {
        {"tab", L'\t'},        {"cell", L'\t'},       {"nestcell", L'\t'},    {"line", kLineBreak},
        {"emdash", 0x2014},    {"endash", 0x2013},    {"bullet", 0x2022},     {"lquote", 0x2018},
        {"rquote", 0x2019},    {"ldblquote", 0x201C}, {"rdblquote", 0x201D},  {"emspace", 0x2003},
        {"enspace", 0x2002},   {"qmspace", 0x2005},   {"zwj", 0x200D},        {"zwnj", 0x200C}};
    return kCharacters;
}

bool EndsParagraph(std::string_view word) {
    return word == "par" || word == "page" || word == "sect" || word == "row" || word == "nestrow";
}

// Destinations whose content the control never shows.
bool IsSkippedDestination(std::string_view word) {
    // nonshppict is listed because it holds a second form of a picture that shppict holds too;
    // reading both would show the picture twice.
    static const std::unordered_set<std::string_view> kSkipped = {
        "info",      "stylesheet", "header",     "headerl",    "headerr",     "headerf",     "footer",
        "footerl",   "footerr",    "footerf",    "footnote",   "annotation",  "themedata",   "colorschememapping",
        "latentstyles", "datastore", "xmlnstbl", "listtable",  "listoverridetable", "rsidtbl", "generator",
        "mmathPr",   "filetbl",    "revtbl",     "pgdsctbl",   "objdata",     "objclass",    "objname",
        "bkmkstart", "bkmkend",    "xe",         "tc",         "txe",         "userprops",   "docvar",
        "template",  "comment",    "private",    "atnid",      "atnauthor",   "atnref",      "atndate",
        "pn",        "pntxta",     "pntxtb",     "fldinst",    "nonshppict",  "blipuid",     "picprop"};
    return kSkipped.count(word) != 0;
}

bool IsUnderlineWord(std::string_view word) {
    static const std::unordered_set<std::string_view> kUnderlines = {
        "ul",      "uld",     "uldash",   "uldashd",   "uldashdd", "uldb",      "ulhwave",    "ulldash",
        "ulth",    "ulthd",   "ulthdash", "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave", "ulw",
        "ulwave"};
    return kUnderlines.count(word) != 0;
}

// Step sends each byte to group, control or text handling. Text bytes collect in m_pending, and
// FlushText decodes them with the state on top of m_groups. Whatever changes that state, or adds
// something after the text, must therefore flush first, or earlier text gets the wrong code page,
// format or place.
class Reader {
public:
    explicit Reader(std::string_view bytes) : m_bytes(bytes) {}

    // Serves one call, since the document is moved out and the position is not reset. Bytes after
    // the brace that closes the outermost group are not read.
    std::optional<Document> Read() {
        if (!IsRtf()) return std::nullopt;
        while (m_position < m_bytes.size() && !m_ended) Step();
        if (!m_ended) {
            // A text that ends inside its groups keeps what it holds so far.
            FlushText();
            ResolveSurrogate();
            // No closing brace came to give the last paragraph its format, so the innermost open
            // group gives it here. A picture whose group is still open is not added.
            Current().format = Top().paragraph;
        }
        auto& paragraphs = m_document.paragraphs;
        // \par opens the paragraph after it, so text that ends in \par leaves an empty one: in
        // `a\par b\par` the one behind b goes. At most one is removed, and a lone empty paragraph
        // stays.
        if (paragraphs.size() > 1 && paragraphs.back().runs.empty()) paragraphs.pop_back();
        return std::move(m_document);
    }

private:
    bool IsRtf() const {
        constexpr std::string_view kSignature = "{\\rtf";
        if (m_bytes.substr(0, kSignature.size()) != kSignature) return false;
        // A letter here would make a longer word: `{\rtf1` passes, `{\rtfx` does not. Text that
        // stops right after the signature passes too.
        return m_bytes.size() == kSignature.size() || !IsLetter(m_bytes[kSignature.size()]);
    }

    // Needs an open group. The signature starts with a brace, and stepping stops once the
    // outermost group closes.
    GroupState& Top() { return m_groups.back(); }
    Paragraph& Current() { return m_document.paragraphs.back(); }

    void Step() {
        const char c = m_bytes[m_position++];
        switch (c) {
        case '{': OpenGroup(); break;
        case '}': CloseGroup(); break;
        case '\\': ControlSequence(); break;
        default: TextByte(c); break;
        }
    }

    // Groups

    void OpenGroup() {
        // Pending bytes belong to the enclosing group, so they go out before the new state covers
        // it.
        FlushText();
        ResolveSurrogate();
        m_skipRemaining = 0;
        m_ignorable = false;
        if (m_groups.size() >= kMaxGroupDepth) {
            // Counted instead of pushed, so that the matching closing brace lowers the count and
            // does not pop a group that is still open.
            ++m_groupsBeyondDepth;
            return;
        }
        GroupState state = m_groups.empty() ? GroupState{} : Top();
        // What a picture holds besides its data is never picture data.
        if (state.destination == Destination::Picture) state.destination = Destination::Skip;
        m_groups.push_back(state);
    }

    void CloseGroup() {
        // Runs while this group's state is still on top: its last text needs its font and
        // destination, and a font name must reach its entry before FinishFontEntry completes it.
        FlushText();
        ResolveSurrogate();
        m_skipRemaining = 0;
        m_ignorable = false;
        if (m_groupsBeyondDepth > 0) {
            --m_groupsBeyondDepth;
            return;
        }
        const GroupState closing = Top();
        // Groups opened inside a picture start as Skip, so their closing braces do not end the
        // picture early.
        if (closing.destination == Destination::Picture) FinishPicture(closing);
        if (closing.destination == Destination::FontTable) FinishFontEntry();
        if (m_groups.size() == 1) {
            // No \par follows the last paragraph, so it takes the format of the outermost group.
            Current().format = closing.paragraph;
            m_ended = true;
        }
        m_groups.pop_back();
    }

    // Control words and symbols

    void ControlSequence() {
        if (m_position >= m_bytes.size()) return;
        if (IsLetter(m_bytes[m_position])) {
            const std::optional<Word> word = ReadWord();
            if (!word) return;
            // Within fallback text a control word counts as one character and has no effect. \bin
            // must still jump over its data, or the raw bytes would be read as RTF.
            if (m_skipRemaining > 0) {
                --m_skipRemaining;
                if (word->name == "bin") TakeBinary(*word);
                return;
            }
            HandleWord(*word);
            return;
        }
        const char symbol = m_bytes[m_position++];
        // Handled before the skip test below because its digits must be consumed in either case;
        // HexByte does its own counting.
        if (symbol == '\'') {
            HexByte();
            return;
        }
        if (m_skipRemaining > 0) {
            --m_skipRemaining;
            return;
        }
        HandleSymbol(symbol);
    }

    // A control word with its parameter; none for a word longer than RTF
    // allows, which is read to its end and dropped.
    std::optional<Word> ReadWord() {
        const std::size_t start = m_position;
        while (m_position < m_bytes.size() && IsLetter(m_bytes[m_position])) ++m_position;
        Word word{m_bytes.substr(start, m_position - start)};
        const bool negative = m_position + 1 < m_bytes.size() && m_bytes[m_position] == '-' &&
                              IsDigit(m_bytes[m_position + 1]);
        if (negative) ++m_position;
        long long value = 0;
        int digits = 0;
        // Digits past the tenth are consumed but not added, so value cannot overflow and no digit
        // is left behind as text. 99999999999 gives 9999999999, which the clamp below turns into
        // INT_MAX.
        for (; m_position < m_bytes.size() && IsDigit(m_bytes[m_position]); ++m_position, ++digits) {
            if (digits < kMaxParameterDigits) value = value * 10 + (m_bytes[m_position] - '0');
        }
        // One space ends the word and is not text; a second space is.
        if (m_position < m_bytes.size() && m_bytes[m_position] == ' ') ++m_position;
        if (word.name.size() > kMaxWordLength) return std::nullopt;
        word.hasParameter = digits > 0;
        value = negative ? -value : value;
        word.parameter = static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
        return word;
    }

    void HandleSymbol(char symbol) {
        FlushText();
        ResolveSurrogate();
        // Set by \* and cleared by other symbols; HandleWord reads it for the word that follows.
        m_ignorable = symbol == '*';
        switch (symbol) {
        case '\\':
        case '{':
        // An escaped brace or backslash joins the pending bytes as text, without reaching the
        // group handling in Step.
        case '}': m_pending += symbol; break;
        case '~': Special(0x00A0); break;
        case '_': Special(0x2011); break;
        // A backslash before a line end breaks the paragraph. Of a CR LF pair the CR makes the
        // break and TextByte drops the LF, so the pair counts once.
        case '\r':
        case '\n': ParagraphBreak(); break;
        default: break;
        }
    }

    // Adds its byte without flushing, so \'82\'a0 in code page 932 reaches the decoder as the two
    // bytes of one character. Fewer than two digits give no byte.
    void HexByte() {
        int value = 0;
        int digits = 0;
        while (digits < 2 && m_position < m_bytes.size() && HexValue(m_bytes[m_position]) >= 0) {
            value = value * 16 + HexValue(m_bytes[m_position++]);
            ++digits;
        }
        // The whole \'hh counts as one fallback character.
        if (m_skipRemaining > 0) {
            --m_skipRemaining;
            return;
        }
        if (digits == 2 && Top().destination != Destination::Picture) m_pending += static_cast<char>(value);
    }

    void HandleWord(const Word& word) {
        // Earlier text goes out first, because the word may change the font, code page or
        // destination it is read with.
        FlushText();
        // Only a \u may complete the surrogate pair a \u began.
        if (word.name != "u") ResolveSurrogate();
        const bool ignorable = std::exchange(m_ignorable, false);
        if (HandleDestination(word.name) || HandleText(word) || HandleCharacterFormat(word) ||
            HandleParagraphFormat(word) || HandleTable(word) || HandleDocument(word) || HandlePicture(word)) {
            return;
        }
        // Reached by a word that no handler knows. Alone it is ignored; after \* the rest of its
        // group is skipped. `{\*\shppict` stays readable because HandleDestination accepts that
        // word.
        if (ignorable) Top().destination = Destination::Skip;
    }

    // Changes the current group's destination, which lasts until its closing brace and is
    // inherited by the groups opened in it.
    bool HandleDestination(std::string_view name) {
        GroupState& state = Top();
        if (name == "fonttbl") {
            state.destination = Destination::FontTable;
        } else if (name == "colortbl") {
            state.destination = Destination::ColorTable;
        } else if (name == "pict") {
            // A \pict where text is not shown, such as in a header, is skipped with its data.
            if (state.destination == Destination::Body) {
                state.destination = Destination::Picture;
                m_picture = PictureState{};
            } else {
                state.destination = Destination::Skip;
            }
        } else if (name == "object") {
            state.destination = Destination::Object;
        } else if (name == "result") {
            // An object's own content is not Body and yields no text; its \result is the part that
            // is shown.
            if (state.destination == Destination::Object) state.destination = Destination::Body;
        } else if (IsSkippedDestination(name)) {
            state.destination = Destination::Skip;
        } else {
            // A field shows its result; shape pictures hold the picture itself.
            return name == "field" || name == "fldrslt" || name == "shppict";
        }
        return true;
    }

    bool HandleText(const Word& word) {
        const auto& specials = SpecialCharacters();
        if (const auto found = specials.find(word.name); found != specials.end()) {
            Special(found->second);
        } else if (EndsParagraph(word.name)) {
            ParagraphBreak();
        } else if (word.name == "u") {
            Unicode(word.parameter);
            m_skipRemaining = Top().unicodeSkip;
        } else if (word.name == "uc") {
            Top().unicodeSkip = std::clamp(word.parameter, 0, kMaxUnicodeSkip);
        } else if (word.name == "bin") {
            TakeBinary(word);
        } else {
            return false;
        }
        return true;
    }

    bool HandleCharacterFormat(const Word& word) {
        CharacterState& characters = Top().characters;
        const bool on = !word.hasParameter || word.parameter != 0;
        const std::string_view name = word.name;
        if (name == "plain") {
            // Replaces the whole state, so \plain also ends hidden text and returns to the
            // document's default font.
            characters = CharacterState{};
        } else if (name == "b") {
            characters.bold = on;
        } else if (name == "i") {
            characters.italic = on;
        } else if (name == "strike" || name == "striked") {
            characters.strikeOut = on;
        } else if (name == "v") {
            characters.hidden = on;
        } else if (IsUnderlineWord(name)) {
            characters.underline = on;
        } else if (name == "ulnone") {
            characters.underline = false;
        } else if (name == "fs") {
            // A missing, zero or negative size gives the default; \fs1 is raised to 2, which is
            // one point.
            characters.halfPoints = word.hasParameter && word.parameter > 0
                                        ? std::clamp(word.parameter, kMinHalfPoints, kMaxHalfPoints)
                                        : kDefaultHalfPoints;
        } else if (name == "f") {
            SelectFont(word);
        } else if (name == "cf") {
            characters.color = word.parameter;
        } else if (name == "cb" || name == "highlight" || name == "chcbpat") {
            characters.background = word.parameter;
        } else if (name == "super") {
            characters.offset = Offset::Superscript;
        } else if (name == "sub") {
            characters.offset = Offset::Subscript;
        } else if (name == "nosupersub") {
            characters.offset = Offset::None;
        } else {
            return false;
        }
        return true;
    }

    bool HandleParagraphFormat(const Word& word) {
        // These words change the group's state, and the paragraph gets a copy when it ends. What
        // holds at the \par thus rules the whole paragraph: `text\qc\par` is centred, while `{\qc
        // text}\par` takes the outer alignment.
        ParagraphFormat& paragraph = Top().paragraph;
        const std::string_view name = word.name;
        const int twips = std::clamp(word.parameter, -kMaxTwips, kMaxTwips);
        if (name == "pard") {
            paragraph = ParagraphFormat{};
        } else if (name == "ql") {
            paragraph.alignment = Alignment::Left;
        } else if (name == "qc") {
            paragraph.alignment = Alignment::Center;
        } else if (name == "qr") {
            paragraph.alignment = Alignment::Right;
        } else if (name == "qj") {
            paragraph.alignment = Alignment::Justify;
        } else if (name == "li") {
            paragraph.leftIndent = twips;
        } else if (name == "ri") {
            paragraph.rightIndent = twips;
        } else if (name == "fi") {
            paragraph.firstLineIndent = twips;
        } else if (name == "sb") {
            // Indents may be negative, but a negative space becomes 0.
            paragraph.spaceBefore = std::max(twips, 0);
        } else if (name == "sa") {
            paragraph.spaceAfter = std::max(twips, 0);
        } else {
            return false;
        }
        return true;
    }

    bool HandleTable(const Word& word) {
        const std::string_view name = word.name;
        if (name == "fcharset") {
            if (FontEntry* entry = TableFont()) entry->codePage = CodePageOfCharset(word.parameter);
        } else if (name == "cpg") {
            FontEntry* entry = TableFont();
            // \fcharset and \cpg fill the same field, so the later one wins, but a \cpg without a
            // converter leaves it as it was. The lower bound also keeps a negative number from
            // becoming a huge UINT.
            if (entry && word.parameter > 3 && codepage::HasConverter(static_cast<UINT>(word.parameter))) {
                entry->codePage = static_cast<UINT>(word.parameter);
            }
        } else if (name == "red" || name == "green" || name == "blue") {
            // Held until the ';' that ends the colour entry, where FinishColor takes the three
            // together.
            const int value = std::clamp(word.parameter, 0, 255);
            (name == "red" ? m_red : name == "green" ? m_green : m_blue) = value;
        } else {
            return false;
        }
        return true;
    }

    bool HandleDocument(const Word& word) {
        const std::string_view name = word.name;
        if (name == "ansi") {
            // The character set words and \ansicpg write the same field, so the last one read
            // decides for the text after it.
            m_codePage = kWesternCodePage;
        } else if (name == "mac") {
            m_codePage = 10000;
        } else if (name == "pc") {
            m_codePage = 437;
        } else if (name == "pca") {
            m_codePage = 850;
        } else if (name == "ansicpg") {
            if (word.parameter > 3 && codepage::HasConverter(static_cast<UINT>(word.parameter))) {
                m_codePage = static_cast<UINT>(word.parameter);
            }
        } else if (name == "deff") {
            m_defaultFont = word.parameter;
        } else {
            return false;
        }
        return true;
    }

    // Words of a picture; elsewhere they mean nothing.
    bool HandlePicture(const Word& word) {
        const std::string_view name = word.name;
        if (Top().destination != Destination::Picture) return false;
        if (name == "pngblip") {
            m_picture.kind = PictureKind::Png;
        } else if (name == "jpegblip") {
            m_picture.kind = PictureKind::Jpeg;
        } else if (name == "emfblip" || name == "wmetafile" || name == "macpict" || name == "dibitmap" ||
                   name == "wbitmap" || name == "pmmetafile") {
            m_picture.unsupported = true;
        } else if (name == "picwgoal") {
            m_picture.goalWidth = std::clamp(word.parameter, 0, kMaxTwips);
        } else if (name == "pichgoal") {
            m_picture.goalHeight = std::clamp(word.parameter, 0, kMaxTwips);
        } else if (name == "picscalex") {
            // With the scale at most 1000 and the goal at most 31680, their product in
            // FinishPicture fits an int.
            m_picture.scaleX = std::clamp(word.parameter, 1, kMaxScalePercent);
        } else if (name == "picscaley") {
            m_picture.scaleY = std::clamp(word.parameter, 1, kMaxScalePercent);
        } else {
            return false;
        }
        return true;
    }

    // \binN: N bytes of data, as many as the text still holds.
    void TakeBinary(const Word& word) {
        const std::size_t rest = m_bytes.size() - m_position;
        // A negative count becomes 0 and one beyond the text is cut to what is left, so m_position
        // cannot pass the end.
        const std::size_t length = std::min<std::size_t>(static_cast<std::size_t>(std::max(word.parameter, 0)), rest);
        if (Top().destination == Destination::Picture) {
            // Raw bytes are added whole, without the pairing of hex digits in PictureNibble.
            for (const char byte : m_bytes.substr(m_position, length)) AddPictureByte(byte);
        }
        m_position += length;
    }

    // Text

    void TextByte(char byte) {
        // Line ends and other control bytes are no text in RTF.
        if (static_cast<unsigned char>(byte) < 0x20 && byte != '\t') return;
        // Line ends have already returned above, so they do not use up fallback characters.
        if (m_skipRemaining > 0) {
            --m_skipRemaining;
            return;
        }
        // "\*" marks only the control word right after it.
        m_ignorable = false;
        const Destination destination = Top().destination;
        if (destination == Destination::Picture) {
            PictureNibble(byte);
        } else if (byte == ';' && (destination == Destination::FontTable || destination == Destination::ColorTable)) {
            // A plain ';' ends a table entry. One written as \'3b goes into the pending bytes
            // instead and can be part of a font name.
            FlushText();
            if (destination == Destination::FontTable) {
                FinishFontEntry();
            } else {
                FinishColor();
            }
        } else if (byte == '\t') {
            // Text before the tab goes out first, to keep the order.
            FlushText();
            Special(L'\t');
        } else {
            m_pending += byte;
        }
    }

    void FlushText() {
        if (m_pending.empty()) return;
        // A waiting high surrogate came before these bytes, so its replacement goes in ahead of
        // them.
        ResolveSurrogate();
        const std::wstring text = codepage::ToWide(m_pending, TextCodePage());
        m_pending.clear();
        InputText(text);
    }

    UINT TextCodePage() {
        // In the font table a name is decoded in the character set of its own entry, not in that
        // of the body text.
        const int font = Top().destination == Destination::FontTable ? m_tableFont : Top().characters.font;
        const auto found = m_fonts.find(font < 0 ? m_defaultFont : font);
        // The font's own page comes first, then the document's; 1252 steps in when the chosen one
        // has no converter.
        const UINT codePage = found != m_fonts.end() && found->second.codePage ? found->second.codePage : m_codePage;
        return codepage::HasConverter(codePage) ? codePage : kWesternCodePage;
    }

    // Decoded text: control characters other than tabs are dropped, and the
    // Unicode line and paragraph separators break lines.
    void InputText(std::wstring_view text) {
        std::wstring kept;
        kept.reserve(text.size());
        for (const wchar_t c : text) {
            if (c == 0x2028 || c == 0x2029) {
                kept += kLineBreak;
            } else if (c >= 0x20 || c == L'\t') {
                kept += c;
            }
        }
        switch (Top().destination) {
        case Destination::Body: BodyText(kept); break;
        case Destination::FontTable: FontName(kept); break;
        default: break;
        }
    }

    void Special(wchar_t c) {
        if (Top().destination == Destination::Body) BodyText(std::wstring_view(&c, 1));
    }

    void BodyText(std::wstring_view text) {
        if (Top().characters.hidden) return;
        // Font and colour numbers are looked up at this moment, so the tables have to come before
        // the text that uses them.
        AppendText(Current(), text, Resolve(Top().characters));
    }

    void ParagraphBreak() {
        if (Top().destination != Destination::Body) return;
        // The format goes to the paragraph that ends here, before Current() moves on to the new
        // one.
        Current().format = Top().paragraph;
        m_document.paragraphs.emplace_back();
    }

    void Unicode(int parameter) {
        if (parameter < -32768 || parameter > 0xFFFF) {
            ResolveSurrogate();
            InputText(std::wstring(1, kReplacement));
            return;
        }
        // RTF writes values above 32767 as negative 16-bit numbers: -10179 + 65536 is 55357, or
        // 0xD83D.
        const auto unit = static_cast<char32_t>(parameter < 0 ? parameter + 0x10000 : parameter);
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            ResolveSurrogate();
            m_highSurrogate = unit;
            return;
        }
        char32_t character = unit;
        if (unit >= 0xDC00 && unit <= 0xDFFF) {
            // Joins the two halves: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600. A
            // low half on its own becomes U+FFFD.
            character = m_highSurrogate ? 0x10000 + ((m_highSurrogate - 0xD800) << 10) + (unit - 0xDC00) : kReplacement;
            // Cleared before ResolveSurrogate runs, which would otherwise add a replacement for
            // the half just used. A high half still waiting before an ordinary character does get
            // one.
            m_highSurrogate = 0;
        }
        ResolveSurrogate();
        InputText(std::wstring(1, static_cast<wchar_t>(character)));
    }

    // A high surrogate that no low one followed stands for no character.
    void ResolveSurrogate() {
        if (!std::exchange(m_highSurrogate, 0)) return;
        InputText(std::wstring(1, kReplacement));
    }

    CharacterFormat Resolve(const CharacterState& state) const {
        CharacterFormat format;
        format.face = FaceOf(state.font);
        format.halfPoints = state.halfPoints;
        format.bold = state.bold;
        format.italic = state.italic;
        format.underline = state.underline;
        format.strikeOut = state.strikeOut;
        format.color = ColorOf(state.color);
        if (state.background > 0) format.background = ColorOf(state.background);
        format.offset = state.offset;
        return format;
    }

    std::wstring FaceOf(int font) const {
        auto found = m_fonts.find(font);
        // A font that is unset or not in the table falls back to the document's default; without
        // an entry for that one either, the face is empty.
        if (font < 0 || found == m_fonts.end()) found = m_fonts.find(m_defaultFont);
        return found == m_fonts.end() ? std::wstring() : found->second.name;
    }

    std::optional<COLORREF> ColorOf(int index) const {
        // No colour results both from a number outside the table and from an entry that gave no
        // components.
        if (index < 0 || static_cast<std::size_t>(index) >= m_colors.size()) return std::nullopt;
        return m_colors[static_cast<std::size_t>(index)];
    }

    // Font and colour tables

    void SelectFont(const Word& word) {
        if (Top().destination == Destination::FontTable) {
            m_tableFont = word.parameter;
            // In the table \f starts an entry, and a number used again starts afresh without its
            // earlier name and code page.
            m_fonts[m_tableFont] = FontEntry{};
        } else if (word.hasParameter) {
            Top().characters.font = word.parameter;
        }
    }

    // Null outside the font table and while no \f has started an entry, so callers test the
    // result.
    FontEntry* TableFont() {
        if (Top().destination != Destination::FontTable) return nullptr;
        const auto found = m_fonts.find(m_tableFont);
        return found == m_fonts.end() ? nullptr : &found->second;
    }

    // A font's name holds no tabs or line breaks.
    void FontName(std::wstring_view text) {
        FontEntry* entry = TableFont();
        if (!entry || entry->complete) return;
        for (const wchar_t c : text) {
            if (c != L'\t' && c != kLineBreak && entry->name.size() < kMaxFontNameLength) entry->name += c;
        }
    }

    void FinishFontEntry() {
        if (FontEntry* entry = TableFont()) entry->complete = true;
    }

    void FinishColor() {
        // -1 marks a component that was not given. `\colortbl;\red255;` makes entry 0 without a
        // colour and entry 1 RGB(255, 0, 0), so \cf0 sets no colour and \cf1 sets red.
        const bool given = m_red >= 0 || m_green >= 0 || m_blue >= 0;
        m_colors.push_back(given ? std::optional<COLORREF>(RGB(static_cast<BYTE>(std::max(m_red, 0)),
                                                               static_cast<BYTE>(std::max(m_green, 0)),
                                                               static_cast<BYTE>(std::max(m_blue, 0))))
                                 : std::nullopt);
        // The next entry starts with nothing given, so no component carries over.
        m_red = m_green = m_blue = -1;
    }

    // Pictures

    void PictureNibble(char c) {
        const int nibble = HexValue(c);
        // Characters that are not hex digits are passed over, even between the two digits of a
        // byte. '8' and then '9' make 8 * 16 + 9 = 137.
        if (nibble < 0) return;
        if (m_picture.highNibble < 0) {
            m_picture.highNibble = nibble;
            return;
        }
        AddPictureByte(static_cast<char>(m_picture.highNibble * 16 + nibble));
        m_picture.highNibble = -1;
    }

    void AddPictureByte(char byte) {
        if (m_picture.tooLarge) return;
        if (m_picture.data.size() >= kMaxPictureBytes) {
            m_picture.tooLarge = true;
            // Swapping with a temporary gives the memory back, which clear() need not do. A
            // picture of exactly kMaxPictureBytes is kept; one byte more loses it whole.
            std::string().swap(m_picture.data);
            return;
        }
        m_picture.data += byte;
    }

    void FinishPicture(const GroupState& closing) {
        // Taking the state out leaves a fresh one, whichever return follows. A last hex digit
        // without a partner is dropped with it.
        PictureState picture = std::exchange(m_picture, PictureState{});
        if (!picture.kind || picture.unsupported || picture.tooLarge || picture.data.empty()) return;
        if (closing.characters.hidden) return;
        Run run{Resolve(closing.characters), std::wstring(), Picture{}};
        run.picture->kind = *picture.kind;
        run.picture->data = std::move(picture.data);
        // 2880 twips at 50 percent give 1440. A goal that was not given stays 0.
        run.picture->widthTwips = std::clamp(picture.goalWidth * picture.scaleX / 100, 0, kMaxTwips);
        run.picture->heightTwips = std::clamp(picture.goalHeight * picture.scaleY / 100, 0, kMaxTwips);
        Current().runs.push_back(std::move(run));
    }

    std::string_view m_bytes;
    std::size_t m_position = 0;
    std::vector<GroupState> m_groups;
    // Open groups past the depth limit; while this is above zero, closing braces count down here
    // and leave m_groups alone.
    std::size_t m_groupsBeyondDepth = 0;
    bool m_ended = false;
    bool m_ignorable = false;
    int m_skipRemaining = 0;
    // 0 when none waits, which no high surrogate can be.
    char32_t m_highSurrogate = 0;
    std::string m_pending;
    Document m_document;
    UINT m_codePage = kWesternCodePage;
    int m_defaultFont = 0;
    std::map<int, FontEntry> m_fonts;
    int m_tableFont = -1;
    // \cf and the background words index this by position, so entries without a colour must keep
    // their place.
    std::vector<std::optional<COLORREF>> m_colors;
    int m_red = -1;
    int m_green = -1;
    int m_blue = -1;
    PictureState m_picture;
};

}  // namespace

std::optional<Document> ReadRtf(std::string_view bytes) { return Reader(bytes).Read(); }

}  // namespace tresk::ui::richtext
