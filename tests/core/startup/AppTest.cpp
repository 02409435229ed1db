// The library's start-up: the state it leaves for every subsystem.
#include <tresk/core/startup/App.h>

#include <gtest/gtest.h>

#include <tresk/core/startup/ModulePaths.h>
#include <tresk/core/translation/TranslationManager.h>
#include <tresk/platform/system/Module.h>

namespace {

TEST(LibraryStartUp, RegistersLibraryModuleFirstInGerman) {
    // Two null handles would pass the equality below, so the test stops here if the handle is
    // null.
    ASSERT_NE(ghLibInstance, nullptr);
    EXPECT_EQ(ghLibResource, ghLibInstance);
    ASSERT_NE(gpLibTranslation, nullptr);
    EXPECT_EQ(gpLibTranslation->GetInstance(), ghLibInstance);
    // Pointers are compared, so the manager must hand out the same object as the global and not an
    // equal second one.
    EXPECT_EQ(CTranslationManager::GetInstance().FindModule(ghLibInstance), gpLibTranslation);
    EXPECT_EQ(gpLibTranslation->GetLanguage(), L"DE");
    // The context between the two at signs is cut off: "@Kontext@Datei" comes back as "Datei".
    EXPECT_EQ(gpLibTranslation->TranslateText(L"@Kontext@Datei"), L"Datei");
}

TEST(LibraryStartUp, ModuleDirectoryIsFolderOfLibraryFile) {
    const CString path = GetModuleFilePath(ghLibInstance);
    const CString folder = GetModuleDirectory(ghLibInstance);
    EXPECT_GE(path.Find(L"libTreskV1.so"), 0) << CStringA(path).GetString();
    ASSERT_FALSE(folder.IsEmpty());
    // The folder keeps its closing slash. It is therefore a literal prefix of the path, and what
    // follows it is a bare file name.
    EXPECT_EQ(folder.Right(1), L"/");
    EXPECT_EQ(path.Left(folder.GetLength()), folder);
    EXPECT_EQ(path.Mid(folder.GetLength()).Find(L'/'), -1);
}

TEST(LibraryStartUp, ModulePathsOfProgramAndUnknownHandles) {
    EXPECT_FALSE(GetModuleFilePath(nullptr).IsEmpty());
    // A null handle still yields a path, while a handle value that belongs to no module yields
    // empty text from both functions.
    EXPECT_EQ(GetModuleFilePath(reinterpret_cast<HINSTANCE>(0x10)), L"");
    EXPECT_EQ(GetModuleDirectory(reinterpret_cast<HINSTANCE>(0x10)), L"");
}

}  // namespace
