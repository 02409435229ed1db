// minizip's unzip interface with its 64-bit stdio file functions.
#include <tresk/online/archives/ZipReading.h>

#include <unzip.h>

#include <vector>

#include <tresk/online/archives/DosTime.h>
#include <tresk/platform/base/CodePage.h>
#include <tresk/platform/system/Files.h>
#include <tresk/platform/system/NativePath.h>

namespace tresk::archives {
namespace {

constexpr DWORD kUtf8NameFlag = 1u << 11;
constexpr uLong kCommentBytes = 255;
constexpr unsigned kChunkBytes = 20480;
constexpr std::int64_t kNanosecondsPerSecond = 1'000'000'000;

unzFile Handle(ZipHandle archive) { return static_cast<unzFile>(archive); }

CString Decoded(std::string_view bytes, UINT codePage) {
    CString text(std::wstring_view(codepage::ToWide(bytes, codePage)));
    text.Replace(L'\\', L'/');
    return text;
}

}  // namespace

std::int64_t ZipEntry::FileTime() const { return LocalTimeOfDosDateTime(dosDateTime); }

ZipHandle OpenZipArchive(const CString& path) {
    const auto native = files::ResolvedNativePath(path.View());
    if (!native || native->empty()) return nullptr;
    return unzOpen64(native->c_str());
}

bool CloseZipArchive(ZipHandle archive) {
    if (!archive) return false;
    unzCloseCurrentFile(Handle(archive));
    return unzClose(Handle(archive)) == UNZ_OK;
}

std::uint64_t CountZipEntries(ZipHandle archive) {
    unz_global_info64 info{};
    if (!archive || unzGetGlobalInfo64(Handle(archive), &info) != UNZ_OK) return 0;
    return info.number_entry;
}

bool GoToFirstZipEntry(ZipHandle archive) { return archive && unzGoToFirstFile(Handle(archive)) == UNZ_OK; }

ZipMove GoToNextZipEntry(ZipHandle archive) {
    if (!archive) return ZipMove::Broken;
    switch (unzGoToNextFile(Handle(archive))) {
    case UNZ_OK:
        return ZipMove::Moved;
    case UNZ_END_OF_LIST_OF_FILE:
        return ZipMove::End;
    default:
        return ZipMove::Broken;
    }
}

std::optional<ZipEntry> ReadCurrentZipEntry(ZipHandle archive) {
    if (!archive) return std::nullopt;
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(Handle(archive), &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
        return std::nullopt;
    }
    // The name field holds at most 65535 bytes; the comment is read up to its limit.
    std::vector<char> name(info.size_filename + 1);
    std::vector<char> comment(kCommentBytes + 1);
    if (unzGetCurrentFileInfo64(Handle(archive), &info, name.data(), static_cast<uLong>(name.size()), nullptr, 0,
                                comment.data(), static_cast<uLong>(comment.size())) != UNZ_OK) {
        return std::nullopt;
    }
    ZipEntry entry;
    entry.name = Decoded(std::string_view(name.data(), info.size_filename),
                         (info.flag & kUtf8NameFlag) ? codepage::kUtf8 : codepage::kOem);
    const std::size_t commentLength = std::min<std::size_t>(info.size_file_comment, kCommentBytes);
    entry.comment = CString(std::wstring_view(
        codepage::ToWide(std::string_view(comment.data(), commentLength), codepage::kOem)));
    entry.versionMadeBy = static_cast<DWORD>(info.version);
    entry.versionNeeded = static_cast<DWORD>(info.version_needed);
    entry.flags = static_cast<DWORD>(info.flag);
    entry.compressionMethod = static_cast<DWORD>(info.compression_method);
    entry.dosDateTime = static_cast<DWORD>(info.dosDate);
    entry.crc = static_cast<DWORD>(info.crc);
    entry.compressedSize = info.compressed_size;
    entry.uncompressedSize = info.uncompressed_size;
    entry.internalAttributes = static_cast<DWORD>(info.internal_fa);
    entry.externalAttributes = static_cast<DWORD>(info.external_fa);
    return entry;
}

std::optional<ZipEntry> FindZipEntry(ZipHandle archive, const CString& name) {
    CString wanted = name;
    wanted.Replace(L'\\', L'/');
    for (bool more = GoToFirstZipEntry(archive); more; more = GoToNextZipEntry(archive) == ZipMove::Moved) {
        std::optional<ZipEntry> entry = ReadCurrentZipEntry(archive);
        if (entry && entry->name.CompareNoCase(wanted) == 0) return entry;
    }
    return std::nullopt;
}

ZipCopyResult CopyCurrentZipEntry(ZipHandle archive, const ZipEntry& entry, const CString& target,
                                  const ZipChunkWritten& chunkWritten) {
    files::ReplacingFileWriter file(target.View(), files::ReadOnlyTarget::Replace);
    if (!file.IsOpen()) return ZipCopyResult::TargetNotCreated;
    if (unzOpenCurrentFile(Handle(archive)) != UNZ_OK) return ZipCopyResult::EntryNotOpened;
    std::vector<char> chunk(kChunkBytes);
    bool copied = true;
    for (;;) {
        const int read = unzReadCurrentFile(Handle(archive), chunk.data(), kChunkBytes);
        if (read <= 0) {
            copied = read == 0;
            break;
        }
        if (!file.Write(std::string_view(chunk.data(), static_cast<std::size_t>(read)))) {
            copied = false;
            break;
        }
        if (chunkWritten) chunkWritten(static_cast<std::size_t>(read));
    }
    // Closing the entry after all of it was read checks its CRC-32.
    const bool checked = unzCloseCurrentFile(Handle(archive)) == UNZ_OK;
    if (!copied || !checked) return ZipCopyResult::Failed;
    if (!file.SetTimeStamp(files::TimeStamp::LastWrite, entry.FileTime() * kNanosecondsPerSecond)) {
        return ZipCopyResult::Failed;
    }
    return file.Commit() ? ZipCopyResult::Written : ZipCopyResult::Failed;
}

}  // namespace tresk::archives
