// tresk-reg run as a program on scratch hives: setting, querying and deleting
// values and keys, scripts exported and imported again, the machine-only
// import of the one-value scripts the library writes, and refused scripts.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include <tresk/core/registry/MachineScript.h>
#include <tresk/core/registry/RegUtil.h>
#include <tresk/core/registry/RegistryUtils.h>
#include <tresk/platform/base/CodePage.h>
#include <tresk/platform/system/LastError.h>
#include <tresk/platform/system/ProcessLauncher.h>
#include <tresk/platform/system/registry/RegistryFunctions.h>

#include "support/ScopedEnvironment.h"
#include "support/ScratchRegistry.h"

// Each test drives the tool as a child process through RunTool and checks the result from the
// other side, by reading or preparing the same hives in the test process through the registry
// library. The two sides meet only in the hive files: the fixture puts their paths into the
// environment before the test body runs, and RunTool passes `environ` on to the child. Text and
// RawValue turn a failed read into an ordinary result, so that a test can compare for absence too.
// The test of a refused machine write goes the other way round and lets the library start the
// tool.
extern char** environ;

namespace {

struct ToolRun {
    // Stays -1 when the tool did not start or was ended by a signal, so it matches none of the
    // exit codes 0, 1 and 2 that the tests expect.
    int exitCode = -1;
    std::string output;
    std::string errors;
};

// Takes over the descriptor and closes it. The loop ends at end of file or on an error, and a pipe
// reports end of file only once its last write end is closed.
std::string ReadAll(int descriptor) {
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = ::read(descriptor, buffer, sizeof(buffer))) > 0;) text.append(buffer, static_cast<std::size_t>(got));
    ::close(descriptor);
    return text;
}

