// The content of the ASD section "PROJEKTDATEN": lines of project-data
// entries in the layouts of 6 (read only), 14 and 22 lines. Internal to the
// library.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/TypedArrays.h>

namespace tresk::asd {

// Stores the entries of the section's content in `entries` (which grows to take them).
TRESK_TESTABLE void ParseProjectData(const CString& content, CStringArray& entries);
// The section's content of the entries: empty below 32 entries, 14 lines
// below 52, else 22.
TRESK_TESTABLE CString ProjectDataText(const CStringArray& entries);

// The compound line of entries a, b, c, d ("a:b-c/d") and back.
TRESK_TESTABLE CString CompoundLine(const CString& a, const CString& b, const CString& c, const CString& d);
TRESK_TESTABLE void SplitCompoundLine(const CString& line, CString& a, CString& b, CString& c, CString& d);

}  // namespace tresk::asd
