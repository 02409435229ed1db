// Adding and finding sheets, with failures as null pointers.
#include <tresk/export/excel/Worksheets.h>

IDispatch* CWorksheets::AddSheet(COleVariant& before, COleVariant& after, COleVariant& count, COleVariant& type) {
    try {
        return Add(before, after, count, type);
    } catch (CException* error) {
        // The exception ends here, so the caller has only the null pointer to tell a failure by.
        error->Delete();
        return nullptr;
    }
}

IDispatch* CWorksheets::GetItem(int index) {
    try {
        // Qualified, because the overloads in this class hide the driver's GetItem.
        return Worksheets::GetItem(COleVariant(static_cast<short>(index)));
    } catch (CException* error) {
        error->Delete();
        return nullptr;
    }
}

IDispatch* CWorksheets::GetItem(CString name) {
    try {
        const USHORT index = GetItemIdx(name);
        // Sheet indexes start at 1; both 0 and 0xFFFF are taken as no such sheet, before the index
        // is narrowed to a short.
        if (index < 1 || index == 0xFFFF) return nullptr;
        return Worksheets::GetItem(COleVariant(static_cast<short>(index)));
    } catch (CException* error) {
        error->Delete();
        return nullptr;
    }
}
