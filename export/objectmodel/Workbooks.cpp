// Workbooks' members on the in-process instance.
#include <tresk/export/objectmodel/Workbooks.h>

#include <tresk/export/objectmodel/ExcelObjects.h>

using tresk::automation::Target;
using tresk::excel::WorkbooksObject;

// The argument is passed on unread; telling a missing template from a named one is left to the
// target.
LPDISPATCH Workbooks::Add(const VARIANT& templateFile) {
    return Target<WorkbooksObject>(m_lpDispatch).Add(templateFile);
}

// Nothing is cached in the driver: the target is asked on each call.
LONG Workbooks::GetCount() { return Target<WorkbooksObject>(m_lpDispatch).Count(); }

LPDISPATCH Workbooks::GetItem(const VARIANT& index) { return Target<WorkbooksObject>(m_lpDispatch).Item(index); }
