// tRemark: one text module of the text-module editor, a short description
// and its content as rich text (RTF) or plain text.
#pragma once

#include <tresk/platform/base/String.h>

struct tRemark {
    CString m_strDisplayName;
    CString m_strText;
};
