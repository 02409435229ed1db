// Project information of the parts-list exports.
#include <tresk/export/partslist/ProjectInfo.h>

CProjectInfo::CProjectInfo() : m_strNumber(L" "), m_strName(L" "), m_strDate(L" ") {}
