// DDX::CheckBool.
#include <tresk/core/dataexchange/DDX.h>

namespace DDX {

void CheckBool(CDataExchange* pDX, int nIDC, bool& value) {
    // DDX_Check works on an int, so the bool passes through a local and is written back only when
    // saving.
    int state = value ? 1 : 0;
    DDX_Check(pDX, nIDC, state);
    if (pDX->m_bSaveAndValidate) value = state != 0;
}

}  // namespace DDX
