// CCabDecompression over the cabinet reader (CabinetReader.h). An extracted
// file is written under a new name beside its target and renamed over it once
// it is complete, so a failed extraction leaves no partial file behind.
#include <tresk/online/archives/CabDecompression.h>

#include <cerrno>

#include <tresk/core/files/PathFunctions.h>
#include <tresk/online/archives/CabinetErrors.h>
#include <tresk/online/archives/CabinetReader.h>
#include <tresk/online/archives/DosTime.h>
#include <tresk/online/archives/MemberNames.h>
#include <tresk/platform/system/Directory.h>
#include <tresk/platform/system/Files.h>

using namespace tresk::archives;

namespace {

constexpr std::int64_t kNanosecondsPerSecond = 1'000'000'000;

// Removes a file, or a folder that is empty; a link is removed, never followed.
bool RemoveEntry(const CString& path) {
    tresk::files::DirectoryEntry entry;
    const auto parent = tresk::files::Directory::OpenParentOf(path.View(), entry);
    return parent && parent->Remove(entry);
}

bool Contains(const CStringList& list, const CString& text) {
    for (POSITION position = list.GetHeadPosition(); position;) {
        if (list.GetNext(position) == text) return true;
    }
    return false;
}

// Where the folders of a path start: after the host of a UNC path.
int FirstFolderSeparator(const CString& path) {
    // Starting at 1 skips a leading root slash: "/tmp/a.txt" gives 4, so the first folder looked
    // at is "/tmp" and not an empty path.
    if (!path.View().starts_with(L"//")) return path.Find(L'/', 1);
    return path.Find(L'/', 2);
}

}  // namespace

CCabDecompression::CCabDecompression() = default;

CCabDecompression::~CCabDecompression() {
    if (m_open) Close();
}

bool CCabDecompression::Open(const wchar_t* cabinet, bool deleteOnClose) {
    if (!cabinet || !tresk::files::Exists(cabinet)) return Fail(kCabinetNotFound);
    // Must come before the new flag is stored, since Close() decides by the old m_deleteOnClose
    // whether to remove the previous cabinet's files. A missing cabinet has already returned above
    // and leaves the open one untouched.
    if (m_open) Close();
    m_deleteOnClose = deleteOnClose;
    m_cabinetPath = cabinet;
    m_error = {};
    auto reader = std::make_unique<CabinetReader>();
    if (const int status = reader->Status(); status != kCabinetOk) return Fail(status);
    if (const int opened = reader->Open(m_cabinetPath); opened != kCabinetOk) return Fail(opened);
    m_files.clear();
    for (const CabinetMember& member : reader->Members()) {
        // Kept in the order of Members(), because ExtractFile passes an index into m_files to the
        // reader as the member's index.
        m_files.push_back({member.WideName(), member.dosDate, member.dosTime, member.attributes, member.size});
    }
    m_reader = std::move(reader);
    m_open = true;
    return true;
}

