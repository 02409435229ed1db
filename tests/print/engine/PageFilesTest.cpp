// Page files: made exclusively in the private temporary folder with their
// header, names that clash moving on at once, frames written and pages read
// back, images found beside the mask, and bad page files.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <memory>
#include <string>

#include <tresk/platform/base/Exceptions.h>
#include <tresk/platform/system/Clock.h>
#include <tresk/platform/system/FileNames.h>
#include <tresk/print/engine/PrintEngine.h>
#include <tresk/print/html/HtmlDrawer.h>
#include <tresk/print/images/WImage.h>

#include "support/Canvas.h"
#include "support/ScratchFolder.h"

namespace {

// The bytes of a page file holding the given text: the mark FF FE, then each character as its own
// byte followed by a zero, so "A" gives FF FE 41 00. This matches little-endian UTF-16 only for
// characters below 0x100.
std::string Utf16(const std::string& ascii) {
    std::string bytes = "\xFF\xFE";
    for (const char c : ascii) {
        bytes.push_back(c);
        bytes.push_back('\0');
    }
    return bytes;
}

// TMPDIR points to the scratch folder from before the engine is made until after it is gone, so
// its page files end up where the tests can read them. The open page file is reached through
// static calls and not through an engine, so it has to be closed between tests.
class PageFiles : public testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("TMPDIR");
        // Copied at once, because setenv may invalidate the pointer that getenv returned. An empty
        // value is kept like a missing one, and TearDown then unsets the variable.
        if (old) m_oldTmpdir = old;
        ::setenv("TMPDIR", m_scratch.Native().c_str(), 1);
        m_engine.reset(CPrintEngine::newInstance(nullptr));
    }
    void TearDown() override {
        // Closed before the engine goes, as deleting the engine deletes its page files.
        CPrintEngine::CloseTempPageFile();
        m_engine.reset();
        if (m_oldTmpdir.empty()) {
            ::unsetenv("TMPDIR");
        } else {
            ::setenv("TMPDIR", m_oldTmpdir.c_str(), 1);
        }
    }
    // Path relative to the scratch folder, for example "tresk-1000/KOV00000010.tmp" for user 1000.
    // An empty name gives the folder itself with its trailing slash.
    std::string Private(const std::string& name) const {
        return "tresk-" + std::to_string(::getuid()) + "/" + name;
    }

    tresk::testing::ScratchFolder m_scratch;
    std::string m_oldTmpdir;
    std::unique_ptr<CPrintEngine> m_engine;
};

// The object stays in the frame's list; the returned pointer is for setting further fields. The
// fixed rectangle, top 20 and bottom 40, is what later expectations count from.
PRINTOBJ* AddObject(CPagePart& frame, int type, const wchar_t* text) {
    auto* object = new PRINTOBJ;
    object->type = type;
    object->text = text;
    object->rect = CRect(10, 20, 110, 40);
    frame.objects.AddTail(object);
    return object;
}

// The page file name for a tick value, below the private folder.
std::string PageName(unsigned int tick) {
    // Three letters, eight hex digits and the extension make 15 characters, so 0x10 becomes
    // KOV00000010.tmp. TickOf relies on this fixed length.
    char name[32];
    std::snprintf(name, sizeof name, "KOV%08X.tmp", tick);
    return name;
}

// The tick value a page file's path names.
unsigned int TickOf(const CString& path) {
    // The last 15 characters are the file name, whatever folder precedes it; the digits start at
    // position 3.
    const CString name = path.Right(15);
    EXPECT_EQ(name.Left(3), L"KOV");
    EXPECT_EQ(name.Right(4), L".tmp");
    return static_cast<unsigned int>(std::wcstoul(name.Mid(3, 8).GetString(), nullptr, 16));
}

