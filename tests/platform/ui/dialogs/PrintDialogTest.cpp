// The print dialog: a choice made through the chooser gives a printer context
// that prints a PDF, the chosen range and copies land in the structure, a
// cancelled dialog prints nothing, the default printer is taken without a
// dialog (and missed when there is none), and Qt's own dialog shows and
// cancels.
#include <tresk/platform/ui/dialogs/PrintDialog.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <filesystem>

#include <tresk/platform/ui/dialogs/FileDialogs.h>
#include <tresk/platform/ui/gdi/DC.h>

#include "support/Pictures.h"
#include "support/Poppler.h"
#include "support/PrinterSeams.h"
#include "support/ScratchFolder.h"

namespace {

using tresk::testing::FindPdfWord;
using tresk::testing::PdfWords;
using tresk::testing::PrintToPdf;
using tresk::testing::ScopedDefaultPrinter;
using tresk::testing::ScopedPrintDialogChooser;
using tresk::testing::ScratchFolder;

// Prints one page in the order a printer context demands: document, page, text, end of page, end
// of document. It takes over the context and deletes it at the end, so the caller must not use or
// delete it afterwards.
void PrintOnePage(HDC hdc, const wchar_t* text) {
    CDC dc;
    ASSERT_TRUE(dc.Attach(hdc));
    ASSERT_GT(dc.StartDoc(L"Dialog test"), 0);
    ASSERT_GT(dc.StartPage(), 0);
    dc.TextOut(600, 600, text);
    ASSERT_GT(dc.EndPage(), 0);
    ASSERT_GT(dc.EndDoc(), 0);
    dc.DeleteDC();
}

TEST(PrintDialog, ConfirmedChoiceGivesAPrinterContextAndTheRange) {
    ScratchFolder scratch;
    // Stays empty until the chooser is called, which shows that the dialog really asked.
    std::optional<tresk::ui::PrintDialogRequest> asked;
    ScopedPrintDialogChooser chooser([&](const tresk::ui::PrintDialogRequest& request) {
        asked = request;
        // PrintToPdf makes a chooser, which is called at once with the same request. It picks the
        // PDF file and pages 2 to 3.
        return PrintToPdf(scratch.Path("chosen.pdf").GetString(), 2, 3)(request);
    });
    // PD_NOPAGENUMS is absent, so a page range may be chosen.
    CPrintDialog dialog(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOSELECTION);
    dialog.m_pd.nMinPage = 1;
    dialog.m_pd.nMaxPage = 5;
    ASSERT_EQ(dialog.DoModal(), IDOK);
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->minPage, 1);
    EXPECT_EQ(asked->maxPage, 5);
    // The flags passed above do not hold PD_RETURNDC; the dialog class adds it to get a printer
    // context.
    EXPECT_TRUE(asked->flags & PD_RETURNDC);
    EXPECT_TRUE(dialog.PrintRange());
    EXPECT_FALSE(dialog.PrintAll());
    EXPECT_EQ(dialog.GetFromPage(), 2);
    EXPECT_EQ(dialog.GetToPage(), 3);
    EXPECT_EQ(dialog.GetDeviceName(), CString(L"PDF"));
    ASSERT_NE(dialog.GetPrinterDC(), nullptr);
    EXPECT_EQ(GetDeviceCaps(dialog.GetPrinterDC(), TECHNOLOGY), DT_RASPRINTER);
    PrintOnePage(dialog.GetPrinterDC(), L"Chosen");
    // The range is only reported to the caller and does not filter the output. The single page
    // printed is page 1 of the PDF although pages 2 to 3 were chosen.
    EXPECT_EQ(FindPdfWord(PdfWords(scratch.Native("chosen.pdf").string()), "Chosen").page, 1);
}

TEST(PrintDialog, RangeOutsideThePagesIsClampedAndIgnoredWithoutPageNumbers) {
    ScratchFolder scratch;
    // Both ends lie outside the pages 1 to 4 set below, and they are in reverse order.
    ScopedPrintDialogChooser chooser(PrintToPdf(scratch.Path("out.pdf").GetString(), 9, 0));
    CPrintDialog ranged(FALSE, PD_ALLPAGES);
    ranged.m_pd.nMinPage = 1;
    ranged.m_pd.nMaxPage = 4;
    ASSERT_EQ(ranged.DoModal(), IDOK);
    // Clamped to the limits, 9 becomes 4 and 0 becomes 1. The smaller one is expected as the first
    // page, so the range is 1 to 4.
    EXPECT_EQ(ranged.GetFromPage(), 1);
    EXPECT_EQ(ranged.GetToPage(), 4);
    // The context belongs to the caller. Nothing is printed here, so PrintOnePage does not delete
    // it.
    DeleteDC(ranged.GetPrinterDC());
    // The default flags offer no page numbers: a range chosen anyway prints
    // all pages.
    CPrintDialog all(FALSE);
    ASSERT_EQ(all.DoModal(), IDOK);
    EXPECT_TRUE(all.PrintAll());
    // Without a page range there is no first page, which is reported as -1.
    EXPECT_EQ(all.GetFromPage(), -1);
    DeleteDC(all.GetPrinterDC());
}

