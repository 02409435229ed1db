// CMetaFileDC.
#include <tresk/platform/ui/gdi/MetaFileDC.h>

// Ties a metafile recording to a device context: CreateEnhanced attaches one unless another is
// open, CloseEnhanced detaches it for the caller, and destruction deletes an unclosed one.
CMetaFileDC::~CMetaFileDC() {
    if (m_hDC) DeleteEnhMetaFile(CloseEnhanced());
}

BOOL CMetaFileDC::CreateEnhanced(CDC* pDCRef, LPCWSTR lpszFileName, LPCRECT lpBounds, LPCWSTR lpszDescription) {
    if (m_hDC) return FALSE;
    return Attach(::CreateEnhMetaFileW(pDCRef ? pDCRef->m_hAttribDC : nullptr, lpszFileName, lpBounds,
                                       lpszDescription));
}

HENHMETAFILE CMetaFileDC::CloseEnhanced() { return m_hDC ? ::CloseEnhMetaFile(Detach()) : nullptr; }
