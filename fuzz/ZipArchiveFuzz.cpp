// Fuzz target for zip archives: malformed archives and hostile entry names.
// Each input is a zip archive; CUnzipper reads every entry's header and
// extracts the archive with and without paths and in check mode, and the
// archived data files look into it as "data.zip". Nothing may crash, and
// nothing may be written outside the target and the temporary folder.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <tresk/online/archives/Unzipper.h>

#include "ExtractionSandbox.h"

namespace {

void ReadHeaders(CUnzipper& unzipper) {
    UZ_FileInfo info;
    for (int more = unzipper.GotoFirstFile(nullptr); more; more = unzipper.GotoNextFile(nullptr)) {
        unzipper.GetFileInfo(info);
    }
    unzipper.GotoFirstFile(L"dat");
    unzipper.GotoFile(L"steel.dat", 1);
}

void Extract(CUnzipper& unzipper, tresk::fuzzing::ExtractionSandbox& sandbox) {
    CStringList problems;
    const CString target = sandbox.FreshTarget();
    unzipper.UnzipTo(target, 0, nullptr, nullptr, 0, 1, &problems);
    unzipper.UnzipTo(target, 0, nullptr, nullptr, 0, 0, &problems);
    unzipper.UnzipTo(target, 1, nullptr, nullptr, 1, 0, &problems);
    unzipper.UnzipTo(target, 0, L"sub", L".dat", 0, 0, &problems);
    sandbox.CheckNothingOutside();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static tresk::fuzzing::ExtractionSandbox sandbox;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CUnzipper unzipper;
    if (unzipper.OpenZip(sandbox.WriteInput("data.zip", bytes))) {
        unzipper.GetFileCount();
        ReadHeaders(unzipper);
        Extract(unzipper, sandbox);
        unzipper.CloseZip();
    }
    sandbox.LookUpDataFiles(1);
    return 0;
}
