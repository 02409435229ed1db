// CPageManagerBase: the layout state of the mask page an engine generates.
#pragma once

#include <tresk/platform/base/Array.h>
#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/TypedArrays.h>
#include <tresk/platform/ui/window/PointSizeRect.h>
#include <tresk/print/engine/PagePart.h>
#include <tresk/print/engine/PrintSum.h>

// Page notify: (page number, page index in the report, null); section
// notify: (page number, page index, the frame about to be written);
// pre-section notify: (0, 0, the body part just made).
using PrintEngineCallback = void (*)(int, int, void*);

class TRESK_API CPageManagerBase {
public:
    CPageManagerBase() = default;
    CPageManagerBase(const CPageManagerBase&) = delete;
    CPageManagerBase& operator=(const CPageManagerBase&) = delete;
    // Deletes the body parts.
    ~CPageManagerBase();

    // Deletes the body parts, last first, and empties the list.
    void DeleteBody();

    CArray<CPagePart, const CPagePart&> m_aFrames;
    CArray<CPagePart, const CPagePart&> m_aRepeatHeaders;
    // Owned.
    CTypedPtrArray<CPtrArray, CPagePart*> m_aBody;
    CArray<USUM, const USUM&> m_aSums;
    CString m_strMaskPath;
    // With its trailing separator.
    CString m_strMaskFolder;
    // Mask units to page units.
    double m_dScale = 1.0;
    // 0 form, 1 report.
    int m_nMode = 0;
    BYTE m_bLandscape = 0;
    BYTE m_bContinue = 0;
    BYTE m_bScrambled = 0;
    // In page units of 1/1322 inch.
    CSize m_sizePaper;
    int m_nMinLines = 5;
    PrintEngineCallback m_pfnSectionNotify = nullptr;
    PrintEngineCallback m_pfnPreSectionNotify = nullptr;
};
