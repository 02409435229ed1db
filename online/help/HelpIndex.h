// The lines of the help's topic lists: alias files "*.ali" of compiled help
// (help id, anchor, file) and help indexes "index.csv" of local and web help
// (help id, topic path). A line whose id or topic cannot be used safely is
// skipped. Internal to the library.
#pragma once

#include <optional>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/Types.h>

namespace tresk::help {

struct AliasLine {
    UINT id = 0;
    CString anchor;
    // Without a leading "html\" or "html/".
    CString file;
};

// "id;anchor;file": the id a decimal number whose fraction is cut. None for
// an id that is no number, below 1 or beyond 32 bits, and for a file that is
// no safe topic.
TRESK_TESTABLE std::optional<AliasLine> ParseAliasLine(const CString& line);

struct IndexLine {
    UINT id = 0;
    CString topic;
};

// "id;topic": the id's leading decimal digits (0 when there are none, so the
// topic can never be opened). None when either field is empty, the id is
// negative or beyond 32 bits, or the topic is no safe topic.
TRESK_TESTABLE std::optional<IndexLine> ParseIndexLine(const CString& line);

// Whether a topic path stays below whatever base it is joined to: relative,
// without a drive, a scheme (no ':'), a ".." component, NULs or other control
// characters.
TRESK_TESTABLE bool IsSafeTopic(const CString& topic);

}  // namespace tresk::help
