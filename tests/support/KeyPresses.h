// Keys pressed and released on the widget that has the keyboard focus, as
// the user types them: they reach the windows through the layer's input.
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

namespace tresk::testing {

// False when no widget has the focus to take the key.
inline bool SendKey(QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                    const QString& text = QString()) {
    QWidget* focus = QApplication::focusWidget();
    if (!focus) return false;
    QKeyEvent event(type, key, modifiers, text);
    QApplication::sendEvent(focus, &event);
    return true;
}

// A key that goes down and up again.
inline bool PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = QString()) {
    return SendKey(QEvent::KeyPress, key, modifiers, text) && SendKey(QEvent::KeyRelease, key, modifiers, text);
}

// Only the release of a key that went down before.
inline bool ReleaseKey(Qt::Key key, const QString& text = QString()) {
    return SendKey(QEvent::KeyRelease, key, Qt::NoModifier, text);
}

}  // namespace tresk::testing
