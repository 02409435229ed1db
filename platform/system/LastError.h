// The calling thread's last error value with the framework's error numbers,
// and the one place that turns a Linux errno value into one of them.
#pragma once

#include <string>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/Types.h>

inline constexpr DWORD ERROR_SUCCESS = 0;
inline constexpr DWORD ERROR_INVALID_FUNCTION = 1;
inline constexpr DWORD ERROR_FILE_NOT_FOUND = 2;
inline constexpr DWORD ERROR_PATH_NOT_FOUND = 3;
inline constexpr DWORD ERROR_TOO_MANY_OPEN_FILES = 4;
inline constexpr DWORD ERROR_ACCESS_DENIED = 5;
inline constexpr DWORD ERROR_INVALID_HANDLE = 6;
inline constexpr DWORD ERROR_NOT_ENOUGH_MEMORY = 8;
inline constexpr DWORD ERROR_NOT_SAME_DEVICE = 17;
inline constexpr DWORD ERROR_NO_MORE_FILES = 18;
inline constexpr DWORD ERROR_WRITE_PROTECT = 19;
inline constexpr DWORD ERROR_GEN_FAILURE = 31;
inline constexpr DWORD ERROR_SHARING_VIOLATION = 32;
inline constexpr DWORD ERROR_NOT_SUPPORTED = 50;
inline constexpr DWORD ERROR_FILE_EXISTS = 80;
inline constexpr DWORD ERROR_INVALID_PARAMETER = 87;
inline constexpr DWORD ERROR_DISK_FULL = 112;
inline constexpr DWORD ERROR_INSUFFICIENT_BUFFER = 122;
inline constexpr DWORD ERROR_INVALID_NAME = 123;
inline constexpr DWORD ERROR_DIR_NOT_EMPTY = 145;
inline constexpr DWORD ERROR_BUSY = 170;
inline constexpr DWORD ERROR_ALREADY_EXISTS = 183;
inline constexpr DWORD ERROR_FILENAME_EXCED_RANGE = 206;
inline constexpr DWORD ERROR_DIRECTORY = 267;
inline constexpr DWORD ERROR_CANT_RESOLVE_FILENAME = 1921;

TRESK_API DWORD GetLastError();
TRESK_API void SetLastError(DWORD error);

namespace tresk::errors {

// The framework's error number for an errno value.
DWORD FromErrno(int error);
// Sets the thread's last error from an errno value and returns false, so a
// failing call can end with `return FailWithErrno(errno);`.
bool FailWithErrno(int error);
// Sets the thread's last error and returns false.
bool Fail(DWORD error);
// The system's English description of an error number ("No such file or
// directory" for ERROR_FILE_NOT_FOUND); empty for a number it has no text for.
std::wstring SystemErrorText(DWORD error);

}  // namespace tresk::errors
