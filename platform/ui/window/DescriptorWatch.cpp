// Descriptor watches on Qt socket notifiers, which hang on the event bridge
// and so end with it when the library goes.
#include <tresk/platform/ui/window/DescriptorWatch.h>

#include <QPointer>
#include <QSocketNotifier>

#include <tresk/platform/ui/window/QtEventBridge.h>
#include <tresk/platform/ui/window/UiApplication.h>

namespace tresk::ui {

struct DescriptorWatch::Notifier {
    QPointer<QSocketNotifier> notifier;
};

DescriptorWatch::DescriptorWatch(int descriptor, std::function<void()> onReadable)
    : m_notifier(std::make_unique<Notifier>()) {
    if (descriptor < 0 || !EnsureApplication() || !BridgeObject()) return;
    auto* notifier = new QSocketNotifier(descriptor, QSocketNotifier::Read, BridgeObject());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [callback = std::move(onReadable)] { callback(); });
    m_notifier->notifier = notifier;
}

DescriptorWatch::~DescriptorWatch() {
    // The watch may end inside its own callback, so the notifier goes only
    // once Qt is done with it.
    if (QSocketNotifier* notifier = m_notifier->notifier) {
        notifier->setEnabled(false);
        notifier->deleteLater();
    }
}

bool DescriptorWatch::IsActive() const { return m_notifier->notifier != nullptr; }

}  // namespace tresk::ui
