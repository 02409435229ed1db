// Local HTML help: the index below the help folder, topics opened with the
// desktop's opener, and the topics that are refused because they are no
// help pages below the topic folder.
#include <filesystem>

#include <tresk/online/help/HelpManager.h>
#include <tresk/platform/ui/window/Clipboard.h>

#include "online/help/HelpFixture.h"

namespace {

class HtmlHelp : public tresk::testing::HelpTest {
protected:
    void SetUp() override {
        m_scratch.Write("help/DE/index.csv",
                        "100;pumps/pump.htm\r\n"
                        "200;missing.htm\r\n"
                        "300;link.htm\r\n"
                        "400;notes.txt\r\n"
                        "500;pumps/pump.htm#curves\r\n"
                        "65536;pumps/pump.htm\r\n"
                        "600;../../outside.htm\r\n");
        m_scratch.Write("help/DE/de/topics/pumps/pump.htm", "<html><body>Pumpen</body></html>");
        m_scratch.Write("help/DE/de/topics/notes.txt", "notes");
        m_scratch.Write("outside.htm", "<html></html>");
        std::filesystem::create_symlink(m_scratch.Native("outside.htm"), m_scratch.Native("help/DE/de/topics/link.htm"));
        ASSERT_EQ(Manager().RegisterHtmlHelp(CDirPath(m_scratch.Path("help"))), 1);
    }
};

TEST_F(HtmlHelp, OpensTopicsOfTheIndexWithTheDesktopOpener) {
    CString path;
    ASSERT_EQ(Manager().GetHelpTopicFile(100, path), 1);
    EXPECT_EQ(path, m_scratch.Path("help/DE/de/topics/pumps/pump.htm"));
    EXPECT_EQ(Manager().OpenHelpTopic(100, false), 1);
    EXPECT_EQ(Manager().OpenHelpTopic(500, false), 1);
    EXPECT_EQ(Opened(), (std::vector<CString>{FileAddress("help/DE/de/topics/pumps/pump.htm"),
                                              FileAddress("help/DE/de/topics/pumps/pump.htm") + L"#curves"}));
}

TEST_F(HtmlHelp, RefusesWhatIsNoHelpPageBelowTheTopics) {
    // Missing, a link that leads out of the folder, no HTML page, a topic
    // that climbs out (never entered), and an id of no index line (no
    // fallback to the id with its low 16 bits cleared).
    for (const unsigned id : {200u, 300u, 400u, 600u, 65537u, 0u}) EXPECT_EQ(Manager().OpenHelpTopic(id, false), 0) << id;
    CString path = L"unchanged";
    EXPECT_EQ(Manager().GetHelpTopicFile(600, path), 0);
    EXPECT_EQ(path, L"unchanged");
    EXPECT_TRUE(Opened().empty());
}

TEST_F(HtmlHelp, MainTopicIsTheIndexPage) {
    m_scratch.Write("help/DE/index.html", "<html></html>");
    EXPECT_EQ(Manager().OpenMainHelpTopic(), 1);
    EXPECT_EQ(Opened(), std::vector<CString>{FileAddress("help/DE/index.html")});
}

TEST_F(HtmlHelp, WithoutAnIndexNothingIsRegistered) {
    CHelpManager::Release();
    EXPECT_EQ(Manager().RegisterHtmlHelp(CDirPath(m_scratch.Path("nowhere"))), 0);
    EXPECT_EQ(Manager().OpenHelpTopic(100, false), 0);
    EXPECT_EQ(Manager().OpenMainHelpTopic(), 0);
    ASSERT_EQ(m_messages.Messages().size(), 1u);
    EXPECT_EQ(m_messages.Messages()[0].text, L"Online-Hilfe konnte nicht gefunden werden!");
}

TEST_F(HtmlHelp, DeveloperCopyPutsTheIdOnTheClipboard) {
    BetaCode::SetList(L"DEVELOPER_TOOLS");
    CString stored;
    const auto previous = tresk::clipboard::SetTextStore([&stored](const CString& text) {
        stored = text;
        return true;
    });
    EXPECT_EQ(Manager().OpenHelpTopic(0, true), 0);
    EXPECT_TRUE(stored.IsEmpty());
    EXPECT_EQ(Manager().OpenHelpTopic(100, true), 1);
    EXPECT_EQ(stored, L"100");
    tresk::clipboard::SetTextStore(previous);
}

}  // namespace
