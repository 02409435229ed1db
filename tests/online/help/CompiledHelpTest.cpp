// Compiled help: modules read from the alias files of the help folder, their
// topics shown in the help window from the pages extracted into the user's
// cache, F1 through the help view's keyboard hook, and damaged or hostile
// help files that show nothing and write nothing outside the cache.
#include <filesystem>

#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QKeyEvent>
#include <QWidget>

#include <tresk/online/help/ChmView.h>
#include <tresk/online/help/HelpManager.h>
#include <tresk/online/help/ThreadHooks.h>
#include <tresk/platform/ui/dialogs/Dialog.h>
#include <tresk/platform/ui/window/Hooks.h>
#include <tresk/platform/ui/window/WindowWidget.h>
#include <tresk/platform/ui/window/Wnd.h>

#include "online/help/CompiledHelpFixtures.h"
#include "online/help/HelpFixture.h"
#include "support/DialogTemplates.h"
#include "support/ReferencePictures.h"

namespace {

using tresk::testing::CompiledHelpFile;
using tresk::ui::ControlItem;

// The anchor has the name that alias 101 gives as its place in the page. The umlauts are written
// as UTF-8 bytes.
constexpr const char* kStartPage =
    "<html><body><h2>Pumpen auslegen</h2>"
    "<p>Die Pumpe wird aus dem <b>Volumenstrom</b> und der <b>F\xC3\xB6rderh\xC3\xB6he</b> bestimmt.</p>"
    "<h3><a name=\"kennlinie\">Kennlinie</a></h3>"
    "<p>Der Betriebspunkt liegt auf der Kennlinie der Anlage.</p></body></html>";

constexpr UINT kHelpDialog = 9101;
constexpr int kNameEdit = 1001;
constexpr int kOtherEdit = 1002;

class CompiledHelp : public tresk::testing::HelpTest {
protected:
    // Alias 101.9 is read as 101. 102 names a page the help file lacks, 131072 is 0x20000 and
    // serves the ids of that block that have no line of their own, and 103 climbs out of the html
    // folder.
    void SetUp() override {
        m_scratch.Write("app/Help/Pumps.ali",
                        "101.9;kennlinie;html\\start.htm\r\n"
                        "102;;html\\missing.htm\r\n"
                        "131072;;html/start.htm\r\n"
                        "103;;html\\..\\..\\evil.htm\r\n");
        // The two evil.htm members climb out of the folder they would be extracted to, and #SYSTEM
        // is an internal member; neither kind may turn up as a file.
        m_scratch.Write("app/Help/Pumps.chm", CompiledHelpFile({{"/html/start.htm", kStartPage},
                                                                 {"/#SYSTEM", "internal"},
                                                                 {"/../evil.htm", "<html>evil</html>"},
                                                                 {"/html/../../../evil.htm", "<html>evil</html>"}}));
        m_scratch.Write("app/Help/Broken.ali", "201;;html\\start.htm\r\n");
        m_scratch.Write("app/Help/Broken.chm", "ITSF and then nothing a reader could use");
        // The help view needs a main window, so this comes before a test registers its modules.
        ASSERT_TRUE(m_main.CreateEx(0, nullptr, L"Host", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300), nullptr, 0));
        tresk::ui::SetMainWindow(&m_main);
    }
    // The manager is released while m_main is still alive. The base's destructor releases it too,
    // but runs only after the members of this class are gone.
    void TearDown() override {
        CHelpManager::Release();
        tresk::ui::SetMainWindow(nullptr);
    }
    // Gives 1 on success, even with two help files in the folder, and 0 without a main window.
    int Register() { return Manager().RegisterHelpModules(CDirPath(m_scratch.Path("app")), L"Pumps.chm"); }
    // Searches the scratch folder with all its subfolders, which takes in the extracted pages
    // since TMPDIR points there. A match lying directly in the scratch folder does not count.
    bool FileNamedAnywhere(const char* name) const {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(m_scratch.Native())) {
            if (entry.path().filename() == name && entry.path().parent_path() != m_scratch.Native()) return true;
        }
        return false;
    }

    CWnd m_main;
};

