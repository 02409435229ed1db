// Zip directories read through ZipReading.h and kept by archive path.
#include <tresk/online/archives/ZipDirectories.h>

#include <tresk/platform/base/Characters.h>
#include <tresk/platform/system/Files.h>

namespace tresk::archives {
namespace {

// Caches the directories of zip archives and finds entries by case-folded name. ZipDirectories::Of
// compares the file's identity with the cached one and walks the archive again when they differ;
// ZipDirectory::Find folds the name the same way as the index was built, which the look-up depends
// on.
std::wstring Folded(const CString& name) {
    std::wstring folded(name.View());
    for (wchar_t& c : folded) c = text::FoldCase(c);
    return folded;
}

}  // namespace

const ZipDirectory* ZipDirectories::Of(const CString& archive) {
    const auto status = files::GetStatus(archive.View());
    if (!status || !status->isRegular) {
        m_directories.erase(archive.Str());
        return nullptr;
    }
    const Identity identity{status->device, status->inode, status->size, status->writeTime};
    if (auto known = m_directories.find(archive.Str()); known != m_directories.end()) {
        if (known->second.identity == identity) return &known->second.directory;
        m_directories.erase(known);
    }
    const ZipArchive opened(OpenZipArchive(archive));
    if (!opened) return nullptr;
    Directory directory{identity, {}};
    for (bool more = GoToFirstZipEntry(opened.get()); more; more = GoToNextZipEntry(opened.get()) == ZipMove::Moved) {
        const std::optional<ZipEntry> entry = ReadCurrentZipEntry(opened.get());
        const std::optional<ZipEntryPosition> position = CurrentZipEntryPosition(opened.get());
        // An entry that cannot be read ends the walk; those before it are kept and cached.
        if (!entry || !position) break;
        ZipDirectory& read = directory.directory;
        // The first of several equal names stays. The size before the push is the index the new
        // entry gets.
        read.byName.try_emplace(Folded(entry->name), read.entries.size());
        read.entries.push_back({entry->name, entry->dosDateTime, entry->uncompressedSize, *position});
    }
    // Map nodes do not move, so the pointer holds until this archive is dropped or read again.
    return &m_directories.emplace(archive.Str(), std::move(directory)).first->second.directory;
}

const ZipDirectoryEntry* ZipDirectory::Find(const CString& name) const {
    const auto found = byName.find(Folded(name));
    return found == byName.end() ? nullptr : &entries[found->second];
}

}  // namespace tresk::archives
