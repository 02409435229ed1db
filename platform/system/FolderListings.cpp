// Existence tests through kept folder listings.
#include <tresk/platform/system/FolderListings.h>

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <ctime>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include <tresk/platform/base/Characters.h>
#include <tresk/platform/system/FileNames.h>
#include <tresk/platform/system/NativePath.h>

namespace tresk::files {
namespace {

// The most folders kept; past it the listings are made anew.
constexpr std::size_t kMostFolders = 64;
// A folder changed this recently may change again within the same tick of
// the file system's clock, which its time would not show: its listing is
// used once and not kept.
constexpr std::int64_t kSettledSeconds = 2;

struct FolderIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    std::int64_t modified = 0;  // nanoseconds
    bool operator==(const FolderIdentity&) const = default;
};

struct Entry {
    int count = 0;
    std::string name;  // as the folder stores it
};

struct Listing {
    FolderIdentity identity;
    std::unordered_map<std::wstring, Entry> entries;  // by folded name
};

std::wstring Folded(std::string_view name) {
    std::wstring folded = FromFileName(name);
    for (wchar_t& c : folded) c = text::FoldCase(c);
    return folded;
}

std::optional<FolderIdentity> IdentityOf(const std::string& folder) {
    struct stat status;
    if (::stat(folder.empty() ? "." : folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) return std::nullopt;
    return FolderIdentity{status.st_dev, status.st_ino,
                          static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec};
}

std::shared_ptr<const Listing> ReadListing(const std::string& folder, const FolderIdentity& identity) {
    auto listing = std::make_shared<Listing>();
    listing->identity = identity;
    const std::unique_ptr<DIR, int (*)(DIR*)> directory(::opendir(folder.empty() ? "." : folder.c_str()), ::closedir);
    if (!directory) return nullptr;
    while (const dirent* entry = ::readdir(directory.get())) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") continue;
        Entry& found = listing->entries[Folded(name)];
        if (++found.count == 1) found.name = name;
    }
    return listing;
}

}  // namespace

struct FolderSeries::Seen {
    std::unordered_map<std::string, std::optional<FolderIdentity>> identities;
};

FolderSeries::FolderSeries() : seen(std::make_unique<Seen>()) {}
FolderSeries::~FolderSeries() = default;

namespace {

std::optional<FolderIdentity> IdentityIn(FolderSeries& series, const std::string& folder) {
    const auto [found, added] = series.seen->identities.try_emplace(folder);
    if (added) found->second = IdentityOf(folder);
    return found->second;
}

class ListingCache {
public:
    // The listing of a folder that exists as written; null when it does not.
    std::shared_ptr<const Listing> Get(const std::string& folder, FolderSeries& series) {
        const std::optional<FolderIdentity> identity = IdentityIn(series, folder);
        if (!identity) return nullptr;
        {
            const std::lock_guard guard(m_lock);
            const auto kept = m_listings.find(folder);
            if (kept != m_listings.end() && kept->second->identity == *identity) return kept->second;
        }
        std::shared_ptr<const Listing> listing = ReadListing(folder, *identity);
        if (!listing || identity->modified / 1000000000 > static_cast<std::int64_t>(std::time(nullptr)) - kSettledSeconds) {
            return listing;
        }
        const std::lock_guard guard(m_lock);
        if (m_listings.size() >= kMostFolders) m_listings.clear();
        m_listings[folder] = listing;
        return listing;
    }

private:
    std::mutex m_lock;
    std::unordered_map<std::string, std::shared_ptr<const Listing>> m_listings;
};

ListingCache& Cache() {
    static ListingCache cache;
    return cache;
}

// The spelling of `name` in `folder`: the single entry matching it without
// regard to case; nullopt when none or several do.
std::optional<std::string> EntryName(const std::string& folder, std::string_view name, FolderSeries& series) {
    const std::shared_ptr<const Listing> listing = Cache().Get(folder, series);
    if (!listing) return std::nullopt;
    const auto found = listing->entries.find(Folded(name));
    if (found == listing->entries.end() || found->second.count != 1) return std::nullopt;
    return found->second.name;
}

// The folder as it is spelled on the disk; nullopt when it cannot be found.
std::optional<std::string> ResolvedFolder(const std::string& folder, int depth, FolderSeries& series) {
    if (folder.empty() || folder == "/" || IdentityIn(series, folder)) return folder;
    // Every level of the path is at most one step of the walk.
    if (depth > 256) return std::nullopt;
    std::string trimmed = folder;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
    const std::size_t slash = trimmed.rfind('/');
    const std::string parent = slash == std::string::npos ? std::string() : trimmed.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
    if (name.empty() || name == "." || name == "..") return std::nullopt;
    const std::optional<std::string> resolvedParent = ResolvedFolder(parent, depth + 1, series);
    if (!resolvedParent) return std::nullopt;
    const std::optional<std::string> entry = EntryName(*resolvedParent, name, series);
    if (!entry) return std::nullopt;
    return JoinNativePath(*resolvedParent, *entry) + '/';
}

}  // namespace

bool ExistsInAnySpelling(std::wstring_view path, FolderSeries& series) {
    if (path.empty() || path.find(L'\0') != std::wstring_view::npos) return false;
    std::string native = NativePath(path);
    struct stat status;
    if (::lstat(native.c_str(), &status) == 0) return true;
    if (errno != ENOENT) return false;
    while (native.size() > 1 && native.back() == '/') native.pop_back();
    const std::size_t slash = native.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : native.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? native : native.substr(slash + 1);
    if (name.empty() || name == "." || name == "..") return false;
    const std::optional<std::string> resolved = ResolvedFolder(folder, 0, series);
    return resolved && EntryName(*resolved, name, series).has_value();
}

}  // namespace tresk::files
