// The localiser's instance, region maps and current region.
#include <tresk/regions/localizer/Localizer.h>

#include <atomic>

#include <tresk/core/files/FindFiles.h>
#include <tresk/core/files/PathSplit.h>
#include <tresk/core/registry/RegUtil.h>
#include <tresk/core/registry/RegistryUtils.h>
#include <tresk/core/strings/StrUtil.h>
#include <tresk/core/translation/LibraryTranslation.h>
#include <tresk/regions/localizer/LocalizerAccess.h>
#include <tresk/regions/localizer/RegionTextIndex.h>
#include <tresk/regions/names/LocalizedNames.h>
#include <tresk/treefiles/TreeItems.h>

namespace {

// Merges the region map files of an installation into one tree, makes one of its regions current
// and answers questions about regions from that tree. In init the maps come first, because the
// choice that follows looks tokens up in the merged tree and reads the registry under the map
// folder, which merging records. A change of region runs through setRegion, which stores the
// token, moves m_currentRegion and hands on the region's language defaults. m_currentRegion points
// into the merged map and is valid only as long as that is. The edition and version names are
// statics outside the instance and outlive destroy.
std::atomic<CLocalizer*> theInstance{nullptr};

CString& EditionName() {
    static CString name;
    return name;
}

CString& VersionName() {
    static CString name;
    return name;
}

constexpr const wchar_t* kRegion = L"Region";
constexpr const wchar_t* kName = L"Name";
constexpr const wchar_t* kFiles = L"Files";
constexpr const wchar_t* kEnvSection = L"Env";

CString Field(const CString& record, int field) { return kovStrUtil::GetSubStr(record, field, L':'); }

CString TokenOf(const CNode& region) {
    const CLeaf* name = region.FindLeaf(kName, nullptr, false);
    return name ? Field(name->m_strValue, 1) : CString();
}

// A field of a "Files" leaf as the merged map keeps it: a relative path is
// joined whole to the map folder. False for a relative path that leaves the
// folder: such a leaf is not merged.
bool AnchorFileField(const CDirPath& mapFolder, CString& field) {
    // An empty field stays empty; joined, it would turn into the map folder itself.
    if (field.IsEmpty() || CFilePath(field).IsAbsolute()) return true;
    // As plain text, "../x.txt" joined to the folder still begins with the folder, so the path is
    // normalised before the comparison below.
    CFilePath joined(tresk::paths::WithForwardSlashes(mapFolder + field));
    joined.Normalize();
    const CDirPath folder = mapFolder.Normalized();
    if (joined.GetLength() <= folder.GetLength() || CString(joined.Left(folder.GetLength())).CompareNoCase(folder) != 0) {
        return false;
    }
    field = joined;
    return true;
}

bool UserHasValue(const wchar_t* name) {
    return RegistryUtils::ValueExists(HKEY_CURRENT_USER, CRegUtil::getEnvKeyName(true), name);
}

}  // namespace

CLocalizer::CLocalizer()
    : m_mergedMap(std::make_unique<CNode>(L"MergedRegionMap")),
      m_strings(std::make_unique<tresk::regions::RegionTextIndex>(L"Strings")),
      m_variables(std::make_unique<tresk::regions::RegionTextIndex>(L"Variables")) {}

CLocalizer::~CLocalizer() = default;

CLocalizer& CLocalizer::instance() {
    CLocalizer* localizer = theInstance.load();
    if (!localizer) {
        localizer = new CLocalizer();
        theInstance.store(localizer);
    }
    return *localizer;
}

// The pointer is taken out before the delete, so a later instance() builds a new, empty localiser
// that needs init again. Region nodes handed out earlier die with the merged map.
void CLocalizer::destroy() { delete theInstance.exchange(nullptr); }

const CLocalizer* tresk::regions::ExistingLocalizer() { return theInstance.load(); }

void CLocalizer::SetEditionData(const wchar_t* editionName, const wchar_t* versionName) {
    EditionName() = editionName ? editionName : L"";
    VersionName() = versionName ? versionName : L"";
}

const CString& CLocalizer::GetEditionName() { return EditionName(); }
const CString& CLocalizer::GetVersionName() { return VersionName(); }

bool CLocalizer::init(const CDirPath& installFolder) {
    const CDirPath supportFolder = installFolder.AppendSubDir(L"Support/");
    const int merged = loadRegionMaps(supportFolder);
    readCurrentRegion();
    // One name set beforehand is enough to keep the file out: SetEditionData before init wins,
    // even with the other name empty.
    if (EditionName().IsEmpty() && VersionName().IsEmpty()) loadEditionData(supportFolder);
    return merged > 0;
}

