// Edit controls and combo boxes bound to CNumString expression fields.
// Saving puts the control's text (trimmed) into the field and validates it
// as a number (f) or a whole number (i); a field that does not validate has
// reported its error itself, and the exchange fails. An empty text is valid.
#pragma once

#include <tresk/core/formatting/NumString.h>
#include <tresk/platform/base/Export.h>
#include <tresk/platform/ui/dialogs/DataExchange.h>

// Edit controls. After a successful save the control shows the field's text,
// which the field's reformat flag may have rewritten.
TRESK_API void DDX_NumfString(CDataExchange* pDX, int nIDC, CNumString& field);
TRESK_API void DDX_NumiString(CDataExchange* pDX, int nIDC, CNumString& field);

// Combo boxes. Loading selects the first list item that begins with the
// field's text, then sets the field's text as the box's text.
TRESK_API void DDX_CBNumfString(CDataExchange* pDX, int nIDC, CNumString& field);
TRESK_API void DDX_CBNumiString(CDataExchange* pDX, int nIDC, CNumString& field);
