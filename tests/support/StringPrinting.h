// Prints CString values in GoogleTest's messages as their UTF-8 text.
#pragma once

#include <ostream>

#include <tresk/platform/base/CodePage.h>
#include <tresk/platform/base/String.h>

inline void PrintTo(const CString& text, std::ostream* os) {
    *os << '"' << tresk::codepage::ToUtf8(text.View()) << '"';
}
