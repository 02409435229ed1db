// The line layout of the ASD project data.
#include <tresk/treefiles/asd/AsdProjectData.h>

#include <array>
#include <utility>
#include <vector>

#include <tresk/core/strings/StrUtil.h>
#include <tresk/platform/base/Characters.h>

namespace tresk::asd {
namespace {

// Maps the lines of the project data to a flat array of entries and back. One constant table gives
// each line its kind and its first entry, and both directions go through it: ParseProjectData
// splits the content and hands each line to StoreLine, ProjectDataText joins what LineText builds.
// The shorter layouts are the beginning of the longest one, so a single table serves them all. A
// change to the table changes reading and writing together, but the line and entry counts must
// then be adapted by hand.
enum class LineKind { Plain, Compound, FourFields };

struct Line {
    LineKind kind;
    int firstEntry;
};

constexpr int kHeadLines = 6;
constexpr int kShortLayout = 14;
constexpr int kLongLayout = 22;
constexpr int kShortLayoutEntries = 32;
constexpr int kLongLayoutEntries = 52;

// The head block (lines 1 to 6), then four blocks of four lines.
constexpr std::array<Line, kLongLayout> Layout() {
    std::array<Line, kLongLayout> lines{};
    for (int i = 0; i < 4; ++i) lines[i] = {LineKind::Plain, i};
    lines[4] = {LineKind::Compound, 4};
    lines[5] = {LineKind::FourFields, 8};
    for (int block = 0; block < 4; ++block) {
        const int line = kHeadLines + 4 * block;
        // A block takes ten entries: one for each plain line and four each for the compound and
        // the four-field line. The blocks start at 12, 22, 32 and 42, so two blocks end at entry
        // 31 and four at entry 51, which gives the limits of 32 and 52 entries.
        const int entry = 12 + 10 * block;
        lines[line] = {LineKind::Plain, entry};
        lines[line + 1] = {LineKind::Plain, entry + 1};
        lines[line + 2] = {LineKind::Compound, entry + 2};
        lines[line + 3] = {LineKind::FourFields, entry + 6};
    }
    return lines;
}

constexpr std::array<Line, kLongLayout> kLayout = Layout();

bool StartsWithDigit(const CString& text) { return !text.IsEmpty() && text[0] >= L'0' && text[0] <= L'9'; }

CString Field(const CString& line, int n) { return kovStrUtil::GetSubStr(line.GetString(), n, L':'); }

CString Entry(const CStringArray& entries, int index) {
    return index < entries.GetSize() ? entries.GetAt(index) : CString();
}

void StoreLine(const Line& layout, const CString& line, CStringArray& entries) {
    const int first = layout.firstEntry;
    switch (layout.kind) {
    case LineKind::Plain:
        entries.SetAtGrow(first, line);
        break;
    case LineKind::FourFields:
        // Fields count from 1 and entries from 0.
        for (int field = 0; field < 4; ++field) entries.SetAtGrow(first + field, Field(line, field + 1));
        break;
    case LineKind::Compound: {
        CString a, b, c, d;
        SplitCompoundLine(line, a, b, c, d);
        entries.SetAtGrow(first, a);
        entries.SetAtGrow(first + 1, b);
        entries.SetAtGrow(first + 2, c);
        entries.SetAtGrow(first + 3, d);
        break;
    }
    }
}

CString LineText(const Line& layout, const CStringArray& entries) {
    const int first = layout.firstEntry;
    switch (layout.kind) {
    case LineKind::Plain:
        return Entry(entries, first);
    case LineKind::FourFields:
        return Entry(entries, first) + L":" + Entry(entries, first + 1) + L":" + Entry(entries, first + 2) + L":" +
               Entry(entries, first + 3);
    case LineKind::Compound:
        break;
    }
    return CompoundLine(Entry(entries, first), Entry(entries, first + 1), Entry(entries, first + 2),
                        Entry(entries, first + 3));
}

}  // namespace

CString CompoundLine(const CString& a, const CString& b, const CString& c, const CString& d) {
    CString line = b.IsEmpty() ? a + L":" + c + L"/" + d : a + L":" + b + L"-" + c + L"/" + d;
    // The '/' stays while it separates a post code or a town, so both read
    // back into their own entries.
    if (c.IsEmpty() && d.IsEmpty()) line.TrimRight(L'/').TrimRight(L'-').TrimRight(L':');
    return line;
}

void SplitCompoundLine(const CString& line, CString& a, CString& b, CString& c, CString& d) {
    CString first = Field(line, 1);
    // "Name:D-12345/Town" gives the second field "D-12345/Town": the dash at 1 is followed by a
    // digit, so b is "D", c is "12345" and d is "Town".
    CString second = Field(line, 2);
    // A line without ':' that starts with a post code has no name.
    if (second.IsEmpty() && StartsWithDigit(first)) std::swap(first, second);
    a = first;
    a.Trim();
    b.Empty();
    c.Empty();
    d.Empty();
    if (second.IsEmpty()) return;
    int at = 0;
    const int dash = second.Find(L'-');
    // Only a dash before a digit ends b. In "12345 Baden-Baden" the dash belongs to the town, so b
    // stays empty and the space separates c from d.
    if (dash >= 0 && dash + 1 < second.GetLength() && second[dash + 1] >= L'0' && second[dash + 1] <= L'9') {
        b = second.Left(dash);
        at = dash + 1;
    }
    int end = second.Find(L'/', at);
    if (end < 0) end = second.Find(L' ', at);
    if (end >= 0) {
        c = second.Mid(at, end - at);
        at = end + 1;
    }
    // With neither '/' nor space, all that is left goes to d and c stays empty.
    d = second.Mid(at);
    d.Trim();
}

void ParseProjectData(const CString& content, CStringArray& entries) {
    std::vector<CString> lines;
    // The loop ends at the content's length, so a line break at the very end adds no empty line.
    for (int start = 0; start < content.GetLength();) {
        int end = content.Find(L'\n', start);
        if (end < 0) end = content.GetLength();
        CString line = content.Mid(start, end - start);
        if (!line.IsEmpty() && line[line.GetLength() - 1] == L'\r') line = line.Left(line.GetLength() - 1);
        lines.push_back(line);
        start = end + 1;
    }
    const int count = static_cast<int>(lines.size());
    if (count < kHeadLines) return;
    // Only the exact counts select the longer layouts: content of 15 lines stores the six head
    // lines alone. Entries that no stored line covers keep what they held.
    const int stored = count == kLongLayout ? kLongLayout : count == kShortLayout ? kShortLayout : kHeadLines;
    for (int line = 0; line < stored; ++line) StoreLine(kLayout[line], lines[line], entries);
}

CString ProjectDataText(const CStringArray& entries) {
    const auto count = entries.GetSize();
    if (count < kShortLayoutEntries) return CString();
    const int lines = count < kLongLayoutEntries ? kShortLayout : kLongLayout;
    CString text;
    for (int line = 0; line < lines; ++line) {
        // Breaks stand only between lines. The last line of both layouts is a four-field line with
        // at least three ':', so it is never empty and is counted again on reading.
        if (line > 0) text += L"\r\n";
        text += LineText(kLayout[line], entries);
    }
    return text;
}

}  // namespace tresk::asd
