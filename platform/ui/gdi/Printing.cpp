// Printer device contexts: a PDF writer into memory (the file is written when
// the document ends) or a QPrinter of the system, and the document and page
// steps of a print job.
#include <tresk/platform/ui/gdi/Printing.h>

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

#include <atomic>
#include <memory>
#include <mutex>
#include <utility>

#include <tresk/platform/system/Files.h>
#include <tresk/platform/ui/gdi/ContextDevice.h>
#include <tresk/platform/ui/window/QtText.h>
#include <tresk/platform/ui/window/UiApplication.h>

namespace tresk::ui {
namespace {

// PDF output: 600 pixels an inch on an A4 portrait page without margins.
constexpr int kPdfPixelsPerInch = 600;

QPageLayout FullPage(const QPageSize& size, QPageLayout::Orientation orientation) {
    QPageLayout layout(size, orientation, QMarginsF(0, 0, 0, 0));
    layout.setMinimumMargins(QMarginsF(0, 0, 0, 0));
    return layout;
}

// Writes a document to one of two outputs: the printer given at construction or a PDF writer made
// for that document; m_pdf is set only while the latter is in use. Calls must run BeginDocument,
// then StartPage and EndPage in turn, then FinishDocument, or AbortDocument followed by
// ForgetDocument. m_inDocument and m_pageOpen refuse steps out of turn.
class PrinterDevice : public ContextDevice {
public:
    PrinterDevice(PrinterTarget target, std::unique_ptr<QPrinter> printer)
        : m_target(std::move(target)), m_printer(std::move(printer)) {
        if (m_printer) {
            // Set before the layout is read, so coordinates start at the paper's corner;
            // DeviceCaps relies on this when it reports offsets of 0.
            m_printer->setFullPage(true);
            m_layout = m_printer->pageLayout();
            m_pixelsPerInch = m_printer->resolution();
        } else {
            m_layout = FullPage(QPageSize(QPageSize::A4), QPageLayout::Portrait);
            m_pixelsPerInch = kPdfPixelsPerInch;
        }
    }

    const PrinterTarget& Target() const { return m_target; }

    // The printable area equals the whole sheet: a Letter page at 600 pixels an inch gives 5100 by
    // 6600 for both pairs of sizes.
    int DeviceCaps(int index) const override {
        const QRect page = m_layout.fullRectPixels(m_pixelsPerInch);
        switch (index) {
        case LOGPIXELSX:
        case LOGPIXELSY: return m_pixelsPerInch;
        case HORZRES:
        case PHYSICALWIDTH: return page.width();
        case VERTRES:
        case PHYSICALHEIGHT: return page.height();
        case PHYSICALOFFSETX:
        case PHYSICALOFFSETY: return 0;
        case TECHNOLOGY: return DT_RASPRINTER;
        // A greyscale printer answers as a one-bit device with two colours. For the rest, -1 is
        // GDI's answer for devices of more than 8 bits a pixel.
        case BITSPIXEL: return Monochrome() ? 1 : 24;
        case NUMCOLORS: return Monochrome() ? 2 : -1;
        default: return 0;
        }
    }

    bool InDocument() const { return m_inDocument; }

    // The paint device of a new document; null when the printer refuses.
    QPaintDevice* BeginDocument(const std::wstring& name, const wchar_t* output) {
        if (m_inDocument) return nullptr;
        // The document's own output wins over the target's file, and an empty string counts as
        // none. A context made for a real printer therefore writes a PDF when StartDocW names a
        // file.
        const std::wstring file = output && *output ? std::wstring(output) : m_target.outputFile;
        QPagedPaintDevice* device = nullptr;
        if (!file.empty()) {
            m_pdfBytes = std::make_unique<QBuffer>();
            m_pdfBytes->open(QIODevice::WriteOnly);
            m_pdf = std::make_unique<QPdfWriter>(m_pdfBytes.get());
            // The same resolution and layout that DeviceCaps reports, so positions computed from
            // it fit the PDF page.
            m_pdf->setResolution(m_pixelsPerInch);
            m_pdf->setPageLayout(m_layout);
            m_pdf->setTitle(ToQString(name));
            m_pdf->setCreator(QStringLiteral("Tresk"));
            m_pdfFile = file;
            device = m_pdf.get();
        } else if (m_printer) {
            m_printer->setDocName(ToQString(name));
            device = m_printer.get();
        } else {
            return nullptr;
        }
        m_inDocument = true;
        m_pageOpen = false;
        m_pages = 0;
        return device;
    }

