// The scratch world of the help tests: a private temporary folder and
// registry of their own, a recording launcher in place of the desktop's
// opener, captured messages, and a help manager released after each test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <tresk/core/features/BetaCode.h>
#include <tresk/core/files/PathFunctions.h>
#include <tresk/online/help/HelpManager.h>
#include <tresk/platform/system/MessageSink.h>
#include <tresk/platform/ui/controls/HelpPageWindow.h>
#include <tresk/regions/localizer/Localizer.h>

#include "support/RecordingLauncher.h"
#include "support/ScopedEnvironment.h"
#include "support/ScratchFolder.h"
#include "support/ScratchRegistry.h"
#include "support/StringPrinting.h"

namespace tresk::testing {

class HelpTest : public ::testing::Test {
protected:
    HelpTest() { CLocalizer::SetEditionData(L"", L""); }
    ~HelpTest() override {
        CHelpManager::Release();
        ui::CloseHelpPage();
        BetaCode::SetList(L"");
        CLocalizer::SetEditionData(L"", L"");
        CLocalizer::destroy();
    }

    CHelpManager& Manager() { return *CHelpManager::instance(); }
    // The addresses handed to the desktop's opener, in order.
    std::vector<CString> Opened() const {
        std::vector<CString> addresses;
        for (const processes::LaunchRequest& request : m_launcher.Requests()) {
            addresses.push_back(request.arguments.empty() ? CString() : CString(request.arguments.back().c_str()));
        }
        return addresses;
    }
    CString FileAddress(std::string_view relative) const { return L"file://" + m_scratch.Path(relative); }

    // The private temporary folder, ending with '/'.
    static CString Temporary() { return GetTempPathW(); }

    ScratchRegistry m_registry;
    ScratchFolder m_scratch;
    ScopedEnvironment m_temporary{"TMPDIR", m_scratch.Native().string()};
    RecordingLauncher m_launcher;
    messages::CapturedMessages m_messages;
};

}  // namespace tresk::testing
