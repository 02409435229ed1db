// The per-product language filter.
#include <tresk/regions/langfilter/LangFilter.h>

#include <memory>

#include <tresk/core/strings/StrUtil.h>
#include <tresk/core/strings/SubStr.h>
#include <tresk/regions/editions/Edition.h>
#include <tresk/regions/langfilter/ProductEntry.h>
#include <tresk/regions/localizer/Localizer.h>
#include <tresk/regions/names/SystemLocale.h>
#include <tresk/treefiles/TreeItems.h>

namespace {

// The fields of a leaf up to the first empty one.
void ReadCodes(const CNode& entry, const wchar_t* leafName, CStringList& codes) {
    // Emptied first, so a missing leaf leaves an empty list and not the codes of the product read
    // before.
    codes.RemoveAll();
    const CLeaf* leaf = entry.FindLeaf(leafName, nullptr, false);
    if (!leaf) return;
    CKovSubStr reader;
    for (bool more = reader.GetInit(leaf->m_strValue, L':'); more;) {
        CString field;
        // `more` tells whether another field follows, so the field just read is still handled when
        // it turns false. "DE:EN::FR" gives DE and EN, because the empty field ends the list.
        more = reader.Get(field);
        if (field.IsEmpty()) break;
        codes.AddTail(field);
    }
}

bool ListHolds(const CStringList& list, const CString& code) {
    for (POSITION position = list.GetHeadPosition(); position;) {
        if (list.GetNext(position).CompareNoCase(code) == 0) return true;
    }
    return false;
}

}  // namespace

CLangFilter& CLangFilter::GetInstance() {
    static CLangFilter filter;
    return filter;
}

bool CLangFilter::Init(const CFilePath& file, const CString& productKey) {
    std::unique_ptr<CNode> root(TreeItems::ReadFromFile(file, true));
    if (!root) return false;
    // The entry is looked for under the product's own key, then under the nearest earlier version,
    // then the top node itself serves. With edition number 20, "Kovena20" can fall back to
    // "Kovena19". The number comes from the current edition, so that has to be loaded before Init.
    const CNode* entry = root->FindChild(productKey, nullptr, false);
    if (!entry) entry = tresk::regions::FindEarlierVersionEntry(*root, productKey, Edition::GetVersionNr());
    if (!entry) entry = root.get();
    // From here on nothing returns false; the members change only once the file has been read.
    m_file = file;
    m_productKey = productKey;
    ReadCodes(*entry, L"DispLang", m_displayLanguages);
    ReadCodes(*entry, L"PrintLang", m_printLanguages);
    CStringList regions;
    ReadCodes(*entry, L"Region", regions);
    m_regions.RemoveAll();
    CLocalizer& localizer = CLocalizer::instance();
    for (POSITION position = regions.GetHeadPosition(); position;) {
        const CString& token = regions.GetNext(position);
        // Tokens the localizer has no region node for are dropped, so m_regions can be shorter
        // than the leaf or empty.
        if (localizer.GetRegionsNodeFor(token)) m_regions.AddTail(token);
    }
    return true;
}

const CMapStringToString* CLangFilter::LoadFeatures() {
    // Emptied before the file is read, so after a null return no old feature is found. Pointers
    // handed out earlier by GetStringFeature end here.
    m_features.RemoveAll();
    std::unique_ptr<CNode> root(TreeItems::ReadFromFile(CFilePath(m_file), false));
    if (!root) return nullptr;
    // Only the exact key is accepted; the fallbacks of Init do not apply to features.
    const CNode* entry = root->FindChild(m_productKey, nullptr, false);
    const CNode* features = entry ? entry->FindChild(L"Features", nullptr, false) : nullptr;
    if (!features) return nullptr;
    if (const CNode* values = features->FindChild(L"StringValues", nullptr, false)) {
        for (const CLeaf* leaf : values->GetLeaves()) {
            if (leaf->m_strName != L"Comment") m_features.SetAt(leaf->m_strName, leaf->m_strValue);
        }
    }
    // The map stays the filter's own. Without a "StringValues" node it is empty, not null.
    return &m_features;
}

const CStringList& CLangFilter::GetLangAbbrList(EType type) const {
    return type == ePrint ? m_printLanguages : m_displayLanguages;
}

const CStringList& CLangFilter::GetRegionAbbrList() const { return m_regions; }

// With an empty list this is false for every code, while CheckLanguage accepts every code.
bool CLangFilter::ContainsLanguage(const CString& code, EType type) { return ListHolds(GetLangAbbrList(type), code); }

bool CLangFilter::CheckLanguage(CString& code, EType type) {
    const CStringList& list = GetLangAbbrList(type);
    // A product without a list of languages (or a filter never read) offers
    // every language: the caller's code stays.
    if (list.IsEmpty() || ListHolds(list, code)) return true;
    // With the list DE, FR and the code "IT", a system set to FR gives "FR" and one set to ES
    // gives "DE". The list is not empty here, so GetHead has an entry to return.
    code = tresk::regions::SystemLanguageCode();
    if (!ListHolds(list, code)) code = list.GetHead();
    return false;
}

const wchar_t* CLangFilter::GetStringFeature(const wchar_t* name, const wchar_t* defaultValue) const {
    if (!name) return defaultValue;
    const CMapStringToString::CPair* found = m_features.PLookup(name);
    // The text belongs to m_features and lasts until the next LoadFeatures; a caller that keeps it
    // longer has to copy it.
    return found ? static_cast<const wchar_t*>(found->value) : defaultValue;
}

void filterRegions(CStringList* regions, const wchar_t* file, const CString& productKey) {
    if (!regions || !file) return;
    std::unique_ptr<CNode> root(TreeItems::ReadFromFile(CFilePath(file), true));
    if (!root) return;
    const CNode* entry = root->FindChild(productKey, nullptr, false);
    if (!entry) entry = root.get();
    const CLeaf* leaf = entry->FindLeaf(L"Region", nullptr, false);
    // No "Region" leaf, or "*" as its first field, means all regions, so the list stays as it is.
    if (!leaf || kovStrUtil::GetSubStr(leaf->m_strValue, 1, L':') == L"*") return;
    CString filter(leaf->m_strValue);
    filter.MakeLower();
    for (POSITION position = regions->GetHeadPosition(); position;) {
        // GetNext moves `position` on before the entry may be removed, so the loop does not
        // continue from a deleted element.
        const POSITION current = position;
        CString piece(regions->GetNext(position));
        piece.MakeLower();
        // The first three characters serve as the token, in lower case like the filter: with
        // "DEU:CHE" the entry "DEU Nord" is looked up as "deu" and stays, while "FRA" goes.
        if (piece.GetLength() > 3) piece = piece.Left(3);
        if (filter.Find(piece) < 0) regions->RemoveAt(current);
    }
}