// Runs the tool with `arguments`, `input` on its standard input.
ToolRun RunTool(const std::vector<std::string>& arguments, const std::string& input = {}) {
    int in[2], out[2], err[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0 || ::pipe(err) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    // The child must not keep the parent's ends: with its own copy of in[1] open, it would wait
    // for ever for the end of its standard input.
    for (const int descriptor : {in[1], out[0], err[0]}) posix_spawn_file_actions_addclose(&actions, descriptor);
    // The casts are there because posix_spawn takes pointers to non-const char. The array borrows
    // the strings of `arguments` and needs the closing null pointer.
    std::vector<char*> argv{const_cast<char*>(TRESK_REG_TOOL)};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child;
    ToolRun run;
    const bool started = posix_spawn(&child, TRESK_REG_TOOL, &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    // Without closing the parent's copies of out[1] and err[1], ReadAll would not see an end of
    // file after the tool has exited. This also runs after a failed start, where both reads then
    // end at once with empty texts.
    for (const int descriptor : {in[0], out[1], err[1]}) ::close(descriptor);
    if (started && !input.empty() && ::write(in[1], input.data(), input.size()) != static_cast<ssize_t>(input.size())) {
        run.errors = "input not written";
    }
    ::close(in[1]);
    run.output = ReadAll(out[0]);
    // Appended, so that a note about unwritten input stays in front of the tool's own messages.
    run.errors += ReadAll(err[0]);
    int status = 0;
    if (started && ::waitpid(child, &status, 0) == child && WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    return run;
}

// A failed query gives the marker text and not an empty string, so a missing value differs from
// one that is stored empty.
CString Text(HKEY root, const wchar_t* key, const wchar_t* name) {
    CString text;
    if (!RegistryUtils::QueryStringValue(root, key, name, text)) return L"<missing>";
    return text;
}

// Returns the stored bytes without expanding variables, up to 4096 of them. An empty result can
// mean a failed read or a value without data, so callers look at `type` as well.
std::string RawValue(HKEY root, const wchar_t* key, const wchar_t* name, DWORD& type) {
    std::string data(4096, '\0');
    DWORD size = static_cast<DWORD>(data.size());
    type = REG_NONE;
    if (RegGetValueW(root, key, name, RRF_RT_ANY | RRF_NOEXPAND, &type, data.data(), &size) != ERROR_SUCCESS) return {};
    data.resize(size);
    return data;
}

class TreskReg : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so nothing written by one test is there in
    // the next.
    tresk::testing::ScratchRegistry registry;
};

TEST_F(TreskReg, SetQueryAndDeleteValuesOfEachType) {
    struct Case {
        const char* type;
        const char* data;
        const char* shown;
    };
    // Each value is named after its type. Numbers are shown in lower-case hexadecimal whatever
    // form they were given in (42 becomes 0x2a), bytes in upper case. 0x100000000 is the first
    // number that does not fit in 32 bits, and the `\0` in the list is a typed backslash and zero
    // that separates two strings.
    for (const Case& value : {Case{"REG_SZ", "C:\\Pfad \"x\" \xC3\xA4", "C:\\Pfad \"x\" \xC3\xA4"},
                              Case{"REG_EXPAND_SZ", "%HOME%/x", "%HOME%/x"}, Case{"REG_MULTI_SZ", "a\\0b", "a\\0b"},
                              Case{"REG_DWORD", "42", "0x2a"}, Case{"REG_QWORD", "0x100000000", "0x100000000"},
                              Case{"REG_BINARY", "00ff10", "00FF10"}}) {
        ASSERT_EQ(RunTool({"set", "HKCU\\Software\\Firm", "-v", value.type, "-t", value.type, "-d", value.data}).exitCode, 0)
            << value.type;
        const ToolRun query = RunTool({"query", "HKEY_CURRENT_USER\\Software\\Firm", "-v", value.type});
        EXPECT_EQ(query.exitCode, 0);
        EXPECT_EQ(query.output, std::string("HKEY_CURRENT_USER\\Software\\Firm\n    ") + value.type + "    " + value.type +
                                    "    " + value.shown + "\n");
    }
    DWORD type;
    // The literal's implied terminator supplies the second closing zero: a, 0, b, 0, 0 makes five
    // characters, and sizeof counts them all.
    const wchar_t list[] = L"a\0b\0";
    EXPECT_EQ(RawValue(HKEY_CURRENT_USER, L"Software\\Firm", L"REG_MULTI_SZ", type),
              std::string(reinterpret_cast<const char*>(list), sizeof(list)));
    EXPECT_EQ(type, REG_MULTI_SZ);

    // Data that does not fit the type ends with 1, an unknown type name with 2.
    EXPECT_EQ(RunTool({"set", "HKCU\\Software\\Firm", "-v", "N", "-t", "REG_DWORD", "-d", "forty"}).exitCode, 1);
    EXPECT_EQ(RunTool({"set", "HKCU\\Software\\Firm", "-t", "REG_WHATEVER"}).exitCode, 2);
    EXPECT_EQ(RunTool({"delete", "HKCU\\Software\\Firm", "-v", "REG_SZ"}).exitCode, 0);
    EXPECT_EQ(Text(HKEY_CURRENT_USER, L"Software\\Firm", L"REG_SZ"), L"<missing>");
    EXPECT_EQ(RunTool({"delete", "HKCU\\Software\\Firm", "-v", "REG_SZ"}).exitCode, 1);
    // The value lies two levels below the key deleted next, so that deletion has to take a whole
    // subtree.
    ASSERT_EQ(RunTool({"set", "HKCU\\Software\\Firm\\Sub\\Deeper", "-ve", "-d", "x"}).exitCode, 0);
    EXPECT_EQ(RunTool({"delete", "HKCU\\Software\\Firm"}).exitCode, 0);
    EXPECT_FALSE(RegistryUtils::KeyExists(HKEY_CURRENT_USER, L"Software\\Firm"));
    EXPECT_EQ(RunTool({"query", "HKCU\\Software\\Firm"}).exitCode, 1);
    EXPECT_EQ(RunTool({"query", "HKXX\\Software"}).exitCode, 1);
}

TEST_F(TreskReg, ExportedScriptsImportToTheSameTree) {
    CArray<CString, const CString&> list;
    list.Add(L"eins");
    // An empty string inside the list looks like the list's end to a reader that stops at the
    // first double zero; the count of 3 after the import shows that it was kept.
    list.Add(L"");
    list.Add(L"\x0394rei");
    ASSERT_TRUE(RegistryUtils::SetStringValue(HKEY_CURRENT_USER, L"Software\\Firm", L"Quote\"\\Name", L"a\"b\\c \x4E2D"));
    // A null name means the key's default value, which is read back below with an empty name.
    ASSERT_TRUE(RegistryUtils::SetStringValue(HKEY_CURRENT_USER, L"Software\\Firm", nullptr, L"default"));
    ASSERT_TRUE(RegistryUtils::SetStringValue(HKEY_CURRENT_USER, L"Software\\Firm", L"Lines", L"one\r\ntwo"));
    ASSERT_TRUE(RegistryUtils::SetMultiStringValue(HKEY_CURRENT_USER, L"Software\\Firm\\Sub", L"List", list));
    ASSERT_TRUE(RegistryUtils::SetDwordValue(HKEY_CURRENT_USER, L"Software\\Firm\\Sub", L"Number", 0xDEADBEEF));
    const std::string blob(100, '\x5A');
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, L"Software\\Firm\\Sub\\Deep", L"Blob", REG_BINARY, blob.data(),
                              static_cast<DWORD>(blob.size())),
              ERROR_SUCCESS);
    ASSERT_TRUE(RegistryUtils::CreateKey(HKEY_CURRENT_USER, L"Software\\Firm\\Empty"));

    const ToolRun exported = RunTool({"export", "HKCU\\Software\\Firm"});
    ASSERT_EQ(exported.exitCode, 0) << exported.errors;
    // The byte order mark of little-endian UTF-16, in which characters such as U+4E2D and U+0394
    // can be written directly.
    EXPECT_EQ(exported.output.substr(0, 2), "\xFF\xFE");
    // With the tree gone, whatever is found below must come from the import.
    ASSERT_TRUE(RegistryUtils::DeleteKeyRecursive(HKEY_CURRENT_USER, L"Software\\Firm"));
    const ToolRun imported = RunTool({"import"}, exported.output);
    ASSERT_EQ(imported.exitCode, 0) << imported.errors;

    EXPECT_EQ(Text(HKEY_CURRENT_USER, L"Software\\Firm", L"Quote\"\\Name"), L"a\"b\\c \x4E2D");
    EXPECT_EQ(Text(HKEY_CURRENT_USER, L"Software\\Firm", L""), L"default");
    EXPECT_EQ(Text(HKEY_CURRENT_USER, L"Software\\Firm", L"Lines"), L"one\r\ntwo");
    CArray<CString, const CString&> read;
    ASSERT_TRUE(RegistryUtils::QueryMultiStringValue(HKEY_CURRENT_USER, L"Software\\Firm\\Sub", L"List", read));
    ASSERT_EQ(read.GetSize(), 3);
    EXPECT_EQ(read[2], L"\x0394rei");
    DWORD number = 0;
    ASSERT_TRUE(RegistryUtils::QueryDwordValue(HKEY_CURRENT_USER, L"Software\\Firm\\Sub", L"Number", number));
    EXPECT_EQ(number, 0xDEADBEEFu);
    DWORD type;
    EXPECT_EQ(RawValue(HKEY_CURRENT_USER, L"Software\\Firm\\Sub\\Deep", L"Blob", type), blob);
    EXPECT_EQ(type, REG_BINARY);
    EXPECT_TRUE(RegistryUtils::KeyExists(HKEY_CURRENT_USER, L"Software\\Firm\\Empty"));
}