const wchar_t* CCabDecompression::ExtractFile(const wchar_t* name, const wchar_t* folder) {
    m_extracted.Empty();
    if (!m_open || !name) return nullptr;
    CString base = folder ? CString(folder) : CString(GetTempPathW());
    if (base.IsEmpty()) {
        Fail(kFolderNotCreated);
        return nullptr;
    }
    base.Replace(L'\\', L'/');
    // Reading the last character needs a non-empty string, which the check above ensures. A folder
    // given as out\sub becomes "out/sub/".
    if (base[base.GetLength() - 1] != L'/') base += L'/';
    m_outputFolder = base;
    const std::optional<CString> target = MemberTarget(base, name);
    if (!target) {
        Fail(kTargetFileFailed);
        return nullptr;
    }
    // Only folders made below the temporary folder are remembered for removal in Close(); those
    // made below a caller's folder stay.
    if (!CreateFolders(*target, folder == nullptr)) return nullptr;
    m_error = {};

    CString wanted = name;
    wanted.Replace(L'\\', L'/');
    std::size_t match = 0;
    int matches = 0;
    for (std::size_t index = 0; index < m_files.size(); ++index) {
        // The loop runs on after a hit to notice duplicates: with "A.txt" and "a.txt" in the
        // cabinet, either name counts two matches and the extraction fails.
        if (m_files[index].name.CompareNoCase(wanted) == 0) {
            match = index;
            ++matches;
        }
    }
    if (matches != 1) {
        Fail(kNotExactlyOneFile);
        return nullptr;
    }
    // The cabinet keeps the file: its copy need not wait for the disk.
    tresk::files::ReplacingFileWriter output(target->View(), tresk::files::ReadOnlyTarget::Refuse,
                                             tresk::files::Durability::Unflushed);
    if (!output.IsOpen()) {
        Fail(kTargetFileFailed, errno);
        return nullptr;
    }
    if (const int extracted = m_reader->Extract(match, output); extracted != kCabinetOk) {
        Fail(extracted);
        return nullptr;
    }
    const tagCOMPRESSEDFILEINFO& file = m_files[match];
    // Compares the caller's own spelling, case and separators included: asking for "a.txt" when
    // the cabinet holds "A.txt" extracts the file but leaves its times alone.
    if (file.name == name) {
        const std::int64_t time =
            LocalTimeOfDosDateTime(DosDateTime(file.dosDate, file.dosTime)) * kNanosecondsPerSecond;
        // Set before Commit(), so the file already carries its times when it appears under the
        // target name.
        if (!output.SetTimeStamp(tresk::files::TimeStamp::LastAccess, time) ||
            !output.SetTimeStamp(tresk::files::TimeStamp::LastWrite, time)) {
            Fail(kTargetFileFailed, errno);
            return nullptr;
        }
    }
    if (!output.Commit()) {
        Fail(kTargetFileFailed, errno);
        return nullptr;
    }
    // Extracting the same member again writes the same path, which is listed just once for
    // removal.
    if (!Contains(m_extractedFiles, *target)) m_extractedFiles.AddTail(*target);
    m_extracted = *target;
    return m_extracted.GetString();
}

bool CCabDecompression::IsFileInCabinet(const wchar_t* name) {
    if (name) {
        CString wanted = name;
        wanted.Replace(L'\\', L'/');
        for (const tagCOMPRESSEDFILEINFO& file : m_files) {
            if (file.name.CompareNoCase(wanted) == 0) return true;
        }
    }
    // A null name ends here too. A miss is also written to the error record, replacing what an
    // earlier call left there.
    return Fail(kNameNotInCabinet);
}

bool CCabDecompression::Close() {
    m_reader.reset();
    m_files.clear();
    if (m_deleteOnClose) {
        // Files go before folders, because RemoveEntry takes only empty folders.
        for (POSITION position = m_extractedFiles.GetHeadPosition(); position;) {
            RemoveEntry(m_extractedFiles.GetNext(position));
        }
        for (POSITION position = m_createdFolders.GetHeadPosition(); position;) {
            // A folder that stays, for instance because something else was put into it, is
            // recorded as an error, but the loop goes on and Close() still returns true.
            if (!RemoveEntry(m_createdFolders.GetNext(position))) Fail(kFolderNotRemoved, errno);
        }
    }
    m_extractedFiles.RemoveAll();
    m_createdFolders.RemoveAll();
    m_open = false;
    return true;
}

bool CCabDecompression::CreateFolders(const CString& path, bool remember) {
    const int last = path.ReverseFind(L'/');
    // The text after the last slash is the file name. Without a slash, or with one only at the
    // start, there is no folder to create.
    if (last <= 0 || tresk::files::IsFolder(path.Left(last).View())) return true;
    // Goes from the outermost folder inwards, so each parent exists before its child:
    // "/tmp/a/b/f.txt" tries "/tmp", "/tmp/a" and "/tmp/a/b".
    for (int separator = FirstFolderSeparator(path); separator > 0 && separator <= last;
         separator = path.Find(L'/', separator + 1)) {
        const CString folder = path.Left(separator);
        if (tresk::files::IsFolder(folder.View())) continue;
        if (!tresk::files::CreateFolder(folder.View())) return Fail(kFolderNotCreated, errno);
        // Adding at the head puts a child before its parent, the order in which Close() can empty
        // and remove them.
        if (remember && !Contains(m_createdFolders, folder)) m_createdFolders.AddHead(folder);
    }
    return true;
}

bool CCabDecompression::Fail(int code, int type) {
    // Returns false so that callers can record the error and leave in one statement.
    m_error = {code, type, true};
    return false;
}
