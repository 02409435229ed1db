// CPageManagerBase: the owned body parts.
#include <tresk/print/engine/PageManagerBase.h>

// Deletes the parts m_aBody points to, then empties it so a repeated call finds none.
CPageManagerBase::~CPageManagerBase() { DeleteBody(); }

void CPageManagerBase::DeleteBody() {
    for (INT_PTR index = m_aBody.GetSize() - 1; index >= 0; --index) delete m_aBody.GetAt(index);
    m_aBody.RemoveAll();
}
