// CUnzipper over the library's minizip reading (ZipReading.h).
#include <tresk/online/archives/Unzipper.h>

#include <algorithm>
#include <climits>
#include <limits>
#include <string_view>

#include <tresk/core/files/FilePath.h>
#include <tresk/core/files/FolderTree.h>
#include <tresk/online/archives/DosTime.h>
#include <tresk/online/archives/MemberNames.h>
#include <tresk/online/archives/ZipReading.h>
#include <tresk/platform/base/Characters.h>
#include <tresk/platform/system/FileLocks.h>
#include <tresk/platform/system/Files.h>
#include <tresk/platform/ui/window/MessageQueue.h>
#include <tresk/platform/ui/window/WindowMessages.h>

using namespace tresk::archives;

namespace {

// Extracts zip entries to disk by moving one cursor through an open archive. OpenZip sets the
// archive handle and the output folder, the Goto methods place the cursor, and the info and
// extraction methods act on the entry where it stands. UnzipTo walks the cursor from the first
// entry and hands each one to the UnzipFile for the current entry, which filters the name, works
// out the target, and then checks or writes it. Results are 1 or 0, and progress goes out as
// posted window messages.
constexpr UINT kEntryEnded = WM_APP + 1;
constexpr UINT kEntryStarted = WM_APP + 2;
constexpr UINT kBytesWritten = WM_APP + 3;
constexpr std::int64_t kNanosecondsPerSecond = 1'000'000'000;

bool StartsWithNoCase(std::wstring_view text, std::wstring_view start) {
    return text.size() >= start.size() && tresk::text::CompareNoCase(text.substr(0, start.size()), start) == 0;
}

// The length test comes first because the subtraction is unsigned: a text shorter than `end` would
// give a huge start for substr, which throws.
bool EndsWithNoCase(std::wstring_view text, std::wstring_view end) {
    return text.size() >= end.size() && tresk::text::CompareNoCase(text.substr(text.size() - end.size()), end) == 0;
}

// Whether the name has a '.' and what follows its last one is `extension`.
bool HasExtension(const CString& name, const wchar_t* extension) {
    const int dot = name.ReverseFind(L'.');
    // The part after the last dot must match whole: "a.tar.gz" has the extension "gz", not
    // "tar.gz", and for "v1.dat/readme" the part is "dat/readme", which does not match "dat".
    return dot >= 0 && name.Mid(dot + 1).CompareNoCase(extension) == 0;
}

// Creates the folder with its missing parents; whether it is a folder now.
bool CreateFolderPath(const CString& folder) { return CreateDirectoryRecursive(CDirPath(folder), nullptr); }

// From the current entry on, moves to the first whose name has the extension
// (any entry without one); false when the archive ends first.
bool SkipToExtension(ZipHandle archive, const wchar_t* extension) {
    if (!extension || !*extension) return true;
    for (;;) {
        const std::optional<ZipEntry> entry = ReadCurrentZipEntry(archive);
        // An entry whose header cannot be read is passed over, and the search goes on with the
        // next one.
        if (entry && HasExtension(entry->name, extension)) return true;
        if (GoToNextZipEntry(archive) != ZipMove::Moved) return false;
    }
}

void AddProblem(CStringList* problems, const CString& file) {
    if (problems) problems->AddHead(file);
}

// Writes the current entry into `target`, making its folder; a target that
// cannot be written (another program's lock on it, a folder in its place)
// goes to the head of `problems`.
bool WriteCurrentEntry(ZipHandle archive, const ZipEntry& entry, const CString& target, CStringList* problems,
                       const ZipChunkWritten& chunkWritten) {
    if (!CreateDirectoryRecursive(CFilePath(target).GetDirPath(), nullptr)) return false;
    // The lock is asked about before copying, since the new file arrives by a rename, which a lock
    // on the old file would not stop.
    const ZipCopyResult result = tresk::files::IsLockedAgainstWriting(target.View())
                                     ? ZipCopyResult::TargetNotCreated
                                     : CopyCurrentZipEntry(archive, entry, target, chunkWritten);
    // A damaged or unreadable entry gives false without being listed, so callers must look at the
    // result as well as at `problems`.
    if (result == ZipCopyResult::TargetNotCreated) AddProblem(problems, target);
    return result == ZipCopyResult::Written;
}

// Expects `info` zeroed by the caller: the comment is copied without a terminator and relies on
// the zeros behind it. A longer name is cut to MAX_PATH characters, which leaves the last element
// for its terminator.
void FillFileInfo(const ZipEntry& entry, UZ_FileInfo& info) {
    const std::size_t nameLength = std::min<std::size_t>(entry.name.GetLength(), MAX_PATH);
    std::copy_n(entry.name.GetString(), nameLength, info.fileName);
    info.fileName[nameLength] = L'\0';
    std::copy_n(entry.comment.GetString(), entry.comment.GetLength(), info.comment);
    info.versionMadeBy = entry.versionMadeBy;
    info.versionNeeded = entry.versionNeeded;
    info.flags = entry.flags;
    info.compressionMethod = entry.compressionMethod;
    info.dosDateTime = entry.dosDateTime;
    info.crc32 = entry.crc;
    // The structure has 32-bit size fields, so an entry of 5 GiB shows as 1 GiB here; the
    // extraction itself does not use these values.
    info.compressedSize = static_cast<DWORD>(entry.compressedSize);
    info.uncompressedSize = static_cast<DWORD>(entry.uncompressedSize);
    info.internalAttributes = entry.internalAttributes;
    info.externalAttributes = entry.externalAttributes;
    info.isFolder = entry.IsFolder();
    info.modificationTime = CTime(StandardMidnightOfDosDate(entry.dosDateTime));
}

// A byte count as a message's wParam can carry it.
WPARAM ClampedToWParam(std::uint64_t bytes) {
    // Where WPARAM has 32 bits, 5 GiB is posted as 4294967295 instead of wrapping round to 1 GiB.
    return static_cast<WPARAM>(std::min<std::uint64_t>(bytes, std::numeric_limits<WPARAM>::max()));
}

}  // namespace

