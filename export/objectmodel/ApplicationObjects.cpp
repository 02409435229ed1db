// The application and its workbooks collection, the arguments their members
// take, and the registration of "Excel.Application".
#include <tresk/export/automation/CreatableClasses.h>
#include <tresk/export/automation/OleVariant.h>
#include <tresk/export/automation/SysString.h>
#include <tresk/export/objectmodel/ExcelObjects.h>

#include <cmath>

namespace tresk::excel {
namespace {

// Registers the factory for "Excel.Application" and implements the upper levels of the object
// tree: the application hands its session to the workbooks collection, which passes it on to each
// workbook object. The argument helpers convert a copy of the VARIANT, so the caller's value stays
// untouched, and a failed conversion leaves as an exception.
const automation::ClassRegistration gApplicationClass(L"Excel.Application", []() -> LPDISPATCH {
    return new ApplicationObject;
});

}  // namespace

bool IsOmitted(const VARIANT& argument) {
    return argument.vt == VT_EMPTY || argument.vt == VT_NULL ||
           (argument.vt == VT_ERROR && argument.scode == DISP_E_PARAMNOTFOUND);
}

bool BooleanArgument(const VARIANT& argument) {
    COleVariant value(argument);
    value.ChangeType(VT_BOOL);
    return value.boolVal != VARIANT_FALSE;
}

double NumberArgument(const VARIANT& argument) {
    COleVariant value(argument);
    value.ChangeType(VT_R8);
    return value.dblVal;
}

std::wstring TextArgument(const VARIANT& argument) {
    COleVariant value(argument);
    value.ChangeType(VT_BSTR);
    // SysStringLen keeps characters behind an embedded zero and gives 0 for a null BSTR.
    return std::wstring(value.bstrVal ? value.bstrVal : L"", SysStringLen(value.bstrVal));
}

LPDISPATCH ApplicationObject::Workbooks() const {
    m_session->CheckRunning();
    return new WorkbooksObject(m_session);
}

void ApplicationObject::Quit() const { m_session->Quit(); }

LPDISPATCH WorkbooksObject::Add(const VARIANT& templateFile) const {
    // A template given as a number names a kind of blank workbook.
    if (IsOmitted(templateFile) || templateFile.vt != VT_BSTR) {
        // The number itself is not used: the call is made for the exception it raises when the
        // argument cannot be read as one.
        if (!IsOmitted(templateFile)) NumberArgument(templateFile);
        return new WorkbookObject(m_session, m_session->AddWorkbook(nullptr));
    }
    const std::wstring path = TextArgument(templateFile);
    return new WorkbookObject(m_session, m_session->AddWorkbook(&path));
}

LONG WorkbooksObject::Count() const {
    m_session->CheckRunning();
    return static_cast<LONG>(m_session->Workbooks().size());
}

LPDISPATCH WorkbooksObject::Item(const VARIANT& index) const {
    m_session->CheckRunning();
    const double number = NumberArgument(index);
    const auto& books = m_session->Workbooks();
    // Indexes count from 1: with two workbooks open, 1 and 2 pass, while 0, 1.5 and 3 raise the
    // error. Checking the double first keeps the cast below within the vector.
    if (std::trunc(number) != number || number < 1 || number > static_cast<double>(books.size())) {
        AfxThrowOleException(DISP_E_BADINDEX);
    }
    return new WorkbookObject(m_session, books[static_cast<std::size_t>(number) - 1]);
}

}  // namespace tresk::excel