TEST(PrintDialog, CancelledDialogPrintsNothing) {
    ScratchFolder scratch;
    ScopedPrintDialogChooser chooser(tresk::testing::CancelPrinting());
    CPrintDialog dialog(FALSE);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // Cancelling is not an error, so the extended error is 0. Only this value separates it from a
    // failure, because DoModal gives IDCANCEL for both.
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    EXPECT_EQ(dialog.GetPrinterDC(), nullptr);
    EXPECT_EQ(dialog.CreatePrinterDC(), nullptr);
    EXPECT_TRUE(dialog.GetDeviceName().IsEmpty());
    EXPECT_TRUE(std::filesystem::is_empty(scratch.Native()));
}

TEST(PrintDialog, PrinterThatDoesNotExistFailsTheDialog) {
    // The choice itself succeeds and names a printer that cannot be found, so the failure arises
    // after the chooser has returned.
    ScopedPrintDialogChooser chooser([](const tresk::ui::PrintDialogRequest&) {
        return std::optional<tresk::ui::PrintDialogChoice>(
            tresk::ui::PrintDialogChoice{tresk::ui::PrinterTarget{L"No such printer", L""}});
    });
    CPrintDialog dialog(FALSE);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(CommDlgExtendedError(), PDERR_PRINTERNOTFOUND);
    EXPECT_EQ(dialog.GetPrinterDC(), nullptr);
}

TEST(PrintDialog, DefaultsAreTheDefaultPrinterWithoutADialog) {
    ScratchFolder scratch;
    // Being called at all is the failure. It is recorded without ending the test, and the empty
    // answer counts as cancelled.
    ScopedPrintDialogChooser neverAsked([](const tresk::ui::PrintDialogRequest&) {
        ADD_FAILURE() << "the dialog was shown";
        return std::optional<tresk::ui::PrintDialogChoice>();
    });
    {
        // Lives in its own block, so this default printer is withdrawn before the next one is set
        // up.
        ScopedDefaultPrinter printer(scratch.Path("default.pdf").GetString());
        CPrintDialog dialog(FALSE);
        ASSERT_TRUE(dialog.GetDefaults());
        // The flag is needed only while the default is fetched. If it stayed set, a later DoModal
        // on the same object would show no dialog either.
        EXPECT_FALSE(dialog.m_pd.Flags & PD_RETURNDEFAULT);
        EXPECT_TRUE(dialog.PrintAll());
        ASSERT_NE(dialog.GetPrinterDC(), nullptr);
        PrintOnePage(dialog.GetPrinterDC(), L"Default");
        EXPECT_EQ(FindPdfWord(PdfWords(scratch.Native("default.pdf").string()), "Default").page, 1);
        // A second context for the same printer.
        const HDC again = dialog.CreatePrinterDC();
        ASSERT_NE(again, nullptr);
        // The first context was used up by PrintOnePage. The new one is made from what the dialog
        // remembers and must lead to the same file.
        EXPECT_EQ(tresk::ui::PrinterTargetOf(again)->outputFile, scratch.Path("default.pdf").GetString());
        DeleteDC(again);
    }
    ScopedDefaultPrinter none(L"");
    CPrintDialog dialog(FALSE);
    EXPECT_FALSE(dialog.GetDefaults());
    EXPECT_EQ(CommDlgExtendedError(), PDERR_NODEFAULTPRN);
    EXPECT_EQ(dialog.GetPrinterDC(), nullptr);
}

TEST(PrintDialog, QtsOwnDialogShowsAndCancels) {
    ScopedDefaultPrinter none(L"");
    QImage picture;
    // Queued before DoModal blocks, it runs inside the modal loop once the dialog is up. The
    // picture is taken before the dialog is rejected.
    QTimer::singleShot(0, [&] {
        auto* shown = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!shown) return;
        picture = shown->grab().toImage();
        shown->reject();
    });
    CPrintDialog dialog(FALSE, PD_ALLPAGES);
    dialog.m_pd.nMinPage = 1;
    dialog.m_pd.nMaxPage = 2;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // Stays null if no modal dialog was found, so this is the proof that Qt's dialog was shown.
    ASSERT_FALSE(picture.isNull());
    tresk::testing::KeepPicture(picture, "print-dialog");
    EXPECT_GT(picture.width(), 200);
    EXPECT_EQ(dialog.GetPrinterDC(), nullptr);
}

}  // namespace
