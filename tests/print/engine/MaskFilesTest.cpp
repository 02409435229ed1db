// Mask files: pages read into frames one after the other, frame levels and
// sorting, sums and page breaks, versions and file type identifiers, the
// page size and scale of a DOC record, scrambled masks and a mask changed on
// disk between two reads.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <utime.h>

#include <memory>
#include <string>

#include <tresk/core/translation/TranslationManager.h>
#include <tresk/platform/base/Exceptions.h>
#include <tresk/print/engine/MaskLines.h>
#include <tresk/print/engine/PrintEngine.h>

#include "core/translation/TranslationTestSupport.h"
#include "support/ScratchFolder.h"

namespace {

// A text object at the top, with the variable; 34 fields.
std::string Obj(int top, const std::string& variable, const std::string& text = "t") {
    // The top goes into two neighbouring fields and the rest of the geometry is fixed, so two
    // objects made here differ in vertical place alone. That makes the order of a sorted frame
    // follow from the first argument.
    return "OBJ(0," + text + ",Arial,10,0,0,10," + std::to_string(top) + "," + std::to_string(top) + ",10,10,10," +
           "0,0,0,0,0,0,0,0,0," + variable + ",0,0,0,255,255,255,0,0,-1,-1,1,0)";
}

// Sets the file's time a minute back, as a mask that has been stored a while.
void Settle(const std::filesystem::path& path, int secondsBack = 60) {
    // A failing ASSERT leaves this helper but not the test that called it. The shift counts from
    // the time the file has now, so a file written again has to be settled again.
    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    const utimbuf times{status.st_atime - secondsBack, status.st_mtime - secondsBack};
    ASSERT_EQ(::utime(path.c_str(), &times), 0);
}

// Each test starts with an empty scratch folder and a new engine made without a device. The tests
// set the engine's members directly and then call ReadFormFile, so what a read needs (path,
// scrambled flag, paper size) has to be in place before the call.
class MaskFiles : public testing::Test {
protected:
    // Writes the lines (CR LF ended) as the mask and points the engine at it.
    void UseMask(const std::string& lines, const char* name = "mask.prm") {
        // The path is assigned directly, so the scrambled flag has to be set along with it. It
        // follows from the file's name, not from its content: a test that writes scrambled lines
        // must pass a name such as "mask.PRX".
        m_scratch.Write(name, lines);
        m_engine->m_strMaskPath = m_scratch.Path(name);
        m_engine->m_bScrambled = tresk::print::IsScrambledMaskPath(m_engine->m_strMaskPath);
    }
    // The frame index is not checked here. Tests that are unsure of the number of frames assert it
    // first.
    int Objects(int frame) const { return static_cast<int>(m_engine->m_aFrames[frame].objects.GetCount()); }

