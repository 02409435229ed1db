// CCabinetHandling: the decision cache, the cabinets of the data folders and
// the directories of their zip archives, process-wide behind one lock.
#include <tresk/online/archives/CabinetHandling.h>

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include <tresk/core/files/FilePath.h>
#include <tresk/core/files/FolderTree.h>
#include <tresk/core/files/PathFunctions.h>
#include <tresk/online/archives/CabDecompression.h>
#include <tresk/online/archives/DosTime.h>
#include <tresk/online/archives/MemberNames.h>
#include <tresk/online/archives/ZipDirectories.h>
#include <tresk/online/archives/ZipReading.h>
#include <tresk/platform/system/Files.h>

using namespace tresk::archives;

namespace {

// Write times come in nanoseconds and DOS times in whole seconds; dividing by this drops the
// fraction, so that the two can be compared.
constexpr std::int64_t kNanosecondsPerSecond = 1'000'000'000;

// Each public call that uses this state takes `lock` once at its start and holds it until it
// returns. The helpers below reach the state through TheState() without locking, since a
// std::mutex must not be locked again by the thread that holds it.
struct State {
    std::mutex lock;
    // By normalised full path. Only the source is kept, not the path of a copy, so a file taken
    // from an archive still has its copy checked at each call.
    std::unordered_map<std::wstring, CCabinetHandling::EGetFileFrom> decisions;
    // By data folder (ending with '/').
    std::map<std::wstring, std::unique_ptr<CCabDecompression>> cabinets;
    ZipDirectories zipDirectories;
};

// The local static is built at the first call, and the language makes that construction
// thread-safe, so the lock exists before two threads can compete for it.
State& TheState() {
    static State state;
    return state;
}

// The answer comes from an attempted read, not from the file's status.
bool IsReadable(const CString& path) { return tresk::files::ReadFile(path.View(), 0).has_value(); }

// "TempCpr" below the private temporary folder; empty when that cannot be had.
CString ExtractionFolder() {
    const CDirPath temporary = GetTempPathW();
    return temporary.IsEmpty() ? CString() : CString(temporary.AppendSubDir(L"TempCpr"));
}

// An earlier extraction that is still the entry's copy: readable, of the
// entry's size and with its time. Copies are written under the names their
// paths spell.
bool IsCopyOf(const CString& copy, std::uint64_t size, std::int64_t time) {
    // The status is asked first, so the file is read only when its size and time already agree.
    // Times match by the second: a copy written at 1000.7 s counts as 1000 and fits an entry of
    // 1000.
    const auto status = tresk::files::GetStatusAsWritten(copy.View());
    return status && status->isRegular && status->size == size &&
           status->writeTime / kNanosecondsPerSecond == time && IsReadable(copy);
}

// Used for the choice between loose file and cabinet as well as for the check of an earlier copy,
// so for cabinets both go by the full time of day.
std::int64_t FileTimeOf(const tagCOMPRESSEDFILEINFO& file) {
    return LocalTimeOfDosDateTime(DosDateTime(file.dosDate, file.dosTime));
}

const tagCOMPRESSEDFILEINFO* FindCabinetFile(const CCabDecompression& cabinet, const CString& name) {
    for (const tagCOMPRESSEDFILEINFO& file : cabinet.GetFileInfos()) {
        // Case is ignored, but the whole stored name must match: "lib/steel.dat" is not found by
        // "steel.dat". Of several matches the first is taken.
        if (file.name.CompareNoCase(name) == 0) return &file;
    }
    return nullptr;
}

// The cabinet of a data folder, opened with delete-on-close on first use;
// null when the folder has none that opens (tried again at the next call).
CCabDecompression* CabinetOf(const CDirPath& folder) {
    if (folder.IsEmpty()) return nullptr;
    State& state = TheState();
    if (auto found = state.cabinets.find(folder.Str()); found != state.cabinets.end()) return found->second.get();
    auto cabinet = std::make_unique<CCabDecompression>();
    if (!cabinet->Open(folder.AppendFile(L"data.cab"), true)) return nullptr;
    // The map owns the cabinet through a unique_ptr, so the returned pointer stays valid while
    // other folders are added, until destroy() clears the map.
    return state.cabinets.emplace(folder.Str(), std::move(cabinet)).first->second.get();
}

// Where the data file's copy goes: into the folder of the cabinet's first
// extraction, else below "TempCpr" by the file's path without its drive or
// host, as a folder of the file's name ("TempCpr/Lib/steel.dat/steel.dat").
std::optional<CString> ExtractPath(const CCabDecompression* cabinet, const CFilePath& path) {
    const CString name = path.GetFileName();
    if (cabinet && !cabinet->GetOutputFolder().IsEmpty()) return PathBelow(cabinet->GetOutputFolder(), name.View());
    const CString root = path.IsUNC() ? CString(path.GetHost()) : CString(path.GetDrive());
    // The root is cut off by its length, then the slashes after it: with the drive "C:",
    // "C:/Lib/steel.dat" becomes "Lib/steel.dat". Adding the name once more gives each data file a
    // folder of its own, so equal names from different folders do not collide.
    CString below = path.Mid(root.GetLength());
    below.TrimLeft(L'/');
    // None when there is no temporary folder or when the path, normalised, would leave it; both
    // callers test for that.
    return PathBelow(ExtractionFolder(), (below + L'/' + name).View());
}

// Extracts the archive's entry of the data file's name, or finds its copy.
int ExtractFromZip(const CFilePath& path, CString& out) {
    // If the archive's directory cannot be had, `out` keeps the data file's own path; a failure
    // after that point leaves it empty.
    out = path;
    const CString archive = path.GetDirPath().AppendFile(L"data.zip");
    const ZipDirectory* directory = TheState().zipDirectories.Of(archive);
    if (!directory) return 0;
    const ZipDirectoryEntry* entry = directory->Find(path.GetFileName());
    const std::optional<CString> target = ExtractPath(nullptr, path);
    // The copy must carry the entry's full local time, whereas getUncabedPathName weighs a zip
    // entry by its date alone.
    if (entry && target && IsCopyOf(*target, entry->size, LocalTimeOfDosDateTime(entry->dosDateTime))) {
        out = *target;
        return 1;
    }
    out.Empty();
    if (!entry || !target || !CreateDirectoryRecursive(CFilePath(*target).GetDirPath(), nullptr)) return 0;
    const ZipArchive opened(OpenZipArchive(archive));
    if (!opened || !GoToZipEntry(opened.get(), entry->position)) return 0;
    // The archive is read again: it must still hold the entry where its directory had it.
    const std::optional<ZipEntry> current = ReadCurrentZipEntry(opened.get());
    // The position leads straight to an entry without a search by name, so an archive replaced
    // since its directory was read could have another entry there. The names must agree exactly,
    // and `out` is set only once the copy is written.
    if (!current || current->name != entry->name ||
        CopyCurrentZipEntry(opened.get(), *current, *target, {}) != ZipCopyResult::Written) {
        return 0;
    }
    out = *target;
    return 1;
}

int ExtractFromCabinet(const CFilePath& path, CString& out) {
    out = path;
    CCabDecompression* cabinet = CabinetOf(path.GetDirPath());
    if (!cabinet) return 0;
    const std::optional<CString> target = ExtractPath(cabinet, path);
    const tagCOMPRESSEDFILEINFO* file = FindCabinetFile(*cabinet, path.GetFileName());
    // When the name is not among the cabinet's files or the copy does not fit, the request goes on
    // to ExtractFile, whose null result leaves `out` empty and so gives 0.
    if (target && file && IsCopyOf(*target, file->size, FileTimeOf(*file))) {
        out = *target;
        return 1;
    }
    out.Empty();
    if (!target) return 0;
    // Only the folder is passed on; the path to read is the one ExtractFile returns, not `target`.
    const wchar_t* extracted = cabinet->ExtractFile(path.GetFileName(), CFilePath(*target).GetDirPath());
    if (extracted) out = extracted;
    return !out.IsEmpty();
}

}  // namespace

