// Class records: making objects and walking to the base classes.
#include <tresk/platform/ui/frames/RuntimeClass.h>

CObject* CRuntimeClass::CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
    for (const CRuntimeClass* record = this; record;
         record = record->m_pfnGetBaseClass ? record->m_pfnGetBaseClass() : nullptr) {
        if (record == base) return TRUE;
    }
    return FALSE;
}
