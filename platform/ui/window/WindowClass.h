// Registered window classes, the system's controls among them. Internal to
// the window layer.
#pragma once

#include <memory>
#include <string>

#include <tresk/platform/base/Types.h>
#include <tresk/platform/ui/window/WindowTypes.h>

class QWidget;

namespace tresk::ui {

struct WindowRecord;

// Makes the Qt widget of a new window of a built-in class (its parent widget
// given), and sets up the class's own state in the record.
using WidgetFactory = QWidget* (*)(WindowRecord& record, QWidget* parent);

struct WindowClass {
    std::wstring name;
    UINT style = 0;
    WNDPROC procedure = nullptr;
    int classExtra = 0;
    int windowExtra = 0;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    std::wstring menuName;
    ATOM atom = 0;
    // Null for classes whose windows are plain widgets.
    WidgetFactory createWidget = nullptr;
};

// The class of a name (compared without regard to case) or of an atom given
// as an integer resource; null when none is registered.
std::shared_ptr<const WindowClass> FindWindowClass(const wchar_t* nameOrAtom);

// The built-in classes; each control's source file gives its class.
WindowClass DialogClass();
WindowClass ButtonClass();
WindowClass StaticClass();
WindowClass EditClass();
WindowClass ListBoxClass();
WindowClass ComboBoxClass();
WindowClass ListViewClass();
WindowClass ProgressClass();
WindowClass RichEditClass();
WindowClass TabControlClass();
WindowClass ToolBarClass();
WindowClass ToolTipClass();
WindowClass TreeViewClass();

}  // namespace tresk::ui
