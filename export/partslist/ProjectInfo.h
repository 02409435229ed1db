// CProjectInfo: the project's number, name and date that replace the
// placeholders of page heads and footers.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>

class TRESK_API CProjectInfo {
public:
    // Each field is a single blank.
    CProjectInfo();

    CString m_strNumber;
    CString m_strName;
    CString m_strDate;
};
