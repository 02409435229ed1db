// strUtils: line-break clean-up of texts.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>

namespace strUtils {

// When the text has exactly lineCount + 1 pieces between occurrences of
// `lineBreak`, the first line break is replaced by `replacement` in place; a
// copy of the text is returned.
TRESK_API CString RemoveUnnecessaryLineBreak(CString& text, int lineCount, const wchar_t* lineBreak,
                                             const wchar_t* replacement);

}  // namespace strUtils
