// What opening a file or an address starts: the program itself, or the
// desktop's opener with the one path or address; refused addresses and
// missing files start nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include <tresk/platform/system/FileNames.h>
#include <tresk/platform/system/LastError.h>
#include <tresk/platform/system/OpenFileOrAddress.h>

#include "support/ChildProgram.h"
#include "support/RecordingLauncher.h"
#include "support/ScratchFolder.h"

namespace {

using tresk::processes::LaunchRequest;
using tresk::processes::OpenFileOrAddress;
using tresk::testing::RecordingLauncher;
using tresk::testing::ScratchFolder;

std::wstring Wide(const std::filesystem::path& path) { return tresk::files::FromFileName(path.string()); }

void ExpectRequest(const LaunchRequest& request, const std::wstring& program,
                   const std::vector<std::wstring>& arguments, const std::wstring& folder) {
    EXPECT_EQ(request.program, program);
    EXPECT_EQ(request.arguments, arguments);
    EXPECT_EQ(request.folder, folder);
}

TEST(OpenFileOrAddress, OpensWebAndMailAddressesWithTheDesktopOpener) {
    // While the recorder lives it takes the place of the system's launcher, so the requests are
    // only noted and no desktop opener runs.
    const RecordingLauncher recorder;
    // The first address holds a space, a semicolon and $(id), which must reach the opener
    // unchanged as a single argument. The second shows that the scheme is compared without case.
    for (const wchar_t* address : {L"https://example.com/a b?x=1;y=$(id)", L"HTTP://example.com/",
                                       L"mailto:someone@example.com", L"file:///tmp/x.pdf"}) {
        // An address has no use for arguments or a folder, so both are dropped; the requests below
        // have the address alone and an empty folder.
        EXPECT_TRUE(OpenFileOrAddress(address, {L"ignored"}, L"/nowhere"));
    }
    ASSERT_EQ(recorder.Requests().size(), 4u);
    ExpectRequest(recorder.Requests()[0], L"xdg-open", {L"https://example.com/a b?x=1;y=$(id)"}, L"");
    ExpectRequest(recorder.Requests()[2], L"xdg-open", {L"mailto:someone@example.com"}, L"");
}

TEST(OpenFileOrAddress, RefusesOtherAddresses) {
    const RecordingLauncher recorder;
    for (const wchar_t* address : {L"javascript:alert(1)", L"smb://host/share", L"ftp://host/file",
                                       L"x-scheme-handler:run"}) {
        // The error is reset in each round, so that one left by the round before cannot satisfy
        // the check.
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(OpenFileOrAddress(address, {}, {}), nullptr);
        EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
    }
    EXPECT_TRUE(recorder.Requests().empty());
}

TEST(OpenFileOrAddress, StartsAProgramFileWithItsArgumentsInTheFolder) {
    const ScratchFolder scratch;
    // The copy is stored as "Bin/Tool" and opened below as "bin\TOOL"; the request must carry the
    // stored spelling.
    const CString program = tresk::testing::CopyChildProgram(scratch, "Bin/Tool");
    const RecordingLauncher recorder;
    // A drive-like start is a path, not an address; the case is found again.
    EXPECT_TRUE(OpenFileOrAddress(scratch.Path("bin\\TOOL").GetString(), {L"a", L"b c"}, L"/work"));
    ASSERT_EQ(recorder.Requests().size(), 1u);
    ExpectRequest(recorder.Requests()[0], program.GetString(), {L"a", L"b c"}, L"/work");
}

TEST(OpenFileOrAddress, OpensDocumentsAndFoldersByTheirAbsolutePath) {
    const ScratchFolder scratch;
    // The name begins with a hyphen, so handed over as a bare relative name it could be read as an
    // option. The absolute path starts with a slash and cannot.
    scratch.Write("docs/-rf report.txt", "text");
    const std::filesystem::path previous = std::filesystem::current_path();
    // The current folder belongs to the whole process. It is changed so that relative targets
    // resolve in the scratch folder, and put back before the first assertion that could leave the
    // test early.
    std::filesystem::current_path(scratch.Native());
    const RecordingLauncher recorder;
    EXPECT_TRUE(OpenFileOrAddress(L"docs/-RF Report.TXT", {L"--unused"}, L"docs"));
    EXPECT_TRUE(OpenFileOrAddress(L"docs/", {}, {}));
    std::filesystem::current_path(previous);
    ASSERT_EQ(recorder.Requests().size(), 2u);
    // A document's arguments are dropped because the opener takes only the path, but the folder is
    // passed on, unlike with an address.
    ExpectRequest(recorder.Requests()[0], L"xdg-open", {Wide(scratch.Native("docs/-rf report.txt"))}, L"docs");
    ExpectRequest(recorder.Requests()[1], L"xdg-open", {Wide(scratch.Native("docs/"))}, L"");
}

TEST(OpenFileOrAddress, StartsABareNameAsAProgramOnThePath) {
    const RecordingLauncher recorder;
    // A name without any folder part that is no existing file is not looked up here; it goes to
    // the launcher as written, with its arguments.
    EXPECT_TRUE(OpenFileOrAddress(L"tresk-reg", {L"/s"}, {}));
    ASSERT_EQ(recorder.Requests().size(), 1u);
    ExpectRequest(recorder.Requests()[0], L"tresk-reg", {L"/s"}, L"");
}

TEST(OpenFileOrAddress, StartsNothingForAMissingFile) {
    const ScratchFolder scratch;
    const RecordingLauncher recorder;
    // The empty target is treated like a missing file and gives the same error.
    for (const std::wstring& target : {std::wstring(scratch.Path("missing.txt").GetString()), std::wstring()}) {
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(OpenFileOrAddress(target, {}, {}), nullptr);
        EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    }
    EXPECT_TRUE(recorder.Requests().empty());
}

}  // namespace