    // Declared before the engine, so the engine is destroyed first, while the folder with its mask
    // is still there.
    tresk::testing::ScratchFolder m_scratch;
    std::unique_ptr<CPrintEngine> m_engine{CPrintEngine::newInstance(nullptr)};
};

const std::string kTwoPages = "; Kopf\r\nVER\r\nVER(2.0,ABC )\r\nDOC(1000,0)\r\n" + Obj(1, "before") +
                              "\r\n"
                              "PAG(Seite2,1,1)\r\n" +
                              Obj(50, "first") + "\r\nFRM(Kopf<*K*>1,100,1)\r\n" + Obj(30, "b") + "\r\n" +
                              Obj(10, "a") + "\r\nFRM(B,20,0,1)\r\n" + Obj(5, "SUM(Betrag;2)") + "\r\n" +
                              Obj(5, "PAGE_WRAP") + "\r\nFRM(C,30,0)\r\n" + Obj(5, "SUM(Menge)") +
                              "\r\nFRM(D,40,0)\r\n" + Obj(9, "y") + "\r\n" + Obj(2, "x") +
                              "\r\n"
                              "PAG(Zwei,0)\r\nFRM(A,5,0)\r\n" +
                              Obj(1, "z") + "\r\nPAG(%EOF,0)\r\n";

TEST_F(MaskFiles, PagesAreReadOneAfterTheOther) {
    UseMask(kTwoPages);
    // The result is the index of the next PAG line, which is also the start to pass for the
    // following page. Mode and continue flag come from the second and third field of
    // PAG(Seite2,1,1).
    const int next = m_engine->ReadFormFile(0, nullptr);
    EXPECT_EQ(next, 18);
    EXPECT_EQ(m_engine->m_nMode, 1);
    EXPECT_TRUE(m_engine->m_bContinue);
    ASSERT_EQ(m_engine->m_aFrames.GetSize(), 4);
    // The object before the first FRM joins the first frame; PAGE_WRAP only marks its frame.
    EXPECT_EQ(m_engine->m_aFrames[0].name, L"Kopf,1");
    EXPECT_EQ(m_engine->m_aFrames[0].height, 100);
    EXPECT_EQ(m_engine->m_aFrames[0].repeatHeader, 1);
    // The three are "first", which stands between PAG and the first FRM, and the frame's own "b"
    // and "a". "before" stands ahead of the PAG line and is dropped. Sorted by top they run a
    // (10), b (30), first (50), the reverse of the file.
    ASSERT_EQ(Objects(0), 3);
    EXPECT_EQ(m_engine->m_aFrames[0].objects.GetHead()->variable, L"a");
    EXPECT_EQ(m_engine->m_aFrames[0].objects.GetTail()->variable, L"first");
    EXPECT_EQ(m_engine->m_aFrames[1].splittable, 1);
    EXPECT_EQ(m_engine->m_aFrames[1].pageWrap, 1);
    // The frame has two OBJ lines, but PAGE_WRAP sets the flag and is not kept as an object, so
    // the SUM object is left alone.
    EXPECT_EQ(Objects(1), 1);
    // The last frame keeps the file's order.
    EXPECT_EQ(m_engine->m_aFrames[3].objects.GetHead()->variable, L"y");
    const int levels[] = {0, 1, 1, 0};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(m_engine->m_aFrames[i].level, levels[i]);
    // The sums are gathered over all frames of the page. "SUM(Betrag;2)" splits at the semicolon
    // into name and decimals; "SUM(Menge)" has no semicolon and still makes an entry, with an
    // empty name and 0 decimals.
    ASSERT_EQ(m_engine->m_aSums.GetSize(), 2);
    EXPECT_EQ(m_engine->m_aSums[0].name, L"Betrag");
    EXPECT_EQ(m_engine->m_aSums[0].decimals, 2);
    EXPECT_EQ(m_engine->m_aSums[1].name, L"");
    EXPECT_EQ(m_engine->m_aSums[1].decimals, 0);

    // Going on from 18 replaces what the first page left behind: one frame instead of four, no
    // sums, and a continue flag that is off again because PAG(Zwei,0) has no third field.
    EXPECT_EQ(m_engine->ReadFormFile(next, nullptr), 21);
    EXPECT_EQ(m_engine->m_nMode, 0);
    EXPECT_FALSE(m_engine->m_bContinue);
    ASSERT_EQ(m_engine->m_aFrames.GetSize(), 1);
    EXPECT_EQ(m_engine->m_aSums.GetSize(), 0);
    // A start on the PAG(%EOF) line yields 0, which tells the caller that no page is left.
    EXPECT_EQ(m_engine->ReadFormFile(21, nullptr), 0);
}

TEST_F(MaskFiles, FiveFramesAlternateTheirLevels) {
    UseMask("VER(2.0)\r\nPAG(P,1)\r\nFRM(A,1,0)\r\nFRM(B,1,0)\r\nFRM(C,1,0)\r\nFRM(D,1,0)\r\nFRM(E,1,0)\r\n");
    // Without PAG(%EOF) the page ends with the file: the last line's index, again and again.
    EXPECT_EQ(m_engine->ReadFormFile(0, nullptr), 6);
    // With five frames the levels alternate, whereas the four frames of kTwoPages give 0, 1, 1, 0.
    // The levels therefore depend on how many frames the page has and can be set only once all of
    // them are read.
    const int levels[] = {0, 1, 0, 1, 0};
    ASSERT_EQ(m_engine->m_aFrames.GetSize(), 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(m_engine->m_aFrames[i].level, levels[i]);
    EXPECT_EQ(m_engine->ReadFormFile(6, nullptr), 6);
    // The mask has 7 lines, so 40 lies beyond its end, and the result is the start less one.
    EXPECT_EQ(m_engine->ReadFormFile(40, nullptr), 39);
}

TEST_F(MaskFiles, VersionsAndFileTypeIdentifiers) {
    struct Case {
        const char* ver;
        int next;
        const wchar_t* identifier;
    };
    // The mask has three lines, so 2 means it was read to its last line and 0 that it was refused.
    // Version 1.9 is refused alone but accepted with an identifier. Blanks are cut from the end of
    // an identifier, not from its beginning: "ABC " gives "ABC", while " X" stays as it is.
    const Case cases[] = {{"VER(1.9)", 0, L""},     {"VER(1.9,ABC)", 2, L"ABC"}, {"VER(2.0,ABC )", 2, L"ABC"},
                          {"VER(2.0, X)", 2, L" X"}, {"VER(2.0)", 2, L""},        {"VER(x)", 0, L""}};
    for (const Case& c : cases) {
        UseMask(std::string(c.ver) + "\r\nPAG(P,0)\r\nFRM(A,1,0)\r\n");
        EXPECT_EQ(m_engine->ReadFormFile(0, nullptr), c.next) << c.ver;
        // The identifier is looked up from the path alone, without the engine's state.
        EXPECT_EQ(CPrintEngine::GetPrmFileTypeID(m_engine->m_strMaskPath), c.identifier) << c.ver;
    }
    // A version record after the frames ends the mask there, the frames read
    // paired as header and footer around the body.
    UseMask("VER(2.0)\r\nPAG(P,0)\r\nFRM(A,1,0)\r\nFRM(B,1,0)\r\nFRM(C,1,0)\r\nFRM(D,1,0)\r\nVER(1.0)\r\n"
            "FRM(E,1,0)\r\n");
    // The late VER(1.0) makes the result 0, yet the four frames ahead of it stay and get their
    // levels. A caller cannot conclude from 0 that there are no frames. E, behind the record, is
    // not read.
    EXPECT_EQ(m_engine->ReadFormFile(0, nullptr), 0);
    ASSERT_EQ(m_engine->m_aFrames.GetSize(), 4);
    const int levels[] = {0, 1, 1, 0};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(m_engine->m_aFrames[i].level, levels[i]);

    EXPECT_EQ(CPrintEngine::GetPrmFileTypeID(m_scratch.Path("none.prm")), L"");
    // A missing file is no error for the reader: it returns 0 and empties the frames, here the
    // four left by the read before.
    m_engine->m_strMaskPath = m_scratch.Path("none.prm");
    EXPECT_EQ(m_engine->ReadFormFile(0, nullptr), 0);
    EXPECT_EQ(m_engine->m_aFrames.GetSize(), 0);
}

TEST_F(MaskFiles, DocumentRecordSetsPageSizeAndScale) {
    struct Case {
        const char* name;
        CSize paper;
        const char* doc;
        CSize page;
        double scale;
    };
    // A DOC 1000 wide is 1414.29 high. On 2000 by 3000 paper the width allows a factor of 2 and
    // the height 2.12, so the smaller wins: 2000 by 2828, the height cut to a whole number. The
    // scale is then taken from that height, 2828 / 1414.29 = 1.9996, not 2. A landscape DOC turns
    // 1000 by 1414 paper to 1414 by 1000, which gives 1.414.
    const Case cases[] = {
        {"Enlarged", CSize(2000, 3000), "DOC(1000,0)", CSize(2000, 2828), 2828 / 1414.2857142857144},
        {"NeverReduced", CSize(1000, 1414), "DOC(2000,0)", CSize(1000, 1414), 1.0},
        {"NoDevice", CSize(0, 0), "DOC(1000,0)", CSize(1000, 1414), 1.0},
        {"NoDeviceLandscape", CSize(0, 0), "DOC(1000,1)", CSize(1000, 707), 1.0},
        {"LandscapeOnPortraitPaper", CSize(1000, 1414), "DOC(1000,1)", CSize(1414, 1000), 1.414},
        {"ZeroWidth", CSize(0, 0), "DOC(0,0)", CSize(0, 0), 1.0},
        {"NegativeWidth", CSize(2000, 3000), "DOC(-5,1)", CSize(2000, 3000), 1.0},
        {"HugeWidth", CSize(0, 0), "DOC(99999999999,0)", CSize(INT_MAX, INT_MAX), 1.0},
    };
    for (const Case& c : cases) {
        UseMask(std::string(c.doc) + "\r\nPAG(P,0)\r\nFRM(A,10,0)\r\n");
        // The size is input and output at once: the read takes the paper from it and leaves the
        // page size in it. It has to be set again before every read that is to start from the same
        // paper.
        m_engine->m_sizePaper = c.paper;
        // No case expects 7.0, so a read that left an old scale in place would show, also where
        // the expected scale is 1.0.
        m_engine->m_dScale = 7.0;
        m_engine->ReadFormFile(0, nullptr);
        EXPECT_EQ(m_engine->m_sizePaper.cx, c.page.cx) << c.name;
        EXPECT_EQ(m_engine->m_sizePaper.cy, c.page.cy) << c.name;
        EXPECT_NEAR(m_engine->m_dScale, c.scale, 1e-12) << c.name;
        // Scaled heights are cut, not rounded: 10 × 1.9996 = 19.996 becomes 19.
        EXPECT_EQ(m_engine->m_aFrames[0].height, static_cast<int>(10 * c.scale)) << c.name;
    }
}

TEST_F(MaskFiles, MalformedObjectRaises) {
    // Four fields are fewer than the shortest record form has, and the error goes through
    // ReadFormFile to the caller. It is thrown as a pointer, hence the star in the expected type.
    UseMask("PAG(P,0)\r\nFRM(A,1,0)\r\nOBJ(0,1,2,3)\r\n");
    EXPECT_THROW(m_engine->ReadFormFile(0, nullptr), CInvalidArgException*);
}

TEST_F(MaskFiles, ScrambledMaskReadsAsItsClearText) {
    std::string scrambled;
    std::size_t start = 0;
    // Each line is scrambled by itself and its CR LF is added in clear afterwards, since the
    // reader has to find the line ends before it can descramble. The text ends with CR LF, so the
    // loop leaves no rest behind.
    for (std::size_t end; (end = kTwoPages.find("\r\n", start)) != std::string::npos; start = end + 2) {
        CString line(CStringA(kTwoPages.substr(start, end - start).c_str()));
        ScrambleMaskLine(line, 1);
        CString back = line;
        ScrambleMaskLine(back, 0);
        EXPECT_EQ(back, CString(CStringA(kTwoPages.substr(start, end - start).c_str())));
        EXPECT_NE(line, back);
        // Each character is stored as one byte, so this holds as long as scrambling keeps the
        // characters within a byte.
        for (const wchar_t c : line.View()) scrambled.push_back(static_cast<char>(c));
        scrambled += "\r\n";
    }
    // Stored masks depend on the scrambler's constants staying as they are.
    CString known = L"PAG(%EOF,0)";
    // The round trip above would also pass with other constants, as both directions would change
    // together. Comparing with a fixed result is what notices such a change.
    ScrambleMaskLine(known, 1);
    EXPECT_EQ(known, L"QBJ+'FRG-3*");
    UseMask(scrambled, "mask.PRX");
    EXPECT_EQ(m_engine->ReadFormFile(0, nullptr), 18);
    EXPECT_EQ(m_engine->m_aFrames.GetSize(), 4);
    EXPECT_TRUE(CPrintEngine::ContainsPage(m_engine->m_strMaskPath, L"Zwei"));
    // The bare "VER" line comes first and holds no comma.
    EXPECT_EQ(CPrintEngine::GetPrmFileTypeID(m_engine->m_strMaskPath), L"");
    // Cuts the first two lines. "; Kopf" and its line end take bytes 0 to 7 and "VER" 8 to 10, so
    // the search from 10 finds the line end at 11 and the rest begins at 13, with VER(2.0,ABC ).
    // This relies on scrambling keeping a line's length.
    UseMask(scrambled.substr(scrambled.find("\r\n", 10) + 2), "cut.prx");
    EXPECT_EQ(CPrintEngine::GetPrmFileTypeID(m_engine->m_strMaskPath), L"ABC");
}

TEST_F(MaskFiles, ContainsPageMatchesTheBeginningOfAPageName) {
    UseMask(kTwoPages);
    // The page is called "Seite2", so the beginning of a name is enough, but a match further
    // inside is not. A missing file counts as holding no page.
    EXPECT_TRUE(CPrintEngine::ContainsPage(m_engine->m_strMaskPath, L"Seite"));
    EXPECT_FALSE(CPrintEngine::ContainsPage(m_engine->m_strMaskPath, L"eite"));
    EXPECT_FALSE(CPrintEngine::ContainsPage(m_engine->m_strMaskPath, L"Drei"));
    EXPECT_FALSE(CPrintEngine::ContainsPage(m_scratch.Path("none.prm"), L"Seite"));
}

TEST_F(MaskFiles, WesternBytesAndByteOrderMarks) {
    // Without a byte order mark the bytes are read as Windows Western: 0x80 becomes the euro sign.
    UseMask("PAG(P,0)\r\nFRM(A,1,0)\r\n" + Obj(0, "v", "5 \x80") + "\r\n");
    m_engine->ReadFormFile(0, nullptr);
    ASSERT_EQ(Objects(0), 1);
    EXPECT_EQ(m_engine->m_aFrames[0].objects.GetHead()->text, L"5 \x20AC");
    // With the mark the same reader takes the bytes as UTF-8, so C3 A4 is one character, not two.
    // The escape \xBF ends only because P is no hexadecimal digit; a first record such as DOC
    // would have to go into a string literal of its own.
    UseMask("\xEF\xBB\xBFPAG(P,0)\r\nFRM(A,1,0)\r\n" + Obj(0, "v", "\xC3\xA4") + "\r\n", "utf8.prm");
    m_engine->ReadFormFile(0, nullptr);
    ASSERT_EQ(Objects(0), 1);
    EXPECT_EQ(m_engine->m_aFrames[0].objects.GetHead()->text, L"\xE4");
}

TEST_F(MaskFiles, MaskChangedOnDiskIsReadAfresh) {
    UseMask("PAG(P,0)\r\nFRM(A,1,0)\r\n" + Obj(0, "old") + "\r\n");
    // Settled before the read, so that the time the reader sees is the one the second version must
    // differ from. The two versions end up about a minute apart; written in quick succession
    // without this, they could share size and time.
    Settle(m_scratch.Native("mask.prm"), 120);
    m_engine->ReadFormFile(0, nullptr);
    EXPECT_EQ(m_engine->m_aFrames[0].objects.GetHead()->variable, L"old");
    // Same size, a time of its own.
    UseMask("PAG(P,0)\r\nFRM(A,1,0)\r\n" + Obj(0, "new") + "\r\n");
    Settle(m_scratch.Native("mask.prm"), 60);
    m_engine->ReadFormFile(0, nullptr);
    EXPECT_EQ(m_engine->m_aFrames[0].objects.GetHead()->variable, L"new");
}

}  // namespace

namespace {

TEST_F(MaskFiles, PageReadAgainMatchesAFreshRead) {
    UseMask("DOC(1000,0)\r\nPAG(P,0)\r\nFRM(A,10,0)\r\n" + Obj(4, "v") + "\r\nPAG(Q,0)\r\nFRM(B,10,0)\r\n");
    Settle(m_scratch.Native("mask.prm"));
    m_engine->m_sizePaper = CSize(2000, 3000);
    ASSERT_EQ(m_engine->ReadFormFile(0, nullptr), 4);
    // The caller may change the objects it was given. The reads below must bring back "t", so the
    // frames handed out may not share objects with anything kept for later reads.
    m_engine->m_aFrames[0].objects.GetHead()->text = L"changed by the caller";
    // Another engine with other paper, then the first engine's job again.
    std::unique_ptr<CPrintEngine> other(CPrintEngine::newInstance(nullptr));
    // This engine starts without paper and gets the unscaled page, 1000 by 1414 with a frame 10
    // high. Neither engine's scale may carry over to the other, although both read the same file.
    other->m_strMaskPath = m_engine->m_strMaskPath;
    EXPECT_EQ(other->ReadFormFile(0, nullptr), 4);
    EXPECT_TRUE(other->m_sizePaper == CSize(1000, 1414));
    EXPECT_EQ(other->m_aFrames[0].height, 10);
    // The first read replaced the paper with the page size, 2000 by 2828, so the original paper is
    // set again to repeat the job under equal conditions.
    m_engine->m_sizePaper = CSize(2000, 3000);
    EXPECT_EQ(m_engine->ReadFormFile(0, nullptr), 4);
    EXPECT_TRUE(m_engine->m_sizePaper == CSize(2000, 2828));
    EXPECT_EQ(m_engine->m_aFrames[0].height, 19);
    EXPECT_EQ(m_engine->m_aFrames[0].objects.GetHead()->text, L"t");
    // The scale is 2828 / 1414.29 = 1.9996 again, so the top 4 gives 7.998, cut to 7.
    EXPECT_EQ(m_engine->m_aFrames[0].objects.GetHead()->rect.top, 7);
    EXPECT_EQ(m_engine->ReadFormFile(0, nullptr), 4);
    EXPECT_EQ(m_engine->m_aFrames[0].objects.GetHead()->text, L"t");
    EXPECT_EQ(m_engine->ReadFormFile(4, nullptr), 5);
    EXPECT_EQ(m_engine->m_aFrames[0].name, L"B");
}

}  // namespace

namespace {

// Mask texts are translated, each time the page is read, unless the text is
// the variable's own name.
TEST_F(MaskFiles, TextsAreTranslatedExceptVariableNames) {
    // The manager is shared by the whole process. Module and language set here would reach later
    // tests, which is why both are undone at the end.
    CTranslationManager& manager = CTranslationManager::GetInstance();
    CTranslationModule* module = manager.AddModule(tresk::testing::FakeHandle(0x7A5C), L"/nowhere/");
    tresk::testing::AddFile(*module, L"en", {{L"Menge", L"Quantity"}, {L"Preis", L"Price"}});
    manager.SetLanguage(L"en");
    // "Menge" with the variable "x" is translated. "Preis" has an entry too but stays, because its
    // variable "preis" is the same word; case does not count in that comparison.
    UseMask("PAG(P,0)\r\nFRM(A,1,0)\r\n" + Obj(0, "x", "Menge") + "\r\n" + Obj(1, "preis", "Preis") + "\r\n");
    Settle(m_scratch.Native("mask.prm"));
    for (int read = 0; read < 2; ++read) {
        m_engine->ReadFormFile(0, module);
        ASSERT_EQ(Objects(0), 2);
        EXPECT_EQ(m_engine->m_aFrames[0].objects.GetHead()->text, L"Quantity");
        EXPECT_EQ(m_engine->m_aFrames[0].objects.GetTail()->text, L"Preis");
    }
    // The language is still "en", but without a module the text comes out as the mask has it. The
    // translation made by the earlier reads must not have replaced the original.
    m_engine->ReadFormFile(0, nullptr);
    EXPECT_EQ(m_engine->m_aFrames[0].objects.GetHead()->text, L"Menge");
    manager.ResetLanguage();
    manager.RemoveModule(tresk::testing::FakeHandle(0x7A5C));
}

}  // namespace
