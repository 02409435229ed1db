// Compiled help files extracted through libmspack's CHM decompressor.
#include <tresk/online/help/CompiledHelpFiles.h>

#include <mspack.h>

#include <cstdint>
#include <functional>
#include <string>

#include <tresk/core/files/DirPath.h>
#include <tresk/core/files/FolderTree.h>
#include <tresk/core/files/PathFunctions.h>
#include <tresk/online/archives/MemberNames.h>
#include <tresk/online/archives/MspackFileTable.h>
#include <tresk/platform/base/CodePage.h>
#include <tresk/platform/system/Files.h>
#include <tresk/platform/system/NativePath.h>

namespace tresk::help {
namespace {

// Unpacks a compiled help file into a cache folder and hands back that folder.
// ExtractedCompiledHelp derives the folder from the file's identity and returns it at once when
// the completion mark is there; otherwise ExtractInto walks the member list and a Decompressor
// writes each accepted page. The mark comes last, so a run that stopped halfway leaves none and
// the next call extracts again. A member above 64 MiB is passed over, while a total above 256 MiB
// fails the whole file.
constexpr std::uint64_t kLargestMember = 64u << 20;
// What one file may put into the cache in all.
constexpr std::uint64_t kLargestTotal = 256u << 20;
// Written last into a folder whose extraction is complete.
constexpr const wchar_t* kCompleteMark = L".extracted";

// The cache folder of one copy of a file: its name and a digest of its path,
// device, inode, size and modification time, so a changed file is extracted
// anew.
std::optional<CString> CacheFolderOf(const CString& file, const files::FileStatus& status) {
    const CDirPath temporary = GetTempPathW();
    if (temporary.IsEmpty()) return std::nullopt;
    // The newlines keep neighbouring numbers apart: inode 12 with size 3 must not give the same
    // text as inode 1 with size 23.
    const std::string identity = files::NativePath(file.View()) + '\n' + std::to_string(status.device) + '\n' +
                                 std::to_string(status.inode) + '\n' + std::to_string(status.size) + '\n' +
                                 std::to_string(status.writeTime);
    CString digest;
    digest.Format(L"%016llx", static_cast<unsigned long long>(std::hash<std::string>{}(identity)));
    // For "/docs/manual.chm" the last slash is at 5, so the name starts at 6; without a slash
    // ReverseFind gives -1 and the whole text is taken.
    CString name = file.Mid(file.ReverseFind(L'/') + 1);
    return CString(temporary.AppendSubDir(L"HelpCache").AppendSubDir(name + L"-" + digest)) + L"/";
}

// The member's path below the cache folder: none for the file's internal
// members ("::…", "/#…", "/$…") and for names that would leave the folder.
std::optional<CString> MemberPath(const CString& folder, const char* name) {
    const std::string_view text(name);
    if (text.size() < 2 || text[0] != '/' || text[1] == '#' || text[1] == '$') return std::nullopt;
    const std::wstring wide = codepage::ToWide(text.substr(1), codepage::kUtf8);
    return archives::MemberTarget(folder, wide);
}

// Owns the libmspack decompressor and the one help file opened with it. Files and Extract may be
// called only after Open has returned true. It cannot be copied, because both copies would close
// the same handles and libmspack keeps a pointer to m_table.
class Decompressor {
public:
    Decompressor() {
        archives::InitialiseFileTable(m_table);
        int selfTest = MSPACK_ERR_OK;
        MSPACK_SYS_SELFTEST(selfTest);
        if (selfTest == MSPACK_ERR_OK) m_decompressor = mspack_create_chm_decompressor(&m_table);
    }
    ~Decompressor() {
        if (m_help) m_decompressor->close(m_decompressor, m_help);
        if (m_decompressor) mspack_destroy_chm_decompressor(m_decompressor);
    }
    Decompressor(const Decompressor&) = delete;
    Decompressor& operator=(const Decompressor&) = delete;

    // The path is kept in m_path because libmspack goes on using the name's pointer until the file
    // is closed.
    bool Open(const std::string& path) {
        m_path = path;
        if (m_decompressor) m_help = m_decompressor->open(m_decompressor, m_path.c_str());
        return m_help != nullptr;
    }
    mschmd_file* Files() const { return m_help->files; }

    bool Extract(mschmd_file* member, const CString& target) {
        const int slash = target.ReverseFind(L'/');
        if (slash > 0 && !CreateDirectoryRecursive(CDirPath(target.Left(slash + 1)), nullptr)) return false;
        files::ReplacingFileWriter output(target.View(), files::ReadOnlyTarget::Replace, files::Durability::Unflushed);
        // The table refers to the local writer only during this one extraction and is reset before
        // the writer goes. Commit is reached only after a successful extraction, so a broken page
        // is not committed.
        m_table.output = &output;
        const int result = m_decompressor->extract(m_decompressor, member, archives::kMspackOutputName);
        m_table.output = nullptr;
        return result == MSPACK_ERR_OK && output.Commit();
    }

private:
    archives::MspackFileTable m_table;
    mschm_decompressor* m_decompressor = nullptr;
    mschmd_header* m_help = nullptr;
    std::string m_path;
};

bool ExtractInto(const std::string& native, const CString& folder) {
    Decompressor decompressor;
    if (!decompressor.Open(native)) return false;
    std::uint64_t total = 0;
    for (mschmd_file* member = decompressor.Files(); member; member = member->next) {
        if (member->length < 0 || static_cast<std::uint64_t>(member->length) > kLargestMember) continue;
        const std::optional<CString> target = MemberPath(folder, member->filename);
        if (!target) continue;
        // Only accepted members count, and the sum is tested before anything is written: of five
        // members of 60 MiB each, four pass with 240 MiB and the fifth, reaching 300 MiB, ends the
        // extraction.
        total += static_cast<std::uint64_t>(member->length);
        if (total > kLargestTotal || !decompressor.Extract(member, *target)) return false;
    }
    return files::WriteFileReplacing((folder + kCompleteMark).View(), "");
}

}  // namespace

std::optional<CString> ExtractedCompiledHelp(const CString& file) {
    const std::optional<files::FileStatus> status = files::GetStatus(file.View());
    const auto native = files::ResolvedNativePath(file.View());
    if (!status || !status->isRegular || !native) return std::nullopt;
    const std::optional<CString> folder = CacheFolderOf(file, *status);
    if (!folder) return std::nullopt;
    if (files::Exists((*folder + kCompleteMark).View())) return folder;
    if (!CreateDirectoryRecursive(CDirPath(*folder), nullptr) || !ExtractInto(*native, *folder)) return std::nullopt;
    return folder;
}

}  // namespace tresk::help
