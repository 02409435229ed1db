// A key pressed and released on a control that the test gives the keyboard
// focus first, so that it reaches the window through Qt's focus widget and
// the layer's input, as the user's key would.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <tresk/platform/ui/window/WindowWidget.h>
#include <tresk/platform/ui/window/Wnd.h>

namespace tresk::testing {

inline void PressKeyOn(CWnd& control, Qt::Key key) {
    control.SetFocus();
    QWidget* widget = ui::WidgetOfWindow(control.m_hWnd);
    ASSERT_NE(widget, nullptr);
    widget->activateWindow();
    widget->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), widget);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
}

}  // namespace tresk::testing
