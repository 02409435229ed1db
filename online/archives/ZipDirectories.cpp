// Zip directories read through ZipReading.h and kept by archive path.
#include <tresk/online/archives/ZipDirectories.h>

#include <tresk/platform/system/Files.h>

namespace tresk::archives {

const std::vector<ZipDirectoryEntry>* ZipDirectories::Of(const CString& archive) {
    const auto status = files::GetStatus(archive.View());
    if (!status || !status->isRegular) {
        m_directories.erase(archive.Str());
        return nullptr;
    }
    const Identity identity{status->device, status->inode, status->size, status->writeTime};
    if (auto known = m_directories.find(archive.Str()); known != m_directories.end()) {
        if (known->second.identity == identity) return &known->second.entries;
        m_directories.erase(known);
    }
    const ZipArchive opened(OpenZipArchive(archive));
    if (!opened) return nullptr;
    Directory directory{identity, {}};
    for (bool more = GoToFirstZipEntry(opened.get()); more; more = GoToNextZipEntry(opened.get()) == ZipMove::Moved) {
        const std::optional<ZipEntry> entry = ReadCurrentZipEntry(opened.get());
        const std::optional<ZipEntryPosition> position = CurrentZipEntryPosition(opened.get());
        if (!entry || !position) break;
        directory.entries.push_back({entry->name, entry->dosDateTime, entry->uncompressedSize, *position});
    }
    return &m_directories.emplace(archive.Str(), std::move(directory)).first->second.entries;
}

const ZipDirectoryEntry* ZipDirectories::Find(const std::vector<ZipDirectoryEntry>& entries, const CString& name) {
    for (const ZipDirectoryEntry& entry : entries) {
        if (entry.name.CompareNoCase(name) == 0) return &entry;
    }
    return nullptr;
}

}  // namespace tresk::archives
