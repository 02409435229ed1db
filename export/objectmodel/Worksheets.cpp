// Worksheets' members on the in-process instance, and the index of a sheet
// found by its exact name.
#include <tresk/export/objectmodel/Worksheets.h>

#include <tresk/export/automation/OleVariant.h>
#include <tresk/export/objectmodel/ExcelObjects.h>
#include <tresk/export/objectmodel/Worksheet.h>

using tresk::automation::Target;
using tresk::excel::WorksheetsObject;

LPDISPATCH Worksheets::Add(const VARIANT& before, const VARIANT& after, const VARIANT& count, const VARIANT& type) {
    return Target<WorksheetsObject>(m_lpDispatch).Add(before, after, count, type);
}

LONG Worksheets::GetCount() { return Target<WorksheetsObject>(m_lpDispatch).Count(); }

LPDISPATCH Worksheets::GetItem(const VARIANT& index) { return Target<WorksheetsObject>(m_lpDispatch).Item(index); }

USHORT Worksheets::GetItemIdx(const CString& name) {
    if (GetCount() < 1) return 0xFFFF;
    // The count is read again each round, as sheets may come and go.
    for (LONG index = 1; index <= GetCount(); ++index) {
        Worksheet sheet(GetItem(COleVariant(static_cast<short>(index))));
        if (sheet.GetName() == name) return static_cast<USHORT>(index);
    }
    return 0xFFFF;
}
