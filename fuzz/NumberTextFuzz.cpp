// Fuzz target for the number texts: the wide-text-to-integer and
// wide-text-to-double readers (with and without the decimal comma) against
// the C library's wcstol and wcstod in the "C" locale, and the record's
// number readers on a record of one field. The first byte of an input
// chooses the encoding of the rest (UTF-8 or UTF-16 little-endian units).
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cwchar>
#include <string>
#include <string_view>

#include <tresk/core/strings/NumberText.h>
#include <tresk/core/strings/SubStr.h>
#include <tresk/platform/base/Characters.h>

#include "RecordNumbers.h"
#include "WideInput.h"

namespace {

using namespace tresk::numbertext;

void Check(bool condition, const char* what) {
    if (!condition) tresk::fuzzing::Fail("number text", what);
}

// The text without its leading blanks, as the readers skip them; the C
// library then sees no blank it might judge differently.
std::wstring WithoutLeadingBlanks(const std::wstring& text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] <= L' ' || text[i] >= 0x80) && tresk::text::IsSpace(text[i])) ++i;
    return text.substr(i);
}

int ReferenceInt(const std::wstring& text) {
    const long long value = std::wcstoll(text.c_str(), nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

double ReferenceDouble(std::wstring text, bool decimalComma) {
    if (decimalComma) {
        for (wchar_t& c : text) {
            if (c == L',') c = L'.';
        }
    }
    return std::wcstod(text.c_str(), nullptr);
}

// A record of the one field, read back as the record's typed readers read it.
void CheckRecordNumbers(const std::wstring& text) {
    if (text.find_first_of(L":\r\n&\xAE\x2248") != std::wstring::npos) return;
    const double expected = tresk::fuzzing::RecordDouble(text);
    CKovSubStr reader;
    double decimal = -1;
    reader.GetInit(text.c_str(), L':');
    Check(!reader.Get(decimal, true), "a record of one field reports a further one");
    Check(tresk::fuzzing::SameDouble(decimal, expected), "record double");
    float single = -1;
    reader.GetInit(text.c_str(), L':');
    reader.Get(single, true);
    Check(tresk::fuzzing::IsRecordFloatOf(single, expected), "record float");
    int integer = -1;
    reader.GetInit(text.c_str(), L':');
    reader.Get(integer, true);
    Check(integer == ToInt(text), "record int");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::wstring decoded = tresk::fuzzing::WideInput(bytes, (data[0] & 1) != 0);
    // The C library reads up to the first NUL.
    const std::wstring text = decoded.substr(0, decoded.find(L'\0'));
    const std::wstring unblanked = WithoutLeadingBlanks(text);

    Check(ToInt(text) == ReferenceInt(unblanked), "integer");
    Check(tresk::fuzzing::SameDouble(ToDouble(text), ReferenceDouble(unblanked, false)), "double");
    Check(tresk::fuzzing::SameDouble(ToDoubleWithDecimalComma(text), ReferenceDouble(unblanked, true)),
          "double with a decimal comma");
    CheckRecordNumbers(text);
    return 0;
}
