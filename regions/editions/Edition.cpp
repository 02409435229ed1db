// The edition chosen at start-up and the tests on its name.
#include <tresk/regions/editions/Edition.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include <tresk/core/files/PathSplit.h>
#include <tresk/core/registry/RegUtil.h>
#include <tresk/core/registry/RegistryUtils.h>
#include <tresk/core/startup/App.h>
#include <tresk/core/startup/ModulePaths.h>
#include <tresk/core/strings/StrUtil.h>
#include <tresk/core/strings/SubStr.h>
#include <tresk/core/translation/LibraryTranslation.h>
#include <tresk/platform/base/Characters.h>
#include <tresk/platform/system/Files.h>
#include <tresk/platform/ui/window/WindowMessages.h>
#include <tresk/regions/editions/EditionServices.h>
#include <tresk/treefiles/TreeItems.h>

namespace {

// Keeps one edition name and one version name for the whole process and answers questions about
// them. LoadData fills them from an edition file, asking the user if need be, and ReadFromString
// from a "version:edition" text; the getters, Is, GetVersionNr and CheckVersionInEditionFile read
// what was stored last, so one of the loaders has to run first. A forced selection is remembered
// in the same state and affects later loads. FmtVerStr works on its arguments alone.
struct EditionState {
    CString editionName;
    CString versionName;
    bool forcedSelection = false;
};

// Built at the first call, so it can be used whatever the order in which other static objects are
// set up.
EditionState& State() {
    static EditionState state;
    return state;
}

CString FirstField(const CNode& node, const wchar_t* leafName) {
    return node.GetStrLeafValue(nullptr, leafName, 1, L':', L"");
}

bool HasLeaf(const CNode& node, const wchar_t* leafName) { return node.FindLeaf(leafName, nullptr, false) != nullptr; }

// The editions of a "Root" file that have a name, in file order.
std::vector<const CNode*> NamedEditions(const CNode& root) {
    std::vector<const CNode*> editions;
    for (const CNode* child : root.GetChildrenByName(L"Edition")) {
        if (HasLeaf(*child, L"Name")) editions.push_back(child);
    }
    return editions;
}

// The edition the stored choice or the user picks among several; null when
// the user cancelled.
const CNode* ChooseEdition(const std::vector<const CNode*>& editions, const wchar_t* valueName, CWnd* parent) {
    const CString key = CRegUtil::getEnvKeyName(false);
    CString stored;
    if (valueName) RegistryUtils::QueryStringValue(HKEY_CURRENT_USER, key, valueName, stored);
    CStringArray names;
    int storedIndex = -1;
    for (const CNode* edition : editions) {
        const CString name = FirstField(*edition, L"Name");
        // `names` and `editions` grow in step, so the size before Add is the index of this edition
        // in both. Of several equal names the first one counts.
        if (storedIndex < 0 && name == stored) storedIndex = static_cast<int>(names.GetSize());
        names.Add(name);
    }
    // A stored choice is taken without a dialog unless the Ctrl key is held or ShowSelection has
    // been called; then it is only the preselected item.
    if (storedIndex >= 0 && !tresk::regions::IsKeyHeld(VK_CONTROL) && !State().forcedSelection) {
        return editions[static_cast<std::size_t>(storedIndex)];
    }
    const CString title = tresk::TranslateLibraryText(L"Eine Edition w\u00E4hlen");
    const int chosen = tresk::regions::ShowStringChoice(names, title, storedIndex >= 0 ? stored.GetString() : nullptr,
                                                        1, parent);
    // A cancelled dialog gives -1, and so does ShowStringChoice when no dialog is installed;
    // neither may be used as an index.
    if (chosen < 0 || chosen >= static_cast<int>(names.GetSize())) return nullptr;
    // Written only after a real choice, so cancelling keeps what was stored before.
    if (valueName) RegistryUtils::SetStringValue(HKEY_CURRENT_USER, key, valueName, names[chosen]);
    return editions[static_cast<std::size_t>(chosen)];
}

// Whether an edition node names the current edition and version.
bool NamesCurrentEdition(const CNode& node, bool family) {
    if (!HasLeaf(node, L"Name") || !HasLeaf(node, L"VersionName")) return false;
    const EditionState& state = State();
    if (FirstField(node, L"VersionName") != state.versionName) return false;
    const CString name = FirstField(node, L"Name");
    if (name == state.editionName) return true;
    // The looser match ignores the version digits: with version name "KovenaDT" a node named
    // "kovena7" also fits the current edition "Kovena8". The 6 is the length of "Kovena" and has
    // to change with it.
    return family && state.versionName == L"KovenaDT" && name.GetLength() >= 6 &&
           name.Left(6).CompareNoCase(L"Kovena") == 0;
}

}  // namespace

