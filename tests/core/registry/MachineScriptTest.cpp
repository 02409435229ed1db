// The machine-wide write and its registry-script road: the script's text,
// its private file, the tool started on it, and the messages of a failure.
#include <tresk/core/registry/MachineScript.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <tresk/core/files/PathFunctions.h>
#include <tresk/core/registry/RegUtil.h>
#include <tresk/platform/system/FileNames.h>
#include <tresk/platform/system/Files.h>
#include <tresk/platform/system/LastError.h>
#include <tresk/platform/system/MessageSink.h>
#include <tresk/platform/system/ProcessLauncher.h>

#include "support/ScopedEnvironment.h"
#include "support/RecordingLauncher.h"
#include "support/ScratchRegistry.h"

namespace {

using tresk::testing::ScopedEnvironment;

// Checks how one machine-wide value becomes a registry script, and how a write that cannot reach
// the hive imports such a script with a tool instead. The table part gives key, name and data to
// MachineValueScript and compares the whole text, or expects none. The fixture part makes direct
// writes fail, so a permitted write goes on to the launcher, whose callback reads the script
// before the import seems to end. The tests then look at the recorded starts and, for failures, at
// the captured messages.
struct ScriptCase {
    const char* label;
    const wchar_t* key;
    const wchar_t* name;
    const wchar_t* data;
    // Null when no script may be made.
    const wchar_t* script;
};

// gtest finds this by argument-dependent lookup, so a failing case shows its label instead of the
// raw bytes of the struct.
void PrintTo(const ScriptCase& script, std::ostream* stream) { *stream << script.label; }

class MachineValueScripts : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(MachineValueScripts, SetExactlyOneValueInThe32BitArea) {
    const ScriptCase& expected = GetParam();
    const std::optional<CString> script = tresk::registry::MachineValueScript(expected.key, expected.name, expected.data);
    // A null script means that the input must be refused as a whole, not shortened or cleaned.
    if (!expected.script) {
        EXPECT_FALSE(script.has_value());
    } else {
        ASSERT_TRUE(script.has_value());
        EXPECT_EQ(*script, expected.script);
    }
}

// A backslash goes before each backslash and quote, so the data C:\A"B" is written as C:\\A\"B\".
// The key gets a Wow6432Node level after SOFTWARE unless it already has one in any case, and then
// it keeps its own spelling. Line breaks are refused in key, name and data because the rest would
// begin a new line of the script, such as a second section header. A closing bracket is refused in
// the key alone, where it would end the header early.
INSTANTIATE_TEST_SUITE_P(
    Cases, MachineValueScripts,
    ::testing::Values(
        ScriptCase{"EscapesBackslashesAndQuotes", L"SOFTWARE\\Firm\\Env", L"Path", L"C:\\A\"B\"",
                   L"REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Firm\\Env]\r\n"
                   L"\"Path\"=\"C:\\\\A\\\"B\\\"\""},
        ScriptCase{"AnySpellingOfSoftware", L"Software/Firm", L"N\"ame", L"x",
                   L"REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Firm]\r\n\"N\\\"ame\"=\"x\""},
        ScriptCase{"KeyThatNamesThe32BitAreaStays", L"Software\\wow6432node\\Firm", L"V", L"x",
                   L"REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\Software\\wow6432node\\Firm]\r\n\"V\"=\"x\""},
        ScriptCase{"BracketInTheNameIsQuoted", L"Software\\Firm", L"a]b", L"x",
                   L"REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Firm]\r\n\"a]b\"=\"x\""},
        ScriptCase{"LineBreakInTheData", L"Software\\Firm", L"V", L"one\r\n[HKEY_LOCAL_MACHINE\\X]", nullptr},
        ScriptCase{"LineFeedInTheName", L"Software\\Firm", L"V\n", L"x", nullptr},
        ScriptCase{"CarriageReturnInTheKey", L"Software\\Firm\r", L"V", L"x", nullptr},
        ScriptCase{"BracketInTheKey", L"Software\\Firm]\\x", L"V", L"x", nullptr}),
    [](const ::testing::TestParamInfo<ScriptCase>& tested) { return std::string(tested.param.label); });

// What the registry tool was started with, and the script it found.
struct ToolStart {
    std::wstring program;
    std::vector<std::wstring> arguments;
    // Permission bits of the script, left at 0 when the file cannot be examined.
    unsigned mode = 0;
    std::string script;
};

// The machine's hive lies below a file, so no direct write can succeed; a
// launcher stands in for the registry tool and records what it was given
// while the script is still there.
class MachineWriteFallback : public ::testing::Test {
protected:
    // The order of the members matters. The registry comes first because the hive's path is made
    // from its folder, and the launcher comes last because its callback uses starts and
    // startsTool.
    MachineWriteFallback()
        : machine("TRESK_MACHINE_REGISTRY", registry.Folder().Native("blocked/registry.db").string()),
          tool("TRESK_REG_TOOL", "/opt/tools/tresk-reg"),
          launcher([this](const tresk::processes::LaunchRequest& request) { return Start(request); }) {
        registry.Folder().Write("blocked", "a file, not a folder");
    }

