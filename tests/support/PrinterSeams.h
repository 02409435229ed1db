// Printing without a person or a printer: the print dialog answered by a
// chooser and the default printer pointed at a PDF file (or at none), each
// for the life of a scoped object.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include <tresk/platform/ui/dialogs/PrintDialog.h>
#include <tresk/platform/ui/gdi/Printing.h>

namespace tresk::testing {

class ScopedPrintDialogChooser {
public:
    explicit ScopedPrintDialogChooser(ui::PrintDialogChooser chooser)
        : m_before(ui::SetPrintDialogChooser(std::move(chooser))) {}
    ~ScopedPrintDialogChooser() { ui::SetPrintDialogChooser(std::move(m_before)); }
    ScopedPrintDialogChooser(const ScopedPrintDialogChooser&) = delete;
    ScopedPrintDialogChooser& operator=(const ScopedPrintDialogChooser&) = delete;

private:
    ui::PrintDialogChooser m_before;
};

// A chooser that confirms with a PDF file, all pages or pages `from` to `to`.
inline ui::PrintDialogChooser PrintToPdf(std::wstring path, WORD from = 0, WORD to = 0) {
    return [=](const ui::PrintDialogRequest&) {
        return std::optional<ui::PrintDialogChoice>(
            ui::PrintDialogChoice{ui::PrinterTarget{L"PDF", path}, from != 0, from, to, 1});
    };
}

// A chooser that cancels.
inline ui::PrintDialogChooser CancelPrinting() {
    return [](const ui::PrintDialogRequest&) { return std::optional<ui::PrintDialogChoice>(); };
}

// The default printer: a PDF printer writing `path`, or none for an empty
// path.
class ScopedDefaultPrinter {
public:
    explicit ScopedDefaultPrinter(std::wstring path)
        : m_before(ui::SetDefaultPrinterSource([path = std::move(path)]() -> std::optional<ui::PrinterTarget> {
              if (path.empty()) return std::nullopt;
              return ui::PrinterTarget{L"PDF", path};
          })) {}
    ~ScopedDefaultPrinter() { ui::SetDefaultPrinterSource(std::move(m_before)); }
    ScopedDefaultPrinter(const ScopedDefaultPrinter&) = delete;
    ScopedDefaultPrinter& operator=(const ScopedDefaultPrinter&) = delete;

private:
    ui::DefaultPrinterSource m_before;
};

}  // namespace tresk::testing
