// Helpers of the text files: a path made usable as a file name, and a line
// reader over a text in memory.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>

// `path` with every character of "|*?\"<>" replaced by `replacement`, and
// every ':' of its last component too; '\' is taken as '/', which separates
// the folders. The path is never shortened.
TRESK_API CString getCleanedFilePath(CString path, wchar_t replacement);

// Reads the next line of `text` at `cursor` (null: the start of the text)
// into `line` without its leading tabs and blanks, and steps the cursor over
// the line end (CR LF and LF CR count as one). 0 at the end of the text and
// for a cursor that does not point into `text`, else 1.
TRESK_API int KovenaReadLine(CString& line, const CString& text, wchar_t*& cursor);
