// kovAttribute: one attribute of a design object (a text, a number or an
// integer with a prefix and a suffix) as the host fills it, and its display
// text in full and in compact form.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/units/Unit.h>

class kovUnitSetting;

// A plain record: hosts fill its fields directly.
struct TRESK_API kovAttribute {
    // The compiler's: the fields keep the defaults below until the host fills them.
    kovAttribute() = default;
    kovAttribute(const kovAttribute&) = default;
    // Copies every field; the setting is shared, not copied.
    const kovAttribute& operator=(const kovAttribute& other);

    // The display text. The compact form is the value alone, in `compactUnit`
    // with `compactDecimals`; the full form is the prefix, a blank, the value
    // (in the setting's target unit, format and precision, or else in
    // `displayUnit` with `decimals`) and the suffix. Decimals are held to 0 to
    // 100; an unknown type gives an empty text.
    CString getText(bool compact) const;
    // 1 for every attribute.
    int checkAttribute();

    // Written before the value, separated by a blank.
    CString prefix;
    // Written right after the value.
    CString suffix;
    CString text;
    // In the unit `unit`.
    double number = 0.0;
    // In the unit `unit`.
    int integer = 0;
    // -1 none, 0 text, 1 number, 2 integer.
    int type = -1;
    // Whether the unit label follows the value.
    bool withLabel = false;
    enUnit unit = eUnitUndefined;
    // The unit of the full text when there is no setting.
    enUnit displayUnit = eUnitUndefined;
    int decimals = 0;
    enUnit compactUnit = eUnitUndefined;
    int compactDecimals = 0;
    // Not owned; when given, the full text of numbers follows it.
    kovUnitSetting* setting = nullptr;
    // Kept for the host; the library copies them and never reads them.
    bool hostFlag1 = false;
    bool hostFlag2 = false;
    // The kind of value; "DN" and "DIM" make the compact text of an integer a
    // nominal diameter.
    CString unitName;
};
