// CExcelProjectInfo: the project's number, name and date for the row-based
// Excel export, a twin of CProjectInfo.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>

class TRESK_API CExcelProjectInfo {
public:
    // Each field is a single blank.
    CExcelProjectInfo();

    CString m_strNumber;
    CString m_strName;
    CString m_strDate;
};