int CLocalizer::loadRegionMaps(const CDirPath& folder) {
    int merged = 0;
    // The folder is opened as it is written; only the entry names are
    // matched against the pattern.
    CFindFiles files(folder, L"Map_*.Region?", true);
    CString name;
    while (files.GetNext(name)) {
        // A file counts once it can be read, even if none of its regions has a token.
        if (mergeRegionMapFile(folder.AppendFile(name), folder)) ++merged;
    }
    return merged;
}

bool CLocalizer::mergeRegionMapFile(const CFilePath& file, const CDirPath& folder) {
    // Set by the first file, readable or not, and kept from then on. It anchors relative file
    // fields and serves as the registry section of this installation.
    if (m_mapFolder.IsEmpty()) m_mapFolder = folder;
    std::unique_ptr<CNode> root(TreeItems::ReadFromFile(file, false));
    if (!root) return false;
    for (const CNode* source : root->GetChildren()) {
        const CLeaf* nameLeaf = source->FindLeaf(kName, nullptr, false);
        if (!nameLeaf) continue;
        const CString token = Field(nameLeaf->m_strValue, 1);
        // A region without a token could never be found again.
        if (token.IsEmpty()) continue;
        // Regions are joined by token across files. After "DEU:Deutschland" in one map,
        // "DEU:Germany" in the next adds to the same node, and the first Name stays because the
        // leaf loop below skips Name.
        CNode* region = findRegionNode(token);
        if (!region) {
            region = m_mergedMap->AddChild(kRegion);
            region->AddLeaf(kName, nameLeaf->m_strValue, true);
        }
        for (const CLeaf* leaf : source->GetLeaves()) {
            if (leaf->m_strName != kName) region->AddLeaf(leaf->m_strName, leaf->m_strValue, true);
        }
        for (const CNode* child : source->GetChildren()) {
            CNode* target = region->FindChild(child->m_strName, nullptr, false);
            if (!target) target = region->AddChild(child->m_strName);
            if (child->m_strName == kFiles) {
                mergeRegionFilesNode(*child, *target);
                continue;
            }
            // Only the child's own leaves are merged; nodes nested deeper are not carried over.
            for (const CLeaf* leaf : child->GetLeaves()) target->AddLeaf(leaf->m_strName, leaf->m_strValue, true);
        }
    }
    return true;
}

void CLocalizer::mergeRegionFilesNode(const CNode& source, CNode& target) const {
    for (const CLeaf* leaf : source.GetLeaves()) {
        CString from = Field(leaf->m_strValue, 1);
        CString to = Field(leaf->m_strValue, 2);
        const CString storedFrom = from;
        const CString storedTo = to;
        if (!AnchorFileField(m_mapFolder, from) || !AnchorFileField(m_mapFolder, to)) continue;
        CLeaf* merged = target.AddLeaf(leaf->m_strName, leaf->m_strValue, true);
        // A rewritten value is built from empty and holds just fields 1 and 2; a leaf with nothing
        // to anchor keeps its value whole.
        if (from != storedFrom || to != storedTo) {
            CString value;
            kovStrUtil::SetSubStr(value, 1, L':', from);
            kovStrUtil::SetSubStr(value, 2, L':', to);
            merged->m_strValue = value;
        }
    }
}

void CLocalizer::readCurrentRegion() {
    const CString stored = CRegUtil::getRegCompanyProfileString(m_mapFolder, kRegion, L"");
    CString general = CRegUtil::getRegCompanyProfileString(kEnvSection, kRegion, L"");
    if (general.IsEmpty()) {
        RegistryUtils::QueryStringValue(HKEY_LOCAL_MACHINE, CRegUtil::getEnvLMKeyName(true), kRegion, general);
    }
    // The general token wins only if the merged maps know it. With general "FRA", stored "DEU" and
    // no FRA region, DEU is chosen; if neither is known, setRegion falls back to the default.
    const CString& chosen = !general.IsEmpty() && findRegionNode(general) ? general : stored;
    // Nothing is stored for all installations, but setRegion still writes the token for this one,
    // so a general choice is recorded here as well.
    setRegion(chosen, true, false);
}

// An unknown token changes nothing unless the fallback is allowed. selectDefaultRegion calls back
// with the fallback off, so the two cannot recurse endlessly.
bool CLocalizer::setRegion(const CString& token, bool fallbackAllowed, bool allInstallations) {
    CNode* region = findRegionNode(token);
    if (!region) return fallbackAllowed && selectDefaultRegion(allInstallations);
    // Failed writes are ignored: the region is current for this process.
    CRegUtil::setRegCompanyProfileString(m_mapFolder, kRegion, token);
    if (allInstallations) CRegUtil::setRegCompanyProfileString(kEnvSection, kRegion, token);
    m_currentRegion = region;
    applyRegionLanguages(*region);
    return true;
}

