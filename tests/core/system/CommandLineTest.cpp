// Switches and their arguments in command lines, with paths and negative
// numbers as values.
#include <tresk/core/system/CommandLine.h>

#include <gtest/gtest.h>

#include "support/ScratchFolder.h"

namespace {

// Searches command lines for a switch and for the argument behind it. The first word is the
// program and never counts, so "silent prog" has no match. The name is trimmed and compared
// without regard to case, and must fill the whole word; quoted words and "/silent:1" do not match.
// The later tests show how a word after a switch is judged to be a value or the next switch.
TEST(CommandLine, FindsSwitchesInTheirForms) {
    struct Case {
        const wchar_t* line;
        const wchar_t* name;
        int found;
    };
    const Case cases[] = {
        {L"prog.exe /Silent", L"silent", 1},
        {L"prog.exe -SILENT", L"silent", 1},
        {L"prog --silent -x", L" Silent ", 1},
        {L"prog.exe silentmode", L"silent", 0},
        {L"prog.exe silent", L"silent", 1},
        {L"silent prog", L"silent", 0},
        {L"prog /silentmode", L"silent", 0},
        {L"prog /data/silent", L"silent", 0},
        {L"prog \"-silent\"", L"silent", 0},
        {L"prog /silent:1", L"silent", 0},
        {L"", L"silent", 0},
        {L"prog /silent", L"", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(CheckSwitchInCmdLine(c.line, c.name), c.found) << c.line;
    EXPECT_EQ(CheckSwitchInCmdLine(nullptr, L"x"), 0);
    EXPECT_EQ(CheckSwitchInCmdLine(L"x", nullptr), 0);
}

// After "-n", "-5" is taken as a number and so as the value, while "-x" is another switch and
// leaves the argument empty. "/home/u/a.txt" is a path because it holds further slashes. Quotes
// are removed, and an unclosed one runs to the end of the line.
TEST(CommandLine, ReadsTheArgumentAfterASwitch) {
    struct Case {
        const wchar_t* line;
        const wchar_t* name;
        int found;
        const wchar_t* argument;
    };
    const Case cases[] = {
        {L"app /Out:C:\\Temp\\x.txt /v", L"out", 1, L"C:\\Temp\\x.txt"},
        {L"app -file \"C:\\My Files\\a.txt\" -x", L"file", 1, L"C:\\My Files\\a.txt"},
        {L"app /out /v", L"out", 1, L""},
        {L"app", L"out", 0, L""},
        {L"app -out", L"out", 1, L""},
        {L"app -out   Value", L"OUT", 1, L"Value"},
        {L"app -out:\"two words\" next", L"out", 1, L"two words"},
        {L"app -out: spaced", L"out", 1, L"spaced"},
        {L"app -n -5", L"n", 1, L"-5"},
        {L"app -n -x", L"n", 1, L""},
        {L"app -file /home/u/a.txt", L"file", 1, L"/home/u/a.txt"},
        {L"app --file /home/u/new.txt", L"file", 1, L"/home/u/new.txt"},
        {L"app -file \"unclosed text", L"file", 1, L"unclosed text"},
        // The forms are tried in order: "/name" before "-name:".
        {L"app -out:first /out second", L"out", 1, L"second"},
    };
    for (const Case& c : cases) {
        // The old text must disappear even when the switch is not found.
        CString argument = L"old";
        EXPECT_EQ(GetArgumentFromCmdLine(c.line, c.name, argument), c.found) << c.line;
        EXPECT_EQ(argument, CString(c.argument)) << c.line;
    }
}

TEST(CommandLine, ExistingPathsAreValuesNotSwitches) {
    tresk::testing::ScratchFolder folder;
    // The folder has to exist, since existence is what makes a '/' word a path here.
    folder.MakeFolder("v");
    // A '/' word that names an existing entry is a path; one that names
    // nothing and holds no further '/' is a switch.
    const CString line = L"app -in " + folder.Path("v") + L" /v";
    CString argument;
    EXPECT_EQ(GetArgumentFromCmdLine(line, L"in", argument), 1);
    EXPECT_EQ(argument, folder.Path("v"));
    // "/tmp" exists on the system, so it is no switch, yet it serves as the value of "-in" below.
    EXPECT_EQ(CheckSwitchInCmdLine(L"app /tmp", L"tmp"), 0);
    EXPECT_EQ(GetArgumentFromCmdLine(L"app -in /tmp", L"in", argument), 1);
    EXPECT_EQ(argument, CString(L"/tmp"));
}

}  // namespace
