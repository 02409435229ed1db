// The thread's last error value and the mapping of errno values onto it.
#include <tresk/platform/system/LastError.h>

#include <cerrno>
#include <cstring>

namespace {
// Keeps one error number per thread and translates between it and errno in both directions.
// Failing code ends in Fail or FailWithErrno, which store the number and return false, and
// GetLastError reads it back later on the same thread. The number stays until the next store, so
// it is worth reading only after a call that reported failure.
thread_local DWORD t_lastError = ERROR_SUCCESS;
}  // namespace

DWORD GetLastError() { return t_lastError; }
void SetLastError(DWORD error) { t_lastError = error; }

namespace tresk::errors {

// Several errno values share a number, so the way back is not exact: EACCES, EPERM and EISDIR all
// give ERROR_ACCESS_DENIED. A value without a case, such as EIO, gives ERROR_GEN_FAILURE.
DWORD FromErrno(int error) {
    switch (error) {
    case 0:
        return ERROR_SUCCESS;
    case ENOENT:
        return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
        return ERROR_PATH_NOT_FOUND;
    case EMFILE:
    case ENFILE:
        return ERROR_TOO_MANY_OPEN_FILES;
    case EACCES:
    case EPERM:
    case EISDIR:
        return ERROR_ACCESS_DENIED;
    case ENOMEM:
        return ERROR_NOT_ENOUGH_MEMORY;
    case EXDEV:
        return ERROR_NOT_SAME_DEVICE;
    case EROFS:
        return ERROR_WRITE_PROTECT;
    case EBUSY:
    case ETXTBSY:
        return ERROR_BUSY;
    case ENOSYS:
    // On Linux EOPNOTSUPP has the same value, so a label for it as well would not compile.
    case ENOTSUP:
        return ERROR_NOT_SUPPORTED;
    case EEXIST:
        return ERROR_ALREADY_EXISTS;
    case EINVAL:
        return ERROR_INVALID_PARAMETER;
    case ENOSPC:
    case EDQUOT:
        return ERROR_DISK_FULL;
    case ENOTEMPTY:
        return ERROR_DIR_NOT_EMPTY;
    case ENAMETOOLONG:
        return ERROR_FILENAME_EXCED_RANGE;
    case ELOOP:
        return ERROR_CANT_RESOLVE_FILENAME;
    default:
        return ERROR_GEN_FAILURE;
    }
}

bool FailWithErrno(int error) { return Fail(FromErrno(error)); }

std::wstring SystemErrorText(DWORD error) {
    // The errno value that stands for each error number FromErrno gives.
    static constexpr struct {
        DWORD error;
        int errnoValue;
    } kErrnoOf[] = {
        {ERROR_SUCCESS, 0},           {ERROR_FILE_NOT_FOUND, ENOENT},   {ERROR_PATH_NOT_FOUND, ENOTDIR},
        {ERROR_TOO_MANY_OPEN_FILES, EMFILE}, {ERROR_ACCESS_DENIED, EACCES}, {ERROR_NOT_ENOUGH_MEMORY, ENOMEM},
        {ERROR_NOT_SAME_DEVICE, EXDEV}, {ERROR_WRITE_PROTECT, EROFS},    {ERROR_BUSY, EBUSY},
        {ERROR_NOT_SUPPORTED, ENOTSUP}, {ERROR_ALREADY_EXISTS, EEXIST},  {ERROR_FILE_EXISTS, EEXIST},
        {ERROR_INVALID_PARAMETER, EINVAL}, {ERROR_DISK_FULL, ENOSPC},    {ERROR_DIR_NOT_EMPTY, ENOTEMPTY},
        {ERROR_FILENAME_EXCED_RANGE, ENAMETOOLONG}, {ERROR_CANT_RESOLVE_FILENAME, ELOOP},
        {ERROR_GEN_FAILURE, EIO},
    };
    // A number that several errno values map to gets the text of one of them: a failure from
    // EISDIR is described with the text of EACCES.
    for (const auto& entry : kErrnoOf) {
        if (entry.error != error) continue;
        const char* description = ::strerrordesc_np(entry.errnoValue);
        return description ? std::wstring(description, description + std::strlen(description)) : std::wstring();
    }
    return {};
}

bool Fail(DWORD error) {
    SetLastError(error);
    return false;
}

}  // namespace tresk::errors
