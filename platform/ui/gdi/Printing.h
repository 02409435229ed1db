// Printer device contexts and print jobs. A printer context prints either to
// a PDF file or to one of the system's printers; it draws with the same
// functions as every other device context, in the printer's device pixels
// (600 an inch for PDF output, on an A4 portrait page whose top-left corner
// is the origin). It draws onto paper only while a document begun with
// StartDocW is open, each page between StartPage and EndPage; a PDF file is written when the document
// ends, replacing the file before, and an aborted document leaves the file
// as it was.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/ui/gdi/Gdi.h>

struct DOCINFOW {
    int cbSize;
    LPCWSTR lpszDocName;
    // A file the document goes to instead of the context's own output
    // (written as PDF); null for the context's own.
    LPCWSTR lpszOutput;
    LPCWSTR lpszDatatype;
    DWORD fwType;
};
using DOCINFO = DOCINFOW;

// The system's printer settings; this edition reads none of them.
struct DEVMODEW;

// Result of StartDocW, EndDoc, StartPage and EndPage on failure.
inline constexpr int SP_ERROR = -1;

// A device context for a printer: with an output file, a PDF printer that
// writes that file (the device name is then only its name); else the
// system's printer of that device name. The driver "DISPLAY" gives a context
// of the screen. Null when no printer of that name exists. Freed by
// DeleteDC, which abandons a document not yet ended.
TRESK_API HDC CreateDCW(LPCWSTR driver, LPCWSTR device, LPCWSTR output, const DEVMODEW* devMode);
// Starts a document on a printer context; a job number above 0, SP_ERROR
// for another context, a document already started or a printer that
// refuses.
TRESK_API int StartDocW(HDC hdc, const DOCINFOW* docInfo);
// Ends the document and sends it (for PDF output: writes the file); above 0
// on success, SP_ERROR when no document was started or the output could not
// be written.
TRESK_API int EndDoc(HDC hdc);
// Abandons the document: nothing is printed or written.
TRESK_API int AbortDoc(HDC hdc);
// Starts and ends a page of the document; SP_ERROR outside a document, for
// a page started twice or ended without being started.
TRESK_API int StartPage(HDC hdc);
TRESK_API int EndPage(HDC hdc);

namespace tresk::ui {

// The printer a printer context prints on: a PDF file when `outputFile` is
// not empty, else the system's printer named `deviceName`.
struct PrinterTarget {
    std::wstring deviceName;
    std::wstring outputFile;
};

// The default printer: the system's (none when it has none), or what the
// installed source says.
TRESK_TESTABLE std::optional<PrinterTarget> DefaultPrinter();
// Answers DefaultPrinter instead of the system, for tests: a PDF file, or
// nothing for "no default printer". Installs the source (an empty one asks
// the system again) and returns the one installed before.
using DefaultPrinterSource = std::function<std::optional<PrinterTarget>()>;
TRESK_TESTABLE DefaultPrinterSource SetDefaultPrinterSource(DefaultPrinterSource source);
// A device context for the target; null when the target names no printer.
TRESK_TESTABLE HDC CreatePrinterDC(const PrinterTarget& target);
// The target a printer context prints on; none for other contexts.
TRESK_TESTABLE std::optional<PrinterTarget> PrinterTargetOf(HDC hdc);

}  // namespace tresk::ui
