// The debug output: texts a program writes for a debugger. By default they are
// dropped, unless the environment variable TRESK_DEBUG_OUTPUT is set, in which
// case they go to standard error. Tests capture them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <tresk/platform/base/Export.h>

TRESK_API void OutputDebugStringW(const wchar_t* text);

namespace tresk::debugoutput {

// Receives every text written. An empty function restores the default.
// Returns the sink installed before.
using Sink = std::function<void(std::wstring_view text)>;
Sink SetSink(Sink sink);

// Records the texts written during its life (from any thread), then puts the
// previous sink back.
class TRESK_TESTABLE CapturedDebugOutput {
public:
    CapturedDebugOutput();
    ~CapturedDebugOutput();
    CapturedDebugOutput(const CapturedDebugOutput&) = delete;
    CapturedDebugOutput& operator=(const CapturedDebugOutput&) = delete;

    std::vector<std::wstring> Texts() const;

private:
    struct Record;
    std::shared_ptr<Record> m_record;
    Sink m_previous;
};

}  // namespace tresk::debugoutput