TEST_F(PageFiles, NewFileIsPrivateWithItsHeader) {
    m_engine->m_sizePaper = CSize(1000, 1414);
    m_engine->m_bLandscape = 1;
    m_engine->m_nMode = 1;
    ASSERT_TRUE(m_engine->OpenTempPageFile());
    ASSERT_NE(CPrintEngine::GetTempPageFile(), nullptr);
    // Closed before the content is compared, so that no output is still waiting in a buffer.
    CPrintEngine::CloseTempPageFile();
    EXPECT_EQ(CPrintEngine::GetTempPageFile(), nullptr);

    ASSERT_EQ(m_engine->m_aTempFiles.GetSize(), 1);
    const std::string name = Private(PageName(TickOf(m_engine->m_aTempFiles[0])));
    EXPECT_EQ(m_engine->m_aTempFiles[0], m_scratch.Path(name));
    EXPECT_EQ(m_scratch.Read(name), Utf16("VER(2.000000)\r\nDOC(1000,1)\r\n\r\nPAG(1,1)\r\n"));
    struct stat status {};
    ASSERT_EQ(::stat(m_scratch.Native(name).c_str(), &status), 0);
    // The mask drops the file type bits, leaving the permissions: read and write for the owner
    // alone here, and 0700 for the folder below.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(m_scratch.Native(Private("")).c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
}

TEST_F(PageFiles, NameTakenWithinTheSameTickOrByALinkMovesOnAtOnce) {
    // With the clock standing still, a new name can only come from counting on, not from waiting
    // for the next tick.
    const tresk::clock::ScopedTickSource ticks([] { return 0x10ULL; });
    ASSERT_TRUE(m_engine->OpenTempPageFile());
    // Read from the path rather than taken as 0x10, so the test depends only on the distance
    // between names: the link takes first + 1, the second file first + 2.
    const unsigned int first = TickOf(m_engine->m_aTempFiles[0]);
    // Another user's link planted on the next name is neither followed nor replaced.
    m_scratch.Write("victim", "untouched");
    std::filesystem::create_symlink(m_scratch.Native("victim"), m_scratch.Native(Private(PageName(first + 1))));
    ASSERT_TRUE(m_engine->OpenTempPageFile());
    ASSERT_EQ(m_engine->m_aTempFiles.GetSize(), 2);
    EXPECT_EQ(m_engine->m_aTempFiles[1], m_scratch.Path(Private(PageName(first + 2))));
    EXPECT_EQ(m_scratch.Read("victim"), "untouched");
    // The second file counts itself as the second page.
    CPrintEngine::CloseTempPageFile();
    // The byte order mark is cut off the search text, since it stands only at the start of the
    // file and this record comes later.
    EXPECT_NE(m_scratch.Read(Private(PageName(first + 2))).find(Utf16("PAG(2,0)").substr(2)), std::string::npos);
    EXPECT_EQ(m_scratch.Read(Private(PageName(first))), Utf16("VER(2.000000)\r\nDOC(0,0)\r\n\r\nPAG(1,0)\r\n"));
}

TEST_F(PageFiles, UnusableTemporaryFolderGivesNoFile) {
    // The private folder's name is taken by a plain file.
    m_scratch.Write(Private("").substr(0, Private("").size() - 1), "not a folder");
    // The plain file bears the folder's name without the slash, so the folder can't be made. A
    // failed open must leave neither an open file nor an entry in the list.
    EXPECT_FALSE(m_engine->OpenTempPageFile());
    EXPECT_EQ(CPrintEngine::GetTempPageFile(), nullptr);
    EXPECT_EQ(m_engine->m_aTempFiles.GetSize(), 0);
}

