// The display texts of an attribute: numbers are converted into the unit of
// the text and written with "%.<decimals>f", labels are translated with plain
// digits.
#include <tresk/units/attributes/Attribute.h>

#include <algorithm>

#include <tresk/units/UnitConversion.h>
#include <tresk/units/UnitLabels.h>
#include <tresk/units/UnitSetting.h>
#include <tresk/units/ValueText.h>

namespace {

enum AttributeType { kText = 0, kNumber = 1, kInteger = 2 };

// Codes from here on are data types, not units.
constexpr int kFirstDataType = 1000000;
// More decimals than a double has digits for; bounds the length of a text.
constexpr int kMostDecimals = 100;

bool IsRealUnit(enUnit code) { return code < kFirstDataType; }

CString Fixed(double value, int decimals) {
    CString written;
    written.Format(L"%.*f", std::clamp(decimals, 0, kMostDecimals), value);
    return written;
}

void AppendLabel(CString& text, enUnit code) {
    const CString label = kovUnits::getUnitLabel(code, true, false);
    if (!label.IsEmpty()) text += L' ' + label;
}

// The value in the setting's base unit: converted from `unit` when that is a
// real unit of its own.
double InBaseUnit(double value, enUnit unit, const kovUnitSetting& setting) {
    if (IsRealUnit(unit) && unit != setting.baseUnit) return kovUnits::unitTrans(value, unit, setting.baseUnit);
    return value;
}

struct CompactValue {
    double value;
    bool inCompactUnit;
};

// The value of the compact text: in `compactUnit` when that is a real unit
// (and, without a setting, `unit` is one too), else left where it is.
CompactValue CompactNumber(const kovAttribute& attribute, double value) {
    if (attribute.setting) {
        value = InBaseUnit(value, attribute.unit, *attribute.setting);
        if (IsRealUnit(attribute.compactUnit)) {
            return {kovUnits::unitTrans(value, attribute.setting->baseUnit, attribute.compactUnit), true};
        }
        return {value, false};
    }
    if (IsRealUnit(attribute.unit) && IsRealUnit(attribute.compactUnit)) {
        return {kovUnits::unitTrans(value, attribute.unit, attribute.compactUnit), true};
    }
    return {value, false};
}

CString CompactText(const kovAttribute& attribute) {
    switch (attribute.type) {
        case kText:
            return attribute.text;
        case kNumber: {
            const CompactValue compact = CompactNumber(attribute, attribute.number);
            const int decimals = compact.inCompactUnit ? attribute.compactDecimals : attribute.decimals;
            CString written = Fixed(compact.value, decimals);
            if (IsRealUnit(attribute.compactUnit) && attribute.withLabel) AppendLabel(written, attribute.compactUnit);
            return written;
        }
        case kInteger: {
            if (attribute.unitName == L"DN" || attribute.unitName == L"DIM") {
                CString written;
                written.Format(L"DN %d", attribute.integer);
                return written;
            }
            return Fixed(CompactNumber(attribute, attribute.integer).value, 0);
        }
        default:
            return CString();
    }
}

CString SettingText(double value, const kovAttribute& attribute) {
    const double base = InBaseUnit(value, attribute.unit, *attribute.setting);
    return attribute.withLabel ? kovUnits::base2TargetStringLabeled(base, attribute.setting)
                               : kovUnits::base2TargetString(base, attribute.setting);
}

CString FullValueText(const kovAttribute& attribute) {
    switch (attribute.type) {
        case kText:
            return attribute.text;
        case kNumber: {
            if (attribute.setting) return SettingText(attribute.number, attribute);
            if (!IsRealUnit(attribute.unit)) return Fixed(attribute.number, attribute.decimals);
            CString written =
                Fixed(kovUnits::unitTrans(attribute.number, attribute.unit, attribute.displayUnit), attribute.decimals);
            if (attribute.withLabel) AppendLabel(written, attribute.displayUnit);
            return written;
        }
        case kInteger: {
            if (attribute.setting) return SettingText(attribute.integer, attribute);
            CString written;
            written.Format(L"%d", attribute.integer);
            return written;
        }
        default:
            return CString();
    }
}

}  // namespace

const kovAttribute& kovAttribute::operator=(const kovAttribute& other) {
    prefix = other.prefix;
    suffix = other.suffix;
    text = other.text;
    number = other.number;
    integer = other.integer;
    type = other.type;
    withLabel = other.withLabel;
    unit = other.unit;
    displayUnit = other.displayUnit;
    decimals = other.decimals;
    compactUnit = other.compactUnit;
    compactDecimals = other.compactDecimals;
    setting = other.setting;
    hostFlag1 = other.hostFlag1;
    hostFlag2 = other.hostFlag2;
    unitName = other.unitName;
    return *this;
}

CString kovAttribute::getText(bool compact) const {
    if (type != kText && type != kNumber && type != kInteger) return CString();
    if (compact) return CompactText(*this);
    const CString value = FullValueText(*this);
    // A size text that names its kind ("DN 50", "2 NPS") needs no second name.
    const bool namesItsKind = type == kInteger && (value.Find(L"DN") >= 0 || value.Find(L"NPS") >= 0);
    if (prefix.IsEmpty() || namesItsKind) return value + suffix;
    return prefix + L' ' + value + suffix;
}

int kovAttribute::checkAttribute() { return 1; }
