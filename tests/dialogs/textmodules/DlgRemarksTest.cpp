// The text-module editor as a user meets it: the modules of the file and
// the host's text, inserting a module at the caret (asking before a second
// copy), a short description typed and a module moved then saved with a
// backup on OK, an empty library with a new module deleted again, and
// cancelling after changes; its picture.
#include <tresk/dialogs/textmodules/DlgRemarks.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <tresk/dialogs/textmodules/TextModuleFile.h>
#include <tresk/platform/system/Files.h>
#include <tresk/platform/system/MessageSink.h>
#include <tresk/platform/ui/controls/ControlMessages.h>
#include <tresk/platform/ui/controls/RichEditCtrl.h>
#include <tresk/platform/ui/gdi/WindowImage.h>
#include <tresk/platform/ui/window/MessageQueue.h>
#include <tresk/platform/ui/window/Timers.h>
#include <tresk/platform/ui/window/WindowFunctions.h>
#include <tresk/platform/ui/window/WindowWidget.h>

#include "support/KeyPresses.h"
#include "support/ModalActions.h"
#include "support/ReferencePictures.h"
#include "support/ScratchFolder.h"

namespace {

using tresk::testing::WhenModal;

// Runs the real editor on a file in a scratch folder. Run registers the actions first and then
// calls Show, which blocks while the actions work the controls by window messages and finally
// click OK or Cancel. Questions the dialog asks go to the presenter set in SetUp: it notes the
// text in asked and takes the reply from answers, so a test has to queue its replies before Run.
// What is left after closing, the returned text and the files, is checked last.
class DlgRemarksTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The presenter holds a pointer to this fixture, so TearDown has to put the former one
        // back before the fixture is destroyed.
        m_previous = tresk::messages::SetPresenter([this](const CString& text, UINT) {
            asked.emplace_back(static_cast<const wchar_t*>(text));
            // With no reply queued the answer is No, so an unexpected question does not stop the
            // test but still shows up in asked.
            const int answer = answers.empty() ? IDNO : answers.front();
            if (!answers.empty()) answers.erase(answers.begin());
            return answer;
        });
    }
    void TearDown() override { tresk::messages::SetPresenter(m_previous); }

    CFilePath File() const { return folder.Path("vorbemerkungen.remx"); }
    void WriteModules() const {
        ASSERT_TRUE(tresk::dialogs::SaveTextModules(
            File(), {{L"Heizung", L"Die Heizlast betr\u00E4gt 12 kW."}, {L"L\u00FCftung", L"Zuluft 400 m3/h."}}));
        // Removes any backup this preparation may have left, so that a backup found later comes
        // from the dialog. Removing a file that is not there is no error.
        std::filesystem::remove(folder.Native("vorbemerkungen.bak"));
    }
    bool BackupExists() const { return tresk::files::Exists(folder.Path("vorbemerkungen.bak").View()); }

    // The dialog's result and the text it gave back.
    int Run(CString& text, std::function<void(HWND)> actions) {
        // Has to come before Show, which returns only once the dialog is closed.
        WhenModal(std::move(actions));
        CDlgRemarks dialog;
        // Gives 1 after OK and 0 after Cancel; text goes in as the host's text and comes back
        // changed only by OK.
        return dialog.Show(File(), text);
    }

    tresk::ui::VirtualClock clock;
    tresk::testing::ScratchFolder folder;
    std::vector<std::wstring> asked;
    std::vector<int> answers;
    tresk::messages::Presenter m_previous;
};

std::wstring TextOf(HWND dialog, int id) {
    // Holds 511 characters and the closing zero; a longer text would be cut off.
    wchar_t text[512] = {};
    ::GetWindowTextW(::GetDlgItem(dialog, id), text, 512);
    return text;
}

