// Creating the Qt application on demand and taking it down when the library
// goes.
#include <tresk/platform/ui/window/UiApplication.h>

#include <QApplication>
#include <QStyleFactory>
#include <QThread>
#include <QWidget>

#include <dlfcn.h>

#include <cstdlib>
#include <mutex>

#include <tresk/platform/ui/gdi/GdiObjects.h>
#include <tresk/platform/ui/window/QtEventBridge.h>
#include <tresk/platform/ui/window/Timers.h>

namespace tresk::ui {
namespace {

// When the library goes, so does everything that runs its code from Qt: the
// bridge with its event filter, connections and timers. The widgets and the
// application stay (deleting them while the process ends would outlive
// Qt's own statics); their classes are Qt's, and Qt's libraries are kept
// loaded for them.
struct ApplicationOwner {
    QApplication* application;

    ~ApplicationOwner() {
        if (QCoreApplication::instance() == application) RemoveEventBridge();
    }
};

void KeepQtLoaded() {
    for (const char* library : {"libQt6Widgets.so.6", "libQt6Gui.so.6", "libQt6Core.so.6"}) {
        dlopen(library, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
}

std::mutex& CreationLock() {
    static std::mutex lock;
    return lock;
}

bool HasDisplay() {
    const char* names[] = {"DISPLAY", "WAYLAND_DISPLAY"};
    for (const char* name : names) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}

QApplication* CreateApplication() {
    static int argc = 1;
    static char programName[] = "tresk";
    static char* argv[] = {programName, nullptr};
    const bool platformChosen = !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
    if (!platformChosen && !HasDisplay()) qputenv("QT_QPA_PLATFORM", "offscreen");
    auto* application = new QApplication(argc, argv);
    KeepQtLoaded();
    // Without a display the pictures of windows must not depend on the
    // machine's desktop settings.
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    }
    // Qt's own widgets (lists of combo boxes, pickers) use the interface's
    // dialog font too.
    QApplication::setFont(QtFontOf(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT))));
    return application;
}

}  // namespace

bool EnsureApplication() {
    QCoreApplication* existing = QCoreApplication::instance();
    const bool created = !existing;
    if (!existing) {
        const std::lock_guard guard(CreationLock());
        if (!QCoreApplication::instance()) {
            // The first application the layer makes is owned; should the host
            // delete it, a later one made here lives as long as Qt does.
            static const ApplicationOwner owner{CreateApplication()};
            if (QCoreApplication::instance() != owner.application) CreateApplication();
        }
        existing = QCoreApplication::instance();
    }
    if (!qobject_cast<QApplication*>(existing)) return false;
    if (QThread::currentThread() != existing->thread()) return false;
    InstallEventBridge();
    // Timers set before there was an application get their wake-up now.
    if (created) ScheduleTimerWakeUp();
    return true;
}

bool IsInterfaceThread() {
    const QCoreApplication* application = QCoreApplication::instance();
    return application && qobject_cast<const QApplication*>(application) &&
           QThread::currentThread() == application->thread();
}

}  // namespace tresk::ui
