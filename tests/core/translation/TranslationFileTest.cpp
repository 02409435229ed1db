// Entries of translation files: separator, escapes, context tags and the
// trailing-character rule.
#include <tresk/core/translation/TranslationFile.h>

#include <gtest/gtest.h>

#include "support/HugeFiles.h"
#include "support/ScratchFolder.h"

namespace {

// Feeds lines to a CTranslationFile and looks keys up to see how the lines were split, unescaped
// and adjusted. Read does this for a single lookup with a new file object, so its cases cannot
// influence each other. Tests about repeated reading keep one object, because they depend on what
// an earlier ReadEntries or SetTranslation left in it. The last test goes through real files and
// checks that their size is judged before memory is taken.
CString Read(std::initializer_list<const wchar_t*> lines, const wchar_t* key, bool* found = nullptr) {
    CStringList array;
    for (const wchar_t* line : lines) array.AddTail(line);
    CTranslationFile file(L"/x/wordbook.fr", L"FR");
    file.ReadEntries(array);
    CString target;
    const bool hit = file.Lookup(key, target);
    // An entry with an empty target and a missing entry both give an empty text, so the hit is
    // reported separately.
    if (found) *found = hit;
    return target;
}

TEST(TranslationFile, ReadsEntriesOfLines) {
    // The target's end follows the key's last character: "Summe:" turns "Total" into "Total:", and
    // "Anzahl" takes the blank off "Number ". Only that one character counts, so "Frage: " adds no
    // colon to "Question ". The first separator splits the line and needs a blank on both sides.
    // Two backslashes and an n become a backslash and a line break, so the line break is resolved
    // before the doubled backslash. Differing placeholders, %s against %d, give no entry.
    struct Case {
        const wchar_t* line;
        const wchar_t* key;
        const wchar_t* target;  // null: no entry
    } cases[] = {
        {L"Abbrechen <*> Annuler", L"Abbrechen", L"Annuler"},
        {L"Eins\\nZwei <*> One\\nTwo", L"Eins\nZwei", L"One\nTwo"},
        {L"@Dialog@\xD6" L"ffnen <*> @Dialog@Open", L"@Dialog@\xD6" L"ffnen", L"Open"},
        {L"Summe: <*> Total", L"Summe:", L"Total:"},
        {L"Anzahl <*> Number ", L"Anzahl", L"Number"},
        {L"Wert  <*> Value", L"Wert ", L"Value "},
        {L"Frage:  <*> Question ", L"Frage: ", L"Question "},
        {L"A <*> ", L"A", nullptr},
        {L"A <*> B <*> C", L"A", L"B <*> C"},
        {L"Kein Trenner", L"Kein Trenner", nullptr},
        {L"Nur <*>Tag", L"Nur <*>Tag", nullptr},
        {L"Leer <*> @Kontext@", L"Leer", L""},
        {L"Tab\\tEnde\\r <*> Tab\\tend\\r", L"Tab\tEnde\r", L"Tab\tend\r"},
        {L"Sag \\\"Ja\\\" <*> Say \\\"yes\\\"", L"Sag \"Ja\"", L"Say \"yes\""},
        {L"Pfad\\\\n <*> Path\\\\n", L"Pfad\\\n", L"Path\\\n"},
        {L"Ordner \\\\ <*> Folder \\\\", L"Ordner \\", L"Folder \\"},
        {L"Datei %s fehlt <*> File %d missing", L"Datei %s fehlt", nullptr},
    };
    for (const Case& c : cases) {
        bool found = false;
        const CString target = Read({c.line}, c.key, &found);
        EXPECT_EQ(found, c.target != nullptr) << CStringA(c.line).GetString();
        if (c.target) {
            EXPECT_EQ(target, c.target) << CStringA(c.line).GetString();
        }
    }
}

TEST(TranslationFile, LastLineOfSourceWins) {
    // The line without a separator is skipped and does not end the reading.
    EXPECT_EQ(Read({L"Ja <*> Oui", L"Kopf ohne Trenner", L"Ja <*> Si"}, L"Ja"), L"Si");
}

TEST(TranslationFile, ReadingReplacesOnlyTheFilesEntries) {
    CTranslationFile file(L"/x/wordbook.fr", L"FR");
    file.SetTranslation(L"Nein", L"Non");
    CStringList lines;
    lines.AddTail(L"Ja <*> Oui");
    lines.AddTail(L"Danke <*> Merci");
    file.ReadEntries(lines);
    lines.RemoveAll();
    lines.AddTail(L"Ja <*> Si");
    // The second reading drops what the first one brought, so "Danke" disappears, while the pair
    // set through SetTranslation is kept apart and survives.
    file.ReadEntries(lines);
    CString target;
    EXPECT_TRUE(file.Lookup(L"Nein", target) && target == L"Non") << "a pair entered in memory was lost";
    EXPECT_TRUE(file.Lookup(L"Ja", target) && target == L"Si");
    EXPECT_FALSE(file.Lookup(L"Danke", target)) << "an entry of the earlier reading stayed";
}

// A translation file too large for a text is refused before any of it is
// read: the child below may take no more than 512 MiB.
TEST(TranslationFileDeathTest, RefusesHugeFilesBeforeReadingThem) {
    tresk::testing::ScratchFolder scratch;
    // Sparse files have a size but take hardly any disk space, which makes a tebibyte possible
    // here.
    tresk::testing::MakeSparseFile(scratch.Native("wordbook.fr"), tresk::testing::kTebibyte);
    // A second size that is above the signed 32-bit range but still within the unsigned one.
    tresk::testing::MakeSparseFile(scratch.Native("wordbook.en"), 3 * tresk::testing::kGibibyte);
    // The statement runs in a child process, so the address space limit does not touch the other
    // tests. The child ends with 0 only if both lookups fail in the ordinary way; running out of
    // memory would end it differently.
    EXPECT_EXIT(
        {
            tresk::testing::LimitAddressSpaceGrowth(512 << 20);
            CTranslationFile huge(scratch.Path("wordbook.fr"), L"FR");
            CTranslationFile large(scratch.Path("wordbook.en"), L"EN");
            CString target;
            std::_Exit(!huge.Lookup(L"Abbrechen", target) && !large.Lookup(L"Abbrechen", target) ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
