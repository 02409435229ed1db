// A trace of window messages for debugging window procedures: one line per
// message to the debugger output, with a running number, the caller's
// prefix, the message's name and its parameters decoded.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/Types.h>

// Writes the line of one message; `result` is the message's result where one
// is known (WM_GETTEXT, WM_GETTEXTLENGTH, WM_GETDLGCODE, WM_QUERYUISTATE use
// it). Messages excluded by DontTraceMessages write nothing.
TRESK_API void TraceMessage(const wchar_t* prefix, unsigned int message, WPARAM wParam, LPARAM lParam, LRESULT result);

// Excludes the messages given, up to a 0 that ends the list, from the trace
// for the rest of the process. Numbers the trace has no name for are ignored.
TRESK_API void DontTraceMessages(unsigned int message, ...);
