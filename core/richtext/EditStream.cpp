// Streaming texts into and out of rich-edit controls. Each stream keeps its
// own read position, so streams never disturb each other.
#include <tresk/core/richtext/EditStream.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <string>
#include <string_view>

#include <tresk/platform/ui/window/WindowFunctions.h>

namespace {

// Moves text between strings and rich-edit controls through the controls' streaming callbacks, and
// turns RTF into plain text by loading it into a hidden control and reading it back. The callbacks
// receive their string or source through the cookie, so that object must stay alive until the
// streaming call returns. The hidden control is a child of the main window and is kept in a static
// variable for reuse.
constexpr UINT kHiddenControlId = 11111;

// Only views the bytes; `position` never passes their end, which the subtraction in
// `ReadFromSource` relies on.
struct StreamSource {
    std::string_view bytes;
    std::size_t position = 0;
};

DWORD ReadFromSource(DWORD_PTR cookie, BYTE* buffer, LONG size, LONG* given) {
    auto* source = reinterpret_cast<StreamSource*>(cookie);
    // Gives the smaller of the room offered and the bytes left: 10 bytes read in steps of 4 come
    // as 4, 4, 2 and then 0, which ends the stream. A negative size is raised to 0, since the cast
    // would make it huge.
    const std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(std::max(size, LONG{0})),
                                                    source->bytes.size() - source->position);
    std::memcpy(buffer, source->bytes.data() + source->position, count);
    source->position += count;
    *given = static_cast<LONG>(count);
    return 0;
}

DWORD AppendToText(DWORD_PTR cookie, BYTE* buffer, LONG size, LONG* taken) {
    reinterpret_cast<std::string*>(cookie)->append(reinterpret_cast<const char*>(buffer),
                                                   static_cast<std::size_t>(std::max(size, LONG{0})));
    *taken = size;
    return 0;
}

// The hidden control lives as long as the process; a new one is made when
// the window it had went with its parent.
CRichEditCtrl* HiddenControl() {
    static CRichEditCtrl* control = nullptr;
    if (control && ::IsWindow(control->m_hWnd)) return control;
    CWnd* mainWindow = AfxGetMainWnd();
    if (!mainWindow || !::IsWindow(mainWindow->m_hWnd)) return nullptr;
    auto* created = new CRichEditCtrl;
    if (!created->Create(WS_CHILD | ES_MULTILINE, CRect(10, 10, 100, 100), mainWindow, kHiddenControlId)) {
        delete created;
        return nullptr;
    }
    // Reached when there was no control or its window is gone, so no live window is destroyed. The
    // old object is deleted only after its replacement was created.
    delete control;
    control = created;
    return control;
}

}  // namespace

namespace EditStream {

void SetCtrlText(CRichEditCtrl& control, const CString& text) {
    const CStringA bytes(text);
    StreamSource source{bytes.View()};
    EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&source), 0, ReadFromSource};
    // The test is on the first five characters, so RTF behind a leading blank goes in as plain
    // text.
    const bool rtf = text.View().substr(0, 5) == L"{\\rtf";
    control.StreamIn(rtf ? SF_RTF : SF_TEXT, stream);
    // Loading is not a user's edit, so the modified mark is cleared after the stream has run.
    control.SetModify(FALSE);
}

void GetCtrlText(CRichEditCtrl& control, CString& text, int format) {
    if (control.GetTextLength() == 0) {
        text.Empty();
        return;
    }
    std::string bytes;
    EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&bytes), 0, AppendToText};
    control.StreamOut(format, stream);
    // When there is no zero byte, `find` gives `npos` and `substr` keeps everything.
    text = CString(CStringA(bytes.substr(0, bytes.find('\0')).c_str()));
}

void GetPlainText(const CString& rtf, CString& text) {
    CRichEditCtrl* control = HiddenControl();
    // A control is used only on the thread whose window it is.
    if (!control || GetWindowThreadProcessId(control->m_hWnd, nullptr) != GetCurrentThreadId()) return;
    // Replaces whatever an earlier call left in the shared control, so no clearing is needed
    // between calls.
    SetCtrlText(*control, rtf);
    GetCtrlText(*control, text, SF_TEXT);
}

void GetDefaultFont(CHARFORMAT2W& format, const wchar_t* faceName) {
    format.dwMask = 0xF000001F;
    format.dwEffects = CFE_AUTOCOLOR;
    format.yHeight = 200;
    format.crTextColor = 0;
    format.bCharSet = 0;
    format.bPitchAndFamily = 0;
    // `wcsncpy` adds no terminator to a name that fills its limit. Zeroing the array first and
    // copying at most one character less than its size keeps the last element zero.
    std::fill(std::begin(format.szFaceName), std::end(format.szFaceName), L'\0');
    if (faceName) std::wcsncpy(format.szFaceName, faceName, std::size(format.szFaceName) - 1);
}

}  // namespace EditStream