namespace Edition {

CFilePath GetEditionFileName(const CDirPath& folder, bool allowInternal) {
    const CFilePath plain = folder.AppendFile(L"data.ppx");
    if (!allowInternal) return plain;
    const CString text = tresk::paths::WithForwardSlashes(folder);
    // -1 means no such folder and 0 that nothing stands before it; both give the plain file. In
    // "C:/ws/BIN/x/" the text is found at 5, so the internal file is considered. The case has to
    // match here.
    if (text.Find(L"/BIN/") <= 0) return plain;
    const CFilePath internal = folder.AppendFile(L"data_intern.ppd");
    return tresk::files::Exists(internal.View()) ? internal : plain;
}

bool LoadData(const CFilePath& file, const wchar_t* registryValueName, CWnd* parent) {
    EditionState& state = State();
    // Cleared before anything can fail, so after a false return both names are empty rather than
    // left over from an earlier load.
    state.editionName.Empty();
    state.versionName.Empty();
    std::unique_ptr<CNode> root(TreeItems::ReadFromFile(file, true));
    if (!root) return false;
    const CNode* chosen = root.get();
    // A file whose top node has another name is itself the one edition; no choice is offered for
    // it.
    if (root->m_strName == L"Root") {
        const std::vector<const CNode*> editions = NamedEditions(*root);
        if (editions.empty()) return false;
        // A single named edition is taken without a dialog and without reading or writing the
        // registry. `chosen` points into the tree `root` owns, so the names are copied out before
        // that goes.
        chosen = editions.size() == 1 ? editions.front() : ChooseEdition(editions, registryValueName, parent);
        if (!chosen) return false;
    }
    if (!HasLeaf(*chosen, L"Name")) return false;
    state.editionName = FirstField(*chosen, L"Name");
    state.versionName = FirstField(*chosen, L"VersionName");
    return true;
}

bool ShowSelection(const CFilePath& file, const wchar_t* registryValueName) {
    State().forcedSelection = true;
    return LoadData(file, registryValueName, nullptr);
}

bool LoadFromRegistry(const wchar_t* valueName) {
    CString text;
    if (!valueName ||
        !RegistryUtils::QueryStringValue(HKEY_CURRENT_USER, CRegUtil::getEnvKeyName(false), valueName, text)) {
        return false;
    }
    return ReadFromString(text);
}

// "KovenaDT:Kovena8" sets the version name "KovenaDT" and the edition name "Kovena8". Both names
// are overwritten even when the result is false, whereas LoadFromRegistry leaves them alone if its
// value is missing.
bool ReadFromString(const CString& text) {
    CKovSubStr reader;
    reader.GetInit(text, L':');
    CString version;
    CString edition;
    reader.Get(version);
    reader.Get(edition);
    State().versionName = version;
    State().editionName = edition;
    return !edition.IsEmpty();
}

CString GetEditionName() { return State().editionName; }
CString GetVersionName() { return State().versionName; }

// "Kovena12b3" gives 12, as the second loop stops at the first character after the run.
unsigned int GetVersionNr() {
    const CString& name = State().editionName;
    int i = 0;
    while (i < name.GetLength() && !(name[i] >= L'0' && name[i] <= L'9')) ++i;
    // A run too long for the number saturates instead of wrapping round.
    std::uint64_t number = 0;
    for (; i < name.GetLength() && name[i] >= L'0' && name[i] <= L'9'; ++i) {
        // The number is capped at each step, so the 64-bit product stays far from overflow:
        // "99999999999" gives 4294967295.
        number = std::min<std::uint64_t>(number * 10 + static_cast<unsigned>(name[i] - L'0'),
                                         std::numeric_limits<unsigned int>::max());
    }
    return static_cast<unsigned int>(number);
}

bool Is(const wchar_t* family) {
    const CString& name = State().editionName;
    const CString start(family ? family : L"");
    // The length is tested first so that Left yields a full-length start to compare.
    if (name.GetLength() < start.GetLength() || name.Left(start.GetLength()).CompareNoCase(start) != 0) return false;
    if (name.GetLength() == start.GetLength()) return true;
    const wchar_t next = name[start.GetLength()];
    // The digit rule keeps families apart: "Kovena" accepts "kovena8" but not "KovenaDT". A null
    // or empty family accepts an empty name or one that starts with a digit.
    return next >= L'0' && next <= L'9';
}

bool IsValidVersionNr(unsigned int version, unsigned int reference) {
    // The version may equal the reference or be one above it: for reference 7, 7 and 8 pass, 6 and
    // 9 do not. The sum is made in 64 bits because the largest unsigned int plus 1 would wrap to
    // 0.
    return reference <= version && static_cast<std::uint64_t>(version) <= static_cast<std::uint64_t>(reference) + 1;
}

bool CheckVersionInEditionFile(const CFilePath& file) {
    std::unique_ptr<CNode> root(TreeItems::ReadFromFile(file, true));
    if (!root) return false;
    // The children need the exact edition name; only the top node, tried last, may match by
    // family.
    for (const CNode* child : root->GetChildren()) {
        if (NamesCurrentEdition(*child, false)) return true;
    }
    return NamesCurrentEdition(*root, true);
}

bool GetWorkspaceName(CString& name) {
    return tresk::regions::WorkspaceNameOf(GetModuleDirectory(ghLibInstance), name);
}

CString AddWorkspaceSuffix(const wchar_t* text) {
    CString workspace;
    CString result(text ? text : L"");
    // From "C:/dev/north/BIN/" the text "Tool" becomes "Tool_north".
    if (GetWorkspaceName(workspace)) result += L"_" + workspace;
    return result;
}

}  // namespace Edition

CString FmtVerStr(const wchar_t* text, unsigned int number, const wchar_t* format) {
    // The number 0 stands for no version, so "Kovena" stays "Kovena" while 8 makes it "Kovena 8"
    // with the default format.
    if (number == 0 || !format) return CString(text ? text : L"");
    CString result;
    // The arguments are passed unchecked: the format has to take a wide text first and an unsigned
    // number second.
    result.Format(format, text ? text : L"", number);
    return result;
}

CString FmtVerStr(const wchar_t* text, unsigned int number) { return FmtVerStr(text, number, L"%s %u"); }
