// CPrintDialog on Qt's QPrintDialog (Qt's own, not the desktop's), or on the
// chooser a test installed.
#include <tresk/platform/ui/dialogs/PrintDialog.h>

#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>
#include <utility>

#include <tresk/platform/ui/dialogs/FileDialogs.h>
#include <tresk/platform/ui/window/QtText.h>
#include <tresk/platform/ui/window/UiApplication.h>
#include <tresk/platform/ui/window/WindowFunctions.h>
#include <tresk/platform/ui/window/WindowStyles.h>
#include <tresk/platform/ui/window/WindowWidget.h>

namespace tresk::ui {
namespace {

// Gets a printer choice and carries it back into the caller's PRINTDLGW. DoModal takes the choice
// from the default printer when PD_RETURNDEFAULT is set, else from an installed chooser, else from
// AskWithQt; it then makes a device context if asked, and Apply writes the pages and copies.
// m_printer keeps the target of the last successful run, and CreatePrinterDC and GetDeviceName
// yield nothing until there is one. The chooser lives in a function-local static that the dialogs
// share.
PrintDialogChooser& InstalledChooser() {
    static PrintDialogChooser chooser;
    return chooser;
}

// The device name of the PDF printer.
constexpr wchar_t kPdfPrinterName[] = L"PDF";

std::optional<PrintDialogChoice> AskWithQt(const PrintDialogRequest& request, HWND owner) {
    QWidget* parent = owner ? WidgetOfWindow(GetAncestor(owner, GA_ROOT)) : nullptr;
    QPrinter printer(QPrinter::HighResolution);
    // A default printer that writes to a file is not preselected by name; QPrinter then keeps its
    // own initial choice.
    if (const auto preferred = DefaultPrinter(); preferred && preferred->outputFile.empty()) {
        printer.setPrinterName(ToQString(preferred->deviceName));
    }
    printer.setCopyCount(std::max<int>(1, request.copies));
    QPrintDialog dialog(&printer, parent);
    QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintToFile |
                                                       QAbstractPrintDialog::PrintShowPageSize;
    const bool pageNumbers = !(request.flags & (PD_NOPAGENUMS | PD_PRINTSETUP));
    if (pageNumbers) options |= QAbstractPrintDialog::PrintPageRange;
    dialog.setOptions(options);
    // Limits are set only when they form a real range starting at 1 or later; otherwise the
    // caller's page range is not preset either. With limits 1 to 10, a request for pages 0 to 15
    // is preset as 1 to 10.
    if (pageNumbers && request.minPage >= 1 && request.maxPage >= request.minPage) {
        dialog.setMinMax(request.minPage, request.maxPage);
        if (request.flags & PD_PAGENUMS) {
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(std::clamp(int{request.fromPage}, int{request.minPage}, int{request.maxPage}),
                              std::clamp(int{request.toPage}, int{request.minPage}, int{request.maxPage}));
        }
    }
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    PrintDialogChoice choice;
    // PDF output is reported under the fixed name with its file; a real printer has an empty
    // output file, which is how the two are told apart.
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        choice.printer = PrinterTarget{kPdfPrinterName, printer.outputFileName().toStdWString()};
    } else {
        choice.printer = PrinterTarget{printer.printerName().toStdWString(), std::wstring()};
    }
    choice.pageRange = printer.printRange() == QPrinter::PageRange;
    choice.fromPage = static_cast<WORD>(printer.fromPage());
    choice.toPage = static_cast<WORD>(printer.toPage());
    choice.copies = static_cast<WORD>(std::clamp(printer.copyCount(), 1, 0xFFFF));
    return choice;
}

// The choice written into the structure, as the system's dialog does.
void Apply(PRINTDLGW& pd, const PrintDialogChoice& choice) {
    // The old flags go first, so a choice of all pages makes PrintAll true even if the caller had
    // preset a range.
    pd.Flags &= ~(PD_PAGENUMS | PD_SELECTION);
    if (choice.pageRange && !(pd.Flags & PD_NOPAGENUMS)) {
        pd.Flags |= PD_PAGENUMS;
        // A reversed range is put in order before clamping: 9 to 3 with limits 1 to 5 becomes 3 to
        // 9, then 3 to 5. The check on the limits also keeps std::clamp's rule that the lower
        // bound must not exceed the upper.
        WORD from = std::min(choice.fromPage, choice.toPage);
        WORD to = std::max(choice.fromPage, choice.toPage);
        if (pd.nMaxPage >= pd.nMinPage) {
            from = std::clamp(from, pd.nMinPage, pd.nMaxPage);
            to = std::clamp(to, pd.nMinPage, pd.nMaxPage);
        }
        pd.nFromPage = from;
        pd.nToPage = to;
    }
    pd.nCopies = std::max<WORD>(1, choice.copies);
}

}  // namespace