// Takes the region of the system locale, then the first one merged: locale 1031 gives "DEU", and
// without a DEU region the first Region node is used. An id that GetRegionAbbr does not know gives
// "INT", so an INT region comes before that last resort.
bool CLocalizer::selectDefaultRegion(bool allInstallations) {
    const CString systemRegion = LocalizedNames::GetRegionAbbr(LocalizedNames::GetSystemLCID());
    const CNode* region = findRegionNode(systemRegion);
    if (!region) region = m_mergedMap->FindChild(kRegion, nullptr, false);
    if (!region) return false;
    return setRegion(TokenOf(*region), false, allInstallations);
}

// A region's defaults do not replace a language the user already has. An empty display default is
// skipped, while a print default is set as soon as its leaf exists, even when it is empty.
void CLocalizer::applyRegionLanguages(const CNode& region) const {
    const CString language = region.GetStrLeafValue(nullptr, L"DefaultLanguage", 1, L':', L"");
    if (!language.IsEmpty() && !UserHasValue(L"Lang")) CRegUtil::setLanguage(language);
    if (region.FindLeaf(L"DefaultPrintLanguage", nullptr, false) && !UserHasValue(L"PrintLang")) {
        CRegUtil::setPrintLanguage(region.GetStrLeafValue(nullptr, L"DefaultPrintLanguage", 1, L':', L""));
    }
}

void CLocalizer::loadEditionData(const CDirPath& folder) const {
    std::unique_ptr<CNode> root(TreeItems::ReadFromFile(folder.AppendFile(L"data.ppx"), true));
    if (!root) return;
    EditionName() = root->GetStrLeafValue(nullptr, kName, 1, L':', L"");
    VersionName() = root->GetStrLeafValue(nullptr, L"VersionName", 1, L':', L"");
}

CNode* CLocalizer::findRegionNode(const wchar_t* token) const {
    if (!token || !*token) return nullptr;
    return m_mergedMap->FindChildByAttributeValue(kRegion, kName, token, nullptr);
}

CString CLocalizer::regionNameField(const CNode* region, int field) const {
    return region ? region->GetStrLeafValue(nullptr, kName, field, L':', L"") : CString();
}

// Hands out whole Name values, so a caller must cut out field 1 before passing it on as a token.
void CLocalizer::GetAvailableRegions(CStringList& list) {
    list.RemoveAll();
    for (const CNode* region : m_mergedMap->GetChildrenByName(kRegion)) {
        if (const CLeaf* name = region->FindLeaf(kName, nullptr, false)) list.AddTail(name->m_strValue);
    }
}

// The node stays owned by the merged map, and changes to it change the localiser's own data.
CNode* CLocalizer::GetRegionsNodeFor(const wchar_t* token) { return findRegionNode(token); }
CString CLocalizer::GetRegionsNameFor(const wchar_t* token) { return regionNameField(findRegionNode(token), 2); }
CString CLocalizer::GetRegionsDescriptionFor(const wchar_t* token) {
    return regionNameField(findRegionNode(token), 3);
}

CString CLocalizer::GetDefaultLanguageFor(const wchar_t* token) {
    const CNode* region = findRegionNode(token);
    return region ? region->GetStrLeafValue(nullptr, L"DefaultLanguage", 1, L':', L"") : CString();
}

CString CLocalizer::GetDefaultPrintLanguageFor(const wchar_t* token) {
    const CNode* region = findRegionNode(token);
    return region ? region->GetStrLeafValue(nullptr, L"DefaultPrintLanguage", 1, L':', L"") : CString();
}

const CNode* CLocalizer::GetMyRegionsNode() const { return m_currentRegion; }
CString CLocalizer::GetMyRegionsToken() const { return regionNameField(m_currentRegion, 1); }
CString CLocalizer::GetMyRegionsName() const { return regionNameField(m_currentRegion, 2); }
CString CLocalizer::GetMyRegionsDescription() const { return regionNameField(m_currentRegion, 3); }

bool CLocalizer::isThisTheActualRegion(const wchar_t* token) const {
    return m_currentRegion && token && GetMyRegionsToken() == token;
}

// No fallback here: an unknown or null token returns false, and the current region and the
// registry stay as they are.
bool CLocalizer::changeRegionTo(const wchar_t* token, bool alsoForAllInstallations) {
    return setRegion(CString(token ? token : L""), false, alsoForAllInstallations);
}

CString CLocalizer::GetMsgLanguageChanged() {
    return tresk::TranslateLibraryText(L"Der Wechsel der Sprache wirkt sich erst\nnach einem Neustart des Programms aus.");
}

CString CLocalizer::GetMsgRegionChanged() {
    return tresk::TranslateLibraryText(L"Der Wechsel der Region wirkt sich erst\nnach einem Neustart des Programms aus.");
}

CString CLocalizer::GetMsgRegionNotChanged() {
    return tresk::TranslateLibraryText(L"Das Wechseln der Region ist fehlgeschlagen.");
}
