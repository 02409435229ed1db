// Enhanced metafiles: drawings recorded through a device context and played
// back, scaled, into another. A recording is held in memory only: the file
// name CreateEnhMetaFileW takes is not used, so no file is made, shared or
// overwritten.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/ui/gdi/Gdi.h>

struct HENHMETAFILE__;
using HENHMETAFILE = HENHMETAFILE__*;

struct RECTL {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};

struct SIZEL {
    LONG cx;
    LONG cy;
};

inline constexpr DWORD EMR_HEADER = 1;
inline constexpr DWORD ENHMETA_SIGNATURE = 0x464D4520;

struct ENHMETAHEADER {
    DWORD iType;
    DWORD nSize;
    // The bounds of what was drawn, in device units, right and bottom
    // included; (0, 0, -1, -1) for an empty recording.
    RECTL rclBounds;
    // The picture's frame in hundredths of a millimetre: the rectangle
    // given when recording began, else the bounds at the reference
    // device's resolution.
    RECTL rclFrame;
    DWORD dSignature;
    DWORD nVersion;
    DWORD nBytes;
    DWORD nRecords;
    WORD nHandles;
    WORD sReserved;
    DWORD nDescription;
    DWORD offDescription;
    DWORD nPalEntries;
    // The reference device's size in pixels and in millimetres.
    SIZEL szlDevice;
    SIZEL szlMillimeters;
};

// A device context that records what is drawn into it, measuring and
// answering capabilities as the reference context does (the screen for a
// null one). `bounds`, in hundredths of a millimetre, is the picture's
// frame; null lets the drawing decide. `file` and `description` are not
// used. Null for an unknown reference context.
TRESK_API HDC CreateEnhMetaFileW(HDC reference, LPCWSTR file, const RECT* bounds, LPCWSTR description);
// Ends the recording and frees its context; the recorded metafile, null for
// a context that does not record.
TRESK_API HENHMETAFILE CloseEnhMetaFile(HDC hdc);
// Plays the metafile into the rectangle (logical units of the target, which
// draws it through its mapping and world transform): its frame fills the
// rectangle. FALSE for an unknown context or metafile.
TRESK_API BOOL PlayEnhMetaFile(HDC hdc, HENHMETAFILE metafile, const RECT* rect);
// Copies the header; with a null header, the size it needs. 0 for an
// unknown metafile or too small a size.
TRESK_API UINT GetEnhMetaFileHeader(HENHMETAFILE metafile, UINT size, ENHMETAHEADER* header);
TRESK_API BOOL DeleteEnhMetaFile(HENHMETAFILE metafile);