int CCabinetHandling::getUncabedPathName(CString path, CString& out) {
    State& state = TheState();
    const std::lock_guard guard(state.lock);
    out = path;
    NormalizePath(path);
    if (path.Find(L'/') < 0) return 0;
    const CFilePath file(path);
    const CDirPath folder = file.GetDirPath();
    const CString name = file.GetFileName();

    bool zip = true;
    // The archives are looked for at each call and before the kept decisions, so once neither is
    // readable only the loose file counts. A readable "data.zip" shuts out a "data.cab" beside it,
    // even for names the zip does not hold.
    if (!IsReadable(folder.AppendFile(L"data.zip"))) {
        zip = false;
        if (!IsReadable(folder.AppendFile(L"data.cab"))) {
            out = path;
            return tresk::files::GetStatus(path.View()) ? 1 : 0;
        }
    }

    if (auto cached = state.decisions.find(path.Str()); cached != state.decisions.end()) {
        out = path;
        if (cached->second == eLooseFile) return 1;
        if (cached->second == eNotAvailable) return 0;
        return zip ? ExtractFromZip(file, out) : ExtractFromCabinet(file, out);
    }

    // Zero stands for a file the archive does not hold, as it does below for a missing loose file.
    std::int64_t entryTime = 0;
    if (zip) {
        const ZipDirectory* directory = state.zipDirectories.Of(folder.AppendFile(L"data.zip"));
        // Returns before a decision is stored, so the next call tries the archive again.
        if (!directory) {
            out = path;
            return 0;
        }
        if (const ZipDirectoryEntry* entry = directory->Find(name)) {
            // An entry of 10 January 15:00 counts as 00:00 of that day, so a loose file written at
            // 09:00 the same day is not older and is preferred.
            entryTime = StandardMidnightOfDosDate(entry->dosDateTime);
        }
    } else if (const CCabDecompression* cabinet = CabinetOf(folder)) {
        if (const tagCOMPRESSEDFILEINFO* cabinetFile = FindCabinetFile(*cabinet, name)) {
            entryTime = FileTimeOf(*cabinetFile);
        }
    }

    const auto loose = tresk::files::GetStatus(path.View());
    const std::int64_t looseTime = loose ? loose->writeTime / kNanosecondsPerSecond : 0;
    EGetFileFrom decision = eLooseFile;
    // With both times zero there is no source. Otherwise the archive is taken only when strictly
    // newer: loose 1000 against entry 1001 gives eFromArchive, equal times give eLooseFile.
    if (looseTime == 0 && entryTime == 0) {
        decision = eNotAvailable;
    } else if (looseTime < entryTime) {
        decision = eFromArchive;
    }
    // Stored before the extraction is tried, so a failed extraction leaves the choice as it is and
    // the next call tries to extract again.
    state.decisions[path.Str()] = decision;

    if (decision == eNotAvailable) {
        out.Empty();
        return 0;
    }
    out = path;
    if (decision == eLooseFile) return 1;
    return zip ? ExtractFromZip(file, out) : ExtractFromCabinet(file, out);
}