TEST_F(TreskReg, MachineImportOfTheLibrarysOneValueScript) {
    const std::optional<CString> script =
        tresk::registry::MachineValueScript(L"SOFTWARE\\Firm\\Env", L"Path", L"C:\\A\"B\"");
    ASSERT_TRUE(script);
    const std::string bytes = tresk::codepage::FromWide(script->View(), 1252);
    const ToolRun fromInput = RunTool({"import", "--machine"}, bytes);
    ASSERT_EQ(fromInput.exitCode, 0) << fromInput.errors;
    // The script was made for SOFTWARE\Firm\Env, yet its value belongs below Wow6432Node; the
    // handwritten script that follows lands in Software\Firm itself.
    EXPECT_EQ(Text(HKEY_LOCAL_MACHINE, L"Software\\Wow6432Node\\Firm\\Env", L"Path"), L"C:\\A\"B\"");

    // The bytes F6, DF and E4 are single-byte ANSI characters, as REGEDIT4 scripts hold them. The
    // literal is split before the "e" because a hex escape would otherwise take it in as another
    // digit. The last line has no line break and must still be read.
    registry.Folder().Write("script.reg", "REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Firm]\r\n\"Gr\xF6\xDF" "e\"=\"\xE4\"");
    ASSERT_EQ(RunTool({"import", "--machine", registry.Folder().Native("script.reg").string()}).exitCode, 0);
    EXPECT_EQ(Text(HKEY_LOCAL_MACHINE, L"Software\\Firm", L"Gr\x00F6\x00DF" L"e"), L"\x00E4");

    // A script that names another root changes nothing at all.
    const ToolRun refused = RunTool({"import", "--machine"},
                                "REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\Software\\Firm]\r\n\"A\"=\"1\"\r\n"
                                "[HKEY_CURRENT_USER\\Software\\Firm]\r\n\"B\"=\"2\"\r\n");
    // The permitted key comes first in the script, so value A would exist if keys were applied as
    // they are read.
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.errors.find("only keys of HKEY_LOCAL_MACHINE"), std::string::npos);
    EXPECT_EQ(Text(HKEY_LOCAL_MACHINE, L"Software\\Firm", L"A"), L"<missing>");
    EXPECT_EQ(Text(HKEY_CURRENT_USER, L"Software\\Firm", L"B"), L"<missing>");
}

