// CMetaFileDC: a device context that records an enhanced metafile
// (platform/ui/gdi/EnhMetaFile.h) in memory.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/ui/gdi/DC.h>
#include <tresk/platform/ui/gdi/EnhMetaFile.h>

class TRESK_API CMetaFileDC : public CDC {
public:
    CMetaFileDC() = default;
    // A recording not closed is thrown away.
    ~CMetaFileDC() override;

    // Starts recording, measuring as pDCRef does (the screen for null);
    // lpBounds is the frame in hundredths of a millimetre, null to take the
    // drawing's bounds. The file name and description are not used.
    BOOL CreateEnhanced(CDC* pDCRef, LPCWSTR lpszFileName, LPCRECT lpBounds, LPCWSTR lpszDescription);
    // Ends recording; the metafile, which the caller deletes with
    // DeleteEnhMetaFile. Null when nothing was recording.
    HENHMETAFILE CloseEnhanced();
};
