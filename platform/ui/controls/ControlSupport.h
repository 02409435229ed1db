// What the system controls share: notifying the parent, finding the widget
// of a control, keeping programmatic changes from looking like the user's,
// and the text forms of Qt. Internal to the window layer.
#pragma once

#include <QString>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <string_view>

#include <tresk/platform/base/String.h>
#include <tresk/platform/ui/window/MessageQueue.h>
#include <tresk/platform/ui/window/QtText.h>
#include <tresk/platform/ui/window/WindowFunctions.h>
#include <tresk/platform/ui/window/WindowMessages.h>
#include <tresk/platform/ui/window/WindowRecord.h>

namespace tresk::ui {

// Sends WM_COMMAND with the control's id and `code` to its parent.
inline void NotifyParent(HWND control, UINT code) {
    const HWND parent = GetParent(control);
    if (!parent) return;
    SendMessageW(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), code), reinterpret_cast<LPARAM>(control));
}

// Sends WM_NOTIFY with `header` (its first member an NMHDR) to the parent.
template <typename Header>
LRESULT NotifyParentOf(HWND control, UINT code, Header& header) {
    NMHDR& base = reinterpret_cast<NMHDR&>(header);
    base.hwndFrom = control;
    base.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(control));
    base.code = code;
    const HWND parent = GetParent(control);
    return parent ? SendMessageW(parent, WM_NOTIFY, base.idFrom, reinterpret_cast<LPARAM>(&header)) : 0;
}

template <typename Widget>
Widget* WidgetOf(HWND control) {
    const WindowPointer record = FindWindowRecord(control);
    return record ? dynamic_cast<Widget*>(record->widget.data()) : nullptr;
}

template <typename Extension>
Extension* ExtensionOf(HWND control) {
    const WindowPointer record = FindWindowRecord(control);
    return record ? dynamic_cast<Extension*>(record->extension.get()) : nullptr;
}

// Marks the changes a control makes for a message, which must not be
// reported as the user's.
class ProgrammaticChange {
public:
    explicit ProgrammaticChange(int& depth) : m_depth(depth) { ++m_depth; }
    ~ProgrammaticChange() { --m_depth; }
    ProgrammaticChange(const ProgrammaticChange&) = delete;
    ProgrammaticChange& operator=(const ProgrammaticChange&) = delete;

private:
    int& m_depth;
};

// Copies a text into a caller's buffer of `capacity` characters with a
// terminator; the characters copied.
inline LRESULT CopyToBuffer(const CString& text, wchar_t* buffer, std::size_t capacity) {
    if (!buffer || capacity == 0) return 0;
    const std::size_t copied = std::min<std::size_t>(static_cast<std::size_t>(text.GetLength()), capacity - 1);
    std::copy_n(text.GetString(), copied, buffer);
    buffer[copied] = L'\0';
    return static_cast<LRESULT>(copied);
}

// The text a caller passed in lParam; empty for a null pointer.
inline CString TextParameter(LPARAM lParam) {
    const auto* text = reinterpret_cast<const wchar_t*>(lParam);
    return text ? CString(text) : CString();
}

// Positions: the interface counts code points, Qt counts UTF-16 units.
inline int ToQtPosition(const QString& text, int position) {
    int units = 0;
    for (int points = 0; points < position && units < text.size(); ++points) {
        units += (text[units].isHighSurrogate() && units + 1 < text.size()) ? 2 : 1;
    }
    return units;
}
inline int FromQtPosition(const QString& text, int units) {
    int points = 0;
    for (int i = 0; i < units && i < text.size(); ++i) {
        if (!(text[i].isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate())) ++points;
    }
    return points;
}

// Compares item texts for sorted lists and searches, without regard to case.
int CompareItemTexts(const CString& a, const CString& b);
// Whether `item` begins with `prefix`, without regard to case.
bool StartsWithNoCase(const CString& item, const CString& prefix);

// The searches of list and combo boxes over `count` items whose texts
// `textOf` gives: from the item after `start` (-1: from the first) round to
// `start` itself, the first whose text begins with `text` (or, `exact`,
// equals it), without regard to case; -1 when none does.
int FindItem(int count, const std::function<CString(int)>& textOf, int start, const CString& text, bool exact);
// Where a sorted list puts a new text: after the items not greater.
int SortedPosition(int count, const std::function<CString(int)>& textOf, const CString& text);

}  // namespace tresk::ui
