// CPageManagerBase: the owned body parts.
#include <tresk/print/engine/PageManagerBase.h>

CPageManagerBase::~CPageManagerBase() {
    for (INT_PTR index = 0; index < m_aBody.GetSize(); ++index) delete m_aBody.GetAt(index);
}
