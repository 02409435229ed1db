// The escapes that carry the characters a menu description reserves (and a
// few more) through keywords: "_" as "-underscore-", "<" as "-Lbracket-", ...
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>

namespace KKWM {

TRESK_API CString EncodeKeyWord(const CString& keyword);
TRESK_API CString DecodeKeyWord(const CString& keyword);

}  // namespace KKWM
