// Rich texts in auto-sized text objects: each moves into a new rich-text
// stream of the engine, which the object then names, and is measured in
// twips by the engine's rich-edit control: the height grows with the lines,
// a narrower box wraps, fields and objects show only their result, a plain
// text that begins like RTF in other case stays plain, and the device
// context keeps its state.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include <tresk/platform/ui/gdi/Mapping.h>
#include <tresk/print/engine/PrintEngine.h>
#include <tresk/print/fonts/DynamicFont.h>

#include "support/Canvas.h"
#include "support/ScratchFolder.h"

namespace {

class RichTextWrapping : public testing::Test {
protected:
    void TearDown() override { CDynamicFont::FreeTempFonts(); }

    static std::unique_ptr<PRINTOBJ> Text(const CString& text, int width) {
        auto object = std::make_unique<PRINTOBJ>();
        object->text = text;
        object->face = L"Arial";
        object->size = 10;
        object->rect = CRect(50, 100, 50 + width, 110);
        return object;
    }

    // The height a rich text takes in a box of the width.
    int Height(const CString& text, int width) {
        const auto object = Text(text, width);
        EXPECT_EQ(engine->WrapText(object.get(), &canvas.DC()), 1);
        return object->rect.bottom - object->rect.top;
    }

    // The bytes of the engine's stream with that number.
    std::string Stream(int number) {
        POSITION position = engine->m_lstRtfStreams.FindIndex(number - 1);
        if (!position) return {};
        CMemFile* file = engine->m_lstRtfStreams.GetAt(position);
        std::string bytes(static_cast<std::size_t>(file->GetLength()), '\0');
        file->SeekToBegin();
        file->Read(bytes.data(), static_cast<UINT>(bytes.size()));
        return bytes;
    }

    tresk::testing::Canvas canvas{200, 200};
    std::unique_ptr<CPrintEngine> engine{CPrintEngine::newInstance(nullptr)};
};

const wchar_t* const kOneLine = L"{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Gr\u00FC\u00DFe}";
const wchar_t* const kThreeLines = L"{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 eins\\par zwei\\par drei}";

TEST_F(RichTextWrapping, EachRichTextMovesIntoAStreamOfItsOwn) {
    const auto first = Text(kOneLine, 3000);
    const auto second = Text(kThreeLines, 3000);
    EXPECT_EQ(engine->WrapText(first.get(), &canvas.DC()), 1);
    EXPECT_EQ(engine->WrapText(second.get(), &canvas.DC()), 1);
    EXPECT_EQ(engine->m_lstRtfStreams.GetCount(), 2);
    EXPECT_EQ(first->rtfStream, 1);
    EXPECT_EQ(second->rtfStream, 2);
    for (const PRINTOBJ* object : {first.get(), second.get()}) {
        EXPECT_TRUE(object->text.IsEmpty());
        EXPECT_EQ(object->rtfFirst, 0);
        EXPECT_EQ(object->rtfEnd, -1);
    }
    // The text is kept in the ANSI code page.
    EXPECT_EQ(Stream(1), "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Gr\xFC\xDF" "e}");
    EXPECT_EQ(Stream(2), CStringA(kThreeLines).GetString());
}

TEST_F(RichTextWrapping, TheHeightInTwipsGrowsWithTheLines) {
    const int one = Height(kOneLine, 3000);
    // A line of 12 points is 16 pixels and some, 15 twips each.
    EXPECT_GE(one, 16 * 15);
    EXPECT_LE(one, 22 * 15);
    EXPECT_NEAR(Height(kThreeLines, 3000), 3 * one, 3);
    // 1000 page units become 1073 twips, 71 pixels: "eins zwei drei" takes
    // two lines at least, 500 units three.
    const CString words = L"{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 eins zwei drei}";
    EXPECT_EQ(Height(words, 3000), one);
    EXPECT_GE(Height(words, 1000), 2 * one - 2);
    EXPECT_NEAR(Height(words, 500), 3 * one, 3);
}

TEST_F(RichTextWrapping, FieldsAndObjectsShowOnlyTheirResult) {
    tresk::testing::ScratchFolder folder;
    {
        std::ofstream secret(folder.Native("secret.txt"));
        for (int line = 0; line < 40; ++line) secret << "included line " << line << "\n";
    }
    const CString path(folder.Native("secret.txt").c_str());
    CString data;
    for (int word = 0; word < 100; ++word) data += L"0102 ";
    const CString fields = L"{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 {\\field{\\*\\fldinst INCLUDETEXT \"" + path +
                           L"\"}{\\fldrslt Ergebnis}}{\\field{\\*\\fldinst INCLUDEPICTURE \"" + path +
                           L"\"}{\\fldrslt }}{\\object\\objemb{\\*\\objdata " +
                           data + L"}{\\result }}}";
    // What the fields name, or the object's data shown as text, would take
    // many lines.
    EXPECT_EQ(Height(fields, 3000), Height(kOneLine, 3000));
}

TEST_F(RichTextWrapping, OnlyTheLowerCaseHeaderMakesARichText) {
    const auto object = Text(L"{\\RTF1 x}", 3000);
    engine->WrapText(object.get(), &canvas.DC());
    EXPECT_EQ(object->rtfStream, 0);
    EXPECT_EQ(object->text, L"{\\RTF1 x}");
    EXPECT_TRUE(engine->m_lstRtfStreams.IsEmpty());
}

TEST_F(RichTextWrapping, TheDeviceContextKeepsItsState) {
    CDC& dc = canvas.DC();
    dc.SetViewportOrg(3, 4);
    Height(kThreeLines, 3000);
    EXPECT_EQ(dc.GetMapMode(), MM_TEXT);
    EXPECT_EQ(dc.GetViewportOrg(), CPoint(3, 4));
    EXPECT_EQ(dc.GetViewportExt(), CSize(1, 1));
    EXPECT_EQ(dc.SaveDC(), 1);
}

TEST_F(RichTextWrapping, TheControlIsAChildOfTheMainWindowWhenThereIsOne) {
    CWnd main;
    ASSERT_TRUE(main.CreateEx(0, nullptr, L"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    tresk::ui::SetMainWindow(&main);
    const int height = Height(kOneLine, 3000);
    tresk::ui::SetMainWindow(nullptr);
    EXPECT_GT(height, 0);
    EXPECT_EQ(engine->m_wndRichEdit.GetParent(), &main);
    EXPECT_EQ(engine->m_wndRichEdit.GetDlgCtrlID(), 1962);
    EXPECT_EQ(engine->m_wndRichEdit.GetStyle(), 0x56008104u);
}

TEST_F(RichTextWrapping, FittingMeasuresAnAutoSizedRichText) {
    CDataTree tree;
    tree.AddValue(L"Bemerkung", kThreeLines);
    CPagePart frame;
    auto* object = new PRINTOBJ;
    *object = *Text(L"%s", 3000);
    object->variable = L"Bemerkung";
    object->autoSize = 1;
    object->fitMode = 2;
    frame.objects.AddTail(object);
    engine->FitPagePart(&frame, &tree, &canvas.DC());
    EXPECT_EQ(object->rtfStream, 1);
    EXPECT_EQ(frame.height, 100 + Height(kThreeLines, 3000));
}

}  // namespace
