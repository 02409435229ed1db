// Reading and saving the text-module file.
#include <tresk/dialogs/textmodules/TextModuleFile.h>

#include <memory>

#include <tresk/core/system/SystemFunctions.h>
#include <tresk/platform/system/Files.h>
#include <tresk/platform/system/LastError.h>
#include <tresk/platform/system/MessageSink.h>
#include <tresk/treefiles/Node.h>
#include <tresk/treefiles/ScrambledFileName.h>
#include <tresk/treefiles/TreeItems.h>

namespace tresk::dialogs {

// Turns a tree file into a list of text modules and a list back into a tree file. Saving builds a
// new tree from the list alone, so whatever else the file held, such as further leaves of a
// "Remark", is not carried over.
std::vector<tRemark> ReadTextModules(const CFilePath& file) {
    std::vector<tRemark> modules;
    if (file.IsEmpty() || !tresk::files::Exists(file.View())) return modules;
    // The pointer owns the tree that the nodes and leaves below belong to, so it has to outlive
    // the loop.
    const std::unique_ptr<CNode> root(TreeItems::ReadFromFile(file));
    if (!root) return modules;
    for (const CNode* remark : root->GetChildrenByName(L"Remark")) {
        tRemark module;
        if (const CLeaf* name = remark->FindLeaf(L"DisplayName", nullptr, false)) {
            module.m_strDisplayName = name->GetOnlyValue(L':');
        }
        if (const CLeaf* text = remark->FindLeaf(L"Text", nullptr, false)) module.m_strText = text->GetOnlyValue(L':');
        modules.push_back(module);
    }
    return modules;
}

bool SaveTextModules(const CFilePath& file, const std::vector<tRemark>& modules) {
    CFilePath backup = file;
    backup.SetFileExt(L"bak");
    if (tresk::files::Exists(file.View())) {
        // The copy has to come before WriteToFile, which replaces the content it preserves.
        [[maybe_unused]] const bool copied = tresk::files::CopyFileReplacing(file.View(), backup.View());
    }
    CNode root(L"Remarks");
    for (const tRemark& module : modules) {
        CNode* remark = root.AddChild(L"Remark");
        remark->AddLeaf(L"DisplayName", module.m_strDisplayName, false);
        remark->AddLeaf(L"Text", module.m_strText, false);
    }
    const bool scrambled = tresk::treefiles::IsScrambledFileName(file.View());
    if (root.WriteToFile(file, scrambled, false, true, 0, L':')) return true;
    // The error code is fetched right after the failed write, as a further system call could
    // overwrite it.
    tresk::messages::ShowBox(FormatSystemMessage(::GetLastError()), MB_OK);
    return false;
}

}  // namespace tresk::dialogs