CUnzipper::CUnzipper(const wchar_t*) {}

CUnzipper::~CUnzipper() { CloseZip(); }

int CUnzipper::OpenZip(const wchar_t* archive) {
    // Closing comes before the argument is tested, so after a failed open no archive is open,
    // while the output folder keeps its earlier value.
    CloseZip();
    if (!archive || !*archive) return 0;
    m_archive = OpenZipArchive(archive);
    if (!m_archive) return 0;
    CFilePath folder(archive);
    folder.SetFileExt(nullptr);
    // This replaces a folder given to SetOutputFolder earlier, so a host that wants its own folder
    // sets it after opening. "/data/maps.zip" gives "/data/maps".
    m_outputFolder = folder;
    return 1;
}

int CUnzipper::CloseZip() {
    if (!m_archive) return 0;
    const bool closed = CloseZipArchive(m_archive);
    // The handle is dropped even when closing reports an error, so the destructor or the next
    // OpenZip does not close it twice.
    m_archive = nullptr;
    return closed;
}

int CUnzipper::GetFileCount() {
    return static_cast<int>(std::min<std::uint64_t>(CountZipEntries(m_archive), INT_MAX));
}

int CUnzipper::GetFileInfo(UZ_FileInfo& info) {
    if (!m_archive) return 0;
    // Cleared before the read, so an unreadable entry leaves zeros rather than the values of an
    // earlier call.
    info = UZ_FileInfo{};
    const std::optional<ZipEntry> entry = ReadCurrentZipEntry(m_archive);
    if (!entry) return 0;
    FillFileInfo(*entry, info);
    return 1;
}

// The entry stays current afterwards, so a following UnzipFile without an index extracts this one.
int CUnzipper::GetFileInfo(int index, UZ_FileInfo& info) { return GotoFile(index) && GetFileInfo(info); }

