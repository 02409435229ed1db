// The document viewer as a host shows it: the list and its picture, reading
// the chosen document with the button, by double click and with Enter,
// a single document opened at once, no documents reported, files imported
// into the first folder.
#include <tresk/dialogs/documents/DokumentenAnzeige.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <tresk/platform/system/MessageSink.h>
#include <tresk/platform/ui/dialogs/FileDialogs.h>
#include <tresk/platform/ui/controls/ControlMessages.h>
#include <tresk/platform/ui/dialogs/MessageBox.h>
#include <tresk/platform/ui/gdi/WindowImage.h>
#include <tresk/platform/ui/window/MessageQueue.h>
#include <tresk/platform/ui/window/Timers.h>
#include <tresk/platform/ui/window/WindowFunctions.h>

#include "support/ModalActions.h"
#include "support/RecordingLauncher.h"
#include "support/ReferencePictures.h"
#include "support/ScratchFolder.h"

namespace {

using tresk::testing::WhenModal;

// Showing the viewer blocks until its dialog ends, so a test first hands its actions to WhenModal
// and then calls Show. What happened is read afterwards from two recorders: the launcher for
// opened documents and the captured messages for boxes.
class DokumentenAnzeigeTest : public ::testing::Test {
protected:
    void Write(std::initializer_list<const char*> names) {
        for (const char* name : names) folder.Write(name, "x");
    }
    void Show() { kovDokumentenAnzeige::showFolder(L"Normen", CDirPath(folder.Path()), L"*.pdf", nullptr); }
    // Flattens the arguments of all requests into one list, in the order they were made. An opener
    // called with an extra argument makes the list longer, so comparing it with the expected paths
    // also catches that.
    std::vector<std::wstring> Opened() const {
        std::vector<std::wstring> opened;
        for (const auto& request : launcher.Requests()) {
            EXPECT_EQ(request.program, L"xdg-open");
            for (const auto& argument : request.arguments) opened.push_back(argument);
        }
        return opened;
    }
    std::wstring PathOf(const char* name) const { return static_cast<const wchar_t*>(folder.Path(name)); }

    tresk::ui::VirtualClock clock;
    // Message boxes go to the sink instead of the screen; a real one would wait for a user and
    // stop the test.
    tresk::ui::ScopedMessageBoxTarget toSink{tresk::ui::MessageBoxTarget::Sink};
    tresk::messages::CapturedMessages captured;
    tresk::testing::ScratchFolder folder;
    tresk::testing::RecordingLauncher launcher;
};

// Reads the entries as the list box shows them, that is, without their number prefixes. An empty
// list gives an empty vector, as does a count of LB_ERR, which is -1 and ends the loop before it
// starts.
std::vector<std::wstring> ListTexts(HWND dialog) {
    const HWND list = ::GetDlgItem(dialog, kovDokumentenAnzeige::kDocumentList);
    std::vector<std::wstring> texts;
    const int count = static_cast<int>(::SendMessageW(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        wchar_t text[256] = {};
        ::SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        texts.emplace_back(text);
    }
    return texts;
}

TEST_F(DokumentenAnzeigeTest, ListsTheDocumentsAndReadsTheChosenOne) {
    // The literal is split after \xBC because a hex escape takes in all hex digits that follow,
    // and the "f" of the next letters is one. The text file does not match "*.pdf" and must not
    // turn up in the list.
    Write({"10 - L\xC3\xBC" "ftungsanlagen.pdf", "2 - Heizungsanlagen.pdf", "Anhang A.pdf", "liesmich.txt"});
    std::vector<std::wstring> texts;
    CString caption;
    // Runs inside Show, while the dialog is open. Texts and caption are copied out to be checked
    // later, since the windows no longer exist once Show has returned.
    WhenModal([&](HWND dialog) {
        texts = ListTexts(dialog);
        wchar_t title[64] = {};
        ::GetWindowTextW(dialog, title, 64);
        caption = title;
        // Taken before any command is sent, because the later steps move the selection and would
        // change the picture.
        EXPECT_TRUE(tresk::testing::MatchesReferencePicture(
            tresk::ui::GrabWindowImage(dialog), tresk::testing::ReferencePictures("dialogs/documents") / "viewer.png"));
        // "Lesen..." reads the first entry, selected at the start.
        ::SendMessageW(dialog, WM_COMMAND, kovDokumentenAnzeige::kReadButton, 0);
        // A double click on the second.
        const HWND list = ::GetDlgItem(dialog, kovDokumentenAnzeige::kDocumentList);
        ::SendMessageW(list, LB_SETCURSEL, 1, 0);
        ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(kovDokumentenAnzeige::kDocumentList, LBN_DBLCLK),
                       reinterpret_cast<LPARAM>(list));
        // Without a selection it asks for one.
        ::SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        ::SendMessageW(dialog, WM_COMMAND, kovDokumentenAnzeige::kReadButton, 0);
        // Enter reads the third; Escape closes.
        ::SendMessageW(list, LB_SETCURSEL, 2, 0);
        ::SetFocus(list);
        // Enter goes to the window with the focus, which is why the list gets the focus first.
        tresk::testing::PressKey(VK_RETURN);
        // Reading a document leaves the dialog open, so a second action is queued to close it;
        // without it Show would not return.
        WhenModal([](HWND) { tresk::testing::PressKey(VK_ESCAPE); });
    });
    Show();
    EXPECT_EQ(caption, L"Normen");
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"Heizungsanlagen.pdf", L"L\u00FCftungsanlagen.pdf", L"Anhang A.pdf"}));
    // The order tells the three ways of reading apart: the button opened entry 0, the double click
    // entry 1 and Enter entry 2. The button press without a selection adds nothing here, just the
    // one message checked below.
    EXPECT_EQ(Opened(), (std::vector<std::wstring>{PathOf("2 - Heizungsanlagen.pdf"),
                                                   PathOf("10 - L\xC3\xBC" "ftungsanlagen.pdf"),
                                                   PathOf("Anhang A.pdf")}));
    ASSERT_EQ(captured.Messages().size(), 1u);
    EXPECT_EQ(captured.Messages()[0].text, L"Bitte selektieren Sie zun\u00E4chst ein Dokument aus der Liste.");
}

