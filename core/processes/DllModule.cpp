// The module path of CDllModule and the folders derived from it.
#include <tresk/core/processes/DllModule.h>

#include <tresk/core/startup/ModulePaths.h>

using namespace DllModule;

namespace {

constexpr const wchar_t* kSupport = L"Support/";
constexpr const wchar_t* kUserStandards = L"User-Standards/";

}  // namespace

void CDllModule::Init(HINSTANCE module) { m_path = GetModuleFilePath(module); }

CString CDllModule::Get(EGetType type) const {
    switch (type) {
    case eFileName: return m_path.GetFileName();
    case eShortName: return tresk::modules::ModuleShortName(m_path.GetFileName());
    case eFullPath: return m_path;
    default: return GetDirPath(type);
    }
}

CDirPath CDllModule::GetDirPath(EGetType type) const {
    // Without a module there are no folders, not folders below the current one.
    if (m_path.IsEmpty()) return CDirPath();
    CDirPath folder = m_path.GetDirPath();
    // A loader path such as "/opt/app/bin/../lib/" gives its real folders.
    if (folder.Find(L"..", 1) >= 0) folder = folder.Normalized().AppendFile(L"/");
    const CDirPath parent = folder.GetParentDirPath();
    const CDirPath grandparent = parent.GetParentDirPath();
    switch (type) {
    case eFolder: return folder;
    case eParentFolder: return parent;
    case eGrandparentFolder: return grandparent;
    case eSupportFolder: return folder.AppendSubDir(kSupport);
    case eUserStandardsFolder: return folder.AppendSubDir(kUserStandards);
    case eParentSupportFolder: return parent.AppendSubDir(kSupport);
    case eParentUserStandardsFolder: return parent.AppendSubDir(kUserStandards);
    case eGrandparentSupportFolder: return grandparent.AppendSubDir(kSupport);
    case eGrandparentUserStandardsFolder: return grandparent.AppendSubDir(kUserStandards);
    default: return CDirPath();
    }
}
