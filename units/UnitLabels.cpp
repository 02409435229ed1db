// Unit labels and names from the unit registry. Label keys are built as
// "@context@label" in code page 1252.
#include <tresk/units/UnitLabels.h>

#include <string>

#include <tresk/platform/base/CodePage.h>
#include <tresk/units/UnitSetting.h>
#include <tresk/units/UnitTable.h>
#include <tresk/core/translation/LibraryTranslation.h>

namespace kovUnits {
namespace {

// Finds a unit's registry entry and turns it into display text, either the label as stored or the
// translation of a key. Names fall back to labels, and the setting overload asks for its target
// unit, so both end in the first getUnitLabel. An unknown code gives an empty text.
constexpr char kSuperscriptTwo = '\xB2';
constexpr char kSuperscriptThree = '\xB3';

std::string LabelKey(const tresk::units::UnitEntry& unit, bool plainDigits) {
    std::string key = "@";
    key += unit.labelContext;
    key += '@';
    const std::size_t labelStart = key.size();
    key += tresk::codepage::FromWide(unit.label, tresk::codepage::kWestern);
    if (!plainDigits) {
        // Starts behind the context, so digits there stay and the key still matches. Each
        // superscript is one byte in this code page, so a label "m2" changes in place.
        for (std::size_t i = labelStart; i < key.size(); ++i) {
            if (key[i] == '2') key[i] = kSuperscriptTwo;
            else if (key[i] == '3') key[i] = kSuperscriptThree;
        }
    }
    return key;
}

}  // namespace

CString getUnitLabel(enUnit code, bool plainDigits, bool untranslated) {
    const tresk::units::UnitEntry* unit = tresk::units::FindUnit(code);
    if (!unit) return CString();
    // Without a context no key can be built. The stored label is returned with its digits as they
    // are, whatever plainDigits says.
    if (untranslated || !unit->labelContext) return CString(unit->label);
    return tresk::TranslateLibraryText(LabelKey(*unit, plainDigits).c_str());
}

CString getUnitLabel(const kovUnitSetting* setting, bool plainDigits) {
    return setting ? getUnitLabel(setting->targetUnit, plainDigits, false) : CString();
}

CString getUnitName(enUnit code, bool plainDigits) {
    const tresk::units::UnitEntry* unit = tresk::units::FindUnit(code);
    if (unit && unit->nameKey) return tresk::TranslateLibraryText(unit->nameKey);
    return getUnitLabel(code, plainDigits, false);
}

}  // namespace kovUnits
