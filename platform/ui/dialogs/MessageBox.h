// Message boxes: a modal dialog with the text, an icon and the buttons the
// type asks for, where a display (or Qt's offscreen platform) is in use, and
// the message sink of platform/system/MessageSink.h where a test or the host
// says so, off the interface thread, or when there is no display at all.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/Types.h>
#include <tresk/platform/system/MessageSink.h>
#include <tresk/platform/ui/window/WindowTypes.h>

// The id of the button chosen: IDOK, IDCANCEL, IDYES, ... (the default
// button's when the message went to the sink); 0 for an unknown type.
TRESK_API int MessageBoxW(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type);
// The caption is the program's name; the owner the thread's main window.
TRESK_API int AfxMessageBox(const wchar_t* text, UINT type = MB_OK, UINT helpId = 0);
// The text of string resource `idPrompt` (the framework's own prompts
// included).
TRESK_API int AfxMessageBox(UINT idPrompt, UINT type = MB_OK, UINT helpId = static_cast<UINT>(-1));

namespace tresk::ui {

enum class MessageBoxTarget {
    // A dialog when a Qt application runs on the calling thread or a display
    // is there to make one; the sink otherwise.
    Automatic,
    Sink,
    Dialog,
};

// Chooses where message boxes go; returns the choice made before.
TRESK_API MessageBoxTarget SetMessageBoxTarget(MessageBoxTarget target);

class ScopedMessageBoxTarget {
public:
    explicit ScopedMessageBoxTarget(MessageBoxTarget target) : m_previous(SetMessageBoxTarget(target)) {}
    ~ScopedMessageBoxTarget() { SetMessageBoxTarget(m_previous); }
    ScopedMessageBoxTarget(const ScopedMessageBoxTarget&) = delete;
    ScopedMessageBoxTarget& operator=(const ScopedMessageBoxTarget&) = delete;

private:
    MessageBoxTarget m_previous;
};

}  // namespace tresk::ui
