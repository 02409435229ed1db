// Reading and writing the records of the configuration-variable file.
#include <tresk/core/config/ConfigFile.h>

#include <algorithm>
#include <string>
#include <utility>

#include <tresk/core/files/TextFileCoding.h>
#include <tresk/core/strings/NumberText.h>
#include <tresk/core/strings/StrUtil.h>
#include <tresk/core/strings/SubStr.h>
#include <tresk/platform/base/CodePage.h>
#include <tresk/platform/system/MessageSink.h>

namespace tresk::config {
namespace {

// Turns variables into text records and back. On reading, the file becomes a list of lines, and
// each one after the first that ReadVariable accepts goes to the caller's callback. On writing,
// RecordOf builds one line per variable, the lines are sorted, and the header is put in front
// before the whole list is written. Both directions rely on the same separator, field order and
// kind numbers, so a change to one needs the same change in the other.
constexpr wchar_t kHeader[] = L"KOVENA Config File";
constexpr wchar_t kSeparator = L'=';

// The value of a text variable: the rest of the line after the separator
// that follows the name, so a text holding '=' comes back whole.
CString TextAfterName(const CString& line) {
    const int first = line.Find(kSeparator);
    // In "2=path=a=b" the separators are found at 1 and 6, so the text starts at 7 and is "a=b".
    // Without a second separator the text is empty.
    const int second = first < 0 ? -1 : line.Find(kSeparator, first + 1);
    return second < 0 ? CString() : UnescapeRecordField(line.View().substr(static_cast<std::size_t>(second) + 1));
}

bool ReadVariable(const CString& line, Variable& variable) {
    CKovSubStr record;
    record.GetInit(line, kSeparator);
    CString kind;
    record.Get(kind);
    // The empty line that RecordOf yields for an unknown kind ends here when the file is read
    // back.
    if (kind.IsEmpty()) return false;
    record.Get(variable.name);
    // These numbers must match the values of Kind, which RecordOf writes as the first field.
    switch (numbertext::ToInt(kind.View())) {
    case 0:
        variable.kind = Kind::Double;
        record.Get(variable.number, true);
        return true;
    case 1:
        variable.kind = Kind::Integer;
        record.Get(variable.integer, true);
        return true;
    case 2:
        variable.kind = Kind::Text;
        variable.text = TextAfterName(line);
        return true;
    default:
        return false;
    }
}

CString ValueText(const Variable& variable) {
    CString value;
    switch (variable.kind) {
    case Kind::Double:
        // Negative zero also equals 0, so it is written as "0" and not as "-0".
        if (variable.number == 0) {
            value = L"0";
        } else {
            // %g keeps six significant digits: 3.14159265 is written as 3.14159.
            value.Format(L"%g", variable.number);
        }
        break;
    case Kind::Integer:
        value.Format(L"%d", variable.integer);
        break;
    default:
        value = variable.text;
        break;
    }
    return value;
}

}  // namespace

bool ReadConfigFileLines(const CString& path, CStringList& lines) {
    return kovStrUtil::readStringlistFromFile(lines, path, codepage::kWestern, false) && !lines.IsEmpty();
}

void ReadVariables(const CStringList& lines, const std::function<void(const Variable&)>& add) {
    POSITION position = lines.GetHeadPosition();
    // The first line is passed over whatever it holds; it is not compared with kHeader.
    if (position) lines.GetNext(position);
    while (position) {
        // A fresh variable for each line keeps values of the previous one from carrying over.
        Variable variable;
        if (ReadVariable(lines.GetNext(position), variable)) add(variable);
    }
}

CString RecordOf(const Variable& variable) {
    if (variable.kind == Kind::Unknown) return CString();
    CKovSubStr record;
    record.AddInit(kSeparator);
    record.Add(static_cast<int>(variable.kind));
    record.Add(variable.name);
    record.Add(ValueText(variable));
    CString line;
    record.AddEnd(line);
    return line;
}

bool WriteConfigFile(const CString& path, const std::vector<Variable>& variables) {
    // Sorted by their UTF-16 code units, the order the file has always had.
    std::vector<std::pair<std::u16string, CString>> records;
    records.reserve(variables.size());
    for (const Variable& variable : variables) {
        CString record = RecordOf(variable);
        // std::move is only a cast here; the record is moved inside emplace_back, after the key
        // has been made from it.
        records.emplace_back(codepage::ToUtf16(record.View()), std::move(record));
    }
    // The kind digit leads each record, so doubles come first, then integers, then texts; empty
    // records sort before them all.
    std::sort(records.begin(), records.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    CStringList lines;
    // Added after the sort, so that the header stays the first line, which ReadVariables skips.
    lines.AddTail(CString(kHeader));
    for (const auto& record : records) lines.AddTail(record.second);
    if (kovStrUtil::writeStringlistToFile(lines, path, textfiles::kUtf8WithMark)) return true;
    CString message;
    message.Format(L"Error creating file:\n%s", path.GetString());
    messages::ShowBox(message, MB_OK | MB_ICONERROR);
    return false;
}

}  // namespace tresk::config
