// Sibling modules loaded on first use: where they are found, the added
// folders, loaded plug-ins, the CAD host's loader, and the one message with
// harmless calls when a module or a function is missing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <vector>

#include <tresk/core/delayload/DelayLoad.h>
#include <tresk/core/delayload/DelayLoadedModule.h>
#include <tresk/core/delayload/ModuleSearch.h>
#include <tresk/platform/system/MessageSink.h>
#include <tresk/platform/system/Module.h>
#include <tresk/platform/system/ModuleState.h>

#include "support/ScratchFolder.h"

namespace {

using tresk::testing::ScratchFolder;
namespace fs = std::filesystem;

using Add = int(int, int);

// A copy of the test module at `relative` below the scratch folder.
CString PlaceModule(const ScratchFolder& scratch, const std::string& relative) {
    // The folders must exist before the copy. copy_file fails if the target is already there, so a
    // test can place each relative path only once per scratch folder.
    fs::create_directories(scratch.Native(relative).parent_path());
    fs::copy_file(TRESK_TEST_MODULE_PATH, scratch.Native(relative));
    return scratch.Path(relative);
}

// A module loaded for the test's life.
struct Loaded {
    // Declare it after the ScratchFolder that holds the file: locals are destroyed in reverse
    // order, so the module is released before the folder object goes.
    explicit Loaded(const CString& path) : handle(LoadLibraryW(path)) {}
    ~Loaded() { FreeLibrary(handle); }
    HMODULE handle;
};

CString PathOf(HMODULE module) { return tresk::modules::ModuleFilePath(module); }

TEST(DelayLoad, SuiteModulesAreFoundBesideTheCallerInTheCommonFolderAndInTools) {
    const ScratchFolder scratch;
    // The caller lies in P/Bin and the common folder beside P, so the search has to climb from the
    // caller's folder to find "Common Files/Dll".
    const Loaded caller(PlaceModule(scratch, "P/Bin/Caller.so"));
    const CString common = PlaceModule(scratch, "Common Files/Dll/TreskV1_Extra.so");
    CDelayLoadedModule extra(L"TreskV1_Extra.so", caller.handle);
    // A missing function would return 0, so 5 shows that the real one was called.
    EXPECT_EQ(extra.Bind<Add>("TestModuleAdd")(2, 3), 5);
    EXPECT_TRUE(CFilePath(PathOf(extra.Handle())).IsEqual(common));

    // "Tools/" counts only where no common folder lies above.
    const ScratchFolder other;
    // A new scratch folder is needed because the first has a common folder above its callers,
    // which would rule out "Tools/".
    const Loaded toolCaller(PlaceModule(other, "Q/Bin/Caller.so"));
    const CString tool = PlaceModule(other, "Q/Bin/Tools/TreskV1_Tool.so");
    CDelayLoadedModule inTools(L"TreskV1_Tool.so", toolCaller.handle);
    ASSERT_NE(inTools.Handle(), nullptr);
    EXPECT_EQ(PathOf(inTools.Handle()), tool);
}

TEST(DelayLoad, NothingIsLoadedRelativeToTheCurrentFolder) {
    const ScratchFolder scratch;
    // The module lies in the folder that becomes the current one, so any lookup relative to it
    // would succeed and show up.
    PlaceModule(scratch, "TreskV1_Planted.so");
    const fs::path before = fs::current_path();
    fs::current_path(scratch.Native());
    // A module folder without a common folder, and relative folders.
    EXPECT_EQ(tresk::delayload::FindCommonDllDirectory(scratch.Path("empty/")), L"");
    EXPECT_EQ(tresk::delayload::FindModuleFile(scratch.Path("empty/"), L"TreskV1_Planted.so"), L"");
    EXPECT_EQ(tresk::delayload::FindModuleFile(L"", L"TreskV1_Planted.so"), L"");
    EXPECT_EQ(tresk::delayload::FindModuleFile(L"./", L"TreskV1_Planted.so"), L"");
    // Even a folder added on purpose does not count when it is relative.
    DelayLoad::AddDirectory(L"./");
    EXPECT_EQ(LoadKovenaLib(L"TreskV1_Planted.so", nullptr), nullptr);
    // The current folder belongs to the whole process. The checks above are EXPECT, not ASSERT, so
    // a failure still reaches this line.
    fs::current_path(before);
}

TEST(DelayLoad, AddedFoldersAreTriedInTheOrderOfTheirTexts) {
    const ScratchFolder scratch;
    PlaceModule(scratch, "D/B/Xyz.so");
    const CString first = PlaceModule(scratch, "C/A/Xyz.so");
    DelayLoad::AddDirectory(scratch.Path("D/B/"));
    DelayLoad::AddDirectory(scratch.Path("C/A/"));
    // Added as D/B, C/A, D/B, yet C/A wins: the texts share the scratch folder's path and "C"
    // sorts before "D". Adding D/B twice does not move it forward.
    DelayLoad::AddDirectory(scratch.Path("D/B/"));
    const HINSTANCE loaded = LoadKovenaLib(L"Xyz.so", nullptr);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(PathOf(loaded), first);
    FreeLibrary(loaded);
}

TEST(DelayLoad, ALoadedModuleOnlyGetsAReferenceMore) {
    // The library is already in the test process, and GetModuleHandleW finds it without taking a
    // reference.
    const HMODULE curl = GetModuleHandleW(L"libcurl.so.4");
    ASSERT_NE(curl, nullptr);
    CDelayLoadedModule module(L"libcurl.so.4");
    EXPECT_EQ(module.Handle(), curl);
    const HINSTANCE again = LoadKovenaLib(L"libcurl.so.4", nullptr);
    EXPECT_EQ(again, curl);
    // LoadKovenaLib took a reference of its own, which the caller has to give back.
    FreeLibrary(again);
}

TEST(DelayLoad, AMissingModuleGivesOneMessageAndCallsThatReturnZero) {
    const ScratchFolder scratch;
    const CString callerPath = PlaceModule(scratch, "P/Bin/Caller.so");
    const Loaded caller(callerPath);
    const tresk::messages::CapturedMessages messages;
    CDelayLoadedModule missing(L"TreskV1_Missing.so", caller.handle);
    // When binding fails, the result can still be called and returns zero in the signature's type:
    // 0 here, 0.0 for the double below, and nothing for void.
    EXPECT_EQ(missing.Bind<Add>("TestModuleAdd")(2, 3), 0);
    EXPECT_EQ(missing.Bind<double(const char*)>("Other")("x"), 0.0);
    missing.Bind<void()>("Nothing")();
    const auto shown = messages.Messages();
    // Three failed binds give one message. ASSERT stops the test here, since the next lines index
    // the first entry.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, L"Delay Load Error");
    EXPECT_EQ(shown[0].text, L"Error in " + callerPath + L"!\nRequired program part TreskV1_Missing.so cannot be found.");
    // The type also carries the button flags; the mask leaves only the icon.
    EXPECT_EQ(shown[0].type & MB_ICONMASK, MB_ICONERROR);
}

// Global because the handler is a plain function pointer and cannot capture anything.
CString handled;
void Handle(const CString& message) { handled = message; }

TEST(DelayLoad, AMissingFunctionIsReportedOnceToTheHandler) {
    const ScratchFolder scratch;
    const CString callerPath = PlaceModule(scratch, "P/Bin/Caller.so");
    const Loaded caller(callerPath);
    PlaceModule(scratch, "P/Bin/TreskV1_Old.so");
    const tresk::messages::CapturedMessages messages;
    // From here on the handler takes the place of the message box, as the empty capture at the end
    // confirms. It has to be reset to null, or later tests would report to it as well.
    SetDliFailureMessageProc(&Handle);
    CDelayLoadedModule old(L"TreskV1_Old.so", caller.handle);
    // The module loads and this function exists, so the failure that follows concerns one
    // function, not the module.
    EXPECT_EQ(old.Bind<Add>("TestModuleAdd")(4, 5), 9);
    EXPECT_EQ(old.Bind<Add>("TestModuleMultiply")(4, 5), 0);
    EXPECT_EQ(handled, L"Error in " + callerPath +
                           L"!\nRequired program part TreskV1_Old.so is not compatible with the current program "
                           L"version.\nMissing function: TestModuleMultiply");
    // Emptied so that a second report would be seen: TestModuleDivide is missing too, but only the
    // first missing function is reported.
    handled.Empty();
    EXPECT_EQ(old.Bind<Add>("TestModuleDivide")(4, 5), 0);
    EXPECT_EQ(handled, L"");
    SetDliFailureMessageProc(nullptr);
    EXPECT_TRUE(messages.Messages().empty());
}

TEST(DelayLoad, ALoadedPlugInOfTheSameKindIsFound) {
    const ScratchFolder scratch;
    const Loaded plugIn(PlaceModule(scratch, "Plug25x.arx"));
    ASSERT_NE(plugIn.handle, nullptr);
    AfxAddResourceModule(AfxGetAppModuleState(), plugIn.handle);
    // No file is called Plugxxx.arx. The loaded Plug25x.arx matches by its first four letters and
    // its extension, the same parts that searchModule takes below.
    const HINSTANCE found = LoadKovenaLib(L"Plugxxx.arx", nullptr);
    EXPECT_EQ(found, plugIn.handle);
    FreeLibrary(found);
    EXPECT_EQ(searchModule(L"Plog", 4, L"arx"), nullptr);
    // Letter case is ignored in both the name and the extension.
    EXPECT_EQ(searchModule(L"pLUG", 4, L"ARX"), plugIn.handle);
    // Pairs with the successful searchModule call; Loaded gives back its own reference in its
    // destructor.
    FreeLibrary(plugIn.handle);
}

std::vector<CString> askedLibraries;
HMODULE hostLoaded = nullptr;
bool LoadHostModule(const wchar_t* path, bool, bool) {
    // Plays the host's loader, which reports only success or failure. The handle is kept so that
    // the test can compare it with what LoadKovenaLib returns.
    hostLoaded = LoadLibraryW(path);
    return hostLoaded != nullptr;
}
DelayLoad::HostModuleLoader FindHostLoader(const wchar_t* library) {
    // Records each library asked for, so the test can count the lookups.
    askedLibraries.emplace_back(library);
    return &LoadHostModule;
}

TEST(DelayLoad, TheFirstPlugInChoosesTheHostsLoader) {
    const ScratchFolder scratch;
    const CString first = PlaceModule(scratch, "Mod_2k21x.arx");
    const CString second = PlaceModule(scratch, "Mod_2k25x.dbx");
    DelayLoad::SetHostModuleLoaderLookup(&FindHostLoader);
    const HINSTANCE module = LoadKovenaLib(first, nullptr);
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module, hostLoaded);
    EXPECT_NE(LoadKovenaLib(second, nullptr), nullptr);
    // The 2k21 plug-in led to acdb24.dll. The second one, a 2k25, loaded without another lookup,
    // so the loader found first is kept.
    EXPECT_EQ(askedLibraries, std::vector<CString>{L"acdb24.dll"});
    // The library follows from the part after "_2k": 25 gives acdb25, 9 gives acdb23 and 8 gives
    // acdb22. A name without it gets acdb21, and so does "_2K25X", because this match regards
    // case.
    for (const auto& [name, library] : std::vector<std::pair<CString, CString>>{
             {L"M_2k25x.arx", L"acdb25.dll"}, {L"M_2k9x.arx", L"acdb23.dll"}, {L"M_2k8x.dbx", L"acdb22.dll"},
             {L"M.arx", L"acdb21.dll"}, {L"M_2K25X.arx", L"acdb21.dll"}}) {
        EXPECT_EQ(tresk::delayload::HostDatabaseLibrary(name), library) << name.GetString();
    }
}

TEST(DelayLoad, WithoutTheHostsLoaderNoPlugInLoads) {
    const ScratchFolder scratch;
    // The file is a copy of the module that other tests load, so null means that a plug-in is not
    // loaded in the ordinary way instead.
    EXPECT_EQ(LoadKovenaLib(PlaceModule(scratch, "Mod_2k21x.arx"), nullptr), nullptr);
}

}  // namespace
