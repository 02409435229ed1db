// The installed revision, the revision file of a module and the services the
// report asks for.
#include <tresk/regions/revision/Revision.h>

#include <memory>
#include <mutex>

#include <tresk/core/files/PathSplit.h>
#include <tresk/core/logs/Logger.h>
#include <tresk/core/processes/DllModule.h>
#include <tresk/core/registry/RegUtil.h>
#include <tresk/platform/system/Files.h>
#include <tresk/regions/localizer/Localizer.h>
#include <tresk/regions/revision/DevelopmentPaths.h>
#include <tresk/regions/revision/ModuleListing.h>
#include <tresk/treefiles/TreeItems.h>

namespace {

// Locates a module's revision file, reads the last revision in it and keeps the services the
// report needs. GetRevisionFile chooses the path, the global GetVersionInfo fills one process-wide
// cache from it, and the overloads in Revision wrap the result in a record. The installed
// ModuleListing is a second static, reached under its own mutex.
struct VersionCache {
    CString name;
    double version = 0;
    double internalVersion = 0;
};

VersionCache& Cache() {
    static VersionCache cache;
    return cache;
}

std::mutex& ListingLock() {
    static std::mutex lock;
    return lock;
}

tresk::regions::ModuleListing& Listing() {
    static tresk::regions::ModuleListing listing;
    return listing;
}

// The log's start-up line asks for the revision of a module's revision file.
const bool logQueryInstalled = [] {
    tresk::logs::SetRevisionQuery([](const CFilePath& file) -> std::optional<tresk::logs::RevisionInfo> {
        Revision::tVersionInfo info;
        // An unreadable file gives the name "-", which counts as no answer, so the log gets
        // nullopt.
        if (!Revision::GetVersionInfo(file, info)) return std::nullopt;
        return tresk::logs::RevisionInfo{info.name, info.internalVersion};
    });
    // The value only gives the constant an initializer, which registers the query during static
    // initialization.
    return true;
}();

}  // namespace

namespace tresk::regions {

ModuleListing SetModuleListing(ModuleListing listing) {
    const std::lock_guard guard(ListingLock());
    // After the swap the parameter holds the previous services, so a caller can put them back
    // later.
    std::swap(Listing(), listing);
    return listing;
}

ModuleListing InstalledModuleListing() {
    const std::lock_guard guard(ListingLock());
    // Returns a copy made under the lock, so the functions can be called without holding it.
    return Listing();
}

void ForgetVersionInfo() { Cache() = VersionCache(); }

bool IsDevelopmentPath(const CString& path) {
    const CString text = tresk::paths::WithForwardSlashes(path);
    // Both slashes belong to the match: a path that ends in "/bin" does not count, nor does
    // "/Bin/".
    return text.Find(L"/BIN/") >= 0 || text.Find(L"/bin/") >= 0;
}

}  // namespace tresk::regions

CFilePath GetRevisionFile(HINSTANCE module, int levelsUp) {
    CDllModule dll;
    dll.Init(module);
    const CDirPath folder =
        dll.GetDirPath(levelsUp ? DllModule::eGrandparentSupportFolder : DllModule::eParentSupportFolder);
    const CFilePath companyFile = folder.AppendFile(CRegUtil::getRegCompany(true) + L"_Revision.prdx");
    if (tresk::files::Exists(companyFile.View())) return companyFile;
    const CString editionName = CLocalizer::GetEditionName() + L"_Revision.prdx";
    const CFilePath editionFile = folder.AppendFile(editionName);
    if (tresk::files::Exists(editionFile.View())) return editionFile;
    // The last candidate is returned without a look at the disk, so the result may name a file
    // that does not exist; reading it then leads to the name "-".
    return dll.GetDirPath(DllModule::eSupportFolder).AppendFile(editionName);
}

void GetVersionInfo(const CString& file, CString& name, double& version, double& internalVersion) {
    VersionCache& cache = Cache();
    // "-" is a name too, so a failed first read is kept until ForgetVersionInfo. A file without a
    // revision or without a Name leaves the cache empty, and the next call reads again.
    if (cache.name.IsEmpty()) {
        std::unique_ptr<CNode> root(TreeItems::ReadFromFile(CFilePath(file), tresk::regions::IsDevelopmentPath(file)));
        if (!root) {
            cache.name = L"-";
        } else if (const CNode* last = root->GetLastChild()) {
            cache.name = last->GetStrLeafValue(nullptr, L"Name", 1, L':', L"");
            cache.version = last->GetDblLeafValue(nullptr, L"Version", 1, L':', 0);
            cache.internalVersion = last->GetDblLeafValue(nullptr, L"InternalVersion", 1, L':', 0);
        }
    }
    name = cache.name;
    version = cache.version;
    internalVersion = cache.internalVersion;
}

namespace Revision {

int GetVersionInfo(const CFilePath& file, tVersionInfo& info) {
    ::GetVersionInfo(file, info.name, info.version, info.internalVersion);
    // "-" has length 1 and an empty name 0, so both give 0.
    return info.name.GetLength() > 1 ? 1 : 0;
}

int GetVersionInfo(HINSTANCE module, int levelsUp, tVersionInfo& info) {
    return GetVersionInfo(GetRevisionFile(module, levelsUp), info);
}

}  // namespace Revision