    // Takes the last argument as the script's path and notes its mode and bytes at once, since the
    // file is gone when the write returns. The start is recorded before its outcome is chosen, so
    // failed starts count too. With startsTool false it sets an error and returns null, as a
    // launcher does that cannot find the program.
    std::unique_ptr<tresk::processes::ChildProcess> Start(const tresk::processes::LaunchRequest& request) {
        ToolStart& start = starts.emplace_back(ToolStart{request.program, request.arguments, 0, {}});
        const std::string script = tresk::files::ToFileName(request.arguments.back());
        struct stat status;
        // lstat examines the entry itself and follows no link. The mask drops the file type, so a
        // private plain file gives 0600.
        if (::lstat(script.c_str(), &status) == 0) start.mode = status.st_mode & 07777;
        std::ifstream file(script, std::ios::binary);
        start.script.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        if (!startsTool) {
            SetLastError(ERROR_FILE_NOT_FOUND);
            return nullptr;
        }
        return std::make_unique<tresk::testing::EndedProcess>(0);
    }

    tresk::testing::ScratchRegistry registry;
    ScopedEnvironment machine;
    ScopedEnvironment tool;
    std::vector<ToolStart> starts;
    bool startsTool = true;
    tresk::processes::ScopedLauncher launcher;
};

TEST_F(MachineWriteFallback, RunsTheToolOnAPrivateScriptAndRemovesIt) {
    // The direct write alone fails here, which shows that the success below comes from the script.
    ASSERT_FALSE(CRegUtil::WriteProfileStringLMachine(L"x", L"Software\\Firm\\Env", L"Path"));
    ASSERT_TRUE(CRegUtil::WriteProfileStringLocalMachine(L"C:\\A", L"Software\\Firm\\Env", L"Folder/Path", true, true));

    ASSERT_EQ(starts.size(), 1u);
    const ToolStart& start = starts[0];
    EXPECT_EQ(start.program, L"/opt/tools/tresk-reg");
    ASSERT_EQ(start.arguments.size(), 3u);
    EXPECT_EQ(start.arguments[0], L"import");
    EXPECT_EQ(start.arguments[1], L"--machine");
    const std::wstring folder(GetTempPathW().View());
    const std::wstring& path = start.arguments[2];
    // Of the value name Folder/Path, the file name carries only the last part. A slash taken over
    // from the name would point into a folder that does not exist, so none may follow the
    // temporary folder.
    EXPECT_EQ(path.substr(0, folder.size() + 5), folder + L"Path-");
    EXPECT_EQ(path.substr(path.size() - 4), L".reg");
    EXPECT_EQ(path.find(L'/', folder.size()), std::wstring::npos);
    // The script decides what is written for the whole machine, so group and others get no access
    // to it.
    EXPECT_EQ(start.mode, 0600u);
    EXPECT_EQ(start.script,
              "REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Firm\\Env]\r\n\"Folder/Path\"=\"C:\\\\A\"");
    EXPECT_FALSE(tresk::files::Exists(path));
}

TEST_F(MachineWriteFallback, ScriptsAreUniqueForTheSameValue) {
    ASSERT_TRUE(CRegUtil::WriteProfileStringLocalMachine(L"1", L"Software\\Firm", L"V", true, true));
    ASSERT_TRUE(CRegUtil::WriteProfileStringLocalMachine(L"2", L"Software\\Firm", L"V", true, true));
    ASSERT_EQ(starts.size(), 2u);
    // Both writes use the value name V, so a file name made from that alone would repeat.
    EXPECT_NE(starts[0].arguments.back(), starts[1].arguments.back());
    EXPECT_NE(starts[0].script, starts[1].script);
}

TEST_F(MachineWriteFallback, NoScriptWithoutPermissionOrForTextsItCannotCarry) {
    // The fourth argument permits the script; without it the failed direct write is final.
    EXPECT_FALSE(CRegUtil::WriteProfileStringLocalMachine(L"x", L"Software\\Firm", L"V", false, false));
    EXPECT_FALSE(CRegUtil::WriteProfileStringLocalMachine(L"a\nb", L"Software\\Firm", L"V", true, false));
    // Not a character of the script's code page.
    EXPECT_FALSE(CRegUtil::WriteProfileStringLocalMachine(L"\x4E2D", L"Software\\Firm", L"V", true, false));
    EXPECT_TRUE(starts.empty());
}

TEST_F(MachineWriteFallback, FailuresAreToldUnlessSilent) {
    struct Failure {
        bool toolStarts;
        // Null leaves the temporary folder as it is.
        const char* temporaryFolder;
        const wchar_t* message;
    };
    // A plain file cannot hold a script, so with this as the temporary folder the write fails
    // before the tool would be started.
    const std::string blocked = registry.Folder().Native("blocked").string();
    const Failure failures[] = {
        {false, nullptr, L"Failed to write to Windows Registry."},
        {true, blocked.c_str(), L"Failed to create registry file."},
    };
    for (const Failure& failure : failures) {
        startsTool = failure.toolStarts;
        // Lives for one round of the loop, so the changed TMPDIR does not reach the other case.
        const std::optional<ScopedEnvironment> temporary =
            failure.temporaryFolder ? std::make_optional<ScopedEnvironment>("TMPDIR", failure.temporaryFolder)
                                    : std::nullopt;
        for (const bool silent : {false, true}) {
            // Made anew for each call, so the count of one message is not mixed with earlier ones.
            const tresk::messages::CapturedMessages captured;
            EXPECT_FALSE(CRegUtil::WriteProfileStringLocalMachine(L"x", L"Software\\Firm", L"V", true, silent));
            const auto messages = captured.Messages();
            if (silent) {
                EXPECT_TRUE(messages.empty());
            } else {
                ASSERT_EQ(messages.size(), 1u);
                EXPECT_EQ(messages[0].text, failure.message);
                // The type also carries button bits, which the mask takes away.
                EXPECT_EQ(messages[0].type & MB_ICONMASK, MB_ICONERROR);
            }
        }
    }
}

}  // namespace
