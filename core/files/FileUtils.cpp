// Time-compared copies.
#include <tresk/core/files/FileUtils.h>

#include <optional>

#include <tresk/platform/system/Clock.h>
#include <tresk/platform/system/Files.h>
#include <tresk/platform/system/LastError.h>

namespace FileUtils {
namespace {

// Copies a file when the target is out of date, judging age by the last write time in whole
// seconds. The retry loop calls the time-compared copy, which compares once before copying and
// once after to confirm the result. The two limits here apply only when the number of attempts is
// negative.
constexpr int kUnboundedTries = 1000;
constexpr long long kUnboundedWaitMilliseconds = 60'000;

// Rounds down for times before the epoch too, so -1 nanosecond counts as second -1.
std::optional<std::int64_t> WriteSeconds(const CFilePath& file) {
    const auto status = tresk::files::GetStatus(file.View());
    if (!status) return std::nullopt;
    std::int64_t seconds = status->writeTime / 1'000'000'000;
    if (status->writeTime % 1'000'000'000 < 0) --seconds;
    return seconds;
}

}  // namespace

int CompareFileTime(const CFilePath& a, const CFilePath& b) {
    const auto first = WriteSeconds(a);
    const auto second = WriteSeconds(b);
    if (!first || !second) return -2;
    return (*first > *second) - (*first < *second);
}

bool CopyFileWithTimeCompare(const CFilePath& source, const CFilePath& target) {
    if (tresk::files::Exists(target.View())) {
        const int order = CompareFileTime(target, source);
        if (order == 0 || order == 1) return true;
    }
    if (!tresk::files::CopyFileReplacing(source.View(), target.View())) return false;
    // A result of -2, a file missing after the copy, counts as failure just as an older target
    // does.
    const int order = CompareFileTime(source, target);
    return order == 0 || order == 1;
}

bool CopyFileWithRetries(const CFilePath& source, const CFilePath& target, int waitMilliseconds, int attempts) {
    const int tries = attempts < 0 ? kUnboundedTries : attempts;
    long long waited = 0;
    for (int attempt = 0; attempt < tries; ++attempt) {
        // Cleared before each try, so that an old error code cannot cause a wait.
        SetLastError(ERROR_SUCCESS);
        if (CopyFileWithTimeCompare(source, target)) return true;
        if (attempt + 1 == tries || GetLastError() == ERROR_SUCCESS || waitMilliseconds <= 0) continue;
        // With a wait of 25'000 the loop sleeps twice and stops after the third failed try, since
        // a third sleep would reach 75'000.
        if (attempts < 0 && waited + waitMilliseconds > kUnboundedWaitMilliseconds) break;
        Sleep(static_cast<DWORD>(waitMilliseconds));
        waited += waitMilliseconds;
    }
    return false;
}

}  // namespace FileUtils
