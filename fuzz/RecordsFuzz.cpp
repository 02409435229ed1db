// Fuzz target for separated-field records and the leaf values built on them.
// The first byte of an input chooses the options, the second the separator;
// the rest is the record, as UTF-8 or as UTF-16 little-endian units. Every
// read must stop; every typed read must give the number readers' value of
// the field the text read gives, with the same "more" flag; the fields written
// again and read back must be the fields; CLeaf's getters and kovStrUtil's
// field functions must give the same fields.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <tresk/core/strings/NumberText.h>
#include <tresk/core/strings/StrUtil.h>
#include <tresk/core/strings/SubStr.h>
#include <tresk/platform/base/TypedArrays.h>
#include <tresk/treefiles/Leaf.h>

#include "RecordNumbers.h"
#include "WideInput.h"

namespace {

using tresk::fuzzing::RecordDouble;
using tresk::numbertext::ToDouble;
using tresk::numbertext::ToInt;

[[noreturn]] void Fail(const char* what) { tresk::fuzzing::Fail("records", what); }

void Check(bool condition, const char* what) {
    if (!condition) Fail(what);
}

constexpr wchar_t kMarker = 0x2248;

// Separators the library uses, and ones that numbers, escapes or line breaks
// also use.
constexpr wchar_t kSeparatorCharacters[] = {L':', L';', L'=', L'|', L',', L'.', L'-', L'e',
                                            L' ', L'<', L'\r', L'\n', L'&', L'r', L'\xAE', kMarker};
const wchar_t* const kSeparatorStrings[] = {L"<>", L"::",    L"\r\n", L", ",           L"ab",
                                            L"aa", L"\xAEx", L"&r",   L"\x2248\x2248", L""};

enum Option : std::uint8_t {
    kUtf16 = 0x01,
    kSeparatorString = 0x02,
    kSeparatorFromText = 0x04,
    kRawMarker = 0x08,
    kStoreEmpty = 0x10,
};

struct Separator {
    wchar_t character = 0;  // 0: the string is used
    std::wstring text;      // the separator's characters, either way
};

// One text read: the field and whether another follows.
struct Read {
    std::wstring field;
    bool more;
    bool operator==(const Read&) const = default;
};

bool Init(CKovSubStr& reader, const wchar_t* text, const Separator& separator) {
    return separator.character != 0 ? reader.GetInit(text, separator.character)
                                    : reader.GetInit(text, separator.text.c_str());
}

// Every text read up to the first that reports no further field, that one
// included. A read that never stops ends the fuzzing.
std::vector<Read> ReadAll(const wchar_t* text, std::size_t length, const Separator& separator) {
    CKovSubStr reader;
    Init(reader, text, separator);
    std::vector<Read> reads;
    for (;;) {
        CString field;
        const bool more = reader.Get(field);
        reads.push_back({field.Str(), more});
        if (!more) break;
        if (reads.size() > length + 1) Fail("a reading does not stop");
    }
    CString after = L"kept";
    Check(!reader.Get(after, false) && after == L"kept", "a reading goes on after its last field");
    return reads;
}

template <typename Value, typename Expected>
void CheckTypedReads(const wchar_t* text, const Separator& separator, const std::vector<Read>& reads,
                     bool storeEmpty, Value sentinel, Expected expected, const char* what) {
    CKovSubStr reader;
    Init(reader, text, separator);
    for (const Read& read : reads) {
        Value value = sentinel;
        Check(reader.Get(value, storeEmpty) == read.more, what);
        if (read.field.empty() && !storeEmpty) {
            Check(value == sentinel, what);
        } else {
            Check(expected(read.field, value), what);
        }
    }
}

void CheckAllTypedReads(const wchar_t* text, const Separator& separator, const std::vector<Read>& reads,
                        bool storeEmpty) {
    CheckTypedReads<int>(text, separator, reads, storeEmpty, 12345,
                         [](const std::wstring& f, int v) { return v == ToInt(f); }, "int read");
    CheckTypedReads<unsigned int>(
        text, separator, reads, storeEmpty, 12345u,
        [](const std::wstring& f, unsigned int v) { return v == static_cast<unsigned int>(ToInt(f)); },
        "unsigned read");
    CheckTypedReads<long>(text, separator, reads, storeEmpty, 12345L,
                          [](const std::wstring& f, long v) { return v == ToInt(f); }, "long read");
    CheckTypedReads<unsigned long>(
        text, separator, reads, storeEmpty, 12345UL,
        [](const std::wstring& f, unsigned long v) { return v == static_cast<std::uint32_t>(ToInt(f)); },
        "unsigned long read");
    CheckTypedReads<bool>(text, separator, reads, storeEmpty, true,
                          [](const std::wstring& f, bool v) { return v == (ToInt(f) != 0); }, "bool read");
    // The empty-field sentinel must not be a value an empty field could give.
    CheckTypedReads<double>(
        text, separator, reads, storeEmpty, 12345.5,
        [](const std::wstring& f, double v) { return tresk::fuzzing::SameDouble(v, RecordDouble(f)); }, "double read");
    CheckTypedReads<float>(
        text, separator, reads, storeEmpty, 12345.5f,
        [](const std::wstring& f, float v) { return tresk::fuzzing::IsRecordFloatOf(v, RecordDouble(f)); },
        "float read");
}

// Whether the record format can carry the fields unchanged with this
// separator: the writer puts ':' as U+00AE and CR and LF as '&r' and '&n'
// whatever the separator is, a line feed ends a record, a leading marker is
// dropped, and a separator string that can overlap itself is found too early.
bool RoundTripHolds(const Separator& separator, const std::vector<Read>& reads, bool rawMarker) {
    const std::wstring& s = separator.text;
    if (s.empty() || s.find_first_of(L"&rn\n\xAE") != std::wstring::npos) return false;
    if (!rawMarker && s.find(kMarker) != std::wstring::npos) return false;
    for (std::size_t border = 1; border < s.size(); ++border) {
        if (s.compare(0, border, s, s.size() - border, border) == 0) return false;
    }
    for (const Read& read : reads) {
        if (!rawMarker && !read.field.empty() && read.field[0] == kMarker) return false;
    }
    // One empty field writes an empty record, which holds no field.
    return !(reads.size() == 1 && reads[0].field.empty());
}

void CheckRoundTrip(const Separator& separator, const std::vector<Read>& reads) {
    CKovSubStr writer;
    if (separator.character != 0) {
        writer.AddInit(separator.character);
    } else {
        writer.AddInit(separator.text.c_str());
    }
    for (const Read& read : reads) writer.Add(read.field.c_str());
    CString record;
    writer.AddEnd(record);
    Check(ReadAll(record, static_cast<std::size_t>(record.GetLength()), separator) == reads,
          "written fields read back differently");
}

// Field `index` of the reads: it exists when every read before it reported
// a further field. The leaf getters that start with GetInit also need its
// verdict that the text holds fields (`hasFields`).
const Read* FieldAt(const std::vector<Read>& reads, bool hasFields, int index) {
    if (!hasFields || index < 1 || static_cast<std::size_t>(index) > reads.size()) return nullptr;
    for (int i = 0; i + 1 < index; ++i) {
        if (!reads[static_cast<std::size_t>(i)].more) return nullptr;
    }
    return &reads[static_cast<std::size_t>(index) - 1];
}

// The field indices to look at: the first ones, and the last ones of a long
// record (each getter reads from the start, so all of them would take too long).
std::vector<int> IndicesToCheck(int fieldCount) {
    std::vector<int> indices;
    for (int index = 1; index <= fieldCount + 1; ++index) {
        if (index <= 24 || index >= fieldCount - 1) indices.push_back(index);
    }
    return indices;
}

void CheckFieldGetters(const CLeaf& leaf, const CString& text, wchar_t separator, const std::vector<Read>& reads,
                       bool hasFields, int index) {
    const Read* read = FieldAt(reads, hasFields, index);
    const std::wstring field = read ? read->field : std::wstring();
    Check(leaf.GetStrLeafValue(index, separator, L"\x1").Str() == (read ? field : L"\x1"), "GetStrLeafValue");
    Check(std::wstring(leaf.GetStrLeafValuePtr(index, separator, L"\x1")) == (read ? field : L"\x1"),
          "GetStrLeafValuePtr");
    Check(leaf.GetIntLeafValue(index, separator, -7) == (read ? ToInt(field) : -7), "GetIntLeafValue");
    Check(tresk::fuzzing::SameDouble(leaf.GetDblLeafValue(index, separator, -7.5), read ? RecordDouble(field) : -7.5),
          "GetDblLeafValue");

    // kovStrUtil::GetSubStr, and GetValue through it, read without asking GetInit.
    const Read* subField = FieldAt(reads, true, index);
    const std::wstring sub = subField ? subField->field : std::wstring();
    Check(kovStrUtil::GetSubStr(text, index, separator).Str() == sub, "GetSubStr");
    CString value;
    Check(leaf.GetValue(index, value, separator) == !sub.empty() && value.Str() == sub, "GetValue text");
    int number = -7;
    double decimal = -7.5;
    Check(leaf.GetValue(index, number, separator) == !sub.empty(), "GetValue int");
    Check(number == (sub.empty() ? -7 : ToInt(sub)), "GetValue int value");
    Check(leaf.GetValue(index, decimal, separator) == !sub.empty(), "GetValue double");
    Check(tresk::fuzzing::SameDouble(decimal, sub.empty() ? -7.5 : ToDouble(sub)), "GetValue double value");
}

void CheckLeafGetters(const CString& text, wchar_t separator, const std::vector<Read>& reads) {
    CLeaf leaf(L"fuzz", L"", true);
    leaf.SetRawData(text);
    const bool hasFields = !text.IsEmpty() && CKovSubStr().GetInit(text, separator);
    const int fieldCount = static_cast<int>(reads.size());
    for (const int index : IndicesToCheck(fieldCount)) {
        CheckFieldGetters(leaf, text, separator, reads, hasFields, index);
    }
    const Read* first = FieldAt(reads, hasFields, 1);
    Check(leaf.GetOnlyValue(separator).Str() == (first ? first->field : L""), "GetOnlyValue");
    Check(leaf.GetOnlyValueI(separator, true) == (first ? ToInt(first->field) : 0), "GetOnlyValueI");
    Check(tresk::fuzzing::SameDouble(leaf.GetOnlyValueD(separator, true), first ? RecordDouble(first->field) : 0.0),
          "GetOnlyValueD");

    CStringArray texts;
    Check(leaf.GetStrValueArray(texts, separator) == hasFields, "GetStrValueArray result");
    Check(texts.GetSize() == (hasFields ? fieldCount : 0), "GetStrValueArray size");
    CArray<int, int> integers;
    CArray<double, double> decimals;
    leaf.GetIntValueArray(integers, separator);
    leaf.GetDblValueArray(decimals, separator);
    Check(integers.GetSize() == texts.GetSize() && decimals.GetSize() == texts.GetSize(), "value array sizes");
    for (int i = 0; i < texts.GetSize(); ++i) {
        const std::wstring& field = reads[static_cast<std::size_t>(i)].field;
        Check(texts[i].Str() == field, "GetStrValueArray field");
        Check(integers[i] == ToInt(field), "GetIntValueArray field");
        Check(tresk::fuzzing::SameDouble(decimals[i], ToDouble(field)), "GetDblValueArray field");
    }

    // Field by field with the shared reader.
    CString field;
    bool more = leaf.GetFirstValue(field, separator);
    for (const Read& read : reads) {
        Check(field.Str() == read.field && more == read.more, "GetFirstValue and GetNextValue");
        if (read.more) more = leaf.GetNextValue(field);
    }
}

// Replacing a field keeps the fields before it and reads back as the new
// value (for records that the format carries unchanged).
void CheckSetField(const CString& text, wchar_t separator, const std::vector<Read>& reads, int index) {
    CString record = text;
    const wchar_t* value = separator == L'\x263A' ? L"\x263B" : L"\x263A";
    kovStrUtil::SetSubStr(record, index, separator, value);
    Check(kovStrUtil::GetSubStr(record, index, separator) == value, "SetSubStr value");
    if (text.IsEmpty() || !CKovSubStr().GetInit(text, separator)) return;
    for (int i = 1; i < index; ++i) {
        const Read* kept = FieldAt(reads, true, i);
        Check(kovStrUtil::GetSubStr(record, i, separator).Str() == (kept ? kept->field : L""), "SetSubStr kept field");
    }
}

Separator ChooseSeparator(std::uint8_t options, std::uint8_t choice, std::wstring& text) {
    Separator separator;
    if (options & kSeparatorFromText) {
        const std::size_t length = options & kSeparatorString ? 1 + choice % 3 : 1;
        separator.text = text.substr(0, length);
        text.erase(0, separator.text.size());
        if (separator.text.empty()) separator.text = L":";
    } else if (options & kSeparatorString) {
        separator.text = kSeparatorStrings[choice % std::size(kSeparatorStrings)];
    } else {
        separator.text = std::wstring(1, kSeparatorCharacters[choice % std::size(kSeparatorCharacters)]);
    }
    // A NUL would end the separator string early.
    separator.text = separator.text.substr(0, separator.text.find(L'\0'));
    if (!(options & kSeparatorString) && separator.text.size() == 1) separator.character = separator.text[0];
    return separator;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::uint8_t options = data[0];
    const std::uint8_t choice = data[1];
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 2, size - 2);
    std::wstring decoded = tresk::fuzzing::WideInput(bytes, (options & kUtf16) != 0);
    const Separator separator = ChooseSeparator(options, choice, decoded);
    // The readers see the text up to its first NUL, as callers hand it over.
    const CString text(decoded.c_str());
    const bool rawMarker = (options & kRawMarker) != 0;
    CKovSubStr::setSubstrReadRawTrData(rawMarker);

    const std::vector<Read> reads = ReadAll(text, static_cast<std::size_t>(text.GetLength()), separator);
    CheckAllTypedReads(text, separator, reads, (options & kStoreEmpty) != 0);
    if (RoundTripHolds(separator, reads, rawMarker)) CheckRoundTrip(separator, reads);
    if (separator.character != 0) {
        CheckLeafGetters(text, separator.character, reads);
        if (RoundTripHolds(separator, reads, rawMarker)) {
            CheckSetField(text, separator.character, reads, 1 + choice % 5);
        }
    }
    CKovSubStr::setSubstrReadRawTrData(false);
    return 0;
}
