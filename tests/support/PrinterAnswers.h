// Printing in tests: print dialogs and the default printer answered with PDF
// files, and clicks on a window's buttons through Qt's input.
#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <optional>
#include <string>

#include <tresk/platform/ui/dialogs/PrintDialog.h>
#include <tresk/platform/ui/frames/FrameIds.h>
#include <tresk/platform/ui/frames/FrameWnd.h>
#include <tresk/platform/ui/gdi/Printing.h>
#include <tresk/platform/ui/window/WindowWidget.h>

namespace tresk::testing {

// A left click on the window's widget, pressed and released in its middle.
inline void Click(HWND hWnd) {
    QWidget* widget = tresk::ui::WidgetOfWindow(hWnd);
    if (!widget) return;
    const QPoint point = widget->rect().center();
    QMouseEvent press(QEvent::MouseButtonPress, point, widget->mapToGlobal(point), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, point, widget->mapToGlobal(point), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

// Answers print dialogs with a PDF file (or Cancel without one) and keeps
// what the last dialog asked; makes a PDF file the default printer.
class PrinterAnswers {
public:
    explicit PrinterAnswers(std::wstring defaultPdf = L"")
        : m_chooserBefore(tresk::ui::SetPrintDialogChooser([this](const tresk::ui::PrintDialogRequest& request) {
              asked = request;
              ++dialogs;
              return choice;
          })),
          m_defaultBefore(tresk::ui::SetDefaultPrinterSource(
              [defaultPdf]() -> std::optional<tresk::ui::PrinterTarget> {
                  if (defaultPdf.empty()) return std::nullopt;
                  return tresk::ui::PrinterTarget{L"PDF", defaultPdf};
              })) {}
    ~PrinterAnswers() {
        tresk::ui::SetPrintDialogChooser(m_chooserBefore);
        tresk::ui::SetDefaultPrinterSource(m_defaultBefore);
    }
    PrinterAnswers(const PrinterAnswers&) = delete;
    PrinterAnswers& operator=(const PrinterAnswers&) = delete;

    void PrintTo(const std::wstring& pdf) { choice = tresk::ui::PrintDialogChoice{{L"PDF", pdf}}; }

    std::optional<tresk::ui::PrintDialogChoice> choice;
    std::optional<tresk::ui::PrintDialogRequest> asked;
    int dialogs = 0;

private:
    tresk::ui::PrintDialogChooser m_chooserBefore;
    tresk::ui::DefaultPrinterSource m_defaultBefore;
};

}  // namespace tresk::testing
