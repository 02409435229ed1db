// The translation manager: registration, the language stack, the print
// language and the lookups across modules.
#include <tresk/core/translation/TranslationManager.h>

#include <gtest/gtest.h>

#include <tresk/core/registry/RegUtil.h>
#include <tresk/core/startup/App.h>
#include <tresk/platform/system/ModuleState.h>
#include <tresk/platform/system/Module.h>
#include <tresk/platform/system/Resources.h>

#include "TranslationTestSupport.h"
#include "support/ScratchRegistry.h"

using tresk::testing::AddFile;
using tresk::testing::FakeHandle;
using tresk::testing::ScopedSystemLanguage;

namespace {

// A manager of its own for each test; the process's manager stays as the
// library's start-up left it.
class TranslationManagerTest : public ::testing::Test {
protected:
    CTranslationManager manager;
};

// Walks the language stack through its states: empty, EN, EN with FR on top, EN again, empty. Each
// push or pop is also passed on to the registered modules, and each module settles on the nearest
// language it has files for.
TEST_F(TranslationManagerTest, LanguageStackPushesUpperCaseAndPops) {
    // A Polish system language matches none of the files, so a module without the requested
    // language falls through to English and not to the language of the machine running the test.
    ScopedSystemLanguage system("pl_PL.UTF-8");
    CTranslationModule* english = manager.AddModule(FakeHandle(0x1000), L"/nowhere/");
    AddFile(*english, L"en");
    CTranslationModule* both = manager.AddModule(FakeHandle(0x2000), L"/nowhere/");
    AddFile(*both, L"en");
    AddFile(*both, L"fr");

    // An empty request followed by a pop ends at the empty language, so the two pushes below start
    // from a known state.
    manager.SetLanguage(L"");
    manager.ResetLanguage();
    EXPECT_EQ(manager.GetActualLanguage(), L"");

    manager.SetLanguage(L"en");
    // FR is now on top of EN. The first module has an English file only, so for the request FR it
    // stays at EN while the second one switches to FR.
    manager.SetLanguage(L"fr");
    EXPECT_EQ(manager.GetActualLanguage(), L"FR");
    EXPECT_EQ(english->GetLanguage(), L"EN");
    EXPECT_EQ(both->GetLanguage(), L"FR");

    // The pop uncovers EN, and the modules are set to it again: the second one goes back from FR
    // to EN.
    manager.ResetLanguage();
    EXPECT_EQ(manager.GetActualLanguage(), L"EN");
    EXPECT_EQ(both->GetLanguage(), L"EN");

    // Popping the last entry leaves the modules in their languages.
    manager.ResetLanguage();
    EXPECT_EQ(manager.GetActualLanguage(), L"");
    EXPECT_EQ(both->GetLanguage(), L"EN");
}

TEST_F(TranslationManagerTest, ModuleRegisteredLaterStartsInCurrentLanguage) {
    // The language is set before the module is added, so registration itself has to deal with a
    // current language other than German.
    manager.SetLanguage(L"fr");
    CTranslationModule* module = manager.AddModule(FakeHandle(0x1000), L"/nowhere/Prog.exe");
    // Without translation files a module stays German.
    EXPECT_EQ(module->GetLanguage(), L"DE");
    EXPECT_EQ(manager.FindModule(FakeHandle(0x1000)), module);
}

// A print language set in the manager wins over the one in the registry, and an empty one gives
// way to it again. The spelling differs by source: "en" from the registry comes back as EN, while
// "it" set directly comes back as given.
TEST_F(TranslationManagerTest, PrintLanguageFallsBackToRegistry) {
    // The first check expects the default "de", which holds only while no print language is stored
    // in the registry.
    const tresk::testing::ScratchRegistry registry;
    EXPECT_EQ(manager.GetActualPrintLanguage(), L"de");
    CRegUtil::setPrintLanguage(L"en");
    EXPECT_EQ(manager.GetActualPrintLanguage(), L"EN");
    manager.SetPrintLanguage(L"it");
    EXPECT_EQ(manager.GetActualPrintLanguage(), L"it");
    manager.SetPrintLanguage(L"");
    EXPECT_EQ(manager.GetActualPrintLanguage(), L"EN");
}

// One handle may be registered twice. A removal that stopped at the first match would leave the
// third registration to be found, so a single call has to take out both and spare the one between
// them.
TEST_F(TranslationManagerTest, RemoveModuleRemovesEveryRegistrationOfHandle) {
    manager.AddModule(FakeHandle(0x1000), L"/nowhere/");
    CTranslationModule* other = manager.AddModule(FakeHandle(0x2000), L"/nowhere/");
    manager.AddModule(FakeHandle(0x1000), L"/nowhere/");
    manager.RemoveModule(FakeHandle(0x1000));
    EXPECT_EQ(manager.FindModule(FakeHandle(0x1000)), nullptr);
    EXPECT_EQ(manager.FindModule(FakeHandle(0x2000)), other);
    // Removing a handle that was not registered changes nothing for the others.
    manager.RemoveModule(FakeHandle(0x3000));
    EXPECT_EQ(manager.FindModule(FakeHandle(0x2000)), other);
}

// For a text its own module can't translate, the manager searches the English files of the other
// modules and stores what it finds in the requesting module's English file. The language is FR,
// for which neither module has a file.
TEST_F(TranslationManagerTest, DataTextBorrowsAnotherModulesEnglishAndKeepsIt) {
    CTranslationModule* requesting = manager.AddModule(FakeHandle(0x1000), L"/nowhere/");
    CTranslationFile* ownEnglish = AddFile(*requesting, L"en", {{L"Ja", L"Yes"}});
    CTranslationModule* other = manager.AddModule(FakeHandle(0x2000), L"/nowhere/");
    // The literal is split after \xDF because a hex escape takes in all hex digits that follow,
    // and the "e" of "en" is one.
    AddFile(*other, L"EN", {{L"@Knopf@Schlie\xDF" L"en", L"Close"}});
    manager.SetLanguage(L"fr");

    EXPECT_EQ(manager.GetDataText(L"@Knopf@Schlie\xDF" L"en", requesting), L"Close");
    CString kept;
    // Asks the file directly, past the manager, to show that the borrowed pair was stored there
    // under its full key with the context tag.
    EXPECT_TRUE(ownEnglish->Lookup(L"@Knopf@Schlie\xDF" L"en", kept));
    EXPECT_EQ(kept, L"Close");

    // The leading character \x2248 is not part of the key: the lookup finds "Ja". The next text is
    // in neither module, so it comes back in German without its tag.
    EXPECT_EQ(manager.GetDataText(L"\x2248" L"Ja", requesting), L"Yes");
    EXPECT_EQ(manager.GetDataText(L"@Knopf@Neu", requesting), L"Neu");
}

TEST_F(TranslationManagerTest, DataTextKeepsTextsShownGermanBefore) {
    CTranslationModule* requesting = manager.AddModule(FakeHandle(0x1000), L"/nowhere/");
    AddFile(*requesting, L"en");
    CTranslationModule* other = manager.AddModule(FakeHandle(0x2000), L"/nowhere/");
    AddFile(*other, L"en", {{L"Hinweis", L"Notice"}});
    manager.SetLanguage(L"en");

    // The order matters. This lookup misses and shows the German text, and that is what makes the
    // manager keep it below, although the other module has "Notice".
    EXPECT_EQ(requesting->TranslateText(L"Hinweis"), L"Hinweis");
    EXPECT_EQ(manager.GetDataText(L"Hinweis", requesting), L"Hinweis");
}

TEST_F(TranslationManagerTest, DataTextFollowsCurrentLanguage) {
    CTranslationModule* requesting = manager.AddModule(FakeHandle(0x1000), L"/nowhere/");
    CTranslationModule* other = manager.AddModule(FakeHandle(0x2000), L"/nowhere/");
    AddFile(*other, L"en", {{L"Abbrechen", L"Cancel"}});

    // With an empty stack the current language is empty, which is not German.
    EXPECT_EQ(manager.GetDataText(L"Abbrechen", requesting), L"Cancel");
    // With German current the manager no longer borrows the English text. The next two calls show
    // that a missing module is accepted, with the tag still cut off, and that a null text gives an
    // empty string.
    manager.SetLanguage(L"DE");
    EXPECT_EQ(manager.GetDataText(L"Abbrechen", requesting), L"Abbrechen");
    EXPECT_EQ(manager.GetDataText(L"@Kontext@Abbrechen", nullptr), L"Abbrechen");
    EXPECT_EQ(manager.GetDataText(nullptr, requesting), L"");
}

// Works on the process's own manager. Nothing here registers the library again, so a later test in
// the same process finds gpLibTranslation null.
TEST(TranslationManagerInstance, ReleaseDeletesModulesAndClearsLibraryTranslation) {
    ASSERT_NE(gpLibTranslation, nullptr) << "the library registers its module when it is loaded";
    CTranslationManager& manager = CTranslationManager::GetInstance();
    EXPECT_EQ(manager.FindModule(ghLibInstance), gpLibTranslation);

    CTranslationManager::Release();
    EXPECT_EQ(gpLibTranslation, nullptr);
    // A second release in a row has to be harmless. GetInstance then gives a manager that no
    // longer knows the library's handle.
    CTranslationManager::Release();
    EXPECT_EQ(CTranslationManager::GetInstance().FindModule(ghLibInstance), nullptr);
}

const wchar_t kLongResource[] =
    L"Dieser Text ist l\xE4nger als zweihundertf\xFCnfundf\xFCnfzig Zeichen und wird trotzdem ganz "
    L"geladen, damit er seinen \xDC" L"bersetzungsschl\xFC" L"ssel beh\xE4lt. Dieser Text ist l\xE4nger als "
    L"zweihundertf\xFCnfundf\xFCnfzig Zeichen und wird trotzdem ganz geladen, damit er seinen "
    L"\xDC" L"bersetzungsschl\xFC" L"ssel beh\xE4lt. Und noch ein wenig mehr, um sicher zu sein.";

// The id 4999 asked for in the test is left out of this table, so that it stands for a missing
// string.
const StringResource kStrings[] = {
    {4711, L"@Meldung@Speichern"},
    {4712, kLongResource},
};
TRESK_REGISTER_STRING_TABLE(kStrings);

TEST_F(TranslationManagerTest, StringTableTextLoadsWholeResourceAndTranslatesIt) {
    static_assert(std::size(kLongResource) > 300);
    // Makes this binary's module state current, so that AfxGetResourceHandle returns the handle
    // whose string table is read.
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    const HINSTANCE self = AfxGetResourceHandle();
    CTranslationModule* module = manager.AddModule(self, L"/nowhere/");
    AddFile(*module, L"en", {{kLongResource, L"Translated as a whole"}});

    EXPECT_EQ(manager.GetStringTableText(4711, module), L"Speichern");
    EXPECT_EQ(manager.GetStringTableText(4999, module), L"");
    manager.SetLanguage(L"en");
    // Keys compare exactly, so a resource cut off while loading would miss the entry and come back
    // in German. No module is passed here, and the translation is found all the same.
    EXPECT_EQ(manager.GetStringTableText(4712), L"Translated as a whole");
}

}  // namespace
