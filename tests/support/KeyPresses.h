// Keys pressed and released on the widget that has the keyboard focus, as
// the user types them: they reach the windows through the layer's input.
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

namespace tresk::testing {

// False when no widget has the focus to take the key.
inline bool PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = QString()) {
    QWidget* focus = QApplication::focusWidget();
    if (!focus) return false;
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(focus, &press);
    if (QWidget* still = QApplication::focusWidget()) {
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
        QApplication::sendEvent(still, &release);
    }
    return true;
}

}  // namespace tresk::testing
