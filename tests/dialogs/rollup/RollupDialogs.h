// A host's expanding dialog with two roll-up pages, made from templates the
// tests register: the pin and centre switches at the top, the two page
// headers, a label after them and an edit that lies below them but comes
// before them in the window order, then OK and Cancel.
#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <tresk/dialogs/rollup/ExpandingDialog.h>
#include <tresk/dialogs/rollup/RollDlg.h>
#include <tresk/dialogs/rollup/RollDlgButton.h>
#include <tresk/platform/ui/window/WindowWidget.h>

#include "support/DialogTemplates.h"

namespace rolluptest {

using tresk::testing::kButtonAtom;
using tresk::testing::kEditAtom;
using tresk::testing::kStaticAtom;
using tresk::ui::ControlItem;

// The header supplies the templates, dialogs and mouse helpers that the roll-up tests share.
// RollupTemplates has to be alive when a HostDialog is created; the dialog's OnInitDialog then
// attaches the headers, which already hold the pages made in its constructor. Press and Release
// deliver Qt mouse events straight to the widget behind a window, so a test can look at the state
// between them. The ids tie the template items to the code that looks the controls up.
inline constexpr UINT kHostTemplate = 3001;
inline constexpr UINT kGeneralPage = 3101;
inline constexpr UINT kInsulationPage = 3102;
inline constexpr int kGeneralHeader = 101;
inline constexpr int kInsulationHeader = 102;
inline constexpr int kLabel = 110;
inline constexpr int kEarlierEdit = 111;
// The values 1 and 2 equal IDOK and IDCANCEL, the ids a dialog uses for Enter and Escape.
// Renumbering them would change what the key tests exercise.
inline constexpr int kPageEdit = 1;
inline constexpr int kPageNextEdit = 2;
inline constexpr int kPageNotes = 3;

inline constexpr UINT kHostWithoutPinTemplate = 3002;

// The order of the items is the window order and decides what an opening page moves: the label and
// the two push buttons follow the headers, while the pin and centre switches precede them.
inline tresk::ui::DialogTemplate HostTemplate(bool withPin = true) {
    tresk::ui::DialogTemplate dialog = tresk::testing::PopupTemplate(L"Rohrleitung", 200, 110);
    // Listed first, so it comes first in the window order, though it lies
    // below the headers.
    dialog.items.push_back(ControlItem(kEditAtom, L"vorher", kEarlierEdit, WS_BORDER, 120, 72, 70, 12));
    if (withPin) {
        dialog.items.push_back(
            ControlItem(kButtonAtom, L"", CExpandingDialog::IDC_EXDIALOG_PIN, BS_OWNERDRAW, 170, 4, 12, 12));
    }
    dialog.items.push_back(
        ControlItem(kButtonAtom, L"", CExpandingDialog::IDC_EXDIALOG_CENTER, BS_OWNERDRAW, 184, 4, 12, 12));
    dialog.items.push_back(ControlItem(kButtonAtom, L"Allgemein", kGeneralHeader, BS_OWNERDRAW, 6, 20, 188, 14));
    dialog.items.push_back(ControlItem(kButtonAtom, L"D\u00E4mmung", kInsulationHeader, BS_OWNERDRAW, 6, 38, 188, 14));
    dialog.items.push_back(ControlItem(kStaticAtom, L"Nach den Seiten", kLabel, 0, 6, 58, 100, 10));
    dialog.items.push_back(ControlItem(kButtonAtom, L"OK", IDOK, BS_DEFPUSHBUTTON, 88, 92, 50, 14));
    dialog.items.push_back(ControlItem(kButtonAtom, L"Abbrechen", IDCANCEL, 0, 144, 92, 50, 14));
    return dialog;
}

inline tresk::ui::DialogTemplate PageTemplate(short cy, bool notes) {
    tresk::ui::DialogTemplate page;
    page.extended = true;
    // A child page without WS_VISIBLE, so it stays hidden until it is shown explicitly. DS_SETFONT
    // is what makes the point size and typeface below count.
    page.style = DS_SETFONT | DS_CONTROL | WS_CHILD;
    page.cx = 176;
    page.cy = cy;
    page.pointSize = 8;
    page.typeface = L"MS Shell Dlg";
    page.items.push_back(ControlItem(kStaticAtom, L"L\u00E4nge", 100, 0, 4, 6, 40, 10));
    page.items.push_back(ControlItem(kEditAtom, L"12,5", kPageEdit, WS_BORDER | WS_TABSTOP, 50, 4, 60, 12));
    page.items.push_back(ControlItem(kEditAtom, L"3", kPageNextEdit, WS_BORDER | WS_TABSTOP, 114, 4, 40, 12));
    // The notes edit reaches down to unit 20 + 14 = 34, so it fits the page of 40 units but not
    // the one of 24.
    if (notes) {
        page.items.push_back(ControlItem(kEditAtom, L"Hinweis", kPageNotes,
                                         WS_BORDER | WS_TABSTOP | ES_MULTILINE | ES_WANTRETURN, 4, 20, 150, 14));
    }
    return page;
}

class Page : public CRollDlg {
public:
    explicit Page(UINT id) : CRollDlg(id, nullptr, nullptr) {}
    // Forwards the call without arguments to the base class's two-argument handler, so that the
    // page's own initialisation runs.
    BOOL OnInitDialog() override { return CRollDlg::OnInitDialog(0, nullptr); }
};

class HostDialog : public CExpandingDialog {
public:
    // The pages are allocated before any window exists and handed to the header buttons; this
    // class does not delete them.
    explicit HostDialog(eOpenPos openPos = eOpenByDialog, UINT id = kHostTemplate)
        : CExpandingDialog(static_cast<int>(id), nullptr, openPos), general(new Page(kGeneralPage)),
          insulation(new Page(kInsulationPage)) {}

