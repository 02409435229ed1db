// The descriptions of the unit menus.
#include <tresk/units/menu/UnitMenuDescription.h>

#include <array>

#include <tresk/core/startup/App.h>
#include <tresk/core/translation/LibraryTranslation.h>
#include <tresk/core/translation/TranslationManager.h>
#include <tresk/units/UnitCodes.h>
#include <tresk/units/UnitFormats.h>
#include <tresk/units/UnitLabels.h>
#include <tresk/units/UnitSetting.h>

namespace {

// Writes menus as text in which an item is "<key|text>" and a submenu holds its items before its
// closing bracket. One function describes the menu of a setting, with blocks that depend on its
// current unit and format; the other lists units by group for host menus. Both collect units
// through UnitItems, and names are escaped before they are put between the delimiters.
constexpr const wchar_t* kSeparator = L"<SEPARATOR>";

// The description's delimiters replaced by characters that look alike.
CString Escaped(CString text) {
    // A raw ">" in a name would close its item early, and a "<" would open a new one.
    text.Replace(L'<', L'\u2039');
    text.Replace(L'>', L'\u203A');
    text.Replace(L'|', L'\u00A6');
    return text;
}

// The name of a unit, with its label in brackets when the two differ.
CString UnitText(enUnit unit) {
    CString text = kovUnits::getUnitName(unit, false);
    const CString label = kovUnits::getUnitLabel(unit, false, false);
    // A name "Pascal" with the label "Pa" gives "Pascal (Pa)", while "bar" with the label "bar"
    // stays "bar".
    if (!label.IsEmpty() && label != text) {
        CString bracketed;
        bracketed.Format(L" (%s)", label.GetString());
        text += bracketed;
    }
    return Escaped(text);
}

// Does not escape, so the text must come in escaped. U, 1001 and "abc" give "<U1001|abc>".
CString Item(wchar_t kind, int value, const CString& text) {
    CString item;
    item.Format(L"<%c%i|%s>", kind, value, text.GetString());
    return item;
}

// The items of the units of a group (or of a setting's allowed units).
template <typename Source>
CString UnitItems(Source source, bool namedOnly) {
    CArray<enUnit, const enUnit&> units;
    // The type of `source` picks the overload: a unit stands for its group, a setting for the
    // units it allows.
    kovUnits::getUnitGroupArray(units, source);
    CString items;
    for (INT_PTR i = 0; i < units.GetSize(); ++i) {
        if (namedOnly && kovUnits::getUnitName(units[i], false).IsEmpty()) continue;
        items += Item(L'U', units[i], UnitText(units[i]));
    }
    return items;
}

// 1000 to 28000 without 17000, then the pipe sizes, pressure classes, the
// dimensionless group and the data types.
std::vector<int> MenuGroups() {
    std::vector<int> groups;
    for (int group = 1000; group <= 28000; group += 1000) {
        if (group != 17000) groups.push_back(group);
    }
    for (int group : {80000, 81000, 90000, 100000, 1000000}) groups.push_back(group);
    return groups;
}

}  // namespace

namespace kovUnits {

CString getKovUnitsMenuString(kovUnitSetting* setting) {
    if (!setting) return CString();
    CString menu = L"|CMD|";
    const CString usage = CTranslationManager::GetInstance().GetDataText(setting->usage, gpLibTranslation);
    CString title;
    title.Format(L"<T|%s%s>", Escaped(tresk::TranslateLibraryText(L"Verwendung: ")).GetString(),
                 Escaped(usage).GetString());
    menu += title;
    // Codes from 1000000 on are data types and get no unit block.
    if (setting->baseUnit < 1000000) {
        menu += kSeparator;
        menu += UnitItems(setting, false);
    }
    // NPS is tested on the target unit, so a setting switched to NPS loses its format and
    // precision blocks the next time the menu is built.
    if (setting->baseUnit == eUnitDN || setting->targetUnit == eUnitNPS || setting->baseUnit == eUnitPN) return menu;
    CArray<enUnitFormat, const enUnitFormat&> formats;
    // The formats follow the target unit, so the description is out of date once another unit is
    // chosen.
    getUnitFormatArray(formats, setting->targetUnit);
    menu += kSeparator;
    for (INT_PTR i = 0; i < formats.GetSize(); ++i) {
        menu += Item(L'F', formats[i], Escaped(getUnitFormatName(formats[i])));
    }
    if (setting->baseUnit != eUnitBoolean) {
        menu += kSeparator;
        for (int precision = 0; precision <= 8; ++precision) {
            // The precision names depend on the current format, so a new format also needs a new
            // description.
            menu += Item(L'P', precision,
                         Escaped(getUnitPrecName(setting->targetFormat, static_cast<enUnitPrec>(precision))));
        }
    }
    return menu;
}

CString getKovUnitsMenuString(bool withUnits, bool, bool, enUnit unit) {
    if (!withUnits) return L"|CMD|";
    // These items come without the leading "|CMD|", so the caller has to place them in a menu of
    // its own.
    if (unit != 0) return UnitItems(unit, true);
    CString menu = L"|CMD|";
    for (const int group : MenuGroups()) {
        // A code inside the group, such as 1001 for 1000, collects the units, while the group code
        // itself gives the name.
        const CString items = UnitItems(static_cast<enUnit>(group + 1), true);
        const CString name = getUnitName(static_cast<enUnit>(group), false);
        // Leaves out groups that would give an empty or nameless submenu.
        if (items.IsEmpty() || name.IsEmpty()) continue;
        // The items stand before the closing bracket, which nests them:
        // "<T|name<U1001|a><U1002|b>>".
        menu += L"<T|" + Escaped(name) + items + L">";
    }
    return menu;
}

}  // namespace kovUnits
