// What the regions ask of the dialogs, installed when the library loads: the
// list choice for the editions and the module list for the revision report.
#include <tresk/dialogs/lists/DlgStringSelect.h>
#include <tresk/dialogs/sysinfo/ModuleList.h>
#include <tresk/regions/editions/EditionServices.h>
#include <tresk/regions/revision/ModuleListing.h>

namespace {

bool ListModules(std::vector<tresk::regions::LoadedModule>& modules) {
    CArray<tModuleInfo, const tModuleInfo&> list;
    if (!GetModuleList(list)) return false;
    for (INT_PTR i = 0; i < list.GetSize(); ++i) modules.push_back({list[i].path, list[i].date});
    return true;
}

const bool installed = [] {
    tresk::regions::SetStringChoice(&CDlgStringSelect::ShowSelection);
    tresk::regions::SetModuleListing({&ListModules, &AppendSortedModuleList});
    return true;
}();

}  // namespace
