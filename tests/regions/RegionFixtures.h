// A scratch installation for the regions' tests: its own registry hives, an
// installation folder with "Support/" for region maps and data files, and a
// fresh localiser that the fixture destroys again.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include <tresk/core/translation/TranslationManager.h>
#include <tresk/platform/system/MessageSink.h>
#include <tresk/regions/localizer/Localizer.h>

#include "support/ScopedEnvironment.h"
#include "support/StringPrinting.h"
#include "support/ScratchRegistry.h"

namespace tresk::testing {

class RegionTest : public ::testing::Test {
protected:
    RegionTest() : m_locale("LC_ALL", "de_DE.UTF-8") {
        CLocalizer::destroy();
        CLocalizer::SetEditionData(L"", L"");
    }
    ~RegionTest() override {
        CLocalizer::destroy();
        CLocalizer::SetEditionData(L"", L"");
    }

    const ScratchFolder& Folder() const { return m_registry.Folder(); }
    // The installation folder, ending with '/'.
    CString Install() const { return Folder().Path("app/"); }
    void WriteSupport(std::string_view name, std::string_view text) const {
        Folder().Write(std::string("app/Support/") + std::string(name), text);
    }
    void Touch(std::string_view relative) const { Folder().Write(relative, "x"); }

    ScratchRegistry m_registry;
    ScopedEnvironment m_locale;
    messages::CapturedMessages m_messages;
};

// A region map file with one region per "token:name:description" and extra
// leaf lines ("\t\tLeaf:value\r\n" each) for the first region.
inline std::string RegionMap(std::string_view regions, std::string_view extra = {}) {
    std::string text = "[Map]\r\n";
    std::size_t start = 0;
    bool first = true;
    while (start < regions.size()) {
        std::size_t end = regions.find(';', start);
        if (end == std::string_view::npos) end = regions.size();
        text += "\t[R]\r\n\t\tName:" + std::string(regions.substr(start, end - start)) + "\r\n";
        if (first) text += extra;
        first = false;
        text += "\t[ENDE_R]\r\n";
        start = end + 1;
    }
    return text + "[ENDE_Map]\r\n";
}

}  // namespace tresk::testing
