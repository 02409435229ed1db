// The text-module file as the editor saves and loads it: every name reads
// back what was saved (scrambled under names ending in x, plain otherwise),
// the backup copy, a failed save that keeps the old file, and files that
// are missing, foreign or broken.
#include <tresk/dialogs/textmodules/TextModuleFile.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <tresk/platform/system/MessageSink.h>
#include <tresk/platform/ui/dialogs/MessageBox.h>

#include "support/ScratchFolder.h"

namespace {

using tresk::dialogs::ReadTextModules;
using tresk::dialogs::SaveTextModules;

class TextModuleFileTest : public ::testing::Test {
protected:
    std::vector<tRemark> Modules() const {
        return {{L"Vorbemerkung Heizung", L"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Die Heizlast: 12,5 kW\\par\r\n}"},
                {L"Gr\u00FC\u00DFe; \"zitiert\" [Ende]", L"Zeile 1\r\nZeile 2\tmit Tab"},
                {L"", L""}};
    }
    static void ExpectSame(const std::vector<tRemark>& read, const std::vector<tRemark>& written) {
        ASSERT_EQ(read.size(), written.size());
        for (std::size_t i = 0; i < read.size(); ++i) {
            EXPECT_EQ(read[i].m_strDisplayName, written[i].m_strDisplayName) << i;
            EXPECT_EQ(read[i].m_strText, written[i].m_strText) << i;
        }
    }

    tresk::ui::ScopedMessageBoxTarget toSink{tresk::ui::MessageBoxTarget::Sink};
    tresk::messages::CapturedMessages captured;
    tresk::testing::ScratchFolder folder;
};

TEST_F(TextModuleFileTest, EveryNameReadsBackWhatWasSaved) {
    const struct {
        const char* name;
        bool scrambled;
    } cases[] = {{"remarks.tbx", true}, {"REMARKS.TBX", true}, {"remarks.txt", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(SaveTextModules(folder.Path(c.name), Modules()));
        ExpectSame(ReadTextModules(folder.Path(c.name)), Modules());
        const std::string bytes = folder.Read(c.name);
        const bool plain = bytes.starts_with("\xEF\xBB\xBF[Remarks]\r\n[Remark]\r\n");
        EXPECT_EQ(plain, !c.scrambled);
    }
    EXPECT_TRUE(captured.Messages().empty());
}

TEST_F(TextModuleFileTest, SavingKeepsTheFormerFileAsBackup) {
    const CString file = folder.Path("remarks.tbx");
    ASSERT_TRUE(SaveTextModules(file, {Modules()[0]}));
    const std::string first = folder.Read("remarks.tbx");
    ASSERT_TRUE(SaveTextModules(file, Modules()));
    EXPECT_EQ(folder.Read("remarks.bak"), first);
    ExpectSame(ReadTextModules(file), Modules());
}

TEST_F(TextModuleFileTest, AFailedSaveKeepsTheOldFileAndShowsTheSystemText) {
    folder.Write("real.tbx", "");
    ASSERT_TRUE(SaveTextModules(folder.Path("real.tbx"), {Modules()[0]}));
    const std::string before = folder.Read("real.tbx");
    // A target that is a symbolic link is refused, never followed.
    std::filesystem::create_symlink(folder.Native("real.tbx"), folder.Native("link.tbx"));
    EXPECT_FALSE(SaveTextModules(folder.Path("link.tbx"), Modules()));
    EXPECT_EQ(folder.Read("real.tbx"), before);
    ASSERT_EQ(captured.Messages().size(), 1u);
    EXPECT_FALSE(captured.Messages()[0].text.IsEmpty());
    // A folder that does not exist.
    EXPECT_FALSE(SaveTextModules(folder.Path("missing/remarks.tbx"), Modules()));
    EXPECT_EQ(captured.Messages().size(), 2u);
}

TEST_F(TextModuleFileTest, MissingForeignAndBrokenFiles) {
    EXPECT_TRUE(ReadTextModules(folder.Path("none.tbx")).empty());
    EXPECT_TRUE(captured.Messages().empty());
    // Any root name; only children named "Remark" exactly; missing leaves stay empty.
    folder.Write("foreign.txt",
                 "[Bausteine]\r\n[Remark]\r\nDisplayName:Nur Name\r\n[ENDE_Remark]\r\n[remark]\r\nText:x\r\n"
                 "[ENDE_remark]\r\n[Remark]\r\nText:Nur Text\r\n[ENDE_Remark]\r\n[ENDE_Bausteine]\r\n");
    ExpectSame(ReadTextModules(folder.Path("foreign.txt")), {{L"Nur Name", L""}, {L"", L"Nur Text"}});
    // A node that is never closed: reported, nothing read.
    folder.Write("broken.txt", "[Remarks]\r\n[Remark]\r\nDisplayName:a\r\n");
    EXPECT_TRUE(ReadTextModules(folder.Path("broken.txt")).empty());
    EXPECT_EQ(captured.Messages().size(), 1u);
}

}  // namespace
