// The bridge between Qt and the window layer's messages: one object on the
// interface thread that turns Qt's input, paint, geometry, focus and close
// events of the layer's widgets into messages, and that wakes the interface
// thread for posted and sent messages. Internal to the window layer.
#pragma once

#include <tresk/platform/base/Types.h>

class QObject;

namespace tresk::ui {

// Installs the bridge on the application (once per application object).
void InstallEventBridge();
// Removes it again (when the library goes), and with it every connection
// and object that runs the library's code from Qt.
void RemoveEventBridge();
// The object that the layer's connections to Qt signals and its Qt objects
// hang on, so that removing the bridge ends them all; null when there is no
// application.
QObject* BridgeObject();
// The thread that runs the application (0 before the bridge is installed).
DWORD InterfaceThreadId();
// Asks the interface thread to process its queue soon; safe from any thread.
void WakeInterfaceThread();
// Processes pending Qt events; with `wait`, blocks until at least one came.
// True when any event was handled.
bool ProcessQtEvents(bool wait);

// Defined by the message queue: runs the sent and posted messages of the
// interface thread when the bridge is woken.
void ProcessWakeUp();

}  // namespace tresk::ui