// The tool started by the library, given the right to write a machine hive
// that the library itself may not write: it runs with another machine hive,
// and the library waits for it to end.
class ToolWithMachineRights final : public tresk::processes::ChildProcess {
public:
    explicit ToolWithMachineRights(std::unique_ptr<tresk::processes::ChildProcess> tool) : m_tool(std::move(tool)) {}
    DWORD Id() const override { return m_tool->Id(); }
    // Ignores the caller's limit, so a slow start of the tool cannot make the wait run out.
    bool WaitForExit(DWORD) override { return m_tool->WaitForExit(INFINITE); }
    DWORD ExitCode() override { return m_tool->ExitCode(); }
    bool Terminate(DWORD exitCode) override { return m_tool->Terminate(exitCode); }

private:
    std::unique_ptr<tresk::processes::ChildProcess> m_tool;
};

TEST_F(TreskReg, MachineWriteRefusedToTheLibraryGoesThroughTheTool) {
    const std::string writable = registry.Folder().Native("tool/registry.db").string();
    // A regular file stands where the hive's folder would have to be, so opening or creating the
    // hive fails whatever rights the user running the test has.
    registry.Folder().Write("blocked", "a file, not a folder");
    const tresk::testing::ScopedEnvironment blocked("TRESK_MACHINE_REGISTRY",
                                                    registry.Folder().Native("blocked/registry.db").string());
    const tresk::testing::ScopedEnvironment tool("TRESK_REG_TOOL", TRESK_REG_TOOL);
    const tresk::processes::ScopedLauncher launcher([&writable](const tresk::processes::LaunchRequest& request) {
        // Lasts only for the spawn: the child gets its environment when it starts, and on return
        // the test process is back on the blocked hive.
        const tresk::testing::ScopedEnvironment rights("TRESK_MACHINE_REGISTRY", writable);
        std::unique_ptr<tresk::processes::ChildProcess> started = tresk::processes::SpawnProgram(request);
        return started ? std::make_unique<ToolWithMachineRights>(std::move(started)) : nullptr;
    });
    ASSERT_TRUE(CRegUtil::WriteProfileStringLocalMachine(L"C:\\Kovena\\Common\\", L"Software\\Firm\\Env",
                                                         L"CommonFiles", true, false));
    // The library still points at the blocked hive here, so reading the tool's result needs the
    // other path. The overrides of this variable end in reverse order, which brings back the
    // fixture's own path.
    const tresk::testing::ScopedEnvironment reading("TRESK_MACHINE_REGISTRY", writable);
    EXPECT_EQ(Text(HKEY_LOCAL_MACHINE, L"Software\\Wow6432Node\\Firm\\Env", L"CommonFiles"), L"C:\\Kovena\\Common\\");
}

