// Module states: the current state of a thread, scoped switching and the
// resource handle.
#include <tresk/platform/system/ModuleState.h>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using tresk::modules::ModuleStateOf;

// Handles of modules that exist only for the module-state registry.
const auto kFirstModule = reinterpret_cast<HINSTANCE>(0x10000);
const auto kSecondModule = reinterpret_cast<HINSTANCE>(0x20000);

TEST(ModuleState, ProgramStateIsCurrentByDefault) {
    AFX_MODULE_STATE* program = AfxGetAppModuleState();
    EXPECT_EQ(AfxGetModuleState(), program);
    EXPECT_EQ(AfxGetStaticModuleState(), program);
    // A null handle names the program itself, so the lookup gives the program's own state instead
    // of making another one.
    EXPECT_EQ(ModuleStateOf(nullptr), program);
    EXPECT_EQ(program->m_hCurrentInstanceHandle, GetModuleHandleW(nullptr));
    EXPECT_EQ(AfxGetInstanceHandle(), GetModuleHandleW(nullptr));
}

TEST(ModuleState, EachModuleHasOneState) {
    AFX_MODULE_STATE* first = ModuleStateOf(kFirstModule);
    EXPECT_EQ(ModuleStateOf(kFirstModule), first);
    EXPECT_NE(ModuleStateOf(kSecondModule), first);
    EXPECT_EQ(first->m_hCurrentInstanceHandle, kFirstModule);
}

TEST(ModuleState, ManageStateSwitchesForTheScopeAndRestores) {
    AFX_MODULE_STATE* program = AfxGetModuleState();
    {
        AFX_MANAGE_STATE(ModuleStateOf(kFirstModule));
        EXPECT_EQ(AfxGetInstanceHandle(), kFirstModule);
        {
            // The nested switch shows that leaving a scope brings back the state that was current
            // before it. The inner scope must end at the first module; going straight to the
            // program's state would fail the check after it.
            AFX_MANAGE_STATE(ModuleStateOf(kSecondModule));
            EXPECT_EQ(AfxGetInstanceHandle(), kSecondModule);
        }
        EXPECT_EQ(AfxGetInstanceHandle(), kFirstModule);
    }
    EXPECT_EQ(AfxGetModuleState(), program);
}

TEST(ModuleState, CurrentStateBelongsToTheThread) {
    // This thread switches before the other one starts, so a new thread that inherited its
    // creator's state would report the first module and not the program.
    AFX_MANAGE_STATE(ModuleStateOf(kFirstModule));
    AFX_MODULE_STATE* seenByOtherThread = nullptr;
    std::thread([&] { seenByOtherThread = AfxGetModuleState(); }).join();
    EXPECT_EQ(seenByOtherThread, AfxGetAppModuleState());
    EXPECT_EQ(AfxGetInstanceHandle(), kFirstModule);
}

TEST(ModuleState, ResourceHandleIsSetInTheCurrentStateOnly) {
    AFX_MANAGE_STATE(ModuleStateOf(kFirstModule));
    EXPECT_EQ(AfxGetResourceHandle(), kFirstModule);
    // The module's state outlives this scope, because each lookup returns the same object. The
    // handle is therefore put back at the end, or later users of this module would find the
    // changed one.
    const HINSTANCE saved = AfxGetResourceHandle();
    AfxSetResourceHandle(kSecondModule);
    EXPECT_EQ(AfxGetResourceHandle(), kSecondModule);
    EXPECT_EQ(AfxGetInstanceHandle(), kFirstModule);
    EXPECT_EQ(AfxGetAppModuleState()->m_hCurrentResourceHandle, GetModuleHandleW(nullptr));
    AfxSetResourceHandle(saved);
    EXPECT_EQ(AfxGetResourceHandle(), kFirstModule);
}

TEST(ModuleState, ResourceChainKeepsOrderWithoutRepeats) {
    // This module is used by no other test here, so its chain starts empty and can be compared as
    // a whole.
    const auto third = reinterpret_cast<HINSTANCE>(0x30000);
    AFX_MODULE_STATE* state = ModuleStateOf(third);
    AfxAddResourceModule(state, kSecondModule);
    AfxAddResourceModule(state, kFirstModule);
    // A repeated module keeps its first place: adding second, first, second gives {second, first}.
    AfxAddResourceModule(state, kSecondModule);
    AfxAddResourceModule(nullptr, kSecondModule);
    EXPECT_EQ(state->ResourceChain(), (std::vector<HINSTANCE>{kSecondModule, kFirstModule}));
}

}  // namespace
