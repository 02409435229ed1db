// FileUtils: comparing file times and copying a file only when the target is
// missing or older, optionally with retries.
#pragma once

#include <tresk/core/files/FilePath.h>
#include <tresk/platform/base/Export.h>

namespace FileUtils {

// -2 when a file is missing, else -1, 0 or 1 as the last write time of `a`
// (in whole seconds) is older than, equal to or newer than that of `b`.
TRESK_API int CompareFileTime(const CFilePath& a, const CFilePath& b);
// True without copying when `target` is as new as `source` or newer; else
// copies `source` over `target` with its times and is true when the copy is
// then as new as the source.
TRESK_API bool CopyFileWithTimeCompare(const CFilePath& source, const CFilePath& target);
// Up to `attempts` tries of CopyFileWithTimeCompare, waiting `waitMilliseconds`
// after a failed try that left an error code. A negative number of attempts
// tries until the copy succeeds, within a bound of 1000 tries and one minute
// of waiting.
TRESK_API bool CopyFileWithRetries(const CFilePath& source, const CFilePath& target, int waitMilliseconds, int attempts);

}  // namespace FileUtils