TEST_F(TreskReg, ScriptsDeleteKeysAndValuesAndReadAnsiHexTexts) {
    ASSERT_TRUE(RegistryUtils::SetStringValue(HKEY_CURRENT_USER, L"Software\\Old\\Sub", L"V", L"x"));
    ASSERT_TRUE(RegistryUtils::SetStringValue(HKEY_CURRENT_USER, L"Software\\Firm", L"Gone", L"x"));
    // A blank line may precede the header. The hex(2) bytes continue over a backslash line end and
    // spell %HOME% with one closing zero, one byte a character.
    const ToolRun run = RunTool({"import"}, "\r\nREGEDIT4\n; a comment\n[-HKEY_CURRENT_USER\\Software\\Old]\n"
                                        "[HKEY_CURRENT_USER\\Software\\Firm]\n\"Gone\"=-\n"
                                        "\"Path\"=hex(2):25,48,4f,4d,\\\n  45,25,00\n"
                                        "\"Bytes\"=hex:\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_FALSE(RegistryUtils::KeyExists(HKEY_CURRENT_USER, L"Software\\Old"));
    EXPECT_EQ(Text(HKEY_CURRENT_USER, L"Software\\Firm", L"Gone"), L"<missing>");
    EXPECT_EQ(Text(HKEY_CURRENT_USER, L"Software\\Firm", L"Path"), L"%HOME%");
    DWORD type;
    EXPECT_EQ(RawValue(HKEY_CURRENT_USER, L"Software\\Firm", L"Bytes", type), "");
    // Tells the empty value from a failed read, for which RawValue returns empty data too.
    EXPECT_EQ(type, REG_BINARY);
}

TEST_F(TreskReg, BrokenScriptsAreRefusedBeforeAnyChange) {
    // In order: no header, an unclosed quote, nine digits where a dword holds eight, a digit that
    // is not hexadecimal, an unknown root, a value before any key, and a line that is neither key
    // nor value.
    for (const char* script : {"[HKEY_CURRENT_USER\\Software\\Firm]\n\"A\"=\"1\"\n",
                               "REGEDIT4\n[HKEY_CURRENT_USER\\Software\\Firm]\n\"A\"=\"1\"\n\"B\"=\"unclosed\n",
                               "REGEDIT4\n[HKEY_CURRENT_USER\\Software\\Firm]\n\"A\"=\"1\"\n\"B\"=dword:123456789\n",
                               "REGEDIT4\n[HKEY_CURRENT_USER\\Software\\Firm]\n\"A\"=\"1\"\n\"B\"=hex:1g\n",
                               "REGEDIT4\n[HKEY_NOWHERE\\Software]\n", "REGEDIT4\n\"A\"=\"1\"\n",
                               "REGEDIT4\n[HKEY_CURRENT_USER\\Software\\Firm]\n\"A\"=\"1\"\ntext\n"}) {
        const ToolRun run = RunTool({"import"}, script);
        EXPECT_EQ(run.exitCode, 1) << script;
        EXPECT_FALSE(run.errors.empty());
        // Where a good value A precedes the bad line, the key would exist if the import wrote
        // while parsing. All the scripts share one hive, so a key left by one would fail the later
        // ones as well.
        EXPECT_FALSE(RegistryUtils::KeyExists(HKEY_CURRENT_USER, L"Software\\Firm")) << script;
    }
}

}  // namespace
