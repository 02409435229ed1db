// OBJ records: print objects read from and written as one text record of 34
// comma-separated fields (or the older forms of 28 and 29).
#include <algorithm>
#include <string>
#include <string_view>

#include <tresk/core/translation/TranslationManager.h>
#include <tresk/platform/base/CodePage.h>
#include <tresk/platform/base/Exceptions.h>
#include <tresk/platform/ui/window/WindowTypes.h>
#include <tresk/print/engine/PrintEngine.h>
#include <tresk/print/engine/RecordFields.h>
#include <tresk/print/html/HtmlDrawer.h>
#include <tresk/print/html/Saturated.h>

namespace {

// Cuts a record line into a tag and fields, fills a print object from them, and writes an object
// back as such a line. SplitRecordLine cuts at the raw commas first; ParseObjectRecord then
// converts the fields by fixed position, turns markers back into characters and scales the
// geometry. WriteObjectRecord uses the same positions, so a change of field order must be made on
// both sides.
constexpr int kOldestFieldCount = 28;
// Adds field 28, the HTML flag.
constexpr int kHtmlFieldCount = 29;
// Adds the rich text fields 29 to 31, the frame width and the corner size.
constexpr int kFullFieldCount = 34;

// Keeps the low eight bits rather than clamping: 300 becomes 44 and -1 becomes 255.
BYTE LowByte(const CString& field) { return static_cast<BYTE>(tresk::print::RecordInteger(field) & 0xFF); }

COLORREF ColourOf(const CStringArray& fields, int first) {
    return RGB(LowByte(fields[first]), LowByte(fields[first + 1]), LowByte(fields[first + 2]));
}

// A record's text fields keep line ends and commas as markers, so that a
// field never breaks its line or its record.
void EscapeRecordText(CString& text) {
    // No marker contains a line end or a comma, so the three replacements don't disturb each other
    // and escaping twice changes nothing more.
    text.Replace(L"\r", L"<*R*>");
    text.Replace(L"\n", L"<*N*>");
    text.Replace(L",", L"<*K*>");
}

// Must run after the line is split, because a restored comma would otherwise count as a separator.
void UnescapeRecordText(CString& text) {
    text.Replace(L"<*R*>", L"\r");
    text.Replace(L"<*N*>", L"\n");
    text.Replace(L"<*K*>", L",");
}

// Older mask writers stored a euro sign after a blank as U+2018.
void RestoreEuroSigns(CString& text) {
    text.Replace(L" \x2018", L" \x20AC");
}

void AppendUtf16(std::string& bytes, const CString& text) {
    for (const char16_t unit : tresk::codepage::ToUtf16(text.View())) {
        // Low byte first, so U+20AC becomes AC 20, matching the FF FE mark that OpenTempPageFile
        // writes at the start of the file.
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
}

}  // namespace

// Only the first letters are compared, in either case; other text is read as a number, where
// nonzero means true. Null is treated as empty text.
bool ParseBoolField(const wchar_t* text) {
    const CString value(text ? text : L"");
    if (value.Left(4).CompareNoCase(L"TRUE") == 0) return true;
    if (value.Left(5).CompareNoCase(L"FALSE") == 0) return false;
    return tresk::print::RecordInteger(value) != 0;
}

namespace tresk::print {

bool SplitRecordLine(const CString& line, CString& tag, CStringArray& fields) {
    if (line.GetLength() < 4 || line[0] == L';') return false;
    // "DOC(2970,1)" gives the tag DOC and the body "2970,1": the fifth-last step of the length
    // drops the bracket after the tag and the final character. A line of just four characters has
    // an empty body.
    tag = line.Left(3);
    // As CStringParser::Split gives them: none for an empty text, else every
    // piece between commas.
    const std::wstring_view body = line.View().substr(4, static_cast<std::size_t>(line.GetLength() - 5));
    if (body.empty()) {
        fields.RemoveAll();
        return true;
    }
    // One piece more than there are commas, so "a,,b" gives three fields with an empty one in the
    // middle, and positions never shift.
    const INT_PTR count = static_cast<INT_PTR>(std::count(body.begin(), body.end(), L',')) + 1;
    fields.SetSize(count);
    std::size_t start = 0;
    for (INT_PTR i = 0; i < count; ++i) {
        const std::size_t comma = std::min(body.find(L',', start), body.size());
        fields[i] = CString(body.substr(start, comma - start));
        start = comma + 1;
    }
    return true;
}

}  // namespace tresk::print

void CPrintEngine::ParseObjectRecord(PRINTOBJ& object, const CString& tag, CStringArray& fields, double scale,
                                     CTranslationModule* module) {
    using tresk::print::RecordInteger;
    if (tag != L"OBJ") return;
    const INT_PTR count = fields.GetSize();
    // Accepts 28, 29, or 34 and more fields, and throws before the object is touched; fields past
    // the 34th are ignored.
    if (count < kOldestFieldCount || (count > kHtmlFieldCount && count < kFullFieldCount)) {
        AfxThrowInvalidArgException();
    }
    object.type = RecordInteger(fields[0]);
    object.text = fields[1];
    // The empty marker is compared before unescaping, on the field as it was written.
    if (object.text == L"<*E*>") object.text.Empty();
    UnescapeRecordText(object.text);
    object.face = fields[2] == L"<*E*>" ? CString() : fields[2];
    UnescapeRecordText(object.face);
    object.size = RecordInteger(fields[3]);
    const int left = RecordInteger(fields[4]);
    const int top = RecordInteger(fields[7]);
    object.ptStart = CPoint(RecordInteger(fields[5]), RecordInteger(fields[8]));
    object.ptEnd = CPoint(RecordInteger(fields[6]), RecordInteger(fields[9]));
    // Fields 10 and 11 are width and height. The sum is made in 64 bits so that a large left plus
    // width can't overflow an int.
    const long long right = static_cast<long long>(RecordInteger(fields[10])) + left;
    const long long bottom = static_cast<long long>(RecordInteger(fields[11])) + top;
    object.align = RecordInteger(fields[12]);
    object.centred = ParseBoolField(fields[13]);
    object.fitMode = RecordInteger(fields[14]);
    object.autoSize = ParseBoolField(fields[15]);
    object.bold = ParseBoolField(fields[16]);
    object.italic = ParseBoolField(fields[17]);
    object.underline = ParseBoolField(fields[18]);
    object.frame = ParseBoolField(fields[19]);
    object.rotation = RecordInteger(fields[20]);
    object.variable = fields[21];
    UnescapeRecordText(object.variable);
    object.textColor = ColourOf(fields, 22);
    object.backColor = ColourOf(fields, 25);

    if (count >= kFullFieldCount) {
        object.frameWidth = RecordInteger(fields[32]);
        object.cornerSize = RecordInteger(fields[33]);
    } else if (object.type == PRINTOBJ_TEXT && object.text.Find(L'\x2018') >= 0) {
        RestoreEuroSigns(object.text);
    } else {
        // The older forms lack these two fields, so size and rotation stand in. They are copied
        // before scaling; taking the already scaled size would scale the frame width twice.
        object.frameWidth = object.size;
        object.cornerSize = object.rotation;
    }

    using tresk::print::Scaled;
    // Scales the edges, not the width: left 10 and width 5 at scale 2 give 20 and 30.
    object.rect = CRect(Scaled(left, scale), Scaled(top, scale), Scaled(right, scale), Scaled(bottom, scale));
    object.size = Scaled(object.size, scale);
    object.frameWidth = Scaled(object.frameWidth, scale);
    object.cornerSize = Scaled(object.cornerSize, scale);
    object.ptStart = CPoint(Scaled(object.ptStart.x, scale), Scaled(object.ptStart.y, scale));
    object.ptEnd = CPoint(Scaled(object.ptEnd.x, scale), Scaled(object.ptEnd.y, scale));

    // The object may hold a renderer from earlier use; clearing the pointer keeps it from being
    // deleted again.
    delete object.htmlRenderer;
    object.htmlRenderer = nullptr;
    object.html = 0;
    if (count >= kHtmlFieldCount) object.html = RecordInteger(fields[28]) > 0;
    if (count >= kFullFieldCount) {
        object.rtfStream = RecordInteger(fields[29]);
        object.rtfFirst = RecordInteger(fields[30]);
        object.rtfEnd = RecordInteger(fields[31]);
    }

    // Text equal to its variable name, ignoring case, stays untranslated. ReadPageFromFile passes
    // no module, so page text is taken as stored.
    if (object.type == PRINTOBJ_TEXT && module && object.text.CompareNoCase(object.variable) != 0) {
        object.text = CTranslationManager::GetInstance().GetDataText(object.text, module);
    }
}

// Changes object.text itself to its escaped form, while face and variable are escaped in copies.
void CPrintEngine::WriteObjectRecord(FILE* file, PRINTOBJ& object, int dx, int dy) {
    if (object.text.IsEmpty()) object.text = L"<*E*>";
    EscapeRecordText(object.text);
    CString face = object.face;
    EscapeRecordText(face);
    CString variable = object.variable;
    EscapeRecordText(variable);
    using tresk::html::Saturated;
    // Offsets apply to positions only, extents stay as they are: left 100, right 300 and dx 20 are
    // written as 120 and 200, which reads back as right 320.
    const auto moved = [](int value, int offset) { return Saturated(static_cast<long long>(value) + offset); };
    const auto extent = [](int from, int to) { return Saturated(static_cast<long long>(to) - from); };
    CString line;
    line.Format(L"OBJ(%d,%s,%s,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%s,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,"
                L"%d,%d)\r\n",
                object.type, object.text.GetString(), face.GetString(), object.size, moved(object.rect.left, dx),
                moved(object.ptStart.x, dx), moved(object.ptEnd.x, dx), moved(object.rect.top, dy),
                moved(object.ptStart.y, dy), moved(object.ptEnd.y, dy), extent(object.rect.left, object.rect.right),
                extent(object.rect.top, object.rect.bottom), object.align, object.centred ? 1 : 0, object.fitMode,
                object.autoSize ? 1 : 0, object.bold ? 1 : 0, object.italic ? 1 : 0, object.underline ? 1 : 0,
                object.frame ? 1 : 0, object.rotation, variable.GetString(), GetRValue(object.textColor),
                GetGValue(object.textColor), GetBValue(object.textColor), GetRValue(object.backColor),
                GetGValue(object.backColor), GetBValue(object.backColor), object.html ? 1 : 0, object.rtfStream,
                object.rtfFirst, object.rtfEnd, object.frameWidth, object.cornerSize);
    // Without a file nothing is written, but object.text has already been changed.
    if (!file) return;
    std::string bytes;
    AppendUtf16(bytes, line);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
}
