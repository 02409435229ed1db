// Fuzz target for a request server's command line. The input is a UTF-8
// command line. Each option value found ends before a blank; a registration
// that succeeds leaves a data folder below the request root, whatever the
// line held.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include <tresk/core/interprocess/InterProcess.h>
#include <tresk/platform/base/CodePage.h>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Logs of refused lines go into a folder of the fuzzer's own.
    static std::string sandbox = "/tmp/tresk-fuzz-interprocess-XXXXXX";
    if (!::mkdtemp(sandbox.data())) std::abort();
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(sandbox, ignored);
    });
    ::setenv("TMPDIR", sandbox.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (sandbox + "/config").c_str(), 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const CString line(
        tresk::codepage::FromUtf8(std::string_view(reinterpret_cast<const char*>(data), size)).c_str());
    for (const wchar_t* name : {L"--kov-inter-proc", L"--kov-inter-proc-group", L"--kov-inter-proc-timeout",
                                L"--kov-inter-proc-validation-secret"}) {
        CString value;
        if (InterProcess::getOptionValue(line, name, value) && value.Find(L' ') >= 0) std::abort();
    }
    if (InterProcess::registerAsServer(line)) {
        const CString root = InterProcess::getPath(L"", L"", InterProcess::eRoot) + L"/";
        const CString folder = InterProcess::getDataDirectory();
        if (folder.Left(root.GetLength()) != root || folder.Find(L"..") >= 0) std::abort();
    }
    return 0;
}