    bool StartPage() {
        if (!m_inDocument || m_pageOpen) return false;
        // The device already has its first page when drawing begins; newPage here would leave a
        // blank sheet in front. Three pages take two newPage calls.
        if (m_pages > 0) {
            QPagedPaintDevice* device = m_pdf ? static_cast<QPagedPaintDevice*>(m_pdf.get()) : m_printer.get();
            if (!device->newPage()) return false;
        }
        m_pageOpen = true;
        ++m_pages;
        return true;
    }

    // Only closes the page for the order checks; the device moves on at the next StartPage or when
    // the document ends.
    bool EndPage() {
        if (!m_inDocument || !m_pageOpen) return false;
        m_pageOpen = false;
        return true;
    }

    // After the painter has ended: writes the PDF file.
    bool FinishDocument() {
        m_inDocument = false;
        m_pageOpen = false;
        if (!m_pdf) return true;
        // The writer points at the buffer, so it goes first. `bytes` shares the buffer's data and
        // keeps it alive after the buffer is gone.
        m_pdf.reset();
        const QByteArray bytes = m_pdfBytes->data();
        m_pdfBytes.reset();
        return files::WriteFileReplacing(std::exchange(m_pdfFile, std::wstring()),
                                         std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    }

    // Before the painter ends: nothing is sent or written.
    void AbortDocument() {
        // A PDF needs no abort: its bytes are still in memory and ForgetDocument drops them.
        if (m_printer && !m_pdf) m_printer->abort();
    }

    void ForgetDocument() {
        m_pdf.reset();
        m_pdfBytes.reset();
        m_pdfFile.clear();
        m_inDocument = false;
        m_pageOpen = false;
    }

private:
    bool Monochrome() const { return m_printer && m_printer->colorMode() == QPrinter::GrayScale; }

    PrinterTarget m_target;
    std::unique_ptr<QPrinter> m_printer;
    QPageLayout m_layout;
    int m_pixelsPerInch = kPdfPixelsPerInch;
    bool m_inDocument = false;
    bool m_pageOpen = false;
    int m_pages = 0;
    // The document being written as PDF.
    std::unique_ptr<QBuffer> m_pdfBytes;
    // Declared after the buffer so that it is destroyed before it.
    std::unique_ptr<QPdfWriter> m_pdf;
    std::wstring m_pdfFile;
};

// Null for contexts whose device is no PrinterDevice, which the job functions turn into SP_ERROR.
std::shared_ptr<PrinterDevice> PrinterOf(HDC hdc) { return std::dynamic_pointer_cast<PrinterDevice>(DeviceOf(hdc)); }

struct DefaultPrinterState {
    std::mutex lock;
    DefaultPrinterSource source;
};

DefaultPrinterState& DefaultPrinterSetting() {
    static auto* state = new DefaultPrinterState;
    return *state;
}

// Counts from 1, since a successful StartDocW must return a number above zero.
int JobNumber() {
    static std::atomic<int> next{0};
    return ++next;
}

}  // namespace

std::optional<PrinterTarget> DefaultPrinter() {
    DefaultPrinterSource source;
    {
        auto& setting = DefaultPrinterSetting();
        const std::lock_guard guard(setting.lock);
        // Copied under the lock and called outside it, so a source may itself call
        // SetDefaultPrinterSource without deadlock.
        source = setting.source;
    }
    // A source that is set decides alone: when it gives no printer, the system's default is not
    // tried.
    if (source) return source();
    if (!EnsureApplication()) return std::nullopt;
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (printer.isNull()) return std::nullopt;
    return PrinterTarget{printer.printerName().toStdWString(), std::wstring()};
}

// Returns the source replaced, so a caller can put it back; an empty one brings back the system's
// default printer.
DefaultPrinterSource SetDefaultPrinterSource(DefaultPrinterSource source) {
    auto& setting = DefaultPrinterSetting();
    const std::lock_guard guard(setting.lock);
    return std::exchange(setting.source, std::move(source));
}

HDC CreatePrinterDC(const PrinterTarget& target) {
    if (!EnsureApplication()) return nullptr;
    std::unique_ptr<QPrinter> printer;
    // With an output file no QPrinter is made and the device name is not looked up; without one
    // the name must belong to an installed printer.
    if (target.outputFile.empty()) {
        const QPrinterInfo info = QPrinterInfo::printerInfo(ToQString(target.deviceName));
        if (target.deviceName.empty() || info.isNull()) return nullptr;
        printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    }
    return AddDeviceContext(std::make_shared<PrinterDevice>(target, std::move(printer)));
}

std::optional<PrinterTarget> PrinterTargetOf(HDC hdc) {
    const auto printer = PrinterOf(hdc);
    if (!printer) return std::nullopt;
    return printer->Target();
}

}  // namespace tresk::ui

using namespace tresk::ui;

HDC CreateDCW(LPCWSTR driver, LPCWSTR device, LPCWSTR output, const DEVMODEW*) {
    // Other driver names are ignored: the device and output strings choose the target, and with
    // both empty CreatePrinterDC gives null.
    if (driver && std::wstring_view(driver) == L"DISPLAY") return GetDC(nullptr);
    PrinterTarget target{device ? device : L"", output ? output : L""};
    return CreatePrinterDC(target);
}

int StartDocW(HDC hdc, const DOCINFOW* docInfo) {
    const auto printer = PrinterOf(hdc);
    if (!printer) return SP_ERROR;
    const std::wstring name = docInfo && docInfo->lpszDocName ? docInfo->lpszDocName : L"";
    QPaintDevice* device = printer->BeginDocument(name, docInfo ? docInfo->lpszOutput : nullptr);
    if (!device) return SP_ERROR;
    if (!BeginDrawing(hdc, *device)) {
        // Undoes BeginDocument; otherwise m_inDocument would stay set and refuse every later
        // StartDocW on this context.
        printer->ForgetDocument();
        return SP_ERROR;
    }
    return JobNumber();
}

int EndDoc(HDC hdc) {
    const auto printer = PrinterOf(hdc);
    if (!printer || !printer->InDocument()) return SP_ERROR;
    // Drawing must end first: the painter completes the PDF as it ends, and FinishDocument then
    // destroys the writer it paints on.
    EndDrawing(hdc);
    return printer->FinishDocument() ? 1 : SP_ERROR;
}

int AbortDoc(HDC hdc) {
    const auto printer = PrinterOf(hdc);
    if (!printer || !printer->InDocument()) return SP_ERROR;
    // The printer is told before the painter ends, since ending it would complete the job; the
    // document's state goes last, when nothing draws on it.
    printer->AbortDocument();
    EndDrawing(hdc);
    printer->ForgetDocument();
    return 1;
}

int StartPage(HDC hdc) {
    const auto printer = PrinterOf(hdc);
    return printer && printer->StartPage() ? 1 : SP_ERROR;
}

// Fails outside a document or without an open page, so a second EndPage in a row gives SP_ERROR.
int EndPage(HDC hdc) {
    const auto printer = PrinterOf(hdc);
    return printer && printer->EndPage() ? 1 : SP_ERROR;
}
