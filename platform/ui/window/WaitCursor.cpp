// The wait cursor as Qt's override cursor. Calls from other threads are
// queued to the interface thread in the order they were made.
#include <tresk/platform/ui/window/WaitCursor.h>

#include <QCursor>
#include <QGuiApplication>
#include <QMetaObject>

#include <tresk/platform/ui/window/UiApplication.h>

namespace tresk::ui {
namespace {

template <typename Change>
void OnInterfaceThread(Change change) {
    if (IsInterfaceThread()) {
        change();
    } else if (QCoreApplication* application = QCoreApplication::instance()) {
        QMetaObject::invokeMethod(application, change, Qt::QueuedConnection);
    }
}

// Counts only the override cursors of this class, so that others' override
// cursors are left alone.
int g_shown = 0;

}  // namespace

int ShownWaitCursors() { return g_shown; }

}  // namespace tresk::ui

using tresk::ui::OnInterfaceThread;

CWaitCursor::CWaitCursor() {
    OnInterfaceThread([] {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        ++tresk::ui::g_shown;
    });
}

CWaitCursor::~CWaitCursor() {
    OnInterfaceThread([] {
        if (tresk::ui::g_shown == 0) return;
        QGuiApplication::restoreOverrideCursor();
        --tresk::ui::g_shown;
    });
}

void CWaitCursor::Restore() {
    OnInterfaceThread([] {
        if (tresk::ui::g_shown > 0) QGuiApplication::changeOverrideCursor(QCursor(Qt::WaitCursor));
    });
}
