// The library's one road for the message boxes its functions show. The window
// layer presents them as real boxes when an interface runs; where none runs,
// or a test or the host says so, they go to the message sink: standard error
// by default, a recording sink in tests. A message that goes to the sink gets
// the answer the box's default button gives.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/Types.h>

// Buttons (MB_TYPEMASK)
inline constexpr UINT MB_OK = 0x0;
inline constexpr UINT MB_OKCANCEL = 0x1;
inline constexpr UINT MB_ABORTRETRYIGNORE = 0x2;
inline constexpr UINT MB_YESNOCANCEL = 0x3;
inline constexpr UINT MB_YESNO = 0x4;
inline constexpr UINT MB_RETRYCANCEL = 0x5;
inline constexpr UINT MB_CANCELTRYCONTINUE = 0x6;
inline constexpr UINT MB_TYPEMASK = 0xF;
// Icons (MB_ICONMASK)
inline constexpr UINT MB_ICONHAND = 0x10;
inline constexpr UINT MB_ICONQUESTION = 0x20;
inline constexpr UINT MB_ICONEXCLAMATION = 0x30;
inline constexpr UINT MB_ICONASTERISK = 0x40;
inline constexpr UINT MB_ICONERROR = MB_ICONHAND;
inline constexpr UINT MB_ICONSTOP = MB_ICONHAND;
inline constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
inline constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
inline constexpr UINT MB_ICONMASK = 0xF0;
// Default button (MB_DEFMASK)
inline constexpr UINT MB_DEFBUTTON1 = 0x000;
inline constexpr UINT MB_DEFBUTTON2 = 0x100;
inline constexpr UINT MB_DEFBUTTON3 = 0x200;
inline constexpr UINT MB_DEFBUTTON4 = 0x300;
inline constexpr UINT MB_DEFMASK = 0xF00;
// Modality and other flags
inline constexpr UINT MB_APPLMODAL = 0x0000;
inline constexpr UINT MB_SYSTEMMODAL = 0x1000;
inline constexpr UINT MB_TASKMODAL = 0x2000;
inline constexpr UINT MB_MODEMASK = 0x3000;
inline constexpr UINT MB_HELP = 0x4000;
inline constexpr UINT MB_SETFOREGROUND = 0x10000;
inline constexpr UINT MB_TOPMOST = 0x40000;

// Button ids, the answers of a message box
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;
inline constexpr int IDTRYAGAIN = 10;
inline constexpr int IDCONTINUE = 11;

namespace tresk::messages {

// The id of the button the box of `type` answers with by default: the button
// its MB_DEFBUTTON flag names, the first one when it names none. 0 for a
// type whose buttons are unknown.
TRESK_TESTABLE int DefaultButton(UINT type);

// Hands the message to the sink and returns DefaultButton(type).
TRESK_TESTABLE int Show(const CString& text, const CString& caption, UINT type);

// Shows a message box of the library with the program's name as its caption,
// through the installed presenter, or the sink when none is installed.
// Returns the id of the button chosen.
TRESK_TESTABLE int ShowBox(const CString& text, UINT type);

// Presents the library's message boxes. The window layer installs its own
// when the library loads. Returns the presenter installed before.
using Presenter = std::function<int(const CString& text, UINT type)>;
TRESK_TESTABLE Presenter SetPresenter(Presenter presenter);

// Receives every shown message. An empty function restores the default sink
// (standard error). Returns the sink installed before.
using Sink = std::function<void(const CString& text, const CString& caption, UINT type)>;
TRESK_TESTABLE Sink SetSink(Sink sink);

struct CapturedMessage {
    CString text;
    CString caption;
    UINT type;
};

// Records the messages shown during its life (from any thread), then puts the
// previous sink back.
class TRESK_TESTABLE CapturedMessages {
public:
    CapturedMessages();
    ~CapturedMessages();
    CapturedMessages(const CapturedMessages&) = delete;
    CapturedMessages& operator=(const CapturedMessages&) = delete;

    std::vector<CapturedMessage> Messages() const;

private:
    struct Record;
    std::shared_ptr<Record> m_record;
    Sink m_previous;
};

}  // namespace tresk::messages
