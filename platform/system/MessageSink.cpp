// The message sink: the replaceable receiver of messages that would be shown
// in a message box.
#include <tresk/platform/system/MessageSink.h>

#include <array>
#include <cstdio>
#include <mutex>

#include <tresk/platform/base/CodePage.h>
#include <tresk/platform/system/Module.h>
#include <tresk/platform/system/ReplaceableFunction.h>

namespace tresk::messages {
namespace {

// The installed sink; none means the default.
detail::ReplaceableFunction<Sink>& InstalledSink() {
    // The object is never deleted, so messages shown while other statics are destroyed at exit
    // still find it.
    static auto* sink = new detail::ReplaceableFunction<Sink>;
    return *sink;
}

detail::ReplaceableFunction<Presenter>& InstalledPresenter() {
    static auto* presenter = new detail::ReplaceableFunction<Presenter>;
    return *presenter;
}

void WriteToStandardError(const CString& text, const CString& caption, UINT) {
    const std::string line = codepage::ToUtf8(caption.View()) + ": " + codepage::ToUtf8(text.View()) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

// The buttons of each MB_ type, in their order on the box.
constexpr std::array<std::array<int, 3>, 7> kButtons{{
    {IDOK, 0, 0},
    {IDOK, IDCANCEL, 0},
    {IDABORT, IDRETRY, IDIGNORE},
    {IDYES, IDNO, IDCANCEL},
    {IDYES, IDNO, 0},
    {IDRETRY, IDCANCEL, 0},
    {IDCANCEL, IDTRYAGAIN, IDCONTINUE},
}};

}  // namespace

// The installed sink holds its own share of the record, so the record lasts as long as any copy of
// that sink.
struct CapturedMessages::Record {
    mutable std::mutex lock;
    std::vector<CapturedMessage> messages;
};

int DefaultButton(UINT type) {
    const UINT buttons = type & MB_TYPEMASK;
    if (buttons >= kButtons.size()) return 0;
    // The default button's index sits in the bits above the type: MB_YESNOCANCEL with
    // MB_DEFBUTTON2 gives row 3, position 1, hence IDNO.
    const UINT position = (type & MB_DEFMASK) >> 8;
    const auto& row = kButtons[buttons];
    // A position with no button, such as the second one of an MB_OK box, falls back to the first
    // button.
    return position < row.size() && row[position] != 0 ? row[position] : row[0];
}

// A sink only receives the message and cannot answer it; the result is the default button either
// way.
int Show(const CString& text, const CString& caption, UINT type) {
    if (const auto sink = InstalledSink().Current()) {
        (*sink)(text, caption, type);
    } else {
        WriteToStandardError(text, caption, type);
    }
    return DefaultButton(type);
}

// A presenter's answer is returned as it is, and the sink then sees nothing. Without a presenter
// the message goes to Show under the program's name.
int ShowBox(const CString& text, UINT type) {
    if (const auto presenter = InstalledPresenter().Current()) return (*presenter)(text, type);
    return Show(text, modules::ProgramName(), type);
}

Presenter SetPresenter(Presenter presenter) { return InstalledPresenter().Replace(std::move(presenter)); }

Sink SetSink(Sink sink) { return InstalledSink().Replace(std::move(sink)); }

CapturedMessages::CapturedMessages()
    : m_record(std::make_shared<Record>()),
      m_previous(SetSink([record = m_record](const CString& text, const CString& caption, UINT type) {
          // Messages may be shown from several threads, so the list is changed and copied only
          // under the record's lock.
          const std::lock_guard guard(record->lock);
          record->messages.push_back({text, caption, type});
      })) {}

// Puts back the sink that was replaced at construction, so nested captures have to end in reverse
// order of their creation.
CapturedMessages::~CapturedMessages() { SetSink(std::move(m_previous)); }

std::vector<CapturedMessage> CapturedMessages::Messages() const {
    const std::lock_guard guard(m_record->lock);
    return m_record->messages;
}

}  // namespace tresk::messages
