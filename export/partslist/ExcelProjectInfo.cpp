// Project information of the row-based Excel export.
#include <tresk/export/partslist/ExcelProjectInfo.h>

CExcelProjectInfo::CExcelProjectInfo() : m_strNumber(L" "), m_strName(L" "), m_strDate(L" ") {}
