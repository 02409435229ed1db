// The path values CDirPath and CFilePath and the free path functions. Paths
// written with '\' give the same results as with '/'.
#include <tresk/core/files/Path.h>

#include <unistd.h>

#include <gtest/gtest.h>

#include <tresk/core/files/PathFunctions.h>

#include "support/ScopedEnvironment.h"
#include "support/ScratchFolder.h"

namespace {

using tresk::testing::ScopedEnvironment;
using tresk::testing::ScratchFolder;

struct TextCase {
    const wchar_t* input;
    const wchar_t* expected;
};

// The separator at the join is made exactly one and backslashes become slashes. An empty or null
// part leaves the base alone, and an empty base adds no separator in front.
TEST(Path, AppendPathJoinsWithOneSeparator) {
    struct Case {
        const wchar_t* base;
        const wchar_t* part;
        const wchar_t* joined;
    };
    // Only one separator is taken from the front of the part, so "C:/a/" and "//b" give "C:/a//b".
    // Merging doubled separators is left to NormalizePath.
    const Case cases[] = {
        {L"", L"x", L"x"},         {L"C:/a", L"", L"C:/a"},      {L"C:/a", nullptr, L"C:/a"},
        {L"", nullptr, L""},       {L"C:/a", L"b", L"C:/a/b"},   {L"C:\\a", L"b", L"C:/a/b"},
        {L"C:\\a", L"b/c", L"C:/a/b/c"}, {L"C:\\a\\", L"\\b", L"C:/a/b"}, {L"C:/a/", L"//b", L"C:/a//b"},
        {L"/home", L"/u", L"/home/u"},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(Path::AppendPath(test.base, test.part), test.joined)
            << test.base << " + " << (test.part ? test.part : L"null");
    }
    EXPECT_EQ(Path::AppendSubDir(CDirPath(L"/a"), L"b"), L"/a/b");
    EXPECT_EQ(Path::AppendFileName(CDirPath(L"/a/"), L"f.txt"), L"/a/f.txt");
    EXPECT_EQ(Path::ChangeFileExt(CFilePath(L"/a/f.txt"), L"csv"), L"/a/f.csv");
}

TEST(Path, NormalizePathFollowsItsStepsInOrder) {
    // A step up removes the folder before it but stops at a drive, a host or the root, where ".."
    // stays in the path. A closing ".." is resolved while a closing "." is kept, and "..x" is an
    // ordinary name. The two separators that open a network path are kept.
    const TextCase cases[] = {
        {L"C:/Data//x/./y/ ", L"C:/Data/x/y/"},
        {L"\\\\srv\\\\share", L"//srv/share"},
        {L"a\\ ", L"a/"},
        {L"x \t ", L"x"},
        {L"C:\\a\\b\\..\\c", L"C:/a/c"},
        {L"C:\\a\\b\\..\\..\\c", L"C:/c"},
        {L"C:\\..\\x", L"C:/../x"},
        {L"\\\\srv\\share\\a\\..\\b", L"//srv/share/b"},
        {L"\\\\srv\\share\\..", L"//srv"},
        {L"\\\\srv\\..\\x", L"//srv/../x"},
        {L"C:\\a\\ \\b", L"C:/a//b"},
        {L"C:\\a\\b\\..", L"C:/a"},
        {L"C:\\a\\.", L"C:/a/."},
        {L"C:\\a\\..x", L"C:/a/..x"},
        {L"/home/u/../x", L"/home/x"},
        {L"/../x", L"/../x"},
        {L"a/../b", L"b"},
        {L"C:/a / b", L"C:/a/b"},
        {L"", L""},
    };
    for (const TextCase& test : cases) {
        // The function changes its argument, so each row works on a fresh copy of the input.
        CString path(test.input);
        EXPECT_EQ(NormalizePath(path), test.expected) << test.input;
    }
}

// Long paths normalise like short ones, every step applied all along them.
TEST(Path, NormalizePathWorksAlongLongPaths) {
    constexpr int kComponents = 5000;
    std::wstring input = L"C:";
    std::wstring expected = L"C:";
    for (int i = 0; i < kComponents; ++i) {
        const std::wstring name = L"d" + std::to_wstring(i);
        // Each round adds a name and then a detour that cancels out: the doubled separator merges,
        // "." is dropped, the blanks around "s" go, and ".." takes "s" away again. What remains is
        // "/d0", "/d1" and so on.
        input += L"\\" + name + L"\\\\.\\ s \\..";
        expected += L"/" + name;
    }
    CString path(std::wstring_view(input + L"\\file.txt \t"));
    EXPECT_EQ(NormalizePath(path).Str(), expected + L"/file.txt");

    std::wstring climbing = L"//srv/share";
    for (int i = 0; i < kComponents; ++i) climbing += L"/a";
    // There are as many steps up as folders, so they cancel exactly and leave "//srv/share".
    for (int i = 0; i < kComponents; ++i) climbing += L"/..";
    path = CString(std::wstring_view(climbing + L"/x"));
    EXPECT_EQ(NormalizePath(path).Str(), L"//srv/share/x");
    // Of the two further steps the first removes "share". The second would have to remove the
    // host, so it stays.
    path = CString(std::wstring_view(climbing + L"/../../x"));
    EXPECT_EQ(NormalizePath(path).Str(), L"//srv/../x") << "the step above the host stays";
}

TEST(Path, FilePathSplitsLikeSplitpath) {
    const CFilePath file(L"C:\\a\\b.c.txt");
    EXPECT_EQ(file.GetDrive(), L"C:");
    // The folder part keeps its closing separator, so folder and file name can simply be put
    // together again.
    EXPECT_EQ(file.GetDirPath(), L"C:/a/");
    EXPECT_EQ(file.GetFileName(), L"b.c.txt");
    // Name and extension part at the last dot, so "b.c.txt" gives "b.c" and "txt".
    EXPECT_EQ(file.GetShortFileName(), L"b.c");
    EXPECT_EQ(file.GetFileExt(), L"txt");
    const CFilePath unc(L"\\\\srv\\sh\\x.txt");
    EXPECT_EQ(unc.GetDirPath(), L"//srv/sh/");
    // A network path has a host and no drive; a path with a drive letter has no host.
    EXPECT_EQ(unc.GetHost(), L"//srv");
    EXPECT_EQ(unc.GetDrive(), L"");
    EXPECT_EQ(CFilePath(L"//srv").GetHost(), L"//srv");
    EXPECT_EQ(CFilePath(L"C:/a/b.txt").GetHost(), L"");
    EXPECT_EQ(CFilePath(L"b.txt").GetDirPath(), L"");
    EXPECT_EQ(CFilePath(L"a.tar.gz").GetFileExt(), L"gz");
    EXPECT_EQ(CFilePath(L"a.").GetFileExt(), L"");
    EXPECT_EQ(CFilePath(L"a").GetFileExt(), L"");
    EXPECT_EQ(CFilePath(L"a..txt").GetFileExt(), L"txt");
    EXPECT_EQ(GetShortFileName(L"/x/y/name.ext"), L"name");
}

TEST(Path, FormsOfTheStartOfAPath) {
    struct Case {
        const wchar_t* path;
        bool absolute;
        bool unc;
        const wchar_t* drive;
    };
    // The row "1:x" sets two rules apart: GetDrive accepts any character shown before the colon,
    // even a digit, while IsAbsolute wants a letter. A path from the root is absolute without
    // being a network path.
    const Case cases[] = {
        {L"C:", true, false, L"C:"},        {L"C", false, false, L""},       {L"C:\\x", true, false, L"C:"},
        {L"1:x", false, false, L"1:"},      {L"\\\\srv\\x", true, true, L""}, {L"//srv", true, true, L""},
        {L"/home/u", true, false, L""},     {L"x\\y", false, false, L""},    {L"", false, false, L""},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(CFilePath(test.path).IsAbsolute(), test.absolute) << test.path;
        EXPECT_EQ(CDirPath(test.path).IsAbsolute(), test.absolute) << test.path;
        EXPECT_EQ(CFilePath(test.path).IsUNC(), test.unc) << test.path;
        EXPECT_EQ(CDirPath(test.path).GetDrive(), test.drive) << test.path;
    }
}

TEST(Path, FileExtensionsAreTestedAndReplaced) {
    // Case and leading dots of the extension asked for are ignored.
    EXPECT_TRUE(CFilePath(L"C:\\a\\b.TXT").IsFileExt(L"..txt"));
    EXPECT_FALSE(CFilePath(L"C:\\a\\b.TXT").IsFileExt(L"csv"));
    // Null asks for a file without an extension.
    EXPECT_TRUE(CFilePath(L"a").IsFileExt(nullptr));
    struct Case {
        const wchar_t* path;
        const wchar_t* ext;
        const wchar_t* changed;
    };
    // Dots at the end of the name are dropped before the new extension is added, and an empty
    // extension leaves no dot behind. The dot in the folder "d.x" is not taken for the start of an
    // extension, and an empty path becomes "csv" without a dot.
    const Case cases[] = {
        {L"a.txt", L"", L"a"},     {L"a...", L"", L"a"},        {L"a.", L"bak", L"a.bak"},
        {L"a.txt", L"csv", L"a.csv"}, {L"a", L".csv", L"a.csv"}, {L"a.txt", L".", L"a"},
        {L"a.txt", nullptr, L"a"}, {L"", L"csv", L"csv"},        {L"C:/d.x/f", L"txt", L"C:/d.x/f.txt"},
    };
    for (const Case& test : cases) {
        CFilePath path(test.path);
        path.SetFileExt(test.ext);
        EXPECT_EQ(path, test.changed) << test.path << " with " << (test.ext ? test.ext : L"null");
    }
}

TEST(Path, FileNamePartsAreReplaced) {
    const struct {
        const wchar_t* path;
        const wchar_t* name;
        // The extension survives the change, even if it is only a dot: "old." becomes "n.". In
        // "C:a.txt" the null name leaves just ".txt", and a separator is put in after the drive.
        const wchar_t* changed;
    } shortNames[] = {
        {L"C:\\a\\old.txt", L"new", L"C:/a/new.txt"},
        {L"C:/a/old.", L"n", L"C:/a/n."},
        {L"C:/a/old", L"", L"C:/a/"},
        {L"C:a.txt", nullptr, L"C:/.txt"},
    };
    for (const auto& test : shortNames) {
        CFilePath path(test.path);
        path.SetShortFileName(test.name);
        EXPECT_EQ(path, test.changed) << test.path;
    }
    CFilePath moved(L"sub\\a.txt");
    // The old folder "sub" is replaced, not appended to the new one.
    moved.SetDirPath(CDirPath(L"C:\\x"));
    EXPECT_EQ(moved, L"C:/x/a.txt");
    CFilePath renamed(L"C:/a/b.txt");
    renamed.SetFileName(L"c.csv");
    EXPECT_EQ(renamed, L"C:/a/c.csv");
}

TEST(Path, DirPathOperations) {
    EXPECT_EQ(CDirPath(L"C:\\Data\\Temp\\").GetDirName(), L"Temp");
    // The folder name is cut at its last dot, just like a short file name.
    EXPECT_EQ(CDirPath(L"C:\\Data\\Backup.2024").GetDirName(), L"Backup");
    EXPECT_EQ(CDirPath(L"C:\\a\\b\\").GetParentDirPath(), L"C:/a/");
    // The parent of a drive root is the bare drive without a separator, whereas other parents end
    // in one.
    EXPECT_EQ(CDirPath(L"C:\\").GetParentDirPath(), L"C:");
    EXPECT_EQ(CDirPath(L"/home/").GetParentDirPath(), L"/");
    // Blanks and separators are stripped from the end in whatever mix they come.
    EXPECT_EQ(CDirPath(L"  C:/a/ \\ ").Trimmed(), L"C:/a");
    EXPECT_EQ(CDirPath(L"C:\\a").AppendSubDir(L"b"), L"C:/a/b");
    EXPECT_EQ(CDirPath(L"C:\\a\\").AppendFile(L"f.txt"), L"C:/a/f.txt");
    CDirPath path(L"C:\\x\\.\\y");
    EXPECT_EQ(path.Normalize(), L"C:/x/y");
}

TEST(Path, EqualityWithoutCaseAfterNormalising) {
    const struct {
        const wchar_t* a;
        const wchar_t* b;
        bool folders;
        // Folders compare equal with or without a closing separator, files do not. In the second
        // row normalising leaves no closing separator, so both kinds agree.
        bool files;
    } cases[] = {
        {L"C:\\a", L"C:\\A\\", true, false},
        {L"C:\\a", L"C:\\a\\b\\..", true, true},
        {L"C:\\Data\\", L"c:/data", true, false},
        {L"C:\\", L"C:", true, false},
        {L"C:\\a\\b.txt", L"c:/A/B.TXT", true, true},
        {L"/a", L"/b", false, false},
        {L"", L"", true, true},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(CDirPath(test.a).IsEqual(test.b), test.folders) << test.a << " " << test.b;
        EXPECT_EQ(CFilePath(test.a).IsEqual(test.b), test.files) << test.a << " " << test.b;
    }
}

TEST(Path, CompletingAndUncompleting) {
    // A relative path is put behind the base folder, and the extension is added only to a name
    // that has none. So "/abs/a.txt" stays as it is, and an empty name stays empty.
    EXPECT_EQ(CompleteFilePath(L"sub\\a.txt", L"C:\\x", nullptr), L"C:/x/a.txt");
    EXPECT_EQ(CompleteFilePath(L"a", L"C:/x", L"txt"), L"C:/x/a.txt");
    EXPECT_EQ(CompleteFilePath(L"/abs/a.txt", L"C:/x", L"csv"), L"/abs/a.txt");
    EXPECT_EQ(CompleteFilePath(L"a", L"", L"txt"), L"a.txt");
    EXPECT_EQ(CompleteFilePath(L"", L"C:/x", L"txt"), L"");
    // The reverse takes away the base folder, matched without case, and the extension if it is the
    // one given. The next row has neither, so its path comes back whole.
    EXPECT_EQ(UnCompleteFilePath(L"C:/x/a.txt", L"C:\\X\\", L"txt"), L"a");
    EXPECT_EQ(UnCompleteFilePath(L"C:/y/a.txt", L"C:/x", L"csv"), L"C:/y/a.txt");
    EXPECT_EQ(UnCompleteFilePath(L"C:/x/a.", L"C:/x", nullptr), L"a");
}

TEST(Path, RelativePaths) {
    const struct {
        const wchar_t* path;
        const wchar_t* base;
        const wchar_t* relative;
    } cases[] = {
        {L"C:\\A\\B\\f.txt", L"C:\\A", L"B/f.txt"},
        {L"C:\\A\\X\\f.txt", L"C:\\A\\B\\C", L"../../X/f.txt"},
        {L"C:\\A", L"C:\\A\\B", L"../"},
        {L"C:\\A", L"c:\\a\\", L""},
        {L"C:\\X\\a.txt", L"C:\\Y", L"C:\\X\\a.txt"},
        {L"C:\\a", L"D:\\a", L"C:\\a"},
        {L"C:\\a", L"\\\\srv\\a", L"C:\\a"},
        {L"\\\\srv\\a\\b", L"//SRV/a", L"b"},
        {L"/home/u/a.txt", L"/home/u/", L"a.txt"},
        {L"rel/a", L"/abs", L"rel/a"},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(CalcRelativePath(test.path, test.base), test.relative) << test.path << " from " << test.base;
    }
}

TEST(Path, FileSystemFolders) {
    ScratchFolder scratch;
    EXPECT_TRUE(CDirPath(scratch.Path()).IsWritable());
    EXPECT_FALSE(CDirPath(scratch.Path("missing")).IsWritable());
    {
        // The block keeps this setting away from the checks on the home folder below.
        const ScopedEnvironment tmpdir("TMPDIR", scratch.Native().string());
        // The folder name carries the effective user id, so users who share one temporary folder
        // get different folders.
        EXPECT_EQ(GetTempPathW(), scratch.Path("tresk-" + std::to_string(::geteuid()) + "/"));
    }
    // Both variables point into the scratch folder, so the settings of whoever runs the test play
    // no part.
    const ScopedEnvironment home("HOME", scratch.Native("home").string());
    const ScopedEnvironment config("XDG_CONFIG_HOME", scratch.Native("config").string());
    // The settings file does not exist yet, so the home folder itself is the answer.
    EXPECT_EQ(Path::GetUserDocumentsPath(), scratch.Path("home"));
    scratch.Write("config/user-dirs.dirs",
                  "# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
    // The same call now gives another result, so the settings are read again. The comment and the
    // desktop entry are passed over and $HOME is filled in.
    EXPECT_EQ(Path::GetUserDocumentsPath(), scratch.Path("home/Dokumente"));
}

}  // namespace
