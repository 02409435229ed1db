// Worksheet's members on the in-process instance.
#include <tresk/export/objectmodel/Worksheet.h>

#include <tresk/export/objectmodel/ExcelObjects.h>

using tresk::automation::Target;
using tresk::excel::WorksheetObject;

LPDISPATCH Worksheet::GetRange(const VARIANT& first, const VARIANT& last) {
    return Target<WorksheetObject>(m_lpDispatch).Range(first, last);
}

CString Worksheet::GetName() {
    const std::wstring name = Target<WorksheetObject>(m_lpDispatch).Name();
    // The length is passed along, so the copy does not depend on finding a terminating null.
    return CString(name.c_str(), static_cast<int>(name.size()));
}

// A null pointer becomes an empty text, because building a std::wstring from null is undefined.
// Whether an empty name is accepted is decided by the CanName check in WorksheetObject::SetName.
void Worksheet::SetName(LPCTSTR name) { Target<WorksheetObject>(m_lpDispatch).SetName(name ? name : L""); }

void Worksheet::Activate() { Target<WorksheetObject>(m_lpDispatch).Activate(); }

void Worksheet::Paste(const VARIANT& destination, const VARIANT& link) {
    Target<WorksheetObject>(m_lpDispatch).Paste(destination, link);
}
