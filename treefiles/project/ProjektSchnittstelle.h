// CProjektSchnittstelle: the current project of the family's programs. The
// active project folder is kept per user in the registry; a document's
// project folder is the nearest folder above it that holds a ".pri" file,
// whose content (a project tree with '|' between names and values) is the
// project's address data.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/treefiles/project/ProNodeBase.h>

class TRESK_API CProjektSchnittstelle {
public:
    // The active project folder ("AKT_PROJECT" below
    // "Software\Kovena GmbH\ENV"), ending in a separator; empty, with a
    // message unless `silent`, when the value is missing or empty.
    static CString getActProjPath(int silent);
    // The project folder of the document, ending in a separator: its folder
    // or the nearest one above it that holds a ".pri" file. Folders that
    // other users may write to, and ".pri" files owned by neither the user
    // nor root, are passed over. An empty path gives the active project.
    static CString getProjPath(const CString& documentPath, int silent);
    // The address data of the document's project, owned by the caller; null
    // when there is none.
    static CProNodeBase* getAdressDaten(const wchar_t* documentPath);

private:
    virtual void NotInstantiable() = 0;
};
