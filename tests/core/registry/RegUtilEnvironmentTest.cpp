// The installation environment: the environment keys, the user's languages,
// the suite's folders found through the machine's hive, installed programs
// and the program registered for an extension, on scratch hives and folders.
#include <tresk/core/registry/RegUtil.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <tresk/core/files/PathFunctions.h>
#include <tresk/platform/system/LastError.h>
#include <tresk/platform/system/MessageSink.h>
#include <tresk/platform/system/registry/RegistryFunctions.h>

#include "support/ScopedEnvironment.h"
#include "support/ScratchRegistry.h"

namespace {

using tresk::testing::ScopedEnvironment;

// Writes the values an installation would leave into scratch hives, makes the matching folders and
// files, and asks CRegUtil what it finds. CRegUtil holds the company and program names for the
// whole process, so the fixture's SetUp sets Firm and App again before each of its tests. Several
// lookups try places in a fixed order; their tests register the weaker candidates first and add
// stronger ones step by step. Results come back through reference arguments, and a preset text
// shows whether a failed call leaves them alone.
const wchar_t* const kMachineEnv = L"Software\\Wow6432Node\\Kovena GmbH\\Env";
// The same key for the company that SetUp chooses, beside the default company's key above.
const wchar_t* const kMachineFirmEnv = L"Software\\Wow6432Node\\Firm\\Env";

// The size is in bytes and counts the closing null, so "fr" takes three times the width of
// wchar_t. A null name writes the key's default value. RegSetKeyValueW makes missing keys on the
// way, so no test has to create them. A failed write is reported but does not end the calling
// test.
void Write(HKEY root, const wchar_t* key, const wchar_t* name, const CString& text) {
    ASSERT_EQ(RegSetKeyValueW(root, key, name, REG_SZ, text.GetString(),
                              static_cast<DWORD>((text.GetLength() + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);
}

std::vector<std::wstring> Items(const CStringList& list) {
    std::vector<std::wstring> items;
    // GetNext returns the item and moves the position on, to null after the last one. An empty
    // list starts with null, so the loop is not entered.
    for (POSITION position = list.GetHeadPosition(); position;) items.emplace_back(list.GetNext(position).View());
    return items;
}

class RegUtilEnvironmentTest : public ::testing::Test {
protected:
    void SetUp() override { CRegUtil::setRegistryKey(L"Firm", L"App"); }
    // A folder of the scratch area, made, with its path ending in '/'.
    CString Folder(const char* relative) {
        // Naming an expected path with this helper also makes the folder. Where a folder has to be
        // missing, the tests use registry.Folder().Path instead.
        registry.Folder().MakeFolder(relative);
        return registry.Folder().Path(relative) + L'/';
    }

    tresk::testing::ScratchRegistry registry;
};

TEST_F(RegUtilEnvironmentTest, EnvironmentKeysDefaultTheCompany) {
    // An empty company falls back to the default one. The flag of the key functions chooses
    // between the company that is set and the default, so after Firm is set, true gives Firm's key
    // and false still gives the default's.
    CRegUtil::setRegistryKey(L"", nullptr);
    EXPECT_EQ(CRegUtil::getEnvKeyName(true), L"Software\\Kovena GmbH\\Env");
    EXPECT_EQ(CRegUtil::getRegCompany(), L"Kovena GmbH");
    EXPECT_EQ(CRegUtil::getEnvLMKeyName(false), L"Software\\Wow6432Node\\Kovena GmbH\\Env");
    CRegUtil::setRegistryKey(L"Firm", nullptr);
    EXPECT_EQ(CRegUtil::getEnvKeyName(true), L"Software\\Firm\\Env");
    EXPECT_EQ(CRegUtil::getEnvKeyName(false), L"Software\\Kovena GmbH\\Env");
    EXPECT_EQ(CRegUtil::getEnvLMKeyName(true), kMachineFirmEnv);
}

TEST_F(RegUtilEnvironmentTest, LanguagesPerCompanyThenFixed) {
    CString language = L"unchanged";
    EXPECT_FALSE(CRegUtil::getLanguage(language, false));
    EXPECT_EQ(language, L"unchanged");
    // Both calls return false when nothing is stored, but this one also writes the default de,
    // while getLanguage leaves its argument alone.
    EXPECT_FALSE(CRegUtil::getPrintLanguage(language, false));
    EXPECT_EQ(language, L"de");

    Write(HKEY_CURRENT_USER, L"Software\\Kovena GmbH\\Env", L"Lang", L"fr");
    // Firm's entry is there but empty, so it is passed over for the default company's fr, which
    // comes back in capitals.
    Write(HKEY_CURRENT_USER, L"Software\\Firm\\Env", L"Lang", L"");
    ASSERT_TRUE(CRegUtil::getLanguage(language, false));
    EXPECT_EQ(language, L"FR");
    CRegUtil::setLanguage(L"en");
    CRegUtil::setPrintLanguage(L"it");
    // The languages given to the setters now win over the fr written above.
    ASSERT_TRUE(CRegUtil::getLanguage(language, false));
    EXPECT_EQ(language, L"EN");
    ASSERT_TRUE(CRegUtil::getPrintLanguage(language, false));
    EXPECT_EQ(language, L"IT");
}

TEST_F(RegUtilEnvironmentTest, PrintLanguagesOfAPrintFile) {
    // The file asked for stands for its siblings: the same stem, an underscore, two letters and
    // the ending. Liste_eng.prn drops out for its three letters and Liste_fr.prn for being a
    // folder, which leaves de and en.
    registry.Folder().Write("M/Liste_de.prn", "");
    registry.Folder().Write("M/Liste_en.prn", "");
    registry.Folder().Write("M/Liste_eng.prn", "");
    registry.Folder().Write("M/Einzeln.prn", "");
    registry.Folder().MakeFolder("M/Liste_fr.prn");
    CStringList names;
    CStringList codes;
    EXPECT_EQ(CRegUtil::enumPrintLanguages(registry.Folder().Path("M/Liste_de.prn"), names, codes), 2);
    EXPECT_EQ(Items(codes), (std::vector<std::wstring>{L"de", L"en"}));
    // No display names are found here, yet the list still gets one entry for each code, so both
    // lists can be walked in step.
    EXPECT_EQ(Items(names), (std::vector<std::wstring>{L"", L""}));

    names.RemoveAll();
    codes.RemoveAll();
    CRegUtil::setLanguage(L"en");
    // Einzeln.prn carries no language in its name, so its one entry is the current language, in
    // capitals.
    EXPECT_EQ(CRegUtil::enumPrintLanguages(registry.Folder().Path("M/Einzeln.prn"), names, codes), 1);
    EXPECT_EQ(Items(codes), (std::vector<std::wstring>{L"EN"}));
    EXPECT_EQ(CRegUtil::enumPrintLanguages(registry.Folder().Path("M/Fehlt.prn"), names, codes), 0);
    // A name with nothing before its ending gives 0, like a missing file.
    EXPECT_EQ(CRegUtil::enumPrintLanguages(L".prn", names, codes), 0);
}

TEST_F(RegUtilEnvironmentTest, CommonFolderCandidatesInTheirOrder) {
    CDirPath dir;
    // Nothing registered: the company's folder below the packages folder.
    EXPECT_FALSE(CRegUtil::getCommonDir(dir, true, false));
    // False does not mean that dir is untouched. It gets the fallback path, which a caller must
    // not take for an existing folder.
    EXPECT_EQ(dir, L"/opt/Firm/");
    EXPECT_FALSE(CRegUtil::getCommonDir(dir, false, false));
    // The fallback folder is spelled KOVENA GmbH, while the registry keys have Kovena GmbH. On a
    // file system that tells case apart, the two must not be swapped.
    EXPECT_EQ(dir, L"/opt/KOVENA GmbH/");

    // An existing library folder gives its parent.
    Write(HKEY_LOCAL_MACHINE, kMachineEnv, L"DllPath", Folder("Common/Dll"));
    ASSERT_TRUE(CRegUtil::getCommonDir(dir, false, false));
    EXPECT_EQ(dir, Folder("Common"));
    ASSERT_TRUE(CRegUtil::getDllPath(dir, true));
    EXPECT_EQ(dir, Folder("Common/Dll"));
    // Without a kovsysDll folder the plain Dll folder is the answer. Once kovsysDll is made beside
    // it, it comes first.
    ASSERT_TRUE(CRegUtil::getKovsysDllPath(dir, true));
    EXPECT_EQ(dir, Folder("Common/Dll"));
    Folder("Common/kovsysDll");
    ASSERT_TRUE(CRegUtil::getKovsysDllPath(dir, true));
    EXPECT_EQ(dir, Folder("Common/kovsysDll"));

    // A registered common folder comes first, the per-company one only when asked for.
    Write(HKEY_LOCAL_MACHINE, kMachineEnv, L"CommonFiles", registry.Folder().Path("Fixed"));
    // The folder Fixed is registered above but not made yet, so the next lookup still ends at the
    // parent of DllPath. A registered folder counts only when it exists, and the Folder call
    // further down brings Fixed into play.
    Write(HKEY_LOCAL_MACHINE, kMachineFirmEnv, L"CommonFiles", Folder("Firm"));
    ASSERT_TRUE(CRegUtil::getCommonDir(dir, false, false));
    EXPECT_EQ(dir, Folder("Common"));
    Folder("Fixed");
    ASSERT_TRUE(CRegUtil::getCommonDir(dir, false, false));
    EXPECT_EQ(dir, Folder("Fixed"));
    // Only the flag differs from the call before: with true, Firm's own entry goes before the
    // default company's.
    ASSERT_TRUE(CRegUtil::getCommonDir(dir, true, false));
    EXPECT_EQ(dir, Folder("Firm"));
}

TEST_F(RegUtilEnvironmentTest, ManufacturerFoldersTwoLevelsDeep) {
    // A folder counts when it holds an MMD folder. Alpha lies one level below Lib and Beta two, so
    // both are found. Alpha/Inner is left out because a folder that counts is not searched
    // further, Gamma because it lies three levels down, and With.Dot because of the dot in its
    // name.
    registry.Folder().MakeFolder("Lib/Alpha/MMD");
    registry.Folder().MakeFolder("Lib/Alpha/Inner/MMD");
    registry.Folder().MakeFolder("Lib/Group/Beta/MMD");
    registry.Folder().MakeFolder("Lib/Group/Deep/Gamma/MMD");
    registry.Folder().MakeFolder("Lib/With.Dot/MMD");
    registry.Folder().MakeFolder("Plus/Delta/MMD");
    registry.Folder().MakeFolder("App/BIN/DataSrc/Epsilon/MMD");
    Write(HKEY_LOCAL_MACHINE, kMachineEnv, L"CommonLib", registry.Folder().Path("Lib"));
    // This value is a list parted by semicolons that ends at its first empty entry. Ignored comes
    // after the double semicolon, so it is not searched, although Zeta below it would count.
    Write(HKEY_LOCAL_MACHINE, kMachineEnv, L"CommonLibPlus",
          registry.Folder().Path("Plus") + L";" + registry.Folder().Path("App/BIN/DataSrc") + L";;" +
              registry.Folder().Path("Ignored"));
    registry.Folder().MakeFolder("Ignored/Zeta/MMD");

    // The order is part of the result: finds below CommonLib come first, then those of
    // CommonLibPlus in the order of its entries.
    const std::vector<std::wstring> expected{Folder("Lib/Alpha").GetString(), Folder("Lib/Group/Beta").GetString(),
                                             Folder("Plus/Delta").GetString(),
                                             Folder("App/BIN/DataSrc/Epsilon").GetString()};
    CStringList dirs;
    EXPECT_TRUE(CRegUtil::getAllHerstellerDirs(dirs, false));
    EXPECT_EQ(Items(dirs), expected);
    CStringList reversed;
    EXPECT_TRUE(CRegUtil::getAllHerstellerDirsReversed(reversed, false));
    EXPECT_EQ(Items(reversed), std::vector<std::wstring>(expected.rbegin(), expected.rend()));

    // The installer leaves out the data sources of a program's BIN folder.
    CRegUtil::setRegistryKey(nullptr, L"kovInstaller2");
    dirs.RemoveAll();
    CRegUtil::getAllHerstellerDirs(dirs, false);
    // The folder below App/BIN/DataSrc is the last of the four, so the first three remain.
    EXPECT_EQ(Items(dirs), std::vector<std::wstring>(expected.begin(), expected.begin() + 3));

    // Entries of each folder, files and folders alike, without hidden ones.
    registry.Folder().Write("Plus/Delta/Sub/a.dat", "");
    registry.Folder().Write("Plus/Delta/Sub/.hidden.dat", "");
    registry.Folder().MakeFolder("Plus/Delta/Sub/b.dat");
    CStringList found;
    // Sub is looked for below each manufacturer folder. Only Delta has one, so its two entries are
    // the whole result.
    CRegUtil::findCommonLibDirs(found, L"Sub", L"*.dat", false);
    EXPECT_EQ(Items(found), (std::vector<std::wstring>{(Folder("Plus/Delta/Sub") + L"a.dat").GetString(),
                                                       (Folder("Plus/Delta/Sub") + L"b.dat").GetString()}));
}

TEST_F(RegUtilEnvironmentTest, CalculationAndAddressBookFolders) {
    Write(HKEY_LOCAL_MACHINE, kMachineEnv, L"CommonFiles", Folder("Common"));
    CDirPath dir;
    // The common folder exists but has no Kalkulation in it, so the lookup fails until the next
    // line makes one.
    EXPECT_FALSE(CRegUtil::getKalkPath(dir, false));
    Folder("Common/Kalkulation");
    ASSERT_TRUE(CRegUtil::getKalkPath(dir, false));
    EXPECT_EQ(dir, Folder("Common/Kalkulation"));
    // The user's entry comes before the common folder and is accepted although no such folder is
    // made here.
    Write(HKEY_CURRENT_USER, L"Software\\Firm\\Env", L"Kalkulation", L"/elsewhere");
    ASSERT_TRUE(CRegUtil::getKalkPath(dir, false));
    EXPECT_EQ(dir, L"/elsewhere");

    {
        const tresk::messages::CapturedMessages captured;
        EXPECT_FALSE(CRegUtil::getAdrPath20(dir, false));
        ASSERT_EQ(captured.Messages().size(), 1u);
        // The literal is cut after \x00DC and the second \x00FC because a hex escape takes in
        // every hex digit that follows. Without the cuts, the b and the f of the text would become
        // part of the numbers.
        EXPECT_EQ(captured.Messages()[0].text,
                  L"Der Pfad f\x00FCr das Adressbuch wurde nicht gefunden. \x00DC" L"berpr\x00FC" L"fen Sie den "
                  L"folgenden Pfad:\n" + registry.Folder().Path("Common/Adressen/"));
        // No icon bits are set here, while the missing address book below is told with an error
        // icon.
        EXPECT_EQ(captured.Messages()[0].type & MB_ICONMASK, 0u);
    }
    // A registered folder without a separator at its end.
    Write(HKEY_CURRENT_USER, L"Software\\Kovena GmbH\\Env", L"Adressen20", registry.Folder().Path("Adr"));
    registry.Folder().Write("Adr/Adress20.adr", "");
    CFilePath file;
    ASSERT_TRUE(CRegUtil::getAdrBuch(file, false));
    EXPECT_EQ(file, registry.Folder().Path("Adr/Adress20.adr"));
    registry.Folder().Write("Adr2/other", "");
    Write(HKEY_CURRENT_USER, L"Software\\Kovena GmbH\\Env", L"Adressen20", Folder("Adr2"));
    const tresk::messages::CapturedMessages captured;
    // The folder exists but holds a different file. The call fails, and file still gets the path
    // that was looked for.
    EXPECT_FALSE(CRegUtil::getAdrBuch(file, false));
    EXPECT_EQ(file, registry.Folder().Path("Adr2/Adress20.adr"));
    ASSERT_EQ(captured.Messages().size(), 1u);
    EXPECT_EQ(captured.Messages()[0].type & MB_ICONMASK, MB_ICONERROR);
}

TEST_F(RegUtilEnvironmentTest, InstalledProgramsAndTheProjectManagement) {
    const wchar_t* installations = L"Software\\Wow6432Node\\Kovena GmbH\\Installations\\KOVENA Vovuzovezuzu Reravi";
    CFilePath exe;
    {
        const tresk::messages::CapturedMessages captured;
        // With false as the last argument the failure is told to the user; the later calls pass
        // true and stay silent.
        EXPECT_FALSE(CRegUtil::findInstallerExeFile(exe, false));
        ASSERT_EQ(captured.Messages().size(), 1u);
        EXPECT_EQ(captured.Messages()[0].text, L"KOVENA Vovuzovezuzu Reravi wurde nicht gefunden.");
        EXPECT_EQ(captured.Messages()[0].type & MB_ICONMASK, MB_ICONWARNING);
    }
    Write(HKEY_LOCAL_MACHINE, installations, L"TargetDir", Folder("Installer"));
    CDirPath dir;
    EXPECT_TRUE(CRegUtil::findInstalledProgramDir(L"KOVENA Vovuzovezuzu Reravi", dir));
    // The folder is registered and exists, so the lookup above succeeds, but the program file is
    // still missing from it.
    EXPECT_FALSE(CRegUtil::findInstallerExeFile(exe, true));
    registry.Folder().Write("Installer/kovInstaller.exe", "");
    ASSERT_TRUE(CRegUtil::findInstallerExeFile(exe, true));
    EXPECT_EQ(exe, Folder("Installer") + L"kovInstaller.exe");

    Write(HKEY_LOCAL_MACHINE, L"Software\\Wow6432Node\\Kovena GmbH\\Installations\\Kovena Updater", L"TargetDir",
          registry.Folder().Path("Missing"));
    // The entry names a folder that does not exist. The result is false, but dir still gets the
    // registered path.
    EXPECT_FALSE(CRegUtil::findInstalledProgramDir(L"Kovena Updater", dir));
    EXPECT_EQ(dir, registry.Folder().Path("Missing"));
    CString updater;
    EXPECT_FALSE(CRegUtil::getOnlineUpdate2k(updater, true));

    CString value = L"unchanged";
    {
        const tresk::messages::CapturedMessages captured;
        EXPECT_FALSE(CRegUtil::getProjektverwaltung(value, false));
        ASSERT_EQ(captured.Messages().size(), 1u);
        EXPECT_EQ(captured.Messages()[0].type & MB_ICONMASK, 0u);
    }
    // Here a failed read leaves the argument alone, unlike the folder lookups, which fill it even
    // when they fail.
    EXPECT_EQ(value, L"unchanged");
    // Found means read, even when empty.
    Write(HKEY_LOCAL_MACHINE, kMachineEnv, L"Prv", L"");
    EXPECT_TRUE(CRegUtil::getProjektverwaltung(value, true));
    EXPECT_EQ(value, L"");
    // Firm's entry is read before the default company's empty one.
    Write(HKEY_LOCAL_MACHINE, kMachineFirmEnv, L"Prv", L"prv.exe");
    EXPECT_TRUE(CRegUtil::getProjektverwaltung(value, true));
    EXPECT_EQ(value, L"prv.exe");
}

// One registered command line and the program that must be taken from it, once bare and once in
// quotes.
struct CommandCase {
    const char* label;
    const wchar_t* command;
    const wchar_t* program;
    // Quotes are expected even around a program without blanks.
    const wchar_t* quotedProgram;
};

void PrintTo(const CommandCase& command, std::ostream* stream) { *stream << command.label; }

class RegisteredPrograms : public ::testing::TestWithParam<CommandCase> {
protected:
    tresk::testing::ScratchRegistry registry;
};

TEST_P(RegisteredPrograms, TakeTheProgramTokenOfTheOpenCommand) {
    const ScopedEnvironment programs("TRESK_TEST_PROGRAMS", "/usr/lib/programs");
    // The lookup takes two steps: the default value of .tre names the class Tresk.Tree, and that
    // class's open command holds the command line.
    Write(HKEY_LOCAL_MACHINE, L"Software\\Classes\\.tre", nullptr, L"Tresk.Tree");
    Write(HKEY_LOCAL_MACHINE, L"Software\\Classes\\Tresk.Tree\\shell\\open\\command", nullptr, GetParam().command);
    CString program;
    // The extension is accepted with or without its dot. The last argument asks for quotes around
    // the program.
    ASSERT_TRUE(CRegUtil::getAppFromExtension(L"tre", program, false));
    EXPECT_EQ(program, GetParam().program);
    ASSERT_TRUE(CRegUtil::getAppFromExtension(L".tre", program, true));
    EXPECT_EQ(program, GetParam().quotedProgram);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, RegisteredPrograms,
    ::testing::Values(
        CommandCase{"QuotedPlaceholder", L"C:\\App\\app.exe \"%1\"", L"C:\\App\\app.exe", L"\"C:\\App\\app.exe\""},
        CommandCase{"QuotedProgramWithBlanks", L"\"C:\\Program Files\\App\\app.exe\" \"%1\"",
                    L"C:\\Program Files\\App\\app.exe", L"\"C:\\Program Files\\App\\app.exe\""},
        CommandCase{"UnquotedProgramWithBlanks", L"C:\\Program Files\\App\\APP.EXE %1",
                    L"C:\\Program Files\\App\\APP.EXE", L"\"C:\\Program Files\\App\\APP.EXE\""},
        CommandCase{"ArgumentsWithDots",
                    L"rundll32.exe \"C:\\Program Files\\Viewer\\PhotoViewer.dll\", ImageView_Fullscreen %1",
                    L"rundll32.exe", L"\"rundll32.exe\""},
        CommandCase{"FileNameArgument", L"/usr/bin/viewer --open file.name %1", L"/usr/bin/viewer", L"\"/usr/bin/viewer\""},
        CommandCase{"PlaceholderRightAfterTheProgram", L"/usr/bin/app.bin%1", L"/usr/bin/app.bin", L"\"/usr/bin/app.bin\""},
        CommandCase{"EnvironmentExpanded", L"%TRESK_TEST_PROGRAMS%/tree.run %1", L"/usr/lib/programs/tree.run",
                    L"\"/usr/lib/programs/tree.run\""}),
    [](const ::testing::TestParamInfo<CommandCase>& tested) { return std::string(tested.param.label); });

TEST_F(RegUtilEnvironmentTest, UserChoiceAndOtherVerbs) {
    CString program;
    EXPECT_FALSE(CRegUtil::getAppFromExtension(L"tre", program, false));
    Write(HKEY_LOCAL_MACHINE, L"Software\\Classes\\.tre", nullptr, L"Tresk.Tree");
    Write(HKEY_LOCAL_MACHINE, L"Software\\Classes\\Tresk.Tree\\shell\\open\\command", nullptr, L"/usr/bin/open-it %1");
    // Chosen has an edit command but no open command, so another verb has to serve. Its class lies
    // in the user's hive, while Tresk.Tree lies in the machine's.
    Write(HKEY_CURRENT_USER, L"Software\\Classes\\Chosen\\shell\\edit\\command", nullptr, L"/usr/bin/edit-it %1");
    Write(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.tre\\UserChoice",
          L"ProgId", L"Chosen");
    ASSERT_TRUE(CRegUtil::getAppFromExtension(L"tre", program, false));
    EXPECT_EQ(program, L"/usr/bin/edit-it");
    // No class named Unknown is registered, so the user's choice leads nowhere and the lookup goes
    // back to the class of .tre.
    Write(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.tre\\UserChoice",
          L"ProgId", L"Unknown");
    ASSERT_TRUE(CRegUtil::getAppFromExtension(L"tre", program, false));
    EXPECT_EQ(program, L"/usr/bin/open-it");
}

TEST_F(RegUtilEnvironmentTest, SystemFoldersAndOwner) {
    {
        const ScopedEnvironment data("XDG_DATA_HOME", "/home/someone/data");
        CDirPath dir;
        ASSERT_TRUE(CRegUtil::getLocalAppDataPath(dir));
        // The path gets a closing slash that the variable does not have.
        EXPECT_EQ(dir, L"/home/someone/data/");
    }
    CString temp;
    ASSERT_TRUE(CRegUtil::getWindowsTempPath(temp));
    EXPECT_EQ(temp, GetTempPathW());

    CString owner = L"unchanged";
    CRegUtil::getRegisteredOwner(owner);
    // Without an entry the argument keeps its text, so a caller who wants an empty owner must pass
    // an empty string.
    EXPECT_EQ(owner, L"unchanged");
    // This key has no Wow6432Node level, unlike the suite's own keys in the machine's hive.
    Write(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Windows NT\\CurrentVersion", L"RegisteredOwner", L"Planungsb\x00FCro");
    CRegUtil::getRegisteredOwner(owner);
    EXPECT_EQ(owner, L"Planungsb\x00FCro");
}

}  // namespace
