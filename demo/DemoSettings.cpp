// The demo's settings: the host reads its settings tree file the way the
// building-services programs read theirs, and prints what it holds.
#include "DemoSettings.h"

#include <cstdio>
#include <memory>

#include <tresk/core/files/FilePath.h>
#include <tresk/core/formatting/Formatting.h>
#include <tresk/core/startup/ModulePaths.h>
#include <tresk/platform/base/CodePage.h>
#include <tresk/platform/system/Module.h>
#include <tresk/treefiles/Node.h>
#include <tresk/treefiles/TreeItems.h>

namespace {

// Reads a tree file from the module's folder and prints values of its root, of the leaves below
// "Window" and of each unit. The getters are handed a fallback for their value, and no value read
// affects the result: only a file that does not read gives 1.
void Print(const CString& text) { std::printf("%s\n", tresk::codepage::ToUtf8(text.View()).c_str()); }

}  // namespace

int ShowDemoSettings() {
    const CFilePath path(GetModuleDirectory(TRESK_THIS_MODULE()) + L"settings.tre");
    // The pointer owns the whole tree, so the nodes and leaves used below are valid only while it
    // lives.
    std::unique_ptr<CNode> settings(TreeItems::ReadFromFile(path, false));
    if (!settings) {
        Print(sformat(L"The settings file %s did not read.", path));
        return 1;
    }
    Print(sformat(L"Settings read from %s (root \"%s\"):", path, settings->m_strName));
    Print(sformat(L"  version %d, language %s, author %s", settings->GetIntValue(L"Version", 0),
                  settings->GetStrValue(L"Language", L"EN"), settings->GetStrValue(L"Author", L"(none)")));
    // Each of the two leaves holds a pair parted by ':'; field 1 gives the first figure printed
    // and field 2 the second.
    Print(sformat(L"  window at %d,%d, size %d x %d",
                  settings->GetIntLeafValue(L"Window\\", L"Position", 1, L':', 0),
                  settings->GetIntLeafValue(L"Window\\", L"Position", 2, L':', 0),
                  settings->GetIntLeafValue(L"Window\\", L"Size", 1, L':', 0),
                  settings->GetIntLeafValue(L"Window\\", L"Size", 2, L':', 0)));
    // Without a units node this part is left out and the result is still 0.
    if (const CNode* units = settings->GetChild(L"Units\\", false)) {
        for (const CLeaf* unit : units->GetLeaves()) {
            Print(sformat(L"  %-8s in %-4s with %d decimals, factor %g", unit->m_strName,
                          unit->GetStrLeafValue(1, L':', L"?"), unit->GetIntLeafValue(2, L':', 0),
                          unit->GetDblLeafValue(3, L':', 1.0)));
        }
    }
    return 0;
}
