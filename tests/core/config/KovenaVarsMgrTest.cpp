// CKovenaVarsMgr: the two tables, typed access, removal, and the
// configuration-variable file written and read back.
#include <tresk/core/config/KovenaVarsMgr.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <tresk/platform/system/MessageSink.h>

#include "support/ScratchFolder.h"

namespace {

// Exercises CKovenaVarsMgr, which keeps named values of type int, double or text in two separate
// tables, one saved to a file and one held in memory only. The tests cover creating, replacing,
// reading and removing values, and then the file format in both directions. Loading comes before
// saving: LoadCfgFile also sets the file that SaveCfgFile writes, and it clears both tables, so
// values are added after it.
constexpr auto kSaved = eVarSaveToFile;
constexpr auto kMemory = eVarMemoryOnly;
// The UTF-8 byte-order mark, which a saved file starts with even when the loaded one had none.
const std::string kMark = "\xEF\xBB\xBF";

TEST(KovenaVarsMgr, MakeKeepsTheFirstValueAndSetReplacesIt) {
    CKovenaVarsMgr vars;
    // The result 2 means that the name was created and 1 that it existed already. In that case
    // make leaves the value alone, while set replaces it.
    EXPECT_EQ(vars.make(L"Count", 5, kSaved), 2);
    EXPECT_EQ(vars.make(L"Count", 7, kSaved), 1);
    EXPECT_EQ(vars.getInt(L"Count", kSaved, 0), 5);
    EXPECT_EQ(vars.set(L"Count", 7, kSaved), 1);
    EXPECT_EQ(vars.getInt(L"Count", kSaved, 0), 7);
    // set may change the type; the typed readers then see the new one only.
    EXPECT_EQ(vars.set(L"Count", CString(L"seven"), kSaved), 1);
    EXPECT_EQ(vars.getInt(L"Count", kSaved, -1), -1);
    EXPECT_EQ(vars.getString(L"Count", kSaved, L""), CString(L"seven"));
    // Only the name matters to make, so a value of any type blocks it.
    EXPECT_EQ(vars.make(L"Count", CString(L"eight"), kSaved), 1);
    EXPECT_EQ(vars.getString(L"Count", kSaved), CString(L"seven"));
}

TEST(KovenaVarsMgr, TypedReadersNeedTheExactType) {
    CKovenaVarsMgr vars;
    vars.make(L"Factor", 1.5, kSaved);
    int number = 3;
    // A stored double is not converted to int: the call returns 0 and leaves number untouched.
    EXPECT_EQ(vars.get(L"Factor", number, kSaved), 0);
    EXPECT_EQ(number, 3);
    EXPECT_NE(vars.hasVar(L"Factor", kSaved), 0);
    double factor = 0;
    EXPECT_EQ(vars.get(L"Factor", factor, kSaved), 1);
    EXPECT_EQ(factor, 1.5);
    // Names are case-sensitive, and the two tables do not see each other's names.
    EXPECT_EQ(vars.hasVar(L"factor", kSaved), 0);
    EXPECT_EQ(vars.hasVar(L"Factor", kMemory), 0);
    // Without a fallback argument a missing int reads as the largest int, so a stored value of
    // that size looks the same as a missing one.
    EXPECT_EQ(vars.getInt(L"Missing", kSaved), 2147483647);
    EXPECT_TRUE(vars.getBool(L"Missing", kSaved, true));
    vars.make(L"Switch", 0, kMemory);
    // A bool is read from an int variable: the stored 0 gives false and wins over the fallback.
    EXPECT_FALSE(vars.getBool(L"Switch", kMemory, true));
    EXPECT_EQ(vars.getString(L"Missing", kSaved, L"fallback"), CString(L"fallback"));
}

TEST(KovenaVarsMgr, VariantsCarryTextsTheStoreOwns) {
    CKovenaVarsMgr vars;
    VARIANT text;
    text.vt = VT_LPWSTR;
    // For VT_LPWSTR the store expects byref to point to a CString made with new, not to an array
    // of characters.
    text.byref = new CString(L"first");
    EXPECT_EQ(vars.make(L"Path", text, kSaved), 2);
    // Handed over, not kept: the store deletes the text itself.
    VARIANT other;
    other.vt = VT_LPWSTR;
    other.byref = new CString(L"second");
    EXPECT_EQ(vars.make(L"Path", other, kSaved), 1);

    VARIANT stored;
    // This hands out the store's own pointer, not a copy, so the caller must not delete it.
    ASSERT_EQ(vars.get(L"Path", stored, kSaved), 1);
    EXPECT_EQ(stored.vt, VT_LPWSTR);
    EXPECT_EQ(stored.byref, text.byref);
    // Setting the stored value again keeps it alive.
    EXPECT_EQ(vars.set(L"Path", stored, kSaved), 1);
    EXPECT_EQ(vars.getString(L"Path", kSaved), CString(L"first"));
    VARIANT number;
    number.vt = VT_INT;
    number.intVal = 4;
    // Replacing the text with a number ends the text's life: text.byref and stored.byref must not
    // be used from here on.
    EXPECT_EQ(vars.set(L"Path", number, kSaved), 1);
    EXPECT_EQ(vars.getInt(L"Path", kSaved), 4);
}

TEST(KovenaVarsMgr, UnknownTablesStoreNothing) {
    CKovenaVarsMgr vars;
    // A value that names neither table. The calls below return 0 and do not fall back to the saved
    // table.
    const auto none = static_cast<EVarSaveType>(2);
    EXPECT_EQ(vars.make(L"A", 1, none), 0);
    EXPECT_EQ(vars.set(L"A", CString(L"x"), none), 0);
    VARIANT text;
    text.vt = VT_LPWSTR;
    text.byref = new CString(L"dropped");
    EXPECT_EQ(vars.set(L"A", text, none), 0);
    EXPECT_EQ(vars.hasVar(L"A", none), 0);
    EXPECT_EQ(vars.resetVars(L"", none), 0);
    EXPECT_EQ(vars.hasVar(L"A", kSaved), 0);
}

TEST(KovenaVarsMgr, ResetRemovesNamesHoldingThePart) {
    CKovenaVarsMgr vars;
    vars.make(L"EXDIALOG_PIN", 1, kSaved);
    vars.make(L"EXDIALOG_CENTER", 0, kSaved);
    vars.make(L"Other", CString(L"text"), kSaved);
    vars.make(L"EXDIALOG_PIN", 1, kMemory);
    // Removes the names that contain the part and returns how many went, here two. The variable of
    // the same name in the other table stays.
    EXPECT_EQ(vars.resetVars(L"EXDIALOG", kSaved), 2);
    EXPECT_EQ(vars.hasVar(L"EXDIALOG_PIN", kSaved), 0);
    EXPECT_NE(vars.hasVar(L"EXDIALOG_PIN", kMemory), 0);
    // The part is compared with case, so nothing matches.
    EXPECT_EQ(vars.resetVars(L"exdialog", kMemory), 0);
    // An empty part matches every name; only "Other" was left to count.
    EXPECT_EQ(vars.resetVars(L"", kSaved), 1);
    vars.resetVars();
    EXPECT_EQ(vars.hasVar(L"EXDIALOG_PIN", kMemory), 0);
}

TEST(KovenaVarsMgr, SavesTheSortedSavedTableAsUtf8WithCrLf) {
    tresk::testing::ScratchFolder folder;
    folder.Write("vars.cfg", "KOVENA Config File\r\n");
    CKovenaVarsMgr vars;
    // Loading the bare header first gives the manager the path to save to.
    ASSERT_EQ(vars.LoadCfgFile(folder.Path("vars.cfg")), 1);
    vars.make(L"Pfad", CString(L"C:\\Daten"), kSaved);
    vars.make(L"EXDIALOG_PIN", 1, kSaved);
    vars.make(L"Faktor", 1.5, kSaved);
    vars.make(L"Zero", 0.0, kSaved);
    vars.make(L"Small", 0.1234567, kSaved);
    vars.make(L"Text", CString(L"a=b:c\r\nd\u00e9"), kSaved);
    vars.make(L"Session", 9, kMemory);
    ASSERT_EQ(vars.SaveCfgFile(), 1);
    // A line is kind=name=value, where kind 0 is a double, 1 an int and 2 a text, sorted by kind
    // and then by name. Doubles keep six significant digits, so 0.1234567 becomes 0.123457. In
    // texts a colon is written as U+00AE, a carriage return as &r and a line feed as &n, which
    // keeps each variable on one line. "Session" is absent because it is held in memory only. The
    // literal is broken after \xAE because the following c would be read as another hex digit.
    EXPECT_EQ(folder.Read("vars.cfg"), kMark +
                                           "KOVENA Config File\r\n"
                                           "0=Faktor=1.5\r\n"
                                           "0=Small=0.123457\r\n"
                                           "0=Zero=0\r\n"
                                           "1=EXDIALOG_PIN=1\r\n"
                                           "2=Pfad=C\xC2\xAE\\Daten\r\n"
                                           "2=Text=a=b\xC2\xAE" "c&r&nd\xC3\xA9\r\n");

    CKovenaVarsMgr again;
    again.make(L"Session", 9, kMemory);
    ASSERT_EQ(again.LoadCfgFile(folder.Path("vars.cfg")), 1);
    // Only the first two equals signs separate fields, so the one inside the text survives, and
    // the replaced characters come back.
    EXPECT_EQ(again.getString(L"Text", kSaved), CString(L"a=b:c\r\nd\u00e9"));
    EXPECT_EQ(again.getString(L"Pfad", kSaved), CString(L"C:\\Daten"));
    double small = 0;
    EXPECT_EQ(again.get(L"Small", small, kSaved), 1);
    EXPECT_EQ(small, 0.123457);
    EXPECT_EQ(again.getInt(L"EXDIALOG_PIN", kSaved), 1);
    // Loading also clears the memory table, and the file has nothing to refill it with.
    EXPECT_EQ(again.hasVar(L"Session", kMemory), 0);
}

TEST(KovenaVarsMgr, SortsByUtf16CodeUnits) {
    tresk::testing::ScratchFolder folder;
    folder.Write("vars.cfg", "KOVENA Config File\r\n");
    CKovenaVarsMgr vars;
    ASSERT_EQ(vars.LoadCfgFile(folder.Path("vars.cfg")), 1);
    // U+FFFD is below U+1F600 as a code point, above its surrogates D83D DE00.
    vars.make(L"\uFFFD", 1, kSaved);
    // Its first unit D83D is below FFFD, so this name is written first, although its code point is
    // the higher one.
    vars.make(L"\U0001F600", 2, kSaved);
    ASSERT_EQ(vars.SaveCfgFile(), 1);
    EXPECT_EQ(folder.Read("vars.cfg"), kMark + "KOVENA Config File\r\n1=\xF0\x9F\x98\x80=2\r\n1=\xEF\xBF\xBD=1\r\n");
}

TEST(KovenaVarsMgr, LoadReadsKindsLeniently) {
    tresk::testing::ScratchFolder folder;
    // Kind 7 and an empty kind are skipped, but the letter x counts as 0 and makes a double. A
    // comma serves as decimal point, and a blank number reads as 0.
    folder.Write("vars.cfg",
                 "KOVENA Config File\r\n"
                 "7=Ignored=1\r\n"
                 "x=Letter=1\r\n"
                 "=Empty=1\r\n"
                 "0=Comma=1,25\r\n"
                 "0=Blank=\r\n"
                 "1=Twice=1\r\n"
                 "1=Twice=2\r\n"
                 "2=Umlaut=Gr\xFC\xDF" "e\r\n"
                 "2=NoValue\r\n");
    CKovenaVarsMgr vars;
    ASSERT_EQ(vars.LoadCfgFile(folder.Path("vars.cfg")), 1);
    EXPECT_EQ(vars.hasVar(L"Ignored", kSaved), 0);
    EXPECT_EQ(vars.hasVar(L"Empty", kSaved), 0);
    double number = 0;
    EXPECT_EQ(vars.get(L"Letter", number, kSaved), 1);
    EXPECT_EQ(number, 1.0);
    EXPECT_EQ(vars.get(L"Comma", number, kSaved), 1);
    EXPECT_EQ(number, 1.25);
    EXPECT_EQ(vars.get(L"Blank", number, kSaved), 1);
    EXPECT_EQ(number, 0.0);
    // The first of two lines with the same name wins, as with make.
    EXPECT_EQ(vars.getInt(L"Twice", kSaved), 1);
    // Without a byte-order mark the file is code page 1252.
    EXPECT_EQ(vars.getString(L"Umlaut", kSaved), CString(L"Gr\u00fc\u00dfe"));
    // The fallback is not used, so the variable exists: a line without a second equals sign gives
    // an empty text.
    EXPECT_EQ(vars.getString(L"NoValue", kSaved, L"x"), CString(L""));
}

TEST(KovenaVarsMgr, LoadOfEmptyOrMissingFilesFailsWithEmptyTables) {
    tresk::testing::ScratchFolder folder;
    folder.Write("header.cfg", "KOVENA Config File\r\n");
    folder.Write("empty.cfg", "");
    CKovenaVarsMgr vars;
    vars.make(L"Old", 1, kSaved);
    vars.make(L"Kept", 1, kMemory);
    // A file with only the header loads successfully and leaves both tables empty.
    EXPECT_EQ(vars.LoadCfgFile(folder.Path("header.cfg")), 1);
    EXPECT_EQ(vars.hasVar(L"Old", kSaved), 0);
    EXPECT_EQ(vars.hasVar(L"Kept", kMemory), 0);
    // Added again to show that a failing load clears the table as well.
    vars.make(L"Old", 1, kSaved);
    EXPECT_EQ(vars.LoadCfgFile(folder.Path("empty.cfg")), 0);
    EXPECT_EQ(vars.hasVar(L"Old", kSaved), 0);
    EXPECT_EQ(vars.LoadCfgFile(folder.Path("missing.cfg")), 0);
}

TEST(KovenaVarsMgr, FailedSaveShowsTheMessageAndKeepsTheOldFile) {
    tresk::testing::ScratchFolder folder;
    CKovenaVarsMgr vars;
    tresk::messages::CapturedMessages messages;
    // Nothing was loaded, so there is no path to save to: the call fails without a message box.
    EXPECT_EQ(vars.SaveCfgFile(), 0);
    EXPECT_TRUE(messages.Messages().empty());

    folder.Write("vars.cfg", "KOVENA Config File\r\n1=A=1\r\n");
    ASSERT_EQ(vars.LoadCfgFile(folder.Path("vars.cfg")), 1);
    vars.set(L"A", 2, kSaved);
    // Write permission is removed so that opening the file for saving fails. This needs an
    // ordinary user, as root may write regardless of the mode.
    ASSERT_EQ(::chmod(folder.Native("vars.cfg").c_str(), 0444), 0);
    EXPECT_EQ(vars.SaveCfgFile(), 0);
    // The old content is complete, so the failed save did not truncate it.
    EXPECT_EQ(folder.Read("vars.cfg"), "KOVENA Config File\r\n1=A=1\r\n");
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, CString(L"Error creating file:\n") + folder.Path("vars.cfg"));
    EXPECT_EQ(messages.Messages()[0].type & MB_ICONMASK, MB_ICONERROR);
}

TEST(KovenaVarsMgr, OneInstancePerProcess) {
    // The other tests build their own managers, so the values they store do not reach this shared
    // one.
    EXPECT_EQ(CKovenaVarsMgr::GetInstance(), CKovenaVarsMgr::GetInstance());
}

}  // namespace