TEST_F(CompiledHelp, ShowsTopicsFromTheExtractedHelpFile) {
    ASSERT_EQ(Register(), 1);
    EXPECT_EQ(Manager().OpenHelpTopic(101, false), 1);
    const CString shown = tresk::ui::ShownHelpPage();
    EXPECT_EQ(shown.Right(15), L"/html/start.htm") << shown.GetString();
    EXPECT_EQ(shown.Left(Temporary().GetLength()), Temporary()) << shown.GetString();
    // No topic of its own: the id with its low 16 bits cleared.
    tresk::ui::CloseHelpPage();
    // 131073 is 0x20001; without its low 16 bits it is 0x20000, the alias 131072.
    EXPECT_EQ(Manager().OpenHelpTopic(131073, false), 1);
    EXPECT_FALSE(tresk::ui::ShownHelpPage().IsEmpty());
    // A member the file does not hold, an id of no line, a topic that climbs out.
    for (const unsigned id : {102u, 5u, 103u}) EXPECT_EQ(Manager().OpenHelpTopic(id, false), 0) << id;
    EXPECT_TRUE(Opened().empty());
}

TEST_F(CompiledHelp, TopicPicture) {
    ASSERT_EQ(Register(), 1);
    ASSERT_EQ(Manager().OpenHelpTopic(101, false), 1);
    QWidget* window = tresk::ui::HelpPageWidget();
    ASSERT_NE(window, nullptr);
    // The size is fixed before the grab because the text wraps to the window's width.
    window->resize(420, 220);
    const QImage picture = window->grab().toImage();
    EXPECT_TRUE(tresk::testing::MatchesReferencePicture(picture,
                                                        tresk::testing::ReferencePictures("online/help") / "topic.png"));
}

TEST_F(CompiledHelp, DamagedAndHostileFilesShowNothingAndWriteNothingOutside) {
    ASSERT_EQ(Register(), 1);
    EXPECT_EQ(Manager().OpenHelpTopic(201, false), 0);
    EXPECT_TRUE(tresk::ui::ShownHelpPage().IsEmpty());
    // The good help file is opened before the search, since its extraction is what could write the
    // unwanted members.
    ASSERT_EQ(Manager().OpenHelpTopic(101, false), 1);
    EXPECT_FALSE(FileNamedAnywhere("evil.htm"));
    EXPECT_FALSE(FileNamedAnywhere("#SYSTEM"));
}

TEST_F(CompiledHelp, MainTopicIsTheMainFilesFirstTopic) {
    ASSERT_EQ(Register(), 1);
    // The main file is the Pumps.chm named in Register, and its first alias line leads to
    // start.htm.
    EXPECT_EQ(Manager().OpenMainHelpTopic(), 1);
    EXPECT_EQ(tresk::ui::ShownHelpPage().Right(15), L"/html/start.htm");
    Manager().UnregisterHelpModules();
    EXPECT_EQ(Manager().OpenHelpTopic(101, false), 0);
}

TEST_F(CompiledHelp, TheVersionsHelpFolderComesFirst) {
    m_scratch.Write("app/Help_7.1/Heating.ali", "301;;html\\start.htm\r\n");
    m_scratch.Write("app/Help_7.1/Heating.chm", CompiledHelpFile({{"/html/start.htm", kStartPage}}));
    // The version must be set before Register, which looks for the folder Help_7.1 by it. That
    // folder then replaces Help instead of adding to it: 101 is gone and 301 is found.
    CLocalizer::SetEditionData(L"", L"7.1");
    ASSERT_EQ(Register(), 1);
    EXPECT_EQ(Manager().OpenHelpTopic(101, false), 0);
    EXPECT_EQ(Manager().OpenHelpTopic(301, false), 1);
}

