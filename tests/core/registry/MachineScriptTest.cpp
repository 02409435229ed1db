// The machine-wide write and its registry-script road: the script's text,
// its private file, the tool started on it, and the messages of a failure.
#include <tresk/core/registry/MachineScript.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <tresk/core/files/PathFunctions.h>
#include <tresk/core/registry/RegUtil.h>
#include <tresk/platform/system/FileNames.h>
#include <tresk/platform/system/Files.h>
#include <tresk/platform/system/MessageSink.h>

#include "support/ScopedEnvironment.h"
#include "support/ScratchRegistry.h"

namespace {

using tresk::testing::ScopedEnvironment;

struct ScriptCase {
    const char* label;
    const wchar_t* key;
    const wchar_t* name;
    const wchar_t* data;
    // Null when no script may be made.
    const wchar_t* script;
};

void PrintTo(const ScriptCase& script, std::ostream* stream) { *stream << script.label; }

class MachineValueScripts : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(MachineValueScripts, SetExactlyOneValueInThe32BitArea) {
    const ScriptCase& expected = GetParam();
    const std::optional<CString> script = tresk::registry::MachineValueScript(expected.key, expected.name, expected.data);
    if (!expected.script) {
        EXPECT_FALSE(script.has_value());
    } else {
        ASSERT_TRUE(script.has_value());
        EXPECT_EQ(*script, expected.script);
    }
}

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

// The machine's hive lies below a file, so no direct write can succeed; the
// probe program stands in for the registry tool and records what it got.
class MachineWriteFallback : public ::testing::Test {
protected:
    MachineWriteFallback()
        : machine("TRESK_MACHINE_REGISTRY", registry.Folder().Native("blocked/registry.db").string()),
          tool("TRESK_REG_TOOL", TRESK_REGISTRY_TOOL_PROBE),
          output("TRESK_TEST_PROBE_OUTPUT", registry.Folder().Native("probe.txt").string()) {
        registry.Folder().Write("blocked", "a file, not a folder");
    }

    std::string Probed() const { return registry.Folder().Read("probe.txt"); }

    tresk::testing::ScratchRegistry registry;
    ScopedEnvironment machine;
    ScopedEnvironment tool;
    ScopedEnvironment output;
};

TEST_F(MachineWriteFallback, RunsTheToolOnAPrivateScriptAndRemovesIt) {
    ASSERT_FALSE(CRegUtil::WriteProfileStringLMachine(L"x", L"Software\\Firm\\Env", L"Path"));
    ASSERT_TRUE(CRegUtil::WriteProfileStringLocalMachine(L"C:\\A", L"Software\\Firm\\Env", L"Folder/Path", true, true));

    // The probe recorded its three arguments, the script's permissions and its text.
    const std::string probed = Probed();
    std::size_t start = 0;
    std::vector<std::string> lines;
    for (int line = 0; line < 4; ++line) {
        const std::size_t end = probed.find('\n', start);
        ASSERT_NE(end, std::string::npos) << probed;
        lines.push_back(probed.substr(start, end - start));
        start = end + 1;
    }
    EXPECT_EQ(lines[0], "import");
    EXPECT_EQ(lines[1], "--machine");
    const std::string folder = tresk::files::ToFileName(GetTempPathW().View());
    const std::string& path = lines[2];
    EXPECT_EQ(path.substr(0, folder.size() + 5), folder + "Path-");
    EXPECT_EQ(path.substr(path.size() - 4), ".reg");
    EXPECT_EQ(path.find('/', folder.size()), std::string::npos);
    EXPECT_EQ(lines[3], "mode 600");
    EXPECT_EQ(probed.substr(start),
              "REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Firm\\Env]\r\n\"Folder/Path\"=\"C:\\\\A\"");
    EXPECT_FALSE(tresk::files::Exists(tresk::files::FromFileName(path)));
}

TEST_F(MachineWriteFallback, ScriptsAreUniqueForTheSameValue) {
    ASSERT_TRUE(CRegUtil::WriteProfileStringLocalMachine(L"1", L"Software\\Firm", L"V", true, true));
    ASSERT_TRUE(CRegUtil::WriteProfileStringLocalMachine(L"2", L"Software\\Firm", L"V", true, true));
    const std::string probed = Probed();
    const std::size_t first = probed.find("V-");
    const std::size_t second = probed.find("V-", first + 1);
    ASSERT_NE(second, std::string::npos);
    EXPECT_NE(probed.substr(first, 12), probed.substr(second, 12));
}

TEST_F(MachineWriteFallback, NoScriptWithoutPermissionOrForTextsItCannotCarry) {
    EXPECT_FALSE(CRegUtil::WriteProfileStringLocalMachine(L"x", L"Software\\Firm", L"V", false, false));
    EXPECT_FALSE(CRegUtil::WriteProfileStringLocalMachine(L"a\nb", L"Software\\Firm", L"V", true, false));
    // Not a character of the script's code page.
    EXPECT_FALSE(CRegUtil::WriteProfileStringLocalMachine(L"\x4E2D", L"Software\\Firm", L"V", true, false));
    EXPECT_EQ(Probed(), "");
}

TEST_F(MachineWriteFallback, FailuresAreToldUnlessSilent) {
    struct Failure {
        const char* variable;
        std::string value;
        const wchar_t* message;
    };
    const Failure failures[] = {
        {"TRESK_REG_TOOL", registry.Folder().Native("missing-tool").string(), L"Failed to write to Windows Registry."},
        {"TMPDIR", registry.Folder().Native("blocked").string(), L"Failed to create registry file."},
    };
    for (const Failure& failure : failures) {
        const ScopedEnvironment cause(failure.variable, failure.value);
        for (const bool silent : {false, true}) {
            const tresk::messages::CapturedMessages captured;
            EXPECT_FALSE(CRegUtil::WriteProfileStringLocalMachine(L"x", L"Software\\Firm", L"V", true, silent));
            const auto messages = captured.Messages();
            if (silent) {
                EXPECT_TRUE(messages.empty());
            } else {
                ASSERT_EQ(messages.size(), 1u) << failure.variable;
                EXPECT_EQ(messages[0].text, failure.message);
                EXPECT_EQ(messages[0].type & MB_ICONMASK, MB_ICONERROR);
            }
        }
    }
}

}  // namespace
