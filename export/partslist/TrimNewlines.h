// The trimming of line feeds around an article's text that the parts-list
// exports share. Internal to the library.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>

// Removes the line feeds at the beginning of `text`, then those at its end;
// other white space stays.
TRESK_TESTABLE void TrimNewlines(CString& text);