TEST_F(CompiledHelp, WithoutAMainWindowThereIsNoHelpView) {
    tresk::ui::SetMainWindow(nullptr);
    EXPECT_EQ(Register(), 0);
    EXPECT_EQ(Manager().OpenHelpTopic(101, false), 0);
}

tresk::ui::DialogTemplate HelpTemplate() {
    auto dialog = tresk::testing::PopupTemplate(L"Pumpe", 200, 80);
    dialog.items = {
        ControlItem(tresk::testing::kEditAtom, L"", kNameEdit, WS_TABSTOP | WS_BORDER, 10, 10, 100, 14),
        ControlItem(tresk::testing::kEditAtom, L"", kOtherEdit, WS_TABSTOP | WS_BORDER, 10, 40, 100, 14),
    };
    return dialog;
}

class HelpKey : public CompiledHelp {
protected:
    void PressF1(CWnd& control) {
        QWidget* widget = tresk::ui::WidgetOfWindow(control.GetSafeHwnd());
        ASSERT_NE(widget, nullptr);
        control.SetFocus();
        // Keys reach the window layer through Qt's focus widget.
        widget->activateWindow();
        widget->setFocus();
        // Pending events are handled first, because the assertion below could otherwise still see
        // the old focus widget.
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), widget);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        // sendEvent delivers the key at once, so the page is shown or not by the time the call
        // returns.
        QApplication::sendEvent(widget, &press);
    }
    tresk::testing::RegisteredTemplates m_templates{{kHelpDialog, HelpTemplate()}};
};

TEST_F(HelpKey, F1ShowsTheFocusedControlsTopicOrElseTheDialogs) {
    ASSERT_EQ(Register(), 1);
    // Keeps the pointer away from the dialog, so that only the focus can pick the topic.
    QCursor::setPos(QPoint(5000, 5000));
    CDialog dialog(kHelpDialog, &m_main);
    ASSERT_TRUE(dialog.Create(kHelpDialog, &m_main));
    dialog.ShowWindow(SW_SHOW);
    CWnd* name = dialog.GetDlgItem(kNameEdit);
    CWnd* other = dialog.GetDlgItem(kOtherEdit);
    name->SetWindowContextHelpId(101);

    PressF1(*name);
    EXPECT_EQ(tresk::ui::ShownHelpPage().Right(15), L"/html/start.htm");
    // Neither the control nor the dialog has a topic: F1 goes on as usual.
    tresk::ui::CloseHelpPage();
    PressF1(*other);
    EXPECT_TRUE(tresk::ui::ShownHelpPage().IsEmpty());
    // The second edit still has no topic, so F1 falls back to the one of the dialog around it.
    dialog.SetWindowContextHelpId(131072);
    PressF1(*other);
    EXPECT_EQ(tresk::ui::ShownHelpPage().Right(15), L"/html/start.htm");
    dialog.DestroyWindow();
}

TEST(ThreadHooks, RefusesTypesItDoesNotForward) {
    CThreadHooks hooks;
    for (const int type : {0, 1, 6, 8, 13, 14}) EXPECT_FALSE(hooks.InstallHook(type)) << type;
    EXPECT_EQ(hooks.RemoveHook(WH_KEYBOARD), FALSE);
    // Starts outside the valid positions, so the 0 below must come from InstallHook. Positions
    // follow the order of installation.
    int position = -1;
    EXPECT_TRUE(hooks.InstallHook(WH_GETMESSAGE, &position));
    EXPECT_EQ(position, 0);
    EXPECT_TRUE(hooks.InstallHook(WH_KEYBOARD, &position));
    EXPECT_EQ(position, 1);
    EXPECT_NE(hooks.RemoveHook(WH_KEYBOARD), FALSE);
    // An installed hook can be removed once; a second try reports FALSE, as for a type not yet
    // installed.
    EXPECT_EQ(hooks.RemoveHook(WH_KEYBOARD), FALSE);
}

}  // namespace