// Walks from the first entry, so the cost grows with the index: asking for each of 1000 entries by
// index takes 499500 moves in all. GotoFirstFile and GotoNextFile visit them in one pass. Without
// an archive the count is 0 and every index is refused.
int CUnzipper::GotoFile(int index) {
    if (index < 0 || index >= GetFileCount() || !GoToFirstZipEntry(m_archive)) return 0;
    for (int step = 0; step < index; ++step) {
        if (GoToNextZipEntry(m_archive) != ZipMove::Moved) return 0;
    }
    return 1;
}

int CUnzipper::GotoFile(const wchar_t* name, int ignorePath) {
    if (!m_archive || !name) return 0;
    // The whole name goes first, so "a.txt" at the top of the archive wins over an earlier
    // "docs/a.txt".
    if (FindZipEntry(m_archive, name)) return 1;
    if (!ignorePath) return 0;
    for (bool more = GoToFirstZipEntry(m_archive); more; more = GoToNextZipEntry(m_archive) == ZipMove::Moved) {
        const std::optional<ZipEntry> entry = ReadCurrentZipEntry(m_archive);
        // Names without a '/' were already compared whole by FindZipEntry, so this pass looks just
        // at entries in folders.
        if (entry && entry->name.Find(L'/') >= 0 &&
            tresk::text::CompareNoCase(MemberFileName(entry->name.View()), name) == 0) {
            return 1;
        }
    }
    return 0;
}

int CUnzipper::GotoFirstFile(const wchar_t* extension) {
    return GoToFirstZipEntry(m_archive) && SkipToExtension(m_archive, extension);
}

// Moves before it compares, so repeated calls advance. With a.txt, b.dat and c.txt, GotoFirstFile
// for "txt" stops at a.txt, this at c.txt, and another call gives 0.
int CUnzipper::GotoNextFile(const wchar_t* extension) {
    return GoToNextZipEntry(m_archive) == ZipMove::Moved && SkipToExtension(m_archive, extension);
}

int CUnzipper::SetOutputFolder(const wchar_t* folder) {
    if (!folder || !*folder) return 0;
    const auto existing = tresk::files::GetStatus(folder);
    if (existing && !existing->isDirectory) return 0;
    // Set before the folder is created; if creation fails the path stays, and a later extraction
    // tries to create it again.
    m_outputFolder = folder;
    return CreateFolderPath(m_outputFolder);
}

void CUnzipper::SetNotifyWnd(HWND window) { m_notifyWindow = window; }

int CUnzipper::Unzip(int ignorePath, int onlyIfNewer) {
    return UnzipTo(m_outputFolder, onlyIfNewer, nullptr, nullptr, ignorePath, 0, nullptr);
}

int CUnzipper::Unzip(const wchar_t* archive, int onlyIfNewer, const wchar_t* folder, int ignorePath) {
    // Opening also resets the output folder, which is what a null `folder` refers to on the next
    // line.
    if (!OpenZip(archive)) return 0;
    return UnzipTo(folder, onlyIfNewer, nullptr, nullptr, ignorePath, 0, nullptr);
}

int CUnzipper::UnzipTo(const wchar_t* folder, int onlyIfNewer, const wchar_t* prefix, const wchar_t* suffix,
                       int ignorePath, int checkOnly, CStringList* problems) {
    const CString target = folder ? CString(folder) : m_outputFolder;
    if (!m_archive || target.IsEmpty() || !CreateFolderPath(target)) return 0;
    if (GetFileCount() == 0 || !GoToFirstZipEntry(m_archive)) return 0;
    for (;;) {
        // The flag is read after each entry and is not reset here. Set before the call, it still
        // lets one entry through; set during the last entry, it gives 0 although all were handled.
        if (!UnzipFile(target, onlyIfNewer, prefix, suffix, ignorePath, checkOnly, problems) || m_abort) return 0;
        switch (GoToNextZipEntry(m_archive)) {
        case ZipMove::Moved:
            break;
        case ZipMove::End:
            return 1;
        // A directory that breaks off midway counts as a failure, but the files extracted up to
        // there stay.
        case ZipMove::Broken:
            return 0;
        }
    }
}

