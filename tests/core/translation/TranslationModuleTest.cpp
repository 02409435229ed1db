// Text lookup of a translation module: files of its language, English, the
// German path with its cache, and the choice of the module's language.
#include <tresk/core/translation/TranslationModule.h>

#include <gtest/gtest.h>

#include <vector>

#include <tresk/core/translation/TranslationEnvironment.h>

#include "TranslationTestSupport.h"

using tresk::testing::AddFile;
using tresk::testing::FakeHandle;
using tresk::testing::ScopedSystemLanguage;

namespace {

// Fixes the argument type to wide text. TranslateText also has a narrow overload, so a bare
// nullptr would be ambiguous; the null cases therefore call the method directly with a cast.
CString Translate(CTranslationModule& module, const wchar_t* text) { return module.TranslateText(text); }

// The module has no files and so shows German. A context tag is what stands between a leading @
// and the next one, and may be empty as in "@@Leer". With a single @, as in "@L\xE4nge", there is
// no tag and the text stays whole. A leading \x2248 is dropped before the tag is looked for.
TEST(TranslationModule, GermanPathShowsTextWithoutContextTag) {
    CTranslationModule module(FakeHandle(0x1000));
    struct Case {
        const wchar_t* text;
        const wchar_t* shown;
    } cases[] = {
        {L"@Einheitengruppe@L\xE4nge", L"L\xE4nge"},
        {L"L\xE4nge", L"L\xE4nge"},
        {L"@L\xE4nge", L"@L\xE4nge"},
        {L"@@Leer", L"Leer"},
        {L"\x2248@Kontext@Wert", L"Wert"},
        {L"", L""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Translate(module, c.text), c.shown) << "text: " << CStringA(c.text).GetString();
        // The cache gives the same answer the second time.
        EXPECT_EQ(Translate(module, c.text), c.shown);
    }
    EXPECT_EQ(module.TranslateText(static_cast<const wchar_t*>(nullptr)), L"");
}

// The first check needs a region that is still unknown, so no earlier test in the process may have
// settled it. Afterwards the Swiss answer stays, and a later test that expects \xDF on the German
// path would get "ss".
TEST(TranslationModule, SwissRegionSpellsSharpSAsDoubleSOnceForEachKey) {
    // Static, so that the lambda can read it without a capture.
    static CString region;
    TranslationEnvironment::SetRegionTokenQuery([](CString& token) {
        token = region;
        // False means that no region is known yet, which IsSwissRegion reports as a negative
        // value.
        return !region.IsEmpty();
    });
    CTranslationModule module(FakeHandle(0x1000));

    // While no region is known the question is asked again at the next text.
    EXPECT_LT(CTranslationModule::IsSwissRegion(), 0);
    EXPECT_EQ(Translate(module, L"Gru\xDF"), L"Gru\xDF");

    region = L"CHE";
    EXPECT_EQ(Translate(module, L"@Kontext@Stra\xDF" L"e"), L"Strasse");
    region = L"DEU";
    // The region now says DEU, but the answer from CHE still holds for this key.
    EXPECT_EQ(Translate(module, L"@Kontext@Stra\xDF" L"e"), L"Strasse");
    // Once known, the region stays for the life of the process.
    EXPECT_EQ(CTranslationModule::IsSwissRegion(), 1);
    // This key is new, so its spelling can't come from a remembered text. It shows that the region
    // itself was kept.
    EXPECT_EQ(Translate(module, L"Ma\xDF"), L"Mass");
    TranslationEnvironment::SetRegionTokenQuery(nullptr);
}

// "Abbrechen" is in both files and French wins; "Schlie\xDFen" is in the English file only; "Neu"
// is in neither and comes back without its tag.
TEST(TranslationModule, LooksUpCurrentLanguageThenEnglishThenGerman) {
    CTranslationModule module(FakeHandle(0x1000));
    AddFile(module, L"fr", {{L"Abbrechen", L"Annuler"}, {L"@Dialog@\xD6" L"ffnen", L"Ouvrir"}});
    AddFile(module, L"en", {{L"Abbrechen", L"Cancel"}, {L"Schlie\xDF" L"en", L"Close"}});
    module.SetLanguage(L"fr");
    ASSERT_EQ(module.GetLanguage(), L"FR");

    EXPECT_EQ(Translate(module, L"Abbrechen"), L"Annuler");
    // A tagged text is looked up with its tag, which is part of the key in the file.
    EXPECT_EQ(Translate(module, L"@Dialog@\xD6" L"ffnen"), L"Ouvrir");
    EXPECT_EQ(Translate(module, L"Schlie\xDF" L"en"), L"Close");
    EXPECT_EQ(Translate(module, L"@Kontext@Neu"), L"Neu");
    EXPECT_EQ(Translate(module, L"\x2248" L"Abbrechen"), L"Annuler");
    // Keys compare exactly.
    EXPECT_EQ(Translate(module, L"abbrechen"), L"abbrechen");
}

TEST(TranslationModule, EnglishModuleDoesNotSearchEnglishTwice) {
    CTranslationModule module(FakeHandle(0x1000));
    AddFile(module, L"en", {{L"Ja", L"Yes"}});
    module.SetLanguage(L"EN");
    EXPECT_EQ(Translate(module, L"Ja"), L"Yes");
    EXPECT_EQ(Translate(module, L"@Antwort@Nein"), L"Nein");

    CString result;
    // The file was added as "en" but holds its language as "EN", so a search limited to "en" finds
    // no file. FindFileByLanguage, in contrast, accepts the lower-case form.
    EXPECT_EQ(module.FindTranslation(L"Ja", result, L"en"), 0) << "file languages compare exactly";
    EXPECT_EQ(module.FindTranslation(L"", result), 0);
}

// The bytes 47 72 F6 DF 65 spell "Gr\xF6\xDFe" in code page 1252 and must reach the same key as
// the wide text. The last letter is written as \x65 because a plain "e" would be read as part of
// \xDF.
TEST(TranslationModule, NarrowTextIsCodePage1252) {
    CTranslationModule module(FakeHandle(0x1000));
    AddFile(module, L"EN", {{L"Gr\xF6\xDF" L"e", L"Size"}});
    module.SetLanguage(L"EN");
    EXPECT_EQ(module.TranslateText("\x47\x72\xF6\xDF\x65"), L"Size");
    EXPECT_EQ(module.TranslateText("\x47\x72\xF6\xDF\x65"), L"Size");
    // Byte 80 is the euro sign U+20AC in code page 1252 but a control character in Latin-1, so
    // this tells the two conversions apart.
    EXPECT_EQ(module.TranslateText("@Einheit@\x80"), L"\x20AC");
    EXPECT_EQ(module.TranslateText(static_cast<const char*>(nullptr)), L"");
}

// A translation is used with the arguments of its source, so its conversions must match in type
// and order. Swapping %s and %d is refused, as is an added %s. Exchanging the numbers in "2!%s vor
// 1!%s" leaves the sequence %s, %s and is accepted, and %% takes no argument.
TEST(TranslationModule, RefusesTranslationsThatReadArgumentsDifferently) {
    CTranslationModule module(FakeHandle(0x1000));
    CTranslationFile* file = AddFile(module, L"EN");
    struct Case {
        const wchar_t* source;
        const wchar_t* target;
        bool accepted;
    } cases[] = {
        {L"Die Datei %s wurde nicht gefunden", L"The file %s was not found", true},
        {L"Die Datei %s wurde nicht gefunden", L"The file %d was not found", false},
        {L"in Zeile: %d", L"in line: %n", false},
        {L"%s in %d", L"%d in %s", false},
        {L"%5.2f bis %5.2f", L"%5.2f to %5.2f", true},
        {L"Wert", L"Value %s", false},
        {L"2!%s vor 1!%s", L"1!%s after 2!%s", true},
        {L"100 %% fertig", L"100 %% done", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(file->SetTranslation(c.source, c.target), c.accepted) << CStringA(c.target).GetString();
    }
    module.SetLanguage(L"EN");
    // A refused pair is not stored, so the German text is shown. In the next line the refused
    // second target has not replaced the accepted first one for the same key.
    EXPECT_EQ(Translate(module, L"in Zeile: %d"), L"in Zeile: %d");
    EXPECT_EQ(Translate(module, L"Die Datei %s wurde nicht gefunden"), L"The file %s was not found");
}

// The rows go down the order of choice. A module without files is German whatever is asked. A
// German request or a German system language needs no file, and "de" is returned as spelled. If
// neither request, system nor English has a file, the first file added decides.
TEST(TranslationModule, BestLanguageFollowsRequestThenSystemThenEnglishThenFirstFile) {
    struct Case {
        std::vector<const wchar_t*> files;
        const wchar_t* requested;
        const char* systemLocale;
        const wchar_t* expected;
    } cases[] = {
        {{}, L"FR", "fr_FR.UTF-8", L"DE"},
        {{L"en"}, L"de", "fr_FR.UTF-8", L"de"},
        {{L"en", L"fr"}, L"fr", "pl_PL.UTF-8", L"FR"},
        {{L"en", L"fr"}, L"IT", "fr_FR.UTF-8", L"FR"},
        {{L"en", L"fr"}, L"IT", "pl_PL.UTF-8", L"EN"},
        {{L"en", L"fr"}, L"IT", "de_CH.UTF-8", L"DE"},
        {{L"fr", L"it"}, L"ES", "pl_PL", L"FR"},
        {{L"fr", L"it"}, L"ES", "C", L"FR"},
    };
    for (const Case& c : cases) {
        // Set anew for each row and undone at its end, so one row's locale can't decide the next.
        ScopedSystemLanguage system(c.systemLocale);
        CTranslationModule module(FakeHandle(0x1000));
        for (const wchar_t* language : c.files) AddFile(module, language);
        EXPECT_EQ(module.FindBestLanguage(c.requested), c.expected)
            << "request " << CStringA(c.requested).GetString() << ", system " << c.systemLocale;
    }
}

TEST(TranslationModule, SetLanguageUpperCasesAndIgnoresEmptyRequests) {
    ScopedSystemLanguage system("pl_PL.UTF-8");
    CTranslationModule module(FakeHandle(0x1000));
    AddFile(module, L"en");
    AddFile(module, L"fr");
    module.SetLanguage(L"fr");
    EXPECT_EQ(module.GetLanguage(), L"FR");
    // An empty request keeps FR and does not fall back to German or to the system language.
    module.SetLanguage(L"");
    EXPECT_EQ(module.GetLanguage(), L"FR");
    EXPECT_FALSE(module.IsGermanActive());
    // FindBestLanguage hands back "de" as spelled; German counts as active only because
    // SetLanguage stores it in upper case.
    module.SetLanguage(L"de");
    EXPECT_TRUE(module.IsGermanActive());
}

TEST(TranslationModule, EnumLanguagesListsEachLanguageOnceWithGermanFirst) {
    CTranslationModule module(FakeHandle(0x1000));
    AddFile(module, L"en");
    AddFile(module, L"en");
    AddFile(module, L"fr");
    CArrayEx<CString, const CString&> languages;
    // A leftover entry shows that the list is emptied first: the count is 3 and not 4. AddFile
    // gives each file its own path, so the module really holds two English files, listed once.
    languages.Add(L"XX");
    ASSERT_EQ(module.EnumLanguages(languages), 3);
    EXPECT_EQ(languages[0], L"DE");
    EXPECT_EQ(languages[1], L"EN");
    EXPECT_EQ(languages[2], L"FR");
}

// ChangeText gives the new text only for a source the module has already shown untranslated. The
// first call comes too early and returns "Hinweis"; the failed lookup then records it, and the
// same call returns "Notice". In German the source stays.
TEST(TranslationModule, ChangeTextReplacesTextsShownUntranslated) {
    CTranslationModule module(FakeHandle(0x1000));
    AddFile(module, L"en", {{L"Ja", L"Yes"}});
    module.SetLanguage(L"EN");
    EXPECT_EQ(module.ChangeText(L"Notice", L"Hinweis"), L"Hinweis");
    EXPECT_EQ(Translate(module, L"Hinweis"), L"Hinweis");
    EXPECT_EQ(module.ChangeText(L"Notice", L"Hinweis"), L"Notice");
    module.SetLanguage(L"DE");
    EXPECT_EQ(module.ChangeText(L"Notice", L"Hinweis"), L"Hinweis");
}

// The path identifies a file, not the language. The same path gives back the same object, while
// another folder adds a second English file, and a search by language then returns the first.
TEST(TranslationModule, AddTranslationFileKeepsOneFilePerPath) {
    CTranslationModule module(FakeHandle(0x1000));
    CTranslationFile* first = module.AddTranslationFile(L"/a/TreskV1_dict.en");
    EXPECT_EQ(first->GetLanguage(), L"EN");
    EXPECT_EQ(module.AddTranslationFile(L"/a/TreskV1_dict.en"), first);
    EXPECT_NE(module.AddTranslationFile(L"/b/TreskV1_dict.en"), first);
    EXPECT_EQ(module.FindFileByLanguage(L"en"), first);
    EXPECT_EQ(module.FindFileByLanguage(L""), nullptr);
    EXPECT_EQ(module.FindFileByLanguage(nullptr), nullptr);
    // The dot belongs to the folder and not to the file name, so no language is read from it.
    EXPECT_EQ(module.AddTranslationFile(L"/a.b/wordbook")->GetLanguage(), L"");
}

}  // namespace
