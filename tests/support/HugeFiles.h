// Huge files for the tests of readers that must refuse them before reading
// them: sparse files of any size, and a cap on the address space a (child)
// process may still take, so that a reader that tries to hold such a file
// fails in the test instead of slowly filling the machine's memory.
#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace tresk::testing {

inline constexpr std::uint64_t kGibibyte = std::uint64_t{1} << 30;
inline constexpr std::uint64_t kTebibyte = std::uint64_t{1} << 40;

// A file of `size` zero bytes that takes no room on the disk.
inline void MakeSparseFile(const std::filesystem::path& path, std::uint64_t size) {
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (file < 0 || ::ftruncate(file, static_cast<off_t>(size)) != 0 || ::close(file) != 0) std::abort();
}

// Lets the process map at most `bytes` more than it has mapped now; meant
// for the child process of a death test, since it cannot be lifted again.
inline void LimitAddressSpaceGrowth(std::uint64_t bytes) {
    std::uint64_t pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    rlimit limit{};
    if (pages == 0 || ::getrlimit(RLIMIT_AS, &limit) != 0) std::abort();
    const std::uint64_t wanted = pages * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE)) + bytes;
    limit.rlim_cur = limit.rlim_max == RLIM_INFINITY ? wanted : std::min<std::uint64_t>(wanted, limit.rlim_max);
    if (::setrlimit(RLIMIT_AS, &limit) != 0) std::abort();
}

}  // namespace tresk::testing
