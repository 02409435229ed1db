// The base addresses of web help: the knowledge-base server, which holds the
// help indexes, and the web-pages server, which shows the topics of the CAD
// applications' help. They are settings; tests point them at a loopback
// server. Internal to the library.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>

namespace tresk::help {

// Without a final '/'.
TRESK_TESTABLE CString KnowledgeBaseAddress();
TRESK_TESTABLE CString WebPagesAddress();
// Replace the address; the earlier one comes back.
TRESK_TESTABLE CString ReplaceKnowledgeBaseAddress(const CString& address);
TRESK_TESTABLE CString ReplaceWebPagesAddress(const CString& address);

}  // namespace tresk::help