TEST_F(DokumentenAnzeigeTest, OneDocumentOpensAtOnceAndNoneIsReported) {
    bool dialogShown = false;
    // This action waits through both calls of Show and is expected not to run. Should a dialog
    // appear after all, it ends it, so the test fails on the flag instead of hanging.
    WhenModal([&](HWND dialog) {
        dialogShown = true;
        ::EndDialog(dialog, IDCANCEL);
    });
    Show();
    // An assertion that stops the test, because the next lines index the first message.
    ASSERT_EQ(captured.Messages().size(), 1u);
    EXPECT_EQ(captured.Messages()[0].text, L"Es liegen keine Dokumente vor.");
    EXPECT_EQ(captured.Messages()[0].caption, L"Normen");
    // The type combines icon, buttons and further flags in one value, so the icon bits are masked
    // out before comparing.
    EXPECT_EQ(captured.Messages()[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
    Write({"7 - Brandschutz.pdf"});
    Show();
    EXPECT_EQ(Opened(), std::vector<std::wstring>{PathOf("7 - Brandschutz.pdf")});
    EXPECT_FALSE(dialogShown);
    // An empty folder list shows nothing at all.
    kovDokumentenAnzeige::showFolders(L"Normen", CArray<CDirPath>(), L"*.pdf", nullptr);
    // Still the one message from the empty folder: neither opening the single document nor the
    // empty list of folders has added another. An existing folder without documents is reported,
    // no folders at all are not.
    EXPECT_EQ(captured.Messages().size(), 1u);
}

TEST_F(DokumentenAnzeigeTest, ImportCopiesTheChosenFilesIntoTheFirstFolderAndListsThemLast) {
    Write({"2 - Heizungsanlagen.pdf", "Anhang A.pdf"});
    // A second folder plays the place the user picks files from. Its "Anhang A.pdf" has the same
    // name as the one in the viewer's folder but other content, which shows later whether the copy
    // replaced it.
    tresk::testing::ScratchFolder source;
    source.Write("Anhang A.pdf", "new");
    source.Write("9 - K\xC3\xA4lte; $(rm).pdf", "cold");
    tresk::ui::FileDialogRequest asked;
    // One inner list for each press of the import button: first a file that already lies in the
    // target folder, then two from outside, then a path that was not written in the source folder.
    std::vector<std::vector<std::wstring>> answers = {
        {PathOf("Anhang A.pdf")},
        {static_cast<const wchar_t*>(source.Path("Anhang A.pdf")),
         static_cast<const wchar_t*>(source.Path("9 - K\xC3\xA4lte; $(rm).pdf"))},
        // A file that cannot be read adds nothing and keeps the document.
        {static_cast<const wchar_t*>(source.Path("2 - Heizungsanlagen.pdf"))},
    };
    std::size_t answer = 0;
    // The chooser stands in for the file dialog and hands out the answers in turn, so one press
    // may ask just once; a fourth request would index past the three answers. It refers to locals
    // of this test, so the previous chooser has to be back before they go out of scope.
    const auto previous = tresk::ui::SetFileDialogChooser([&](const tresk::ui::FileDialogRequest& request) {
        asked = request;
        return std::optional<std::vector<std::wstring>>(answers[answer++]);
    });
    std::vector<std::wstring> texts;
    WhenModal([&](HWND dialog) {
        // Sending, unlike posting, returns after the command was handled, so an import is complete
        // before the next one begins.
        for (std::size_t i = 0; i < answers.size(); ++i) {
            ::SendMessageW(dialog, WM_COMMAND, kovDokumentenAnzeige::kImportButton, 0);
        }
        // The count adds up as 2 entries at the start, 1 from the first import, 2 from the second
        // and 0 from the third, giving 5.
        texts = ListTexts(dialog);
        tresk::testing::PressKey(VK_ESCAPE);
    });
    Show();
    tresk::ui::SetFileDialogChooser(previous);
    EXPECT_TRUE(asked.multiple);
    EXPECT_EQ(asked.filters, std::vector<std::wstring>{L"Alle Dateien (*.*) (*)"});
    // A file already in the folder is copied onto itself and listed again;
    // the imported ones come last, neither sorted nor filtered by number.
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"Heizungsanlagen.pdf", L"Anhang A.pdf", L"Anhang A.pdf",
                                                L"Anhang A.pdf", L"K\u00E4lte; $(rm).pdf"}));
    EXPECT_EQ(folder.Read("Anhang A.pdf"), "new");
    EXPECT_EQ(folder.Read("9 - K\xC3\xA4lte; $(rm).pdf"), "cold");
    // The name exists in the target folder but not in the source. The old content shows that a
    // failed import does not empty or remove the file it would have replaced.
    EXPECT_EQ(folder.Read("2 - Heizungsanlagen.pdf"), "x");
}

}  // namespace
