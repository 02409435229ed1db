// File information over the platform's file status.
#include <tresk/core/files/FileInfo.h>

#include <algorithm>
#include <cstring>

#include <tresk/core/files/FileUtils.h>
#include <tresk/platform/system/FileNames.h>
#include <tresk/platform/system/Files.h>
#include <tresk/platform/system/NativePath.h>

namespace {

// Answers questions about one file by asking the platform for a fresh status on each call and
// converting its fields. Stamps arrive as nanoseconds and leave as FILETIME values or whole
// seconds, and setting a time multiplies the seconds back up. The version functions read a
// module's version record instead of the status. No state is kept between calls, so two queries
// about the same file can see it before and after a change.
constexpr std::int64_t kNanosecondsPerSecond = 1'000'000'000;

// Rounds towards the past, where plain division would round towards zero. For -1'500'000'000 the
// division gives -1 with a negative remainder, so the result is -2.
std::int64_t WholeSeconds(std::int64_t nanoseconds) {
    std::int64_t seconds = nanoseconds / kNanosecondsPerSecond;
    if (nanoseconds % kNanosecondsPerSecond < 0) --seconds;
    return seconds;
}

std::int64_t StampOf(const tresk::files::FileStatus& status, EFileTime which) {
    switch (which) {
    case eCreationTime:
        return status.creationTime;
    case eLastAccessTime:
        return status.accessTime;
    default:
        return status.writeTime;
    }
}

}  // namespace

void RemoveReadOnlyFlag(const CFilePath& file) {
    if (const auto status = tresk::files::GetStatus(file.View()); status && status->IsReadOnly()) {
        // The interface reports nothing: a file that stays read-only shows when it is written.
        static_cast<void>(tresk::files::ClearReadOnly(file.View()));
    }
}

bool GetFileData(const CFilePath& file, WIN32_FIND_DATAW& data) {
    // Clearing comes before the status query, so a failed call also leaves a zeroed record. The
    // zeros later end the copied name.
    std::memset(&data, 0, sizeof data);
    const auto status = tresk::files::GetStatus(file.View());
    if (!status) return false;
    data.dwFileAttributes = status->Attributes();
    data.ftCreationTime = tresk::files::ToFileTime(status->creationTime);
    data.ftLastAccessTime = tresk::files::ToFileTime(status->accessTime);
    data.ftLastWriteTime = tresk::files::ToFileTime(status->writeTime);
    // The size is split into two 32-bit halves: 0x100000005 bytes give high 1 and low 5.
    data.nFileSizeHigh = static_cast<DWORD>(status->size >> 32);
    data.nFileSizeLow = static_cast<DWORD>(status->size & 0xFFFFFFFF);
    // The name comes from the resolved path and can differ from the text in `file`. If resolving
    // fails, an empty string takes its place.
    const std::wstring name = tresk::files::FromFileName(
        tresk::files::NativeNameOf(tresk::files::ResolvedNativePath(file.View()).value_or(std::string())));
    // A longer name is cut, which keeps the last element of cFileName zero as the terminator.
    const std::size_t length = std::min<std::size_t>(name.size(), MAX_PATH - 1);
    std::copy_n(name.data(), length, data.cFileName);
    return true;
}

bool GetFileSize(const CFilePath& file, unsigned int& size) {
    const auto status = tresk::files::GetStatus(file.View());
    if (!status) return false;
    size = static_cast<unsigned int>(status->size & 0xFFFFFFFF);
    return true;
}

bool GetFileSize(const CFilePath& file, __int64& size) {
    const auto status = tresk::files::GetStatus(file.View());
    if (!status) return false;
    size = static_cast<__int64>(status->size);
    return true;
}

bool GetFileTime(const CFilePath& file, EFileTime which, CTime& time) {
    const auto status = tresk::files::GetStatus(file.View());
    if (!status) return false;
    time = CTime(WholeSeconds(StampOf(*status, which)));
    return true;
}

bool SetFileTime(const CFilePath& file, EFileTime which, const CTime& time) {
    // Anything but the first two values means the last write time, the same default as in StampOf.
    const auto stamp = which == eCreationTime     ? tresk::files::TimeStamp::Creation
                       : which == eLastAccessTime ? tresk::files::TimeStamp::LastAccess
                                                  : tresk::files::TimeStamp::LastWrite;
    return tresk::files::SetTimeStamp(file.View(), stamp, time.GetTime() * kNanosecondsPerSecond);
}

bool GetFileVersion(const CFilePath& file, VS_FIXEDFILEINFO& info) {
    const auto found = tresk::resources::VersionInfoOfFile(file.View());
    if (!found) return false;
    info = *found;
    return true;
}

bool GetFileVersion(const CFilePath& file, CString& text) {
    VS_FIXEDFILEINFO info;
    if (!GetFileVersion(file, info)) return false;
    text.Format(L"%d.%d.%d.%d", static_cast<int>(info.dwFileVersionMS >> 16),
                static_cast<int>(info.dwFileVersionMS & 0xFFFF), static_cast<int>(info.dwFileVersionLS >> 16),
                static_cast<int>(info.dwFileVersionLS & 0xFFFF));
    return true;
}

int CompareFileTime(const CFilePath& a, const CFilePath& b) { return FileUtils::CompareFileTime(a, b); }
