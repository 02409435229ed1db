// The texts the HTTP client hands libcurl: addresses and header lines in the
// process's ANSI code page, and addresses as the log may show them.
// Internal to the library.
#pragma once

#include <optional>
#include <string>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>

namespace tresk::http {

// The address as it is sent: in the ANSI code page (characters it cannot
// hold become '?'), each blank as "%20" and each of Ä, Ö, Ü, ä, ö, ü as its
// UTF-8 escape; nothing else is escaped. Nothing for an address holding a
// CR, LF or NUL, which would split what libcurl sends.
TRESK_TESTABLE std::optional<std::string> PrepareUrl(const CString& url);
// A header line in the ANSI code page; nothing when it holds a CR, LF or NUL.
TRESK_TESTABLE std::optional<std::string> PrepareHeaderLine(const CString& line);
// The address without its user name and password, and with the values of
// query parameters that commonly carry secrets ("password", "token", "key"
// and the like) replaced by "***", for the log.
TRESK_TESTABLE CString RedactedUrl(const CString& url);

}  // namespace tresk::http
