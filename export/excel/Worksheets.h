// CWorksheets: the Worksheets dispatch driver with adding and finding sheets
// that give a null pointer instead of raising the automation error.
#pragma once

#include <tresk/export/automation/OleVariant.h>
#include <tresk/export/objectmodel/Worksheets.h>
#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>

class TRESK_API CWorksheets : public Worksheets {
public:
    using Worksheets::Worksheets;

    // The new sheet (a reference for the caller); null on failure.
    IDispatch* AddSheet(COleVariant& before, COleVariant& after, COleVariant& count, COleVariant& type);
    // The sheet of a 1-based index; null on failure.
    IDispatch* GetItem(int index);
    // The sheet named exactly `name`; null when there is none, or on failure.
    IDispatch* GetItem(CString name);
};
