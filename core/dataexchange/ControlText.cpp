// The control texts of the data exchange functions.
#include <tresk/core/dataexchange/ControlText.h>

#include <tresk/platform/ui/controls/ControlMessages.h>
#include <tresk/platform/ui/window/MessageQueue.h>
#include <tresk/platform/ui/window/WindowFunctions.h>

namespace tresk::dataexchange {

// Reads a control's text through a buffer sized beforehand, either to a given limit or to the
// length the control reports, and rewrites it without losing the selection.
CString ControlText(HWND control, int maxLength) {
    CString text;
    if (!control || maxLength <= 0) return text;
    wchar_t* buffer = text.GetBufferSetLength(maxLength + 1);
    // The size passed includes the terminating null, so a maxLength of 5 needs 6 places.
    const int length = ::GetWindowTextW(control, buffer, maxLength + 1);
    // The result is 0 for an empty text and for a failure, and both give an empty string.
    text.ReleaseBufferSetLength(length > 0 ? length : 0);
    return text;
}

CString ControlText(HWND control) { return control ? ControlText(control, ::GetWindowTextLengthW(control)) : CString(); }

void SetTextKeepingSelection(HWND control, const CString& text) {
    // Read before the text is replaced, since setting a new text resets the selection.
    DWORD start = 0;
    DWORD end = 0;
    ::SendMessageW(control, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    ::SetWindowTextW(control, text);
    ::SendMessageW(control, EM_SETSEL, start, static_cast<LPARAM>(end));
    ::SendMessageW(control, EM_SCROLLCARET, 0, 0);
}

}  // namespace tresk::dataexchange