int CCabinetHandling::accessFile(CString path, int mode) {
    State& state = TheState();
    const std::lock_guard guard(state.lock);
    NormalizePath(path);
    if (mode != 0 && IsReadable(path)) return 1;
    const CFilePath file(path);
    const CDirPath folder = file.GetDirPath();
    if (folder.IsEmpty()) return 0;
    // Here the cabinet is asked too when the zip lacks the name. The decisions are neither read
    // nor changed, but a cabinet opened by this call stays open in the shared state.
    const ZipDirectory* directory = state.zipDirectories.Of(folder.AppendFile(L"data.zip"));
    if (directory && directory->Find(file.GetFileName())) return 1;
    CCabDecompression* cabinet = CabinetOf(folder);
    return cabinet && cabinet->IsFileInCabinet(file.GetFileName());
}

void CCabinetHandling::destroy() {
    State& state = TheState();
    const std::lock_guard guard(state.lock);
    state.decisions.clear();
    // The cabinets are closed before the folder is removed, since closing them removes what they
    // extracted; the zip copies go with "TempCpr" below. Callers must have finished with the paths
    // they were given.
    state.cabinets.clear();
    state.zipDirectories.Clear();
    const CString folder = ExtractionFolder();
    if (!folder.IsEmpty() && tresk::files::Exists(folder.View())) RemoveDirectoryRecursive(CDirPath(folder));
}

CString CCabinetHandling::scanExtension(const CString& path) {
    const CString name = CFilePath(path).GetFileName();
    // Only the last dot of the file name counts: "steel.old.dat" gives "/dat", and "a.b/steel"
    // gives "/" because the dot belongs to the folder.
    const int dot = name.ReverseFind(L'.');
    const CString extension = dot >= 0 ? name.Mid(dot + 1) : CString();
    if (extension.CompareNoCase(L"dwg") == 0) return CString();
    return L'/' + extension;
}
