// A parent window for the owner-drawn lists and combos of the tests: the
// controls are created on it with the window layer's classes and subclassed
// as host dialogs do; pictures are taken of the whole parent.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>

#include <tresk/platform/ui/gdi/Font.h>
#include <tresk/platform/ui/gdi/WindowImage.h>
#include <tresk/platform/ui/window/WindowWidget.h>
#include <tresk/platform/ui/window/Wnd.h>

namespace tresk::testing {

inline COLORREF ColorOf(QRgb pixel) { return RGB(qRed(pixel), qGreen(pixel), qBlue(pixel)); }

class ListTestWindow : public ::testing::Test {
protected:
    void Open(int width, int height) {
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"", WS_POPUP, CRect(60, 60, 60 + width, 60 + height), nullptr, 0));
        parent.ShowWindow(SW_SHOW);
        font.CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"MS Shell Dlg");
    }
    // Creates a control of the class on the parent and subclasses `control`.
    void Add(CWnd& control, const wchar_t* className, DWORD style, const CRect& rect, UINT id) {
        const HWND handle = CreateWindowExW(0, className, L"", WS_CHILD | WS_VISIBLE | style, rect.left, rect.top,
                                            rect.Width(), rect.Height(), parent.m_hWnd,
                                            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
        ASSERT_TRUE(control.SubclassWindow(handle));
        control.SetFont(&font);
    }
    QImage Picture() const { return tresk::ui::GrabWindowImage(parent.m_hWnd); }
    // The place of a control in the parent's picture.
    CRect PlaceOf(const CWnd& control) const {
        CRect rect;
        control.GetWindowRect(&rect);
        parent.ScreenToClient(&rect);
        return rect;
    }
    // The place of a list's items (inside its frame) in the picture.
    CRect ClientPlaceOf(const CWnd& control) const {
        QWidget* widget = tresk::ui::WidgetOfWindow(control.m_hWnd);
        if (auto* area = dynamic_cast<QAbstractScrollArea*>(widget)) widget = area->viewport();
        const QPoint origin = widget->mapTo(tresk::ui::WidgetOfWindow(parent.m_hWnd), QPoint(0, 0));
        return CRect(origin.x(), origin.y(), origin.x() + widget->width(), origin.y() + widget->height());
    }
    // Makes the parent the active window and gives the control the focus.
    void Focus(CWnd& control) {
        QWidget* window = tresk::ui::WidgetOfWindow(parent.m_hWnd);
        window->activateWindow();
        QApplication::setActiveWindow(window);
        control.SetFocus();
    }
    // A click of the left mouse button at the point of a list's items.
    static void Click(QWidget* viewport, QPoint at) {
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, QPointF(at), viewport->mapToGlobal(QPointF(at)), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(viewport, &event);
        }
    }

    CWnd parent;
    CFont font;
};

}  // namespace tresk::testing
