// The shared-parameter catalogue, built on first use; the obsolete keys.
#include <tresk/units/sharedparams/SharedParamDescriptions.h>

#include <cstring>
#include <iterator>
#include <set>

#include <tresk/core/translation/LibraryTranslation.h>
#include <tresk/units/UnitFormats.h>
#include <tresk/units/sharedparams/SharedParamTable.h>

namespace {

// The one description that is no translation key.
constexpr const char* kUntranslatedDescription = "Data Exchange ID";
// The group reported for keys that are not in the catalogue.
constexpr int kDefaultGroup = 3;

CString DescriptionOf(const tresk::sharedparams::SharedParamRow& row) {
    if (std::strcmp(row.description, kUntranslatedDescription) == 0) return CString(kUntranslatedDescription);
    return tresk::TranslateLibraryText(row.description);
}

// Descriptions keep the language that was current on the first call; a later change of language
// does not reach them.
const SharedParamMap& Catalogue() {
    // Built once, on the first call from any thread.
    static const SharedParamMap catalogue = tresk::sharedparams::BuildSharedParamTable();
    return catalogue;
}

}  // namespace

namespace tresk::sharedparams {

SharedParamMap BuildSharedParamTable() {
    SharedParamMap catalogue;
    for (const SharedParamRow& row : SharedParamRows()) {
        const CString key(row.key);
        // The first row of a key wins. try_emplace would keep it too, but only after translating
        // the duplicate's description for nothing.
        if (catalogue.contains(key)) continue;
        catalogue.try_emplace(key, DescriptionOf(row), row.unit, row.format, row.precision, CString(), row.group);
    }
    return catalogue;
}

}  // namespace tresk::sharedparams

sharedParamInfo::sharedParamInfo(const CString& text, enUnit code, enUnitFormat unitFormat, enUnitPrec unitPrecision,
                                 const CString& extra, int parameterGroup)
    : description(text),
      additionalText(extra),
      unit(code),
      format(unitFormat),
      precision(unitPrecision),
      group(parameterGroup) {
    // Overwrites both format and precision, so the placeholder precision -1 of such rows does not
    // stay in the entry. The unit must already be set, as it is by the initializer list.
    if (format == tresk::sharedparams::kStandardFormat) kovUnits::getUnitStandardFormat(format, precision, unit);
}

CString CSharedParamDescriptions::getDescription(CString key, bool full, bool braces) {
    const SharedParamMap& catalogue = Catalogue();
    const auto entry = catalogue.find(key);
    if (entry == catalogue.end()) return CString();
    // A copy, because the cutting below works in place and must not touch the shared catalogue.
    CString text = entry->second.description;
    extractDescriptionPart(text, full, braces);
    return text;
}

// "Kanal: Breite {innen}" becomes "Breite (innen)" with `braces` alone, "Kanal: Breite" with
// `full` alone and "Breite" with neither.
void CSharedParamDescriptions::extractDescriptionPart(CString& text, bool full, bool braces) {
    if (!full) {
        // Only the first ": " counts, so "A: B: C" leaves "B: C"; a text without one stays whole.
        const int colon = text.Find(L": ");
        if (colon >= 0) text = text.Mid(colon + 2);
    }
    if (braces) {
        text.Replace(L'{', L'(');
        text.Replace(L'}', L')');
    } else {
        const int brace = text.Find(L'{');
        // Text after the closing brace goes as well: "a {b} c" leaves "a", once the trim has
        // removed the blank before the brace.
        if (brace >= 0) text = text.Left(brace);
    }
    text.Trim();
}

const sharedParamInfo& CSharedParamDescriptions::getParamInfo(CString key) {
    static const sharedParamInfo unknown(L"sInvalidParam", eUnitUndefined, tresk::sharedparams::kStandardFormat,
                                         tresk::sharedparams::kAnyPrecision, CString(), kDefaultGroup);
    const SharedParamMap& catalogue = Catalogue();
    const auto entry = catalogue.find(key);
    // Both branches name lasting objects, so the result is a reference to one of them and not to a
    // temporary copy.
    return entry == catalogue.end() ? unknown : entry->second;
}

// Iterating gives the entries sorted by key, not in the order of the rows.
const SharedParamMap& CSharedParamDescriptions::getGlobalParameterList() { return Catalogue(); }

bool CSharedParamDescriptions::isParamObsolete(CString key) {
    // Built once from the fixed key list and independent of the catalogue, so a key can be
    // obsolete and still have an entry there.
    static const std::set<CString> obsolete(std::begin(tresk::sharedparams::kObsoleteSharedParamKeys),
                                            std::end(tresk::sharedparams::kObsoleteSharedParamKeys));
    return obsolete.contains(key);
}
