// The addresses that go to their server directly although a proxy is set:
// wildcard patterns made from a ';'-separated list. Internal to the library.
#pragma once

#include <vector>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>

namespace tresk::http {

// One pattern per ';'-separated entry, each with "*" appended; an empty entry
// at the start or between two ';' gives "*", a ';' at the end nothing.
TRESK_TESTABLE std::vector<CString> NoProxyPatterns(const CString& list);
// Whether the address matches a pattern (without regard to case), itself or,
// when longer than seven characters, without its first seven ("http://").
TRESK_TESTABLE bool IsNoProxyUrl(const CString& url, const std::vector<CString>& patterns);

}  // namespace tresk::http
