// Unit codes and groups over the unit registry. The name and label maps are
// built once, at their first use, from the registry.
#include <tresk/units/UnitCodes.h>

#include <algorithm>
#include <cmath>

#include <tresk/platform/base/Map.h>
#include <tresk/units/UnitSetting.h>
#include <tresk/units/UnitTable.h>

namespace kovUnits {
namespace {

using tresk::units::UnitEntry;
using CodeByText = CMap<CString, const wchar_t*, enUnit, enUnit>;

// Above every code; a larger number is held there while its digits are read.
constexpr int kBeyondCodes = 10000000;

CString Lowered(const wchar_t* text) {
    CString lowered(text);
    lowered.MakeLower();
    return lowered;
}

// Lower-cased text to code, filled in ascending code order, so the higher
// code wins a text that two codes share.
class CodeIndex {
public:
    explicit CodeIndex(const wchar_t* UnitEntry::*field) {
        m_codes.InitHashTable(kBuckets);
        for (const UnitEntry& unit : tresk::units::AllUnits()) {
            const wchar_t* text = unit.*field;
            if (*text) m_codes.SetAt(Lowered(text), unit.code);
        }
    }
    bool Lookup(const wchar_t* lowered, enUnit& code) const { return m_codes.Lookup(lowered, code) != FALSE; }

private:
    // A prime a little above the number of codes.
    static constexpr UINT kBuckets = 257;
    CodeByText m_codes;
};

const CodeIndex& NameIndex() {
    static const CodeIndex index(&UnitEntry::enumName);
    return index;
}

const CodeIndex& LabelIndex() {
    static const CodeIndex index(&UnitEntry::label);
    return index;
}

bool IsDecimalDigits(const CString& text) {
    for (int i = 0; i < text.GetLength(); ++i) {
        if (text[i] < L'0' || text[i] > L'9') return false;
    }
    return true;
}

// The code a text of decimal digits names; 0 when it names none.
enUnit CodeByNumber(const CString& digits) {
    int number = 0;
    for (int i = 0; i < digits.GetLength(); ++i) number = std::min(number * 10 + (digits[i] - L'0'), kBeyondCodes);
    return tresk::units::FindUnit(number) ? static_cast<enUnit>(number) : eUnitUndefined;
}

}  // namespace

CString getUnitEnumName(enUnit code) {
    const UnitEntry* unit = tresk::units::FindUnit(code);
    return unit ? CString(unit->enumName) : CString();
}

void getUnitGroupArray(CArray<enUnit, const enUnit&>& units, enUnit code) {
    units.RemoveAll();
    const int group = tresk::units::GroupOf(code);
    const auto members = tresk::units::GroupMembers(group);
    const int position = code - group;
    if (position < 1 || position > static_cast<int>(members.size())) return;
    for (const UnitEntry& member : members) units.Add(member.code);
}

void getUnitGroupArray(CArray<enUnit, const enUnit&>& units, kovUnitSetting* setting) {
    units.RemoveAll();
    if (!setting) return;
    if (!setting->allowedUnits.IsEmpty()) {
        units.Append(setting->allowedUnits);
        return;
    }
    getUnitGroupArray(units, setting->baseUnit);
}

enUnit getEnumValueByNameCaseInsensitive(CString name) {
    enUnit code = eUnitUndefined;
    NameIndex().Lookup(name.MakeLower(), code);
    return code;
}

enUnit getEnumValueByUnitLabelCaseInsensitive(CString label) {
    if (label.IsEmpty()) return eUnitText;
    const CodeIndex& labels = LabelIndex();
    enUnit code = eUnitUndefined;
    label.MakeLower();
    if (labels.Lookup(label, code)) return code;
    if (label.Replace(L'3', L'\xB3') > 0 && labels.Lookup(label, code)) return code;
    if (label.Replace(L'2', L'\xB2') > 0 && labels.Lookup(label, code)) return code;
    return eUnitUndefined;
}

enUnit getEnumValueByString(CString text) {
    text.Trim();
    if (IsDecimalDigits(text)) {
        const enUnit code = CodeByNumber(text);
        if (code != eUnitUndefined) return code;
    }
    const enUnit code = getEnumValueByNameCaseInsensitive(text);
    return code != eUnitUndefined ? code : getEnumValueByUnitLabelCaseInsensitive(text);
}

bool isNumberUnit(enUnit code) { return code > 0 && code != eUnitText && code != eUnitBoolean; }

int isEqual(double a, double b, const kovUnitSetting* setting) {
    if (!setting) return 0;
    return std::fabs(a - b) <= std::pow(10.0, -static_cast<double>(setting->targetPrecision)) ? 1 : 0;
}

}  // namespace kovUnits
