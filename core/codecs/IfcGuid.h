// Compressed GUID strings of the IFC standard (IfcGloballyUniqueId): 22
// characters of the alphabet "0-9A-Za-z_$", 6 bits each.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>

// A new GUID in compressed form; empty when no GUID could be made.
TRESK_API CString CreateCompressedGuidString();
// The GUID made of the MD5 digest of the text (its UTF-16 little-endian bytes)
// in compressed form, so equal texts give equal identifiers; for an empty
// text a new GUID, as CreateCompressedGuidString.
TRESK_API CString CreateIFCGuidStringFromString(const CString& text);
