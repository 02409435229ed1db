// Page generation: forms and reports of mask pages and trees, rows stacked
// between page header and footer with group headers repeated, page breaks
// of page-wrap frames, reports that go on where the previous one ended,
// parts too high for a page, the page notify, the current page and the
// engine's reset, and a bad mask record in the middle of a generation.
#include <filesystem>
#include <string>
#include <utility>

#include <tresk/platform/base/Exceptions.h>

#include "GenerationFixture.h"

namespace {

using tresk::testing::Frame;
using tresk::testing::GenerationTest;
using tresk::testing::Mask;
using tresk::testing::Obj;

using RowList = std::vector<std::pair<CString, int>>;

const std::string kName = Obj("%s", "Name", 30);

// A report page: header and footer `header` and `footer` high on a page of
// 1414 units, rows of 30 in groups with a repeated header of 10.
std::string GroupReport(int header, int footer) {
    return "PAG(Bericht,1)\r\n" + Frame("Kopf", header, 0, 0, {Obj("Kopf")}) +
           Frame("Gruppe", 10, 1, 0, {Obj("%s", "Name", 10)}) +
           Frame("Zeile", 30, 0, 0, {kName}) + Frame("ZeileEnde", 0) + Frame("GruppeEnde", 0) +
           Frame("Fuss", footer, 0, 0, {Obj("Fuss")});
}

// A report page of one level: header and footer 100 high, rows as given.
std::string RowReport(const std::string& row, const char* name = "Bericht", int continued = 0) {
    return "PAG(" + std::string(name) + ",1," + std::to_string(continued) + ")\r\n" +
           Frame("Kopf", 100, 0, 0, {Obj("Kopf")}) + row + Frame("ZeileEnde", 0) +
           Frame("Fuss", 100, 0, 0, {Obj("Fuss")});
}

std::vector<std::pair<int, int>> g_notified;
void RecordPage(int number, int index, void*) { g_notified.emplace_back(number, index); }

class PageGeneration : public GenerationTest {
protected:
    void SetUp() override {
        GenerationTest::SetUp();
        g_notified.clear();
    }
    void Generate(CDataTree& tree) {
        m_engine->SetDataPtr(&tree);
        m_engine->WriteTempFile(-1);
    }
};

TEST_F(PageGeneration, RowsFillTheRoomAndTheNextPageRepeatsTheGroupHeader) {
    // 1414 - 1214 - 100 leaves 100: the group header and three rows.
    UseMask(Mask(GroupReport(1214, 100)));
    CDataTree tree;
    CDataTree* group = Child(*Child(tree, L"Abschnitt"), L"A");
    for (const wchar_t* row : {L"r1", L"r2", L"r3", L"r4"}) Child(*group, row);
    Generate(tree);
    ASSERT_EQ(m_engine->GetPageCount(), 2);
    EXPECT_EQ(Rows(0), (RowList{{L"A", 1214}, {L"r1", 1224}, {L"r2", 1254}, {L"r3", 1284}}));
    EXPECT_EQ(Rows(1), (RowList{{L"A", 1214}, {L"r4", 1224}}));
    const std::vector<tresk::testing::Placed> second = Page(1);
    EXPECT_EQ(second.front().text, L"Kopf");
    EXPECT_EQ(second.front().top, 0);
    EXPECT_EQ(second.back().text, L"Fuss");
    EXPECT_EQ(second.back().top, 1314);
}

TEST_F(PageGeneration, EveryPageShowsTheFooterAsTheMaskGivesIt) {
    // Forty rows of 30 fill the 1214 units between header and footer; the
    // footer's sum text keeps its label on the second page too.
    UseMask(Mask("PAG(Bericht,1)\r\n" + Frame("Kopf", 100, 0, 0, {Obj("Kopf")}) +
                 Frame("Zeile", 30, 0, 0, {Obj("%s", "Menge", 30)}) + Frame("ZeileEnde", 0) +
                 Frame("Fuss", 100, 0, 0, {Obj("Summe %s", "SUM(Menge;0)")})));
    CDataTree tree;
    CDataTree* section = Child(tree, L"Abschnitt");
    for (int row = 0; row < 45; ++row) section->AddChild()->AddValue(L"Menge", L"1");
    Generate(tree);
    ASSERT_EQ(m_engine->GetPageCount(), 2);
    for (const auto& [page, total] : {std::pair{0, L"Summe 40"}, std::pair{1, L"Summe 45"}}) {
        const std::vector<tresk::testing::Placed> objects = Page(page);
        EXPECT_EQ(std::wstring(objects.back().text.GetString()), total) << "page " << page + 1;
        EXPECT_EQ(objects.back().top, 1314) << "page " << page + 1;
    }
}

TEST_F(PageGeneration, PageWrapBreaksAfterEveryRowButTheLast) {
    const std::string wrap = Obj("", "PAGE_WRAP");
    UseMask(Mask(RowReport(Frame("Zeile", 30, 0, 0, {kName, wrap}))));
    static int lastParts = 0;
    lastParts = 0;
    m_engine->SetPreSectionNotifyPtr([](int, int, void*) { ++lastParts; });
    CDataTree tree;
    CDataTree* section = Child(tree, L"Abschnitt");
    for (const wchar_t* row : {L"r1", L"r2", L"r3"}) Child(*section, row);
    Generate(tree);
    ASSERT_EQ(m_engine->GetPageCount(), 3);
    for (int page = 0; page < 3; ++page) {
        const CString name = CString(L"r") + CString(std::to_wstring(page + 1).c_str());
        EXPECT_EQ(Rows(page), (RowList{{name, 100}}));
    }
    // The last row's header and its footer (dropped after the call).
    EXPECT_EQ(lastParts, 2);
}

TEST_F(PageGeneration, AContinuedReportFollowsThePreviousOnItsPage) {
    for (const int continued : {0, 1}) {
        UseMask(Mask(RowReport(Frame("Zeile", 30, 0, 0, {kName})) +
                     RowReport(Frame("Zeile", 30, 0, 0, {kName}), "Zweiter", continued)));
        CDataTree tree;
        Child(*Child(tree, L"Erster"), L"a1");
        CDataTree* second = Child(tree, L"Zweiter");
        Child(*second, L"b1");
        Child(*second, L"b2");
        Generate(tree);
        if (continued) {
            ASSERT_EQ(m_engine->GetPageCount(), 1);
            EXPECT_EQ(Rows(0), (RowList{{L"a1", 100}, {L"b1", 140}, {L"b2", 170}}));
        } else {
            ASSERT_EQ(m_engine->GetPageCount(), 2);
            EXPECT_EQ(Rows(1), (RowList{{L"b1", 100}, {L"b2", 130}}));
        }
    }
}

TEST_F(PageGeneration, EachChildTakesTheNextMaskPage) {
    const std::string forms = "PAG(A,0)\r\n" + Frame("A", 100, 0, 0, {kName}) + "PAG(B,0)\r\n" +
                              Frame("B", 100, 0, 0, {Obj("B %s", "Name")});
    struct Case {
        int firstPrinted;
        std::vector<CString> texts;
        std::vector<std::pair<int, int>> notified;
    };
    const Case cases[] = {{1, {L"c1", L"B c2"}, {{1, 0}, {2, 0}}}, {0, {L"B c2"}, {{2, 0}}}};
    for (const Case& c : cases) {
        g_notified.clear();
        UseMask(Mask(forms));
        CDataTree tree;
        Child(tree, L"c1")->m_bPrint = c.firstPrinted;
        Child(tree, L"c2");
        Child(tree, L"c3");
        m_engine->SetPageNotifyPtr(RecordPage);
        Generate(tree);
        ASSERT_EQ(m_engine->GetPageCount(), static_cast<int>(c.texts.size()));
        for (int page = 0; page < m_engine->GetPageCount(); ++page) {
            ASSERT_EQ(Rows(page).size(), 1u);
            EXPECT_EQ(Rows(page)[0].first, c.texts[page]);
        }
        // The page notify set before the generation is called for every page.
        EXPECT_EQ(g_notified, c.notified);
    }
}

TEST_F(PageGeneration, ReportBodiesOfThreeAndFourFrameMasks) {
    CDataTree section;
    Child(section, L"x");
    Child(section, L"y");
    const std::string flat = Obj("leer", "STATIC", 20, -20);
    struct Case {
        std::string frames;
        std::vector<CString> body;
    };
    const Case cases[] = {
        {Frame("Kopf", 10) + Frame("Mitte", 10, 0, 0, {kName}) + Frame("Fuss", 10), {}},
        {Frame("Kopf", 10) + Frame("Zeile", 10, 0, 0, {kName}) + Frame("Ende", 10, 0, 0, {kName}) + Frame("Fuss", 10),
         {L"Zeile", L"Ende", L"Zeile", L"Ende"}},
        // A frame without objects, or with objects no lower than 0, is dropped.
        {Frame("Kopf", 10) + Frame("Zeile", 10, 0, 0, {kName}) + Frame("Ende", 10, 0, 0, {flat}) + Frame("Fuss", 10),
         {L"Zeile", L"Zeile"}},
    };
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    for (const Case& c : cases) {
        UseMask(Mask("PAG(Bericht,1)\r\n" + c.frames));
        m_engine->ReadFormFile(0, nullptr);
        CDataTree tree;
        *tree.AddChild() = section;
        m_engine->SetDataPtr(&tree);
        std::vector<CString> body;
        m_engine->TranslateData(&section, 0, &dc);
        for (INT_PTR index = 0; index < m_engine->m_aBody.GetSize(); ++index) body.push_back(m_engine->m_aBody[index]->name);
        EXPECT_EQ(body, c.body);
        m_engine->DeleteBody();
        m_engine->WriteTempFile(0);
        EXPECT_EQ(m_engine->GetPageCount(), c.body.empty() ? 0 : 1);
    }
}

TEST_F(PageGeneration, APartTooHighForAnEmptyPageIsPlacedWholeWhenNothingOfItCanBeCut) {
    // Images 3000 high on pages with 1214 units between header and footer,
    // each followed by a row: the second image finds the row of the first on
    // its page, is not cut there and goes whole to the next page.
    const std::string image = Obj("bild.png", "STATIC", 3000, 0, 0, 0, PRINTOBJ_IMAGE);
    UseMask(Mask("PAG(Bericht,1)\r\n" + Frame("Kopf", 100, 0, 0, {Obj("Kopf")}) + Frame("Bild", 30, 0, 0, {image}) +
                 Frame("Zeile", 30, 0, 0, {kName}) + Frame("Fuss", 100, 0, 0, {Obj("Fuss")})));
    CDataTree tree;
    CDataTree* section = Child(tree, L"Abschnitt");
    Child(*section, L"r1");
    Child(*section, L"r2");
    Generate(tree);
    ASSERT_EQ(m_engine->GetPageCount(), 4);
    for (int page = 0; page < 4; ++page) {
        std::vector<std::pair<int, int>> images;
        for (const tresk::testing::Placed& object : Page(page)) {
            if (object.type == PRINTOBJ_IMAGE) images.emplace_back(object.top, object.bottom);
        }
        if (page % 2 == 0) {
            EXPECT_EQ(images, (std::vector<std::pair<int, int>>{{100, 3100}})) << page;
            EXPECT_TRUE(Rows(page).empty()) << page;
        } else {
            EXPECT_TRUE(images.empty()) << page;
            EXPECT_EQ(Rows(page), (RowList{{page == 1 ? L"r1" : L"r2", 100}})) << page;
        }
    }
}

TEST_F(PageGeneration, ARowTooHighForTheRoomIsCutWhereItMayBe) {
    const int line = ArialLineHeight();
    ASSERT_GT(line, 0);
    struct Case {
        int splittable;
        int lead;
        int lines;
        // Lines on the first page: as many as fit below the lead, every one
        // of them short of the room.
        int firstPage;
    };
    const Case cases[] = {
        // Higher than an empty page: cut although not splittable.
        {0, 0, 100, (1214 - 1) / line},
        // Splittable: cut at the room left below the lead.
        {1, 1000, 30, (214 - 1) / line},
        // Not splittable and not higher than a page: moves whole.
        {0, 1000, 30, 0},
    };
    for (const Case& c : cases) {
        // The lead heads the child, the text row closes it.
        UseMask(Mask("PAG(Bericht,1)\r\n" + Frame("Kopf", 100, 0, 0, {Obj("Kopf")}) +
                     Frame("Vor", 10, 0, 0, {Obj("Vor", "STATIC", c.lead)}) +
                     Frame("Zeile", 10, 0, c.splittable, {Obj("%s", "Name", 10, 0, 1, 1)}) +
                     Frame("Fuss", 100, 0, 0, {Obj("Fuss")})));
        CString text;
        for (int index = 0; index < c.lines; ++index) {
            CString number;
            number.Format(L"%s%02d", index ? L"\n" : L"", index);
            text += number;
        }
        CDataTree tree;
        Child(*Child(tree, L"Abschnitt"), text);
        Generate(tree);
        ASSERT_EQ(m_engine->GetPageCount(), 2) << c.lead;
        CString first = Rows(0).empty() ? CString() : Rows(0)[0].first;
        const RowList second = Rows(1);
        ASSERT_EQ(second.size(), 1u) << c.lead;
        EXPECT_EQ(second[0].second, 100);
        int firstLines = 0;
        for (int index = 0; index < first.GetLength(); ++index) firstLines += first[index] == L'\n';
        EXPECT_EQ(firstLines, c.firstPage) << c.lead;
        EXPECT_EQ(first + second[0].first, text) << c.lead;
    }
}

TEST_F(PageGeneration, TheCurrentPageChangesOnlyToAPageThatExists) {
    UseMask(Mask(GroupReport(1214, 100)));
    CDataTree tree;
    CDataTree* group = Child(*Child(tree, L"Abschnitt"), L"A");
    for (int row = 0; row < 4; ++row) Child(*group, L"r");
    Generate(tree);
    ASSERT_EQ(m_engine->GetPageCount(), 2);
    EXPECT_EQ(m_engine->GetCurPage(), static_cast<unsigned int>(-1));
    m_engine->SetCurPage(1);
    EXPECT_EQ(m_engine->GetCurPage(), 1u);
    EXPECT_EQ(m_engine->m_nPageNumber, 2);
    const INT_PTR objects = m_engine->m_page.objects.GetCount();
    m_engine->SetCurPage(2);
    EXPECT_EQ(m_engine->GetCurPage(), 1u);
    EXPECT_EQ(m_engine->m_nPageNumber, 2);
    EXPECT_EQ(m_engine->m_page.objects.GetCount(), objects);
    EXPECT_THROW(m_engine->SetCurPage(-1), CInvalidArgException*);
    EXPECT_EQ(m_engine->GetCurPage(), 1u);
}

TEST_F(PageGeneration, ResetDeletesThePageFilesAndForgetsThePageNotify) {
    UseMask(Mask(GroupReport(1214, 100)));
    CDataTree tree;
    CDataTree* group = Child(*Child(tree, L"Abschnitt"), L"A");
    for (int row = 0; row < 7; ++row) Child(*group, L"r");
    m_engine->SetPageNotifyPtr(RecordPage);
    Generate(tree);
    EXPECT_EQ(g_notified, (std::vector<std::pair<int, int>>{{1, 0}, {1, 1}, {1, 2}}));
    // A second generation deletes the first one's files and makes its own.
    const CString first = m_engine->m_aTempFiles[0];
    m_engine->WriteTempFile(0);
    EXPECT_FALSE(std::filesystem::exists(first.GetString()));
    ASSERT_EQ(m_engine->m_aTempFiles.GetSize(), 3);
    EXPECT_EQ(g_notified.size(), 6u);
    std::vector<std::wstring> files;
    for (INT_PTR index = 0; index < 3; ++index) files.emplace_back(m_engine->m_aTempFiles[index].GetString());
    for (const std::wstring& file : files) EXPECT_TRUE(std::filesystem::exists(file));

    m_engine->ResetEngine();
    for (const std::wstring& file : files) EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(m_engine->m_aTempFiles.GetSize(), 0);
    EXPECT_EQ(m_engine->m_pfnPageNotify, nullptr);
    EXPECT_EQ(m_engine->GetPageCount(), 3);
    // Deleting the engine deletes its files too.
    m_engine->WriteTempFile(0);
    const CString last = m_engine->m_aTempFiles[0];
    m_engine.reset();
    EXPECT_FALSE(std::filesystem::exists(last.GetString()));
}

TEST_F(PageGeneration, ABadRecordOnTheNextMaskPageLeavesNoPageFileOpen) {
    UseMask(Mask(RowReport(Frame("Zeile", 30, 0, 0, {kName})) + "PAG(Kaputt,0)\r\nFRM(A,10,0)\r\nOBJ(0,1,2)\r\n"));
    CDataTree tree;
    Child(*Child(tree, L"Erster"), L"a1");
    Child(tree, L"Zweiter");
    m_engine->SetDataPtr(&tree);
    EXPECT_THROW(m_engine->WriteTempFile(-1), CInvalidArgException*);
    EXPECT_EQ(CPrintEngine::GetTempPageFile(), nullptr);
    ASSERT_EQ(m_engine->GetPageCount(), 1);
    EXPECT_EQ(Rows(0), (RowList{{L"a1", 100}}));
}

TEST_F(PageGeneration, TheMaskPathIsTakenOnlyWhenTheFileCanBeRead) {
    m_scratch.Write("a/mask.prx", "VER(2.0)\r\n");
    CDataTree tree;
    m_engine->SetDataPtr(&tree);
    EXPECT_EQ(m_engine->SetMaskFilePath(m_scratch.Path("a/mask.prx")), 1);
    EXPECT_EQ(m_engine->GetDataPtr(), nullptr);
    EXPECT_EQ(m_engine->m_strMaskPath, m_scratch.Path("a/mask.prx"));
    EXPECT_EQ(m_engine->m_strMaskFolder, m_scratch.Path("a/"));
    EXPECT_TRUE(m_engine->m_bScrambled);
    // A missing mask keeps the mask, though not its folder.
    EXPECT_EQ(m_engine->SetMaskFilePath(m_scratch.Path("b/fehlt.prm")), 0);
    EXPECT_EQ(m_engine->m_strMaskPath, m_scratch.Path("a/mask.prx"));
    EXPECT_EQ(m_engine->m_strMaskFolder, m_scratch.Path("b/"));
    EXPECT_TRUE(m_engine->m_bScrambled);
    EXPECT_EQ(m_engine->SetMaskFilePath(L"fehlt.prm"), 0);
    EXPECT_EQ(m_engine->m_strMaskFolder, L"");
    EXPECT_EQ(m_engine->SetMaskFilePath(L"\\fehlt.prm"), 0);
    EXPECT_EQ(m_engine->m_strMaskFolder, L"");
}

}  // namespace
