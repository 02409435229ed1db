// Monitors as the Qt application's screens; a monitor handle is the screen's
// place in the application's list, counted from 1.
#include <tresk/platform/ui/window/Monitors.h>

#include <QGuiApplication>
#include <QRect>
#include <QScreen>

#include <tresk/platform/ui/window/UiApplication.h>

namespace {

// Scores each screen by the area it shares with the rectangle and turns the winner's list index
// into a handle. Adding 1 keeps index 0 apart from the null handle, and an index of -1 (not found)
// becomes null.
HMONITOR HandleOf(qsizetype index) { return reinterpret_cast<HMONITOR>(static_cast<std::uintptr_t>(index + 1)); }

}  // namespace

HMONITOR MonitorFromRect(const RECT* rect, DWORD flags) {
    if (!rect || !tresk::ui::EnsureApplication()) return nullptr;
    // QRect's corner constructor includes both corners, so the exclusive right and bottom drop by
    // one: 0 to 100 becomes 0 to 99, still 100 wide.
    const QRect wanted(QPoint(rect->left, rect->top), QPoint(rect->right - 1, rect->bottom - 1));
    const QList<QScreen*> screens = QGuiApplication::screens();
    qsizetype best = -1;
    qint64 bestArea = 0;
    for (qsizetype index = 0; index < screens.size(); ++index) {
        const QRect common = screens[index]->geometry().intersected(wanted);
        const qint64 area = common.isEmpty() ? 0 : qint64(common.width()) * common.height();
        // The strict comparison leaves a tie with the screen listed first and never picks one
        // without overlap.
        if (area > bestArea) {
            best = index;
            bestArea = area;
        }
    }
    if (best >= 0) return HandleOf(best);
    if (flags == MONITOR_DEFAULTTOPRIMARY && !screens.isEmpty()) {
        return HandleOf(screens.indexOf(QGuiApplication::primaryScreen()));
    }
    return nullptr;
}
