// Saving and loading the registered unit settings. Loading checks every
// record against its setting, so a damaged or foreign file can never give a
// setting a unit of another quantity, a format its unit does not offer or a
// precision that no format can write.
#include <tresk/units/SavedUnitSettings.h>

#include <charconv>
#include <climits>
#include <memory>
#include <optional>
#include <string>

#include <tresk/core/files/FilePath.h>
#include <tresk/core/strings/SubStr.h>
#include <tresk/treefiles/Node.h>
#include <tresk/treefiles/ScrambledFileName.h>
#include <tresk/treefiles/TreeItems.h>
#include <tresk/units/RegisteredSettings.h>
#include <tresk/units/UnitCodes.h>
#include <tresk/units/UnitFormats.h>
#include <tresk/units/UnitSetting.h>

namespace kovUnits {
namespace {

// Turns each registered setting into a text record under one named tree node, and reads such
// records back. Files and texts share the node functions: saving fills a local root and writes it
// out, while loading reads a tree and lets ApplyRoot check the root's name before its records are
// applied. A record is split into fields, matched to a setting by name and applied field by field,
// so one bad field does not discard the others. Both directions share the node name and separator;
// changing either makes previously saved data unreadable.
constexpr wchar_t kSettingsNodeName[] = L"UNIT_SETTINGS";
constexpr wchar_t kVersionLeafName[] = L"VERSION";
constexpr wchar_t kSettingLeafName[] = L"Setting";
constexpr int kSettingsVersion = 1;
constexpr wchar_t kSeparator = L':';
constexpr unsigned kAnsiCodePage = 0;
constexpr unsigned kUtf8CodePage = 65001;

// The field order must match ReadRecord. Enumerators are written as numbers: unit 3, format 1 and
// precision 2 of a setting "Length" give "Length:3:1:2", so renumbering an enumerator changes what
// saved records mean.
CString SettingRecord(const kovUnitSetting& setting) {
    CKovSubStr record;
    record.AddInit(kSeparator);
    record.Add(setting.name);
    record.Add(static_cast<int>(setting.targetUnit));
    record.Add(static_cast<int>(setting.targetFormat));
    record.Add(static_cast<int>(setting.targetPrecision));
    CString text;
    record.AddEnd(text);
    return text;
}

// A field that holds a whole number and nothing else; numbers beyond the
// 32-bit range give its ends, so they count as out of range too.
std::optional<int> WholeNumber(const CString& field) {
    std::string digits;
    for (const wchar_t c : field.View()) {
        // The narrowing below would drop the high bits and turn U+0131 into the digit '1', so a
        // non-ASCII character rejects the whole field.
        if (c > 0x7F) return std::nullopt;
        digits += static_cast<char>(c);
    }
    int value = 0;
    const char* const end = digits.data() + digits.size();
    const std::from_chars_result read = std::from_chars(digits.data(), end, value);
    // An unread rest, as in "12a", rejects the field. An empty field passes this test, because
    // nothing is left to read, and is rejected by the last error check instead.
    if (read.ptr != end) return std::nullopt;
    // "99999999999" as a precision becomes INT_MAX and so selects the default precision, whereas
    // an empty field keeps the current one.
    if (read.ec == std::errc::result_out_of_range) return digits.front() == '-' ? INT_MIN : INT_MAX;
    if (read.ec != std::errc()) return std::nullopt;
    return value;
}

// The fields of a record; an empty or missing field is no number.
struct SettingFields {
    CString name;
    std::optional<int> unit;
    std::optional<int> format;
    std::optional<int> precision;
};

SettingFields ReadRecord(const CString& record) {
    CKovSubStr reader;
    reader.GetInit(record, kSeparator);
    SettingFields fields;
    CString field;
    reader.Get(fields.name, true);
    reader.Get(field, true);
    fields.unit = WholeNumber(field);
    reader.Get(field, true);
    fields.format = WholeNumber(field);
    reader.Get(field, true);
    fields.precision = WholeNumber(field);
    return fields;
}

// Compares plain integers, so the caller casts a number to enUnit only after it has matched a
// listed unit.
bool MayUseUnit(kovUnitSetting& setting, int unit) {
    CArray<enUnit, const enUnit&> units;
    getUnitGroupArray(units, &setting);
    for (INT_PTR i = 0; i < units.GetSize(); ++i) {
        if (units[i] == unit) return true;
    }
    return false;
}

bool OffersFormat(enUnit unit, int format) {
    CArray<enUnitFormat, const enUnitFormat&> formats;
    getUnitFormatArray(formats, unit);
    for (INT_PTR i = 0; i < formats.GetSize(); ++i) {
        if (formats[i] == format) return true;
    }
    return false;
}

// Tries the requested format, then the setting's default, then the unit's standard format; the
// standard precision is fetched only because the call returns both.
enUnitFormat FormatFor(const kovUnitSetting& setting, enUnit unit, int format) {
    if (OffersFormat(unit, format)) return static_cast<enUnitFormat>(format);
    if (OffersFormat(unit, setting.defaultTargetFormat)) return setting.defaultTargetFormat;
    enUnitFormat standard = eUnitFormatDecimal;
    enUnitPrec standardPrecision = eUnitPrec0;
    getUnitStandardFormat(standard, standardPrecision, unit);
    return standard;
}

bool IsPrecision(int precision) { return precision >= eUnitPrec0 && precision <= eUnitPrec8; }

void ApplyRecord(kovUnitSetting& setting, const SettingFields& fields) {
    if (fields.unit && MayUseUnit(setting, *fields.unit)) setting.targetUnit = static_cast<enUnit>(*fields.unit);
    // Must follow the unit step: the format is checked against the unit now in force. A missing
    // format field still has the current format checked, since a new unit may not offer it.
    setting.targetFormat = FormatFor(setting, setting.targetUnit, fields.format.value_or(setting.targetFormat));
    const int precision = fields.precision.value_or(setting.targetPrecision);
    setting.targetPrecision = IsPrecision(precision) ? static_cast<enUnitPrec>(precision)
                                                     : setting.defaultTargetPrecision;
}

// Applies a read tree when its root is the settings node; the root is deleted.
bool ApplyRoot(CNode* root) {
    // Takes ownership before the checks, so a root with a foreign name is deleted too.
    const std::unique_ptr<CNode> owned(root);
    if (!root || root->m_strName != kSettingsNodeName) return false;
    loadSettings(root);
    return true;
}

}  // namespace

bool saveSettings(CNode* node) {
    if (!node) return false;
    node->SetName(kSettingsNodeName);
    // Goes in before the records because loadSettings skips this leaf only in first place.
    node->AddLeaf(kVersionLeafName, kSettingsVersion, false);
    const tresk::units::RegisteredSettings registered;
    for (const kovUnitSetting* setting : registered.InOrder()) {
        node->AddLeaf(kSettingLeafName, SettingRecord(*setting), true);
    }
    return node->NrOfLeaves() > 0;
}

bool saveSettings(const wchar_t* path) {
    if (!path) return false;
    CNode root;
    saveSettings(&root);
    return root.WriteToFile(path, tresk::treefiles::IsScrambledFileName(path), false, false, kAnsiCodePage,
                            kSeparator);
}

CString saveSettingsString() {
    CNode root;
    saveSettings(&root);
    CString text;
    root.WriteToString(text, false, false, true, kUtf8CodePage, kSeparator);
    return text;
}

void loadSettings(CNode* node) {
    if (!node) return;
    const CLeaf* leaf = node->GetFirstLeaf();
    // Only the leaf's name is tested; the version number is not read.
    if (leaf && leaf->m_strName == kVersionLeafName) leaf = node->GetNextLeaf();
    const tresk::units::RegisteredSettings registered;
    for (; leaf; leaf = node->GetNextLeaf()) {
        const SettingFields fields = ReadRecord(leaf->m_strValue);
        // Records with unknown names are passed over, settings without a record stay as they are,
        // and a later record for the same name is applied over an earlier one.
        if (kovUnitSetting* setting = registered.Find(fields.name.View())) ApplyRecord(*setting, fields);
    }
}

bool loadSettings(const wchar_t* path) {
    if (!path) return false;
    return ApplyRoot(TreeItems::ReadFromFile(CFilePath(CString(path))));
}

void loadSettingsString(CString text) { ApplyRoot(TreeItems::ReadFromString(text)); }

}  // namespace kovUnits