std::vector<std::wstring> ListTexts(HWND dialog) {
    const HWND list = ::GetDlgItem(dialog, CDlgRemarks::kModuleList);
    std::vector<std::wstring> texts;
    const int count = static_cast<int>(::SendMessageW(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        // LB_GETTEXT is not told the size of the buffer, so the test's module names have to stay
        // below 256 characters.
        wchar_t text[256] = {};
        ::SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        texts.emplace_back(text);
    }
    return texts;
}

// Setting the selection by message does not notify the parent as a user's click would, so
// LBN_SELCHANGE is sent by hand; without it the dialog would not learn of the change.
void Select(HWND dialog, int index) {
    const HWND list = ::GetDlgItem(dialog, CDlgRemarks::kModuleList);
    ::SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(CDlgRemarks::kModuleList, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
}

// The click is handled before the call returns, so its effect can be read at once. If the button
// opens a modal window, the call returns only after that has closed.
void Click(HWND dialog, int id) { ::SendMessageW(::GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

// Types `text` at the end of the control, key by key.
void TypeInto(HWND dialog, int id, const QString& text) {
    // The control needs the focus first, since the key presses name no window of their own.
    const HWND control = ::GetDlgItem(dialog, id);
    ::SetFocus(control);
    ::SendMessageW(control, EM_SETSEL, 0x7FFFFFFF, 0x7FFFFFFF);
    // The position lies beyond any text and is brought back to its end. Both selection messages
    // are sent because the helper serves the plain edit field and the rich edit one.
    CHARRANGE end{0x7FFFFFFF, 0x7FFFFFFF};
    ::SendMessageW(control, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&end));
    // The key code is the same for all characters; what is typed comes from the text passed with
    // it.
    for (const QChar c : text) tresk::testing::PressKey(Qt::Key_A, Qt::NoModifier, QString(c));
}

bool Enabled(HWND dialog, int id) { return ::IsWindowEnabled(::GetDlgItem(dialog, id)); }

TEST_F(DlgRemarksTest, InsertsTheChosenModuleAtTheCaretAndAsksBeforeASecondCopy) {
    WriteModules();
    CString text = L"Einleitung. ";
    std::vector<std::wstring> listed;
    std::wstring shortDescription, inserted, insertedAgain;
    // The reply to the one question expected, at the second insertion.
    answers = {IDNO};
    EXPECT_EQ(Run(text,
                  [&](HWND dialog) {
                      listed = ListTexts(dialog);
                      // Read before anything is selected, so it shows that the dialog opens with
                      // the first module chosen.
                      shortDescription = TextOf(dialog, CDlgRemarks::kShortDescription);
                      EXPECT_TRUE(tresk::testing::MatchesReferencePicture(
                          tresk::ui::GrabWindowImage(dialog),
                          tresk::testing::ReferencePictures("dialogs/textmodules") / "remarks.png"));
                      // Chooses the second module, so the inserted text cannot come from the one
                      // chosen on opening.
                      Select(dialog, 1);
                      Click(dialog, CDlgRemarks::kInsert);
                      inserted = TextOf(dialog, CDlgRemarks::kText);
                      Click(dialog, CDlgRemarks::kInsert);
                      insertedAgain = TextOf(dialog, CDlgRemarks::kText);
                      Click(dialog, IDOK);
                  }),
              1);
    EXPECT_EQ(listed, (std::vector<std::wstring>{L"Heizung", L"L\u00FCftung"}));
    EXPECT_EQ(shortDescription, L"Heizung");
    // At the caret, the end of the host's text.
    EXPECT_EQ(inserted, L"Einleitung. Zuluft 400 m3/h.");
    // Exactly one question: the first insertion went through without asking.
    EXPECT_EQ(asked, std::vector<std::wstring>{L"Soll dieser Text noch einmal eingef\u00FCgt werden?"});
    // No was answered, so the second click left the text as it was.
    EXPECT_EQ(insertedAgain, inserted);
    // OK gives the text as RTF; the unchanged library is not saved.
    EXPECT_EQ(text.Left(5), L"{\\rtf");
    // The host gave plain text and gets RTF back, so the words are searched for inside the markup.
    EXPECT_GE(text.Find(L"Einleitung. Zuluft 400 m3/h."), 0);
    EXPECT_FALSE(BackupExists());
}

TEST_F(DlgRemarksTest, OkSavesATypedDescriptionAndAMovedModuleAfterABackup) {
    WriteModules();
    CString text = L"Alt";
    std::vector<std::wstring> listed, atTheEnd;
    EXPECT_EQ(Run(text,
                  [&](HWND dialog) {
                      // Typed behind the existing Heizung, which makes Heizungsanlage; the list
                      // entry follows the field.
                      TypeInto(dialog, CDlgRemarks::kShortDescription, "sanlage");
                      TypeInto(dialog, CDlgRemarks::kModuleText, " Neu");
                      // Moves the chosen first module to second place. It stays chosen, so the
                      // next click meets the end of the list.
                      Click(dialog, CDlgRemarks::kDown);
                      listed = ListTexts(dialog);
                      // "v" on the last module does nothing.
                      Click(dialog, CDlgRemarks::kDown);
                      atTheEnd = ListTexts(dialog);
                      Click(dialog, IDOK);
                  }),
              1);
    EXPECT_EQ(listed, (std::vector<std::wstring>{L"L\u00FCftung", L"Heizungsanlage"}));
    EXPECT_EQ(atTheEnd, listed);
    EXPECT_TRUE(BackupExists());
    // Read from the file after closing, so order, name and text have all been through the save.
    const std::vector<tRemark> saved = tresk::dialogs::ReadTextModules(File());
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0].m_strDisplayName, L"L\u00FCftung");
    EXPECT_EQ(saved[1].m_strDisplayName, L"Heizungsanlage");
    // This module was written as plain text; after the edit it is saved as RTF.
    EXPECT_EQ(saved[1].m_strText.Left(5), L"{\\rtf");
    // The typed words follow directly on the old text, without a paragraph break between.
    EXPECT_GE(saved[1].m_strText.Find(L"12 kW. Neu"), 0);
}

// WriteModules is not called, so the file does not exist and the editor starts with an empty
// library.
TEST_F(DlgRemarksTest, AnEmptyLibraryGetsANewModuleDeletesItAndCancelAsksToSave) {
    CString text = L"Bleibt";
    bool disabledAtStart = false, enabledAfterNew = false, disabledAfterDelete = false;
    std::vector<std::wstring> afterNew, afterDelete;
    // Used in order: Yes to deleting the module, then No to saving the changes.
    answers = {IDYES, IDNO};
    EXPECT_EQ(Run(text,
                  [&](HWND dialog) {
                      disabledAtStart = !Enabled(dialog, CDlgRemarks::kShortDescription) &&
                                        !Enabled(dialog, CDlgRemarks::kModuleText);
                      // New opens a second modal window for the name. The action has to be
                      // registered before the click, which returns only when that window is
                      // closed; OK accepts the suggested name Unbenannt.
                      WhenModal([](HWND input) { ::PostMessageW(input, WM_COMMAND, IDOK, 0); });
                      Click(dialog, CDlgRemarks::kNew);
                      afterNew = ListTexts(dialog);
                      enabledAfterNew = Enabled(dialog, CDlgRemarks::kShortDescription) &&
                                        Enabled(dialog, CDlgRemarks::kModuleText);
                      Click(dialog, CDlgRemarks::kDelete);
                      afterDelete = ListTexts(dialog);
                      // Deleting the last module returns the fields to their disabled state and
                      // also clears the description.
                      disabledAfterDelete = !Enabled(dialog, CDlgRemarks::kShortDescription) &&
                                            !Enabled(dialog, CDlgRemarks::kModuleText) &&
                                            TextOf(dialog, CDlgRemarks::kShortDescription).empty();
                      // The library is as empty as at the start, yet the dialog asks: adding and
                      // deleting count as changes even when they cancel out.
                      Click(dialog, IDCANCEL);
                  }),
              0);
    EXPECT_TRUE(disabledAtStart);
    EXPECT_EQ(afterNew, std::vector<std::wstring>{L"Unbenannt"});
    EXPECT_TRUE(enabledAfterNew);
    EXPECT_TRUE(afterDelete.empty());
    EXPECT_TRUE(disabledAfterDelete);
    EXPECT_EQ(asked, (std::vector<std::wstring>{L"Soll dieser Eintrag wirklich gel\u00F6scht werden?",
                                                L"Sollen die \u00C4nderungen gespeichert werden?"}));
    // No: nothing saved, the host's text unchanged.
    EXPECT_EQ(text, L"Bleibt");
    // The file was missing before and has not been created.
    EXPECT_FALSE(tresk::files::Exists(File().View()));
}

}  // namespace
