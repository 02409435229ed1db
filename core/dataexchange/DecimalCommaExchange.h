// Numbers in edit controls that accept a decimal comma: DDX_BFText and
// DDX_TextEx turn the comma the user typed into a point, in the control too.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/ui/dialogs/DataExchange.h>

// Loading writes the value with six significant digits ("%.*g"). Saving
// leaves the value as it is while the control still shows what loading
// wrote, so a value with more digits survives an unchanged dialog. Otherwise
// the first ',' becomes '.', and the text (at most 31 characters) must be one
// number with nothing but blanks and tabs around it, else the framework's
// prompt for a number is shown and the exchange fails.
TRESK_API void DDX_BFText(CDataExchange* pDX, int nIDC, float& value);
TRESK_API void DDX_BFText(CDataExchange* pDX, int nIDC, double& value);

// DDX_Text for a double, except that saving first turns every ',' of the
// control's text (at most 399 characters) into '.', and an empty control
// gives 0 without a message. The float form exchanges through a double.
TRESK_API void DDX_TextEx(CDataExchange* pDX, int nIDC, float& value);
TRESK_API void DDX_TextEx(CDataExchange* pDX, int nIDC, double& value);