    BOOL OnInitDialog() override {
        // The template made with withPin set to false has no such control, so the pin is attached
        // only where it is found.
        if (GetDlgItem(IDC_EXDIALOG_PIN)) m_btnPin.SubclassDlgItem(IDC_EXDIALOG_PIN, this);
        m_btnCenter.SubclassDlgItem(IDC_EXDIALOG_CENTER, this);
        general.SubclassDlgItem(kGeneralHeader, this);
        insulation.SubclassDlgItem(kInsulationHeader, this);
        // Comes last, so that the switches and headers are already attached when the base class
        // initialises.
        return CExpandingDialog::OnInitDialog(0, nullptr);
    }
    // Does not call the base class, so a cancel leaves the dialog open and the test can go on
    // looking at its windows.
    void OnCancel() override { ++cancelled; }
    // Gives client coordinates, which stay comparable when the dialog itself moves, unlike those
    // of Window(). The id must belong to a control of the template.
    CRect Place(int id) const {
        CRect rect;
        GetDlgItem(id)->GetWindowRect(&rect);
        ScreenToClient(&rect);
        return rect;
    }
    CRect Window() const {
        CRect rect;
        GetWindowRect(&rect);
        return rect;
    }
    using CExpandingDialog::m_bCenter;
    using CExpandingDialog::m_bPinned;
    using CExpandingDialog::m_btnCenter;
    using CExpandingDialog::m_btnPin;
    using CExpandingDialog::m_rcWorkArea;

    CRollDlgButton general;
    CRollDlgButton insulation;
    int cancelled = 0;
};

// The host's templates for the life of a test.
struct RollupTemplates {
    // The tests' GeneralPageHeight repeats the 40, so a change of the general page's height has to
    // be made there too.
    tresk::testing::RegisteredTemplates templates{{kHostTemplate, HostTemplate()},
                                                  {kHostWithoutPinTemplate, HostTemplate(false)},
                                                  {kGeneralPage, PageTemplate(40, true)},
                                                  {kInsulationPage, PageTemplate(24, false)}};
};

// A left click through the window layer's input, at a point of the window's
// client area.
inline void Press(HWND window, QPoint at) {
    QWidget* widget = tresk::ui::WidgetOfWindow(window);
    // The first LeftButton is the button that changed, the second the buttons now held down.
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(QPointF(at)), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // sendEvent returns only after the widget has handled the event, so the effect can be checked
    // at once.
    QApplication::sendEvent(widget, &press);
}
inline void Release(HWND window, QPoint at) {
    QWidget* widget = tresk::ui::WidgetOfWindow(window);
    // Held buttons are NoButton, since the left button is already up when a release arrives.
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(QPointF(at)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}
inline void Click(HWND window, QPoint at) {
    Press(window, at);
    Release(window, at);
}

}  // namespace rolluptest
