// CPrintDialog: the framework's wrapper of the print dialog, on Qt's own
// print dialog. The user chooses a printer (one of the system's, or a PDF
// file), the pages and the copies; with PD_RETURNDC the dialog makes a
// device context for the chosen printer (platform/ui/gdi/Printing.h), which
// belongs to the caller.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/ui/dialogs/CommonDialog.h>
#include <tresk/platform/ui/gdi/Printing.h>

inline constexpr DWORD PD_ALLPAGES = 0x00000000;
inline constexpr DWORD PD_SELECTION = 0x00000001;
inline constexpr DWORD PD_PAGENUMS = 0x00000002;
inline constexpr DWORD PD_NOSELECTION = 0x00000004;
inline constexpr DWORD PD_NOPAGENUMS = 0x00000008;
inline constexpr DWORD PD_COLLATE = 0x00000010;
inline constexpr DWORD PD_PRINTTOFILE = 0x00000020;
inline constexpr DWORD PD_PRINTSETUP = 0x00000040;
inline constexpr DWORD PD_NOWARNING = 0x00000080;
inline constexpr DWORD PD_RETURNDC = 0x00000100;
inline constexpr DWORD PD_RETURNIC = 0x00000200;
inline constexpr DWORD PD_RETURNDEFAULT = 0x00000400;
inline constexpr DWORD PD_SHOWHELP = 0x00000800;
inline constexpr DWORD PD_USEDEVMODECOPIES = 0x00040000;
inline constexpr DWORD PD_USEDEVMODECOPIESANDCOLLATE = 0x00040000;
inline constexpr DWORD PD_DISABLEPRINTTOFILE = 0x00080000;
inline constexpr DWORD PD_HIDEPRINTTOFILE = 0x00100000;
inline constexpr DWORD PD_NONETWORKBUTTON = 0x00200000;

// CommDlgExtendedError after a print dialog that failed.
inline constexpr DWORD PDERR_NODEFAULTPRN = 0x1008;
inline constexpr DWORD PDERR_PRINTERNOTFOUND = 0x100B;

struct PRINTDLGW {
    DWORD lStructSize;
    HWND hwndOwner;
    // The chosen printer's context with PD_RETURNDC; the caller deletes it.
    HDC hDC;
    DWORD Flags;
    WORD nFromPage;
    WORD nToPage;
    WORD nMinPage;
    WORD nMaxPage;
    WORD nCopies;
};
using PRINTDLG = PRINTDLGW;

// The PDF entry of Qt's dialog is a printer of its own here, so
// PD_HIDEPRINTTOFILE and PD_DISABLEPRINTTOFILE leave it offered.
class TRESK_API CPrintDialog : public CCommonDialog {
public:
    // A print dialog (bPrintSetupOnly FALSE, which adds PD_RETURNDC) or a
    // printer setup one (PD_PRINTSETUP).
    explicit CPrintDialog(BOOL bPrintSetupOnly,
                          DWORD dwFlags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE |
                                          PD_NOSELECTION,
                          CWnd* pParentWnd = nullptr);
    ~CPrintDialog() override;

    // IDOK when the user chose a printer (and, with PD_RETURNDC, its
    // context was made, in m_pd.hDC); IDCANCEL when cancelled or failed
    // (CommDlgExtendedError tells which). With PD_RETURNDEFAULT the default
    // printer is taken without a dialog.
    INT_PTR DoModal() override;
    // The default printer without a dialog (and its context with
    // PD_RETURNDC); FALSE when there is none.
    BOOL GetDefaults();
    // A new context for the chosen printer, also put into m_pd.hDC (the one
    // there before stays the caller's); null before a printer was chosen.
    HDC CreatePrinterDC();
    HDC GetPrinterDC() const { return m_pd.hDC; }
    // The chosen page range, -1 unless the user chose one.
    int GetFromPage() const;
    int GetToPage() const;
    BOOL PrintAll() const;
    BOOL PrintRange() const;
    // The chosen printer's name ("PDF" for a PDF file); empty before one was
    // chosen.
    CString GetDeviceName() const;

    PRINTDLGW m_pd;

private:
    std::optional<tresk::ui::PrinterTarget> m_printer;
};

namespace tresk::ui {

// What a print dialog asks the user: its flags and page numbers as the
// caller set them in PRINTDLGW.
struct PrintDialogRequest {
    DWORD flags;
    WORD fromPage;
    WORD toPage;
    WORD minPage;
    WORD maxPage;
    WORD copies;
};

// What the user chose: the printer, all pages or a range, and the copies.
struct PrintDialogChoice {
    PrinterTarget printer;
    bool pageRange = false;
    WORD fromPage = 0;
    WORD toPage = 0;
    WORD copies = 1;
};

// Answers print dialogs instead of the user: a choice, or nothing for
// Cancel.
using PrintDialogChooser = std::function<std::optional<PrintDialogChoice>(const PrintDialogRequest&)>;
// Installs a chooser (an empty one shows the dialog again) and returns the
// one installed before.
TRESK_TESTABLE PrintDialogChooser SetPrintDialogChooser(PrintDialogChooser chooser);

}  // namespace tresk::ui