PrintDialogChooser SetPrintDialogChooser(PrintDialogChooser chooser) {
    return std::exchange(InstalledChooser(), std::move(chooser));
}

}  // namespace tresk::ui

using namespace tresk::ui;

CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd), m_pd{} {
    m_pd.lStructSize = sizeof m_pd;
    // Only the full print dialog asks for a device context by itself; a setup dialog makes one
    // only if dwFlags has PD_RETURNDC.
    m_pd.Flags = dwFlags | (bPrintSetupOnly ? PD_PRINTSETUP : PD_RETURNDC);
    m_pd.nCopies = 1;
}

CPrintDialog::~CPrintDialog() = default;

INT_PTR CPrintDialog::DoModal() {
    m_pd.hwndOwner = PreModal();
    std::optional<PrintDialogChoice> choice;
    if (m_pd.Flags & PD_RETURNDEFAULT) {
        if (const auto printer = DefaultPrinter()) {
            choice = PrintDialogChoice{*printer, false, 0, 0, m_pd.nCopies};
        } else {
            // This early return needs its own PostModal to pair with the PreModal above.
            PostModal();
            SetCommonDialogError(PDERR_NODEFAULTPRN);
            return IDCANCEL;
        }
    } else {
        const PrintDialogRequest request{m_pd.Flags, m_pd.nFromPage, m_pd.nToPage,
                                         m_pd.nMinPage, m_pd.nMaxPage, m_pd.nCopies};
        // An empty std::function tests false, which leads on to the Qt dialog.
        if (const PrintDialogChooser& chooser = InstalledChooser()) {
            choice = chooser(request);
        } else if (EnsureApplication()) {
            choice = AskWithQt(request, m_pd.hwndOwner);
        }
    }
    PostModal();
    if (!choice) {
        SetCommonDialogError(0);
        return IDCANCEL;
    }
    // The context is made before the choice is written back, so on failure the pages, the copies
    // and m_printer keep their earlier values.
    if (m_pd.Flags & PD_RETURNDC) {
        HDC hdc = tresk::ui::CreatePrinterDC(choice->printer);
        if (!hdc) {
            SetCommonDialogError(PDERR_PRINTERNOTFOUND);
            return IDCANCEL;
        }
        m_pd.hDC = hdc;
    }
    // A default-printer run leaves the caller's page range and copies as they were.
    if (!(m_pd.Flags & PD_RETURNDEFAULT)) Apply(m_pd, *choice);
    m_printer = choice->printer;
    SetCommonDialogError(0);
    return IDOK;
}

BOOL CPrintDialog::GetDefaults() {
    // The earlier context belongs to the caller, so it is dropped here without being deleted.
    // PD_RETURNDEFAULT is set only for the DoModal call, so a later DoModal asks the user again.
    m_pd.hDC = nullptr;
    m_pd.Flags |= PD_RETURNDEFAULT;
    const INT_PTR result = DoModal();
    m_pd.Flags &= ~PD_RETURNDEFAULT;
    return result == IDOK;
}

HDC CPrintDialog::CreatePrinterDC() {
    if (!m_printer) return nullptr;
    // The qualified name is needed: inside the class the plain one would find this member instead
    // of the free function.
    m_pd.hDC = tresk::ui::CreatePrinterDC(*m_printer);
    return m_pd.hDC;
}

int CPrintDialog::GetFromPage() const { return PrintRange() ? m_pd.nFromPage : -1; }

int CPrintDialog::GetToPage() const { return PrintRange() ? m_pd.nToPage : -1; }

BOOL CPrintDialog::PrintAll() const { return (m_pd.Flags & (PD_PAGENUMS | PD_SELECTION)) ? FALSE : TRUE; }

BOOL CPrintDialog::PrintRange() const { return (m_pd.Flags & PD_PAGENUMS) ? TRUE : FALSE; }

CString CPrintDialog::GetDeviceName() const {
    if (!m_printer) return CString();
    // A target with a file but no device name is also reported as PDF.
    if (m_printer->deviceName.empty() && !m_printer->outputFile.empty()) return CString(kPdfPrinterName);
    return CString(m_printer->deviceName.c_str());
}
