// The clipboard: QClipboard, reached on the interface thread.
#include <tresk/platform/ui/window/Clipboard.h>

#include <QClipboard>
#include <QGuiApplication>

#include <tresk/platform/system/ReplaceableFunction.h>
#include <tresk/platform/ui/window/QtText.h>
#include <tresk/platform/ui/window/UiApplication.h>
#include <tresk/platform/ui/window/WindowFunctions.h>

namespace tresk::clipboard {
namespace {

detail::ReplaceableFunction<TextStore>& Store() {
    static detail::ReplaceableFunction<TextStore> store;
    return store;
}

bool PutOnQtClipboard(const CString& text) {
    if (!ui::EnsureApplication()) return false;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return false;
    const QString wanted = ui::ToQString(text.View());
    clipboard->setText(wanted);
    return clipboard->text() == wanted;
}

}  // namespace

TextStore SetTextStore(TextStore store) { return Store().Replace(std::move(store)); }

bool SetText(HWND owner, const CString& text) {
    if (owner && !IsWindow(owner)) return false;
    const auto store = Store().Current();
    return store ? (*store)(text) : PutOnQtClipboard(text);
}

}  // namespace tresk::clipboard
