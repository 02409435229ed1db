// Workbook's members on the in-process instance.
#include <tresk/export/objectmodel/Workbook.h>

#include <tresk/export/objectmodel/ExcelObjects.h>

using tresk::automation::Target;
using tresk::excel::WorkbookObject;

// Target turns the driver's dispatch pointer into the in-process object, whose Close does the
// work.
void Workbook::Close(const VARIANT& saveChanges, const VARIANT& fileName, const VARIANT&) {
    Target<WorkbookObject>(m_lpDispatch).Close(saveChanges, fileName);
}

void Workbook::SaveAs(const VARIANT& fileName, const VARIANT& fileFormat, const VARIANT& password,
                      const VARIANT& writeReservationPassword, const VARIANT&, const VARIANT&, LONG, const VARIANT&,
                      const VARIANT&, const VARIANT&, const VARIANT&) {
    // Only the first four arguments travel on; the seven unnamed ones end here.
    Target<WorkbookObject>(m_lpDispatch).SaveAs(fileName, fileFormat, password, writeReservationPassword);
}

// Each call makes a new collection object over the same workbook, so compare workbooks, not these
// pointers.
LPDISPATCH Workbook::GetWorksheets() { return Target<WorkbookObject>(m_lpDispatch).Worksheets(); }
