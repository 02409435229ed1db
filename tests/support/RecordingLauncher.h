// A process launcher for tests: it records every program the library would
// start and answers with a program that has already ended with a chosen exit
// code, or refuses to start anything.
#pragma once

#include <optional>
#include <vector>

#include <tresk/platform/system/LastError.h>
#include <tresk/platform/system/ProcessLauncher.h>

namespace tresk::testing {

class EndedProcess final : public processes::ChildProcess {
public:
    explicit EndedProcess(DWORD exitCode) : m_exitCode(exitCode) {}
    DWORD Id() const override { return 0; }
    bool WaitForExit(DWORD) override { return true; }
    DWORD ExitCode() override { return m_exitCode; }
    bool Terminate(DWORD) override { return false; }

private:
    DWORD m_exitCode;
};

class RecordingLauncher {
public:
    // Without an exit code every start fails with ERROR_FILE_NOT_FOUND.
    explicit RecordingLauncher(std::optional<DWORD> exitCode = 0)
        : m_exitCode(exitCode), m_scope([this](const processes::LaunchRequest& request) {
              m_requests.push_back(request);
              if (!m_exitCode) SetLastError(ERROR_FILE_NOT_FOUND);
              return m_exitCode ? std::make_unique<EndedProcess>(*m_exitCode) : nullptr;
          }) {}
    RecordingLauncher(const RecordingLauncher&) = delete;
    RecordingLauncher& operator=(const RecordingLauncher&) = delete;

    const std::vector<processes::LaunchRequest>& Requests() const { return m_requests; }

private:
    std::optional<DWORD> m_exitCode;
    std::vector<processes::LaunchRequest> m_requests;
    processes::ScopedLauncher m_scope;
};

}  // namespace tresk::testing
