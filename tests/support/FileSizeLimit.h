// FileSizeLimit: lowers the process's file size limit for the life of the
// object, so that writes beyond it fail (EFBIG) as on a full disk.
#pragma once

#include <sys/resource.h>

#include <csignal>
#include <cstdlib>

namespace tresk::testing {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        // Without this the process would be stopped by SIGXFSZ instead.
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        if (::getrlimit(RLIMIT_FSIZE, &m_previous) != 0) std::abort();
        rlimit lowered = m_previous;
        lowered.rlim_cur = bytes;
        if (::setrlimit(RLIMIT_FSIZE, &lowered) != 0) std::abort();
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousHandler);
    }

private:
    rlimit m_previous{};
    void (*m_previousHandler)(int) = SIG_DFL;
};

}  // namespace tresk::testing
