// minizip's unzip interface over the library's own file functions (ZipFileAccess.h).
#include <tresk/online/archives/ZipReading.h>

#include <unzip.h>

#include <vector>

#include <tresk/online/archives/DosTime.h>
#include <tresk/online/archives/ZipFileAccess.h>
#include <tresk/platform/base/CodePage.h>
#include <tresk/platform/system/Files.h>
#include <tresk/platform/system/NativePath.h>

namespace tresk::archives {
namespace {

// Wraps minizip so that callers see wide names, optional results and enums instead of its buffers
// and codes. An archive handle carries a current entry: the GoTo functions and FindZipEntry move
// it, while ReadCurrentZipEntry, CurrentZipEntryPosition and CopyCurrentZipEntry work on it. A
// caller therefore places the cursor first, reads the entry, and passes it to the copy without
// moving in between.
constexpr DWORD kUtf8NameFlag = 1u << 11;
constexpr uLong kCommentBytes = 255;
constexpr std::size_t kUsualNameBytes = 1024;
constexpr unsigned kChunkBytes = 20480;
constexpr std::int64_t kNanosecondsPerSecond = 1'000'000'000;

unzFile Handle(ZipHandle archive) { return static_cast<unzFile>(archive); }

CString Decoded(std::string_view bytes, UINT codePage) {
    CString text(std::wstring_view(codepage::ToWide(bytes, codePage)));
    // Callers split and compare names at '/' alone, so a stored "maps\a.txt" must become
    // "maps/a.txt" here.
    text.Replace(L'\\', L'/');
    return text;
}

}  // namespace

std::int64_t ZipEntry::FileTime() const { return LocalTimeOfDosDateTime(dosDateTime); }

ZipHandle OpenZipArchive(const CString& path) {
    const auto native = files::ResolvedNativePath(path.View());
    if (!native || native->empty()) return nullptr;
    zlib_filefunc64_def functions = ZipFileFunctions();
    // minizip copies the function table, so a local one is enough.
    return unzOpen2_64(native->c_str(), &functions);
}

bool CloseZipArchive(ZipHandle archive) {
    if (!archive) return false;
    // An entry still open is closed first; what that returns does not affect the result.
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
    // The end of the list is kept apart from an error, so that UnzipTo can tell a finished archive
    // from a broken one.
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
    // Most names fit the first buffer; a longer one (the field holds up to
    // 65535 bytes) is read again into one of its size. Each read parses the
    // whole header, which in a damaged archive can take long.
    unz_file_info64 info{};
    std::vector<char> name(kUsualNameBytes);
    std::vector<char> comment(kCommentBytes + 1);
    // Takes the name buffer's size at each call, so the same read serves again after the buffer
    // has grown.
    const auto read = [&] {
        return unzGetCurrentFileInfo64(Handle(archive), &info, name.data(), static_cast<uLong>(name.size()), nullptr,
                                       0, comment.data(), static_cast<uLong>(comment.size())) == UNZ_OK;
    };
    if (!read()) return std::nullopt;
    // minizip reports the stored length even when it copied less: a name of 3000 bytes fills the
    // 1024 first, then the buffer grows to 3000 and the header is read again.
    if (info.size_filename > name.size()) {
        name.resize(info.size_filename);
        if (!read()) return std::nullopt;
    }
    ZipEntry entry;
    // The length is given explicitly because a name that fills the buffer has no terminator. Flag
    // bit 11 marks a name stored as UTF-8.
    entry.name = Decoded(std::string_view(name.data(), info.size_filename),
                         (info.flag & kUtf8NameFlag) ? codepage::kUtf8 : codepage::kOem);
    // The reported length can exceed what was copied: of a 600-byte comment just the first 255
    // bytes are in the buffer.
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

std::optional<ZipEntryPosition> CurrentZipEntryPosition(ZipHandle archive) {
    unz64_file_pos position{};
    if (!archive || unzGetFilePos64(Handle(archive), &position) != UNZ_OK) return std::nullopt;
    return ZipEntryPosition{position.pos_in_zip_directory, position.num_of_file};
}

// Returns to a place noted by CurrentZipEntryPosition without walking the entries before it. The
// position has meaning just for the archive it came from.
bool GoToZipEntry(ZipHandle archive, const ZipEntryPosition& position) {
    const unz64_file_pos wanted{position.directoryOffset, position.index};
    return archive && unzGoToFilePos64(Handle(archive), &wanted) == UNZ_OK;
}

// Leaves the cursor on the match, which GotoFile and UnzipSingleFile rely on. Without a match the
// cursor has moved too, so the earlier current entry is lost. Unreadable entries are passed over.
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
    // The archive keeps the entry: its copy need not wait for the disk.
    files::ReplacingFileWriter file(target.View(), files::ReadOnlyTarget::Replace, files::Durability::Unflushed);
    // The target is opened before the entry, so a failure here concerns the disk and not the
    // archive, and the caller can list the file.
    if (!file.IsOpen()) return ZipCopyResult::TargetNotCreated;
    if (unzOpenCurrentFile(Handle(archive)) != UNZ_OK) return ZipCopyResult::EntryNotOpened;
    std::vector<char> chunk(kChunkBytes);
    bool copied = true;
    for (;;) {
        // An entry of 50000 bytes comes as 20480, 20480 and 9040, then 0 for the end; a negative
        // result is an error. An empty entry gives 0 at once and becomes an empty file without a
        // progress call.
        const int read = unzReadCurrentFile(Handle(archive), chunk.data(), kChunkBytes);
        if (read <= 0) {
            copied = read == 0;
            break;
        }
        if (!file.Write(std::string_view(chunk.data(), static_cast<std::size_t>(read)))) {
            copied = false;
            break;
        }
        // Called after the write succeeded, so the reported bytes add up to what was written.
        if (chunkWritten) chunkWritten(static_cast<std::size_t>(read));
    }
    // Closing the entry after all of it was read checks its CRC-32.
    const bool checked = unzCloseCurrentFile(Handle(archive)) == UNZ_OK;
    if (!copied || !checked) return ZipCopyResult::Failed;
    // The time is set before the commit, so the file appears under its final name with the entry's
    // time, which a later `onlyIfNewer` run compares.
    if (!file.SetTimeStamp(files::TimeStamp::LastWrite, entry.FileTime() * kNanosecondsPerSecond)) {
        return ZipCopyResult::Failed;
    }
    // The commit comes last: the returns above leave without it, and the existing target stays as
    // it was.
    return file.Commit() ? ZipCopyResult::Written : ZipCopyResult::Failed;
}

}  // namespace tresk::archives
