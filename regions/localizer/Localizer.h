// CLocalizer: the process-wide localiser. It merges the region maps of an
// installation, keeps the user's current region (in the registry too), holds
// the edition and version names, and finds the localised variants of data
// files and the regional texts and settings of the current region.
#pragma once

#include <memory>

#include <tresk/core/files/DirPath.h>
#include <tresk/core/files/FilePath.h>
#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/TypedLists.h>
#include <tresk/treefiles/Node.h>

namespace tresk::regions {
class RegionTextIndex;
}

class TRESK_API CLocalizer {
public:
    // The instance, created empty on the first call.
    static CLocalizer& instance();
    // Deletes the instance with its merged map; the library never calls it.
    static void destroy();

    // Merges the region maps of "Support/" below the folder and chooses the
    // current region; reads the edition data there when none is set. True
    // when at least one map was merged.
    bool init(const CDirPath& installFolder);

    static void SetEditionData(const wchar_t* editionName, const wchar_t* versionName);
    static const CString& GetEditionName();
    static const CString& GetVersionName();

    // The "Name" values of all regions, in map order.
    void GetAvailableRegions(CStringList& list);
    // A region by its token (the first field of its "Name"); null or empty
    // when none has it.
    CNode* GetRegionsNodeFor(const wchar_t* token);
    CString GetRegionsNameFor(const wchar_t* token);
    CString GetRegionsDescriptionFor(const wchar_t* token);
    CString GetDefaultLanguageFor(const wchar_t* token);
    CString GetDefaultPrintLanguageFor(const wchar_t* token);

    // The current region; null or empty while none is.
    const CNode* GetMyRegionsNode() const;
    CString GetMyRegionsToken() const;
    CString GetMyRegionsName() const;
    CString GetMyRegionsDescription() const;
    bool isThisTheActualRegion(const wchar_t* token) const;
    // Makes the region with that token current and stores it for this
    // installation and, when asked to, for all; false, nothing changed, when
    // no region has the token.
    bool changeRegionTo(const wchar_t* token, bool alsoForAllInstallations = true);

    static CString GetMsgLanguageChanged();
    static CString GetMsgRegionChanged();
    static CString GetMsgRegionNotChanged();

    // The best existing variant of a file or folder path for the current
    // region, the display or print language and a version name; the path
    // itself when none exists.
    CFilePath GetLocalizedFileEx(const CFilePath& file, bool region, bool language, bool printLanguage,
                                 bool versionOnly, const wchar_t* versionName);
    CFilePath GetLocalizedFile(const CFilePath& file, bool display);
    CDirPath GetLocalizedDirPath(const CDirPath& folder, bool display);
    CFilePath GetLocalizedFileWithVersionName(const CFilePath& file, bool region, bool language, bool printLanguage,
                                              bool versionOnly);

    // The current region's text for a key (compared without regard to case),
    // or the key itself.
    CString GetLocalizedString(const wchar_t* key);
    // The current region's setting of that name; false, value unchanged (the
    // text form: the name), when there is none.
    bool GetLocalizedVariable(const wchar_t* name, int& value);
    bool GetLocalizedVariable(const wchar_t* name, double& value);
    bool GetLocalizedVariable(const wchar_t* name, CString& value);

    CLocalizer(const CLocalizer&) = delete;
    CLocalizer& operator=(const CLocalizer&) = delete;

private:
    CLocalizer();
    ~CLocalizer();

    int loadRegionMaps(const CDirPath& folder);
    bool mergeRegionMapFile(const CFilePath& file, const CDirPath& folder);
    void mergeRegionFilesNode(const CNode& source, CNode& target) const;
    void readCurrentRegion();
    bool setRegion(const CString& token, bool fallbackAllowed, bool allInstallations);
    bool selectDefaultRegion(bool allInstallations);
    void applyRegionLanguages(const CNode& region) const;
    void loadEditionData(const CDirPath& folder) const;
    CNode* findRegionNode(const wchar_t* token) const;
    CString regionNameField(const CNode* region, int field) const;
    // The value of the current region's leaf; null when there is none.
    const CString* lookupRegionLeaf(const wchar_t* childName, const wchar_t* key);
    bool fileExists(const CString& path) const;

    CDirPath m_mapFolder;
    std::unique_ptr<CNode> m_mergedMap;
    CNode* m_currentRegion = nullptr;
    std::unique_ptr<tresk::regions::RegionTextIndex> m_strings;
    std::unique_ptr<tresk::regions::RegionTextIndex> m_variables;
};

// Makes every existence test of the file lookup go through the library files
// manager, which also finds files in the archives beside the data files.
TRESK_API void setEnableLocalizerOnlineUsage();