TEST_F(PageFiles, FramesWrittenReadBackIntoTheCurrentPage) {
    m_engine->m_sizePaper = CSize(1322, 1870);
    m_engine->m_strMaskFolder = m_scratch.Path();
    m_scratch.Write("logo.bmp", "no image");
    ASSERT_TRUE(m_engine->OpenTempPageFile());
    CPagePart frame;
    // The comma in the text must survive, although records separate their fields by commas.
    AddObject(frame, PRINTOBJ_TEXT, L"Menge, Preis")->rtfStream = 7;
    AddObject(frame, PRINTOBJ_IMAGE, L"logo.bmp");
    AddObject(frame, PRINTOBJ_IMAGE, L"");
    AddObject(frame, PRINTOBJ_IMAGE, L"missing.bmp");
    // Static because a lambda passed as a plain function pointer can't capture; reset below so
    // that repeated runs start from zero.
    static int calls = 0;
    static void* framesSeen = nullptr;
    calls = 0;
    m_engine->SetSectionNotifyPtr([](int number, int index, void* part) {
        ++calls;
        framesSeen = part;
        EXPECT_EQ(number, 3);
        EXPECT_EQ(index, 1);
    });
    // The offset 500 is added to the object's rectangle, so top 20 and bottom 40 are read back as
    // 520 and 540. The last two arguments reach the section notify as number and index.
    m_engine->WritePagePart(CPrintEngine::GetTempPageFile(), &frame, 0, 500, 3, 1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(framesSeen, &frame);

    // Reading closes the page file still being written, so no explicit close is needed before it.
    ASSERT_EQ(m_engine->ReadPageFromFile(0, nullptr), 1);
    EXPECT_EQ(CPrintEngine::GetTempPageFile(), nullptr);
    EXPECT_EQ(m_engine->m_nPageNumber, 1);
    EXPECT_EQ(m_engine->m_page.width, 1322);
    EXPECT_EQ(m_engine->m_page.name, L"1");
    // Four objects went in. One of the two images without a file is dropped, and the other comes
    // back last with no image.
    ASSERT_EQ(m_engine->m_page.objects.GetCount(), 3);
    const PRINTOBJ* text = m_engine->m_page.objects.GetHead();
    EXPECT_EQ(text->text, L"Menge, Preis");
    EXPECT_TRUE(text->rect == CRect(10, 520, 110, 540));
    // The engine never made stream 7: the text is drawn as it stands.
    EXPECT_EQ(text->rtfStream, 0);
    const PRINTOBJ* logo = m_engine->m_page.objects.GetAt(m_engine->m_page.objects.FindIndex(1));
    ASSERT_NE(logo->image, nullptr);
    EXPECT_EQ(logo->image->m_strPath, m_scratch.Path("logo.bmp"));
    EXPECT_EQ(m_engine->m_page.objects.GetTail()->image, nullptr);
}

TEST_F(PageFiles, ReadingSkipsCommentsAndShortLinesAndMapsTheEuro) {
    std::string bytes =
        Utf16("VER(2.000000)\r\n;OBJ(x\r\nOB\r\nPAG(7,1)\r\n"
              "OBJ(0,~,,1,0,0,0,0,0,0,1,1,0,0,0,0,0,0,0,0,0,,0,0,0,0,0,0,0,0,-1,-1,0,0)\r\n");
    // Only the low byte is replaced; the zero after it stays, giving the unit 0x0080. That is the
    // euro's place in Windows-1252, and reading must turn it into U+20AC.
    bytes.replace(bytes.find("~"), 1, "\x80");
    m_scratch.Write("page.tmp", bytes);
    m_engine->m_aTempFiles.Add(m_scratch.Path("page.tmp"));
    ASSERT_EQ(m_engine->ReadPageFromFile(0, nullptr), 1);
    // The name comes from the PAG record, not from the file's position in the list.
    EXPECT_EQ(m_engine->m_page.name, L"7");
    EXPECT_EQ(m_engine->m_page.mode, 1);
    ASSERT_EQ(m_engine->m_page.objects.GetCount(), 1);
    EXPECT_EQ(m_engine->m_page.objects.GetHead()->text, L"\x20AC");
}

TEST_F(PageFiles, MissingPagesAndOldVersionsGiveAnEmptyPage) {
    m_scratch.Write("a.tmp", Utf16("VER(1.5)\r\nPAG(1,0)\r\nOBJ(0,x,,1,0,0,0,0,0,0,1,1,0,0,0,0,0,0,0,0,0,,0,0,0,0,0,0)\r\n"));
    m_engine->m_aTempFiles.Add(m_scratch.Path("a.tmp"));
    m_engine->m_aTempFiles.Add(m_scratch.Path("gone.tmp"));
    // A file of version 1.5 counts as read, but its object is not taken over; a file that is gone
    // gives 0 instead.
    EXPECT_EQ(m_engine->ReadPageFromFile(0, nullptr), 1);
    EXPECT_EQ(m_engine->m_page.objects.GetCount(), 0);
    EXPECT_EQ(m_engine->ReadPageFromFile(1, nullptr), 0);
    EXPECT_EQ(m_engine->ReadPageFromFile(3, nullptr), 0);
    // The page number follows the requested index, 3 + 1, even though the list holds only two
    // files.
    EXPECT_EQ(m_engine->m_nPageNumber, 4);
    EXPECT_EQ(m_engine->ReadPageFromFile(-1, nullptr), 0);
    EXPECT_EQ(m_engine->m_page.objects.GetCount(), 0);
}

TEST_F(PageFiles, MalformedRecordRaisesAndClosesTheOpenFile) {
    m_scratch.Write("bad.tmp", Utf16("OBJ(0,x,,1,0,0,0,0,0,0,1,1,0,0,0,0,0,0,0,0,0,,0,0,0,0,0,0)\r\nOBJ(0,1,2)\r\n"));
    m_engine->m_aTempFiles.Add(m_scratch.Path("bad.tmp"));
    // Opened after the bad file was listed, so index 0 is still the bad one, and there is an open
    // file whose closing can be checked.
    ASSERT_TRUE(m_engine->OpenTempPageFile());
    // The exception is thrown as a pointer, so the expected type must be one too.
    EXPECT_THROW(m_engine->ReadPageFromFile(0, nullptr), CInvalidArgException*);
    EXPECT_EQ(CPrintEngine::GetTempPageFile(), nullptr);
}

TEST_F(PageFiles, HtmlObjectIsWrittenAsWordsOfTheLinesThatFit) {
    tresk::testing::Canvas canvas(800, 800);
    CPagePart frame;
    PRINTOBJ* html = AddObject(frame, PRINTOBJ_TEXT, L"eins zwei<br>drei");
    html->html = 1;
    html->frame = 1;
    html->variable = L"Text";
    html->htmlRenderer = new CHtmlDrawer;
    html->htmlRenderer->SetRect(CRect(0, 0, 400, 400));
    DynamicFontInfo font{.face = L"Arial", .size = 10};
    html->htmlRenderer->Parse(&canvas.DC(), html->text, font);
    html->htmlRenderer->Layout(400, 400, &canvas.DC(), 0, false, 1);
    ASSERT_EQ(html->htmlRenderer->Lines().size(), 2u);
    // These values are taken before the expansion, which removes the first line from the renderer.
    const int firstHeight = html->htmlRenderer->Lines()[0]->height;
    const int firstTop = html->htmlRenderer->Lines()[0]->atoms[0]->y;
    const int secondTop = html->htmlRenderer->Lines()[1]->atoms[0]->y;

    CPagePart expanded;
    // The height given is exactly that of the first line, so "eins" and "zwei" fit and "drei" is
    // left over.
    m_engine->ExpandHtmlObject(&expanded, html, firstHeight);
    // The border, then one object per word of the first line.
    ASSERT_EQ(expanded.objects.GetCount(), 3);
    const PRINTOBJ* border = expanded.objects.GetHead();
    EXPECT_EQ(border->type, PRINTOBJ_RECTANGLE);
    // The border's bottom is the given height itself, not the object's top plus that height.
    EXPECT_TRUE(border->rect == CRect(10, 20, 110, firstHeight));
    const PRINTOBJ* word = expanded.objects.GetAt(expanded.objects.FindIndex(1));
    // Only four characters are compared, so a space kept with the word makes no difference.
    EXPECT_EQ(word->text.Left(4), L"eins");
    EXPECT_EQ(word->face, L"Arial");
    EXPECT_EQ(word->variable, L"Text");
    EXPECT_EQ(word->rect.top, 20 + firstTop);
    // The line left over moved up by what was used.
    ASSERT_EQ(html->htmlRenderer->Lines().size(), 1u);
    EXPECT_EQ(html->htmlRenderer->Lines()[0]->atoms[0]->y, secondTop - firstHeight);
    EXPECT_EQ(html->rect.bottom, 40 - firstHeight);
}

}  // namespace