int CUnzipper::UnzipFile(int index, int onlyIfNewer, const wchar_t* folder, int ignorePath) {
    if (!GotoFile(index)) return 0;
    return UnzipFile(folder, onlyIfNewer, nullptr, nullptr, ignorePath, 0, nullptr);
}

int CUnzipper::UnzipFile(const wchar_t* folder, int onlyIfNewer, const wchar_t* prefix, const wchar_t* suffix,
                         int ignorePath, int checkOnly, CStringList* problems) {
    if (!m_archive) return 0;
    const CString base = folder ? CString(folder) : m_outputFolder;
    if (base.IsEmpty() || !CreateFolderPath(base)) return 0;
    const std::optional<ZipEntry> entry = ReadCurrentZipEntry(m_archive);
    if (!entry) return 0;
    // Folders are made as files need them, so a folder that is empty in the archive does not
    // appear on disk.
    if (entry->IsFolder()) return 1;

    // Both filters see the name chosen here: with `ignorePath`, "maps/eu/a.txt" is just "a.txt"
    // and a prefix "maps/" skips it. The views point into `entry`, which must outlive them.
    const std::wstring_view name = ignorePath ? MemberFileName(entry->name.View()) : entry->name.View();
    std::wstring_view placed = name;
    if (prefix && *prefix) {
        if (!StartsWithNoCase(name, prefix)) return 1;
        // Prefix "maps/" turns "maps/eu/a.txt" into "eu/a.txt" below the folder. The suffix is
        // tested on the name before this cut and is not removed.
        placed.remove_prefix(std::wstring_view(prefix).size());
    }
    if (suffix && *suffix && !EndsWithNoCase(name, suffix)) return 1;

    // The whole stored name is judged, not the part that is placed, so "../a.txt" is refused even
    // when `ignorePath` would leave "a.txt".
    const std::optional<CString> target =
        IsSafeMemberName(entry->name.View()) ? MemberTarget(base, placed) : std::nullopt;
    if (!target) {
        AddProblem(problems, entry->name);
        // This end has no start message before it, so a receiver cannot count on the two coming in
        // pairs.
        Notify(kEntryEnded, 0);
        return 0;
    }
    if (onlyIfNewer) {
        const auto existing = tresk::files::GetStatus(target->View());
        // File times are in nanoseconds, the entry's in seconds. Equal times count as up to date,
        // and extraction stamps a file with the entry's time, so a second run skips what the first
        // one wrote.
        if (existing && existing->writeTime >= entry->FileTime() * kNanosecondsPerSecond) {
            Notify(kBytesWritten, ClampedToWParam(existing->size));
            return 1;
        }
    }
    if (checkOnly) {
        // A target that does not exist yet is no problem. Files kept as up to date have returned
        // above and are not tested.
        if (tresk::files::Exists(target->View()) && !tresk::files::OpensForExclusiveWriting(target->View())) {
            AddProblem(problems, *target);
        }
        return 1;
    }

    Notify(kEntryStarted, 0);
    const bool written = WriteCurrentEntry(m_archive, *entry, *target, problems,
                                           [this](std::size_t bytes) { Notify(kBytesWritten, bytes); });
    // Posted after success and failure alike; the message does not tell which, the return value
    // does.
    Notify(kEntryEnded, 0);
    return written;
}

int CUnzipper::UnzipSingleFile(const wchar_t* name, const wchar_t* folder, int onlyIfNewer) {
    if (!m_archive || !name || !*name || !FindZipEntry(m_archive, name)) return 0;
    return UnzipFile(folder, onlyIfNewer, nullptr, nullptr, 0, 0, nullptr);
}

void CUnzipper::Notify(UINT message, WPARAM wParam) const {
    // Posting does not wait for the window, so extraction runs on while messages queue up, and a
    // message that cannot be posted does not fail the entry.
    if (m_notifyWindow) ::PostMessageW(m_notifyWindow, message, wParam, 0);
}
