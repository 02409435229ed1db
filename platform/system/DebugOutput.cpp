// The replaceable sink of the debug output.
#include <tresk/platform/system/DebugOutput.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>

#include <tresk/platform/base/CodePage.h>
#include <tresk/platform/system/ReplaceableFunction.h>

namespace tresk::debugoutput {
namespace {

// The installed sink; none means the default.
detail::ReplaceableFunction<Sink>& InstalledSink() {
    // Never deleted, so a text written during static destruction still finds the holder.
    static auto* sink = new detail::ReplaceableFunction<Sink>;
    return *sink;
}

void WriteToStandardErrorWhenAsked(std::wstring_view text) {
    // Looked up again for each text; a variable set to an empty value also counts as set.
    if (!std::getenv("TRESK_DEBUG_OUTPUT")) return;
    const std::string bytes = codepage::ToUtf8(text);
    std::fwrite(bytes.data(), 1, bytes.size(), stderr);
    std::fflush(stderr);
}

}  // namespace

// Owned jointly by the capture object and the sink it installs, so a copy of the sink that
// outlives the object still writes to live memory.
struct CapturedDebugOutput::Record {
    mutable std::mutex lock;
    std::vector<std::wstring> texts;
};

Sink SetSink(Sink sink) { return InstalledSink().Replace(std::move(sink)); }

// m_record is declared before m_previous and so is initialized first, which the lambda needs when
// it copies the pointer.
CapturedDebugOutput::CapturedDebugOutput()
    : m_record(std::make_shared<Record>()),
      m_previous(SetSink([record = m_record](std::wstring_view text) {
          const std::lock_guard guard(record->lock);
          record->texts.emplace_back(text);
      })) {}

CapturedDebugOutput::~CapturedDebugOutput() { SetSink(std::move(m_previous)); }

// Returns a copy made under the lock, so writers on other threads cannot change the caller's list.
std::vector<std::wstring> CapturedDebugOutput::Texts() const {
    const std::lock_guard guard(m_record->lock);
    return m_record->texts;
}

}  // namespace tresk::debugoutput

void OutputDebugStringW(const wchar_t* text) {
    if (!text) return;
    if (const auto sink = tresk::debugoutput::InstalledSink().Current()) {
        (*sink)(text);
    } else {
        tresk::debugoutput::WriteToStandardErrorWhenAsked(text);
    }
}
