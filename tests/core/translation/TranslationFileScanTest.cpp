// Translation files on disk: which files a module finds beside its file, and
// how a file is read on the first lookup in its language.
#include <tresk/core/translation/TranslationModule.h>

#include <gtest/gtest.h>

#include <vector>

#include "support/ScratchFolder.h"

using tresk::testing::ScratchFolder;

namespace {

// Creates translation files in a scratch folder, lets a CTranslationModule find them, and looks
// texts up in the languages found. Scanning only registers paths; a file's content is read at the
// first lookup that needs it and then kept until Reload. The tests rely on this order by changing
// or deleting files between scan, lookup and reload. FileNames returns the names of the files
// found in the order of the languages asked for and skips a language without a file.
std::vector<CString> FileNames(const CTranslationModule& module, std::initializer_list<const wchar_t*> languages) {
    std::vector<CString> names;
    for (const wchar_t* language : languages) {
        if (const CTranslationFile* file = module.FindFileByLanguage(language)) {
            names.push_back(CFilePath(file->GetPath()).GetFileName());
        }
    }
    return names;
}

TEST(TranslationFileScan, FirstPatternThatMatchesWins) {
    // The patterns run from names derived from the module to the general wordbook, and the first
    // one with a match ends the search. So TreskV1_dict.en hides wordbook.fr, although it has
    // another language. "lib" and everything from ".so" are dropped before matching, which is why
    // TreskV1.so.en is passed over, and upper or lower case does not matter. Prog_dict.db and
    // Prog_dict.DB count as one file, and as they are neither EN nor FR, the name list is empty.
    struct Case {
        std::vector<const char*> files;
        const char* module;
        int found;
        std::vector<const wchar_t*> names;  // of the files found, for EN then FR
    } cases[] = {
        {{"TreskV1_dict.en", "wordbook.fr"}, "libTreskV1.so.1.0.0", 1, {L"TreskV1_dict.en"}},
        {{"treskv1_DICT.FR", "wordbook.en"}, "libTreskV1.so", 1, {L"treskv1_DICT.FR"}},
        {{"TreskV1.so.en", "wordbook.fr"}, "libTreskV1.so", 1, {L"wordbook.fr"}},
        {{"Prog_dict.en", "Prog_x64.fr"}, "Prog_x64", 1, {L"Prog_dict.en"}},
        {{"Prog_x64.fr", "wordbook.en"}, "Prog_x64", 1, {L"Prog_x64.fr"}},
        {{"Prog_x64.exe.fr"}, "Prog_x64.exe", 1, {L"Prog_x64.exe.fr"}},
        {{"wordbook.en", "wordbook.fr", "wordbook"}, "Prog", 2, {L"wordbook.en", L"wordbook.fr"}},
        {{"Prog_dict.db", "Prog_dict.DB"}, "Prog", 1, {}},
        {{"_x_dict.en"}, "_x", 1, {L"_x_dict.en"}},
        {{"other.en"}, "Prog", 0, {}},
    };
    for (const Case& c : cases) {
        // A new folder for each case, so files of an earlier case cannot match.
        ScratchFolder folder;
        for (const char* file : c.files) folder.Write(file, "A <*> B\r\n");
        CTranslationModule module(reinterpret_cast<HINSTANCE>(0x1000));
        EXPECT_EQ(module.ScanWordbookFiles(folder.Path(c.module)), c.found) << c.module;
        EXPECT_EQ(FileNames(module, {L"EN", L"FR"}), std::vector<CString>(c.names.begin(), c.names.end()))
            << c.module;
    }
}

TEST(TranslationFileScan, ScanningAgainAddsOnlyNewPaths) {
    ScratchFolder folder;
    folder.Write("wordbook.en", "");
    CTranslationModule module(reinterpret_cast<HINSTANCE>(0x1000));
    EXPECT_EQ(module.ScanDirectory(folder.Path()), 1);
    folder.Write("wordbook.fr", "");
    // The return value counts the matching files, including the one already known, and not just
    // the new one.
    EXPECT_EQ(module.ScanDirectory(folder.Path()), 2);
    CArrayEx<CString, const CString&> languages;
    // One more than the two files, so the list also has a language without a file; a path added
    // twice must not raise it.
    EXPECT_EQ(module.EnumLanguages(languages), 3);
    EXPECT_EQ(module.ScanWordbookFiles(CFilePath(L"Prog")), 0) << "a path without a folder finds nothing";
}

TEST(TranslationFileScan, ReadsFileOnFirstLookupInItsEncoding) {
    ScratchFolder folder;
    // Without a byte order mark the file is read as single-byte text, where F6 and DF are the two
    // special letters. The literal is split because the following "e" would otherwise be taken
    // into the hex escape.
    folder.Write("Prog_dict.fr", "Kopfzeile ohne Trenner\r\nAbbrechen <*> Annuler\r\nGr\xF6\xDF" "e <*> Taille\n");
    // Starts with the UTF-8 byte order mark, so the same letters take two bytes each. The last
    // line has no line end and must still be read.
    folder.Write("Prog_dict.en", "\xEF\xBB\xBFGr\xC3\xB6\xC3\x9F" "e <*> Size\r\n@Dialog@\xC3\x96" "ffnen <*> @Dialog@Open");
    CTranslationModule module(reinterpret_cast<HINSTANCE>(0x1000));
    ASSERT_EQ(module.ScanWordbookFiles(folder.Path("Prog")), 2);
    CTranslationFile* french = module.FindFileByLanguage(L"FR");
    ASSERT_NE(french, nullptr);
    EXPECT_FALSE(french->IsLoaded());

    // Written in lower case on purpose: it must select the file found as FR.
    module.SetLanguage(L"fr");
    EXPECT_EQ(module.TranslateText(L"Abbrechen"), L"Annuler");
    EXPECT_TRUE(french->IsLoaded());
    EXPECT_EQ(module.TranslateText(L"Gr\xF6\xDF" L"e"), L"Taille");
    // The French file has no such entry, so the text comes from the English one, without its
    // context tag.
    EXPECT_EQ(module.TranslateText(L"@Dialog@\xD6" L"ffnen"), L"Open");

    // A file changed on disk is read again after Reload.
    folder.Write("Prog_dict.fr", "Abbrechen <*> Quitter\r\n");
    // The old text is still returned, as the content read at the first lookup is used.
    EXPECT_EQ(module.TranslateText(L"Abbrechen"), L"Annuler");
    module.Reload();
    EXPECT_EQ(module.TranslateText(L"Abbrechen"), L"Quitter");
}

// A file that could not be read is not searched for at every lookup again;
// Reload gives it another chance.
TEST(TranslationFileScan, UnreadableFileIsTriedAgainOnlyAfterReload) {
    ScratchFolder folder;
    folder.Write("wordbook.fr", "");
    CTranslationModule module(reinterpret_cast<HINSTANCE>(0x1000));
    ASSERT_EQ(module.ScanDirectory(folder.Path()), 1);
    // Deleted after the scan, so the module knows the path but the first read fails.
    std::filesystem::remove(folder.Native("wordbook.fr"));
    module.SetLanguage(L"FR");
    EXPECT_EQ(module.TranslateText(L"Ja"), L"Ja");
    EXPECT_FALSE(module.FindFileByLanguage(L"FR")->IsLoaded());
    folder.Write("wordbook.fr", "Ja <*> Oui\r\n");
    // The file is back, but asking for a text without an entry returns the text itself and must
    // not trigger a new read, as the next line shows.
    EXPECT_EQ(module.TranslateText(L"Oui"), L"Oui");
    EXPECT_EQ(module.TranslateText(L"Ja"), L"Ja") << "the failed file was read again";
    module.Reload();
    EXPECT_EQ(module.TranslateText(L"Ja"), L"Oui");
    EXPECT_TRUE(module.FindFileByLanguage(L"FR")->IsLoaded());
}

// Pairs entered in memory before the file is first read, or between two
// reads, stay beside the file's entries and win over them.
TEST(TranslationFileScan, ReadingKeepsPairsEnteredInMemory) {
    ScratchFolder folder;
    folder.Write("wordbook.fr", "Ja <*> Oui\r\nNein <*> Non\r\n");
    CTranslationModule module(reinterpret_cast<HINSTANCE>(0x1000));
    ASSERT_EQ(module.ScanDirectory(folder.Path()), 1);
    module.SetLanguage(L"FR");
    CTranslationFile* french = module.FindFileByLanguage(L"FR");
    ASSERT_TRUE(french->SetTranslation(L"Abbrechen", L"Annuler"));
    // The file has its own entry for this key, so this pair tests which of the two wins; the pair
    // before it exists in memory only.
    ASSERT_TRUE(french->SetTranslation(L"Nein", L"Pas du tout"));
    // The first lookup inside causes the read. "Ja" comes only from the file and proves that the
    // read took place, while the other two prove that it left the memory pairs in place.
    const auto expectAll = [&](const char* when) {
        EXPECT_EQ(module.TranslateText(L"Abbrechen"), L"Annuler") << when;
        EXPECT_EQ(module.TranslateText(L"Ja"), L"Oui") << when;
        EXPECT_EQ(module.TranslateText(L"Nein"), L"Pas du tout") << when;
    };
    expectAll("first read");
    module.Reload();
    expectAll("read again");
}

}  // namespace
