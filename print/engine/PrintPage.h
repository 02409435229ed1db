// CPrintPage: a generated page read back from its page file for drawing.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/TypedLists.h>
#include <tresk/print/engine/PrintObject.h>

class TRESK_API CPrintPage {
public:
    CPrintPage() = default;
    CPrintPage(const CPrintPage&) = delete;
    CPrintPage& operator=(const CPrintPage&) = delete;
    ~CPrintPage();

    // Deletes and removes every object.
    void RemoveObjects();

    // The page's number as its page file gives it.
    CString name;
    int width = 0;
    int landscape = 0;
    // 0 form, 1 report.
    int mode = 0;
    CTypedPtrList<CPtrList, PRINTOBJ*> objects;
};
