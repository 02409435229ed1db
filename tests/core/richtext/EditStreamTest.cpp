// Streaming texts into and out of rich-edit controls: RTF only for texts that
// begin with exactly "{\rtf", the cleared modified flag, ANSI results cut at
// their first zero byte, RTF to plain text through the hidden control of the
// main window, and the default font's format.
#include <tresk/core/richtext/EditStream.h>

#include <gtest/gtest.h>

#include <thread>

#include <tresk/platform/ui/window/WindowFunctions.h>

namespace {

class EditStreamTest : public testing::Test {
protected:
    void SetUp() override {
        // The parent has to exist before the control is made in it. Neither window has the visible
        // style, so nothing appears on the screen.
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"", WS_POPUP, CRect(0, 0, 300, 200), nullptr, 0));
        ASSERT_TRUE(edit.Create(WS_CHILD | ES_MULTILINE, CRect(0, 0, 300, 200), &parent, 3));
    }

    CString Get(int format) {
        // Starts with a text no test expects, so an empty result proves that the output was
        // overwritten.
        CString text = L"stale";
        EditStream::GetCtrlText(edit, text, format);
        return text;
    }

    // Declared before the control, so it is destroyed after it.
    CWnd parent;
    CRichEditCtrl edit;
};

struct LoadCase {
    const wchar_t* text;
    const wchar_t* shown;
};

TEST_F(EditStreamTest, LoadsRtfOnlyWhenTheTextBeginsWithItsExactSignature) {
    const LoadCase cases[] = {
        {L"{\\rtf1 Gr\u00FC\\b \u00DF\\b0 e\\par zwei}", L"Gr\u00FC\u00DFe\r\nzwei"},
        {L" {\\rtf1 x}", L" {\\rtf1 x}"},
        {L"{\\RTF1 x}", L"{\\RTF1 x}"},
        {L"plain\r\ntext \u20AC", L"plain\r\ntext \u20AC"},
    };
    // One control takes the cases in turn, so each load must also replace what the previous one
    // left. In the RTF case the formatting words vanish and \par becomes a line break; a leading
    // blank or capital letters make the text plain, shown with its braces.
    for (const LoadCase& loadCase : cases) {
        EditStream::SetCtrlText(edit, loadCase.text);
        EXPECT_EQ(Get(SF_TEXT), loadCase.shown) << CStringA(loadCase.text).GetString();
        EXPECT_FALSE(edit.GetModify());
    }
}

TEST_F(EditStreamTest, TextsOutsideTheAnsiCodePageArriveAsQuestionMarks) {
    EditStream::SetCtrlText(edit, L"\u0393\u00E4");
    // The Greek letter has no place in the code page and is lost for good, while the umlaut
    // survives.
    EXPECT_EQ(Get(SF_TEXT), L"?\u00E4");
}

TEST_F(EditStreamTest, GetsRtfAndNothingFromAnEmptyControl) {
    // An empty control gives an empty text instead of an RTF frame without contents.
    EXPECT_EQ(Get(SF_RTF), L"");
    EditStream::SetCtrlText(edit, L"{\\rtf1 \\b Fett}");
    const CString rtf = Get(SF_RTF);
    // The signature stands at the very start, so the result can be loaded again as RTF.
    EXPECT_EQ(rtf.Find(L"{\\rtf1"), 0);
    EXPECT_NE(rtf.Find(L"\\b Fett"), -1);
    EditStream::SetCtrlText(edit, L"");
    EXPECT_EQ(Get(SF_RTF), L"");
}

TEST_F(EditStreamTest, UnicodeStreamsEndAtTheirFirstZeroByte) {
    EditStream::SetCtrlText(edit, L"Text");
    // In UTF-16 the letter T is the bytes 54 00, so the cut at the first zero byte leaves one
    // letter of four.
    EXPECT_EQ(Get(SF_TEXT | SF_UNICODE), L"T");
}

TEST_F(EditStreamTest, PlainTextOfRtfNeedsAMainWindowAndOutlivesIt) {
    // No main window is set yet, so the call must return without touching the text.
    CString text = L"unchanged";
    EditStream::GetPlainText(L"{\\rtf1 a}", text);
    EXPECT_EQ(text, L"unchanged");

    tresk::ui::SetMainWindow(&parent);
    EditStream::GetPlainText(L"{\\rtf1 Erste\\par {\\field{\\*\\fldinst X}{\\fldrslt Zweite}}}", text);
    // Of a field, the displayed result "Zweite" comes through and the instruction "X" does not.
    EXPECT_EQ(text, L"Erste\r\nZweite");
    const HWND hidden = ::GetDlgItem(parent.m_hWnd, 11111);
    ASSERT_NE(hidden, nullptr);
    EXPECT_EQ(::GetParent(hidden), parent.m_hWnd);
    EXPECT_FALSE(::IsWindowVisible(hidden));
    CRect rect;
    ::GetWindowRect(hidden, &rect);
    // Window rectangles are in screen coordinates; the expected position is relative to the
    // parent.
    parent.ScreenToClient(&rect);
    EXPECT_EQ(rect, CRect(10, 10, 100, 100));

    // The hidden control went with its window; the next main window gets one.
    parent.DestroyWindow();
    CWnd next;
    ASSERT_TRUE(next.CreateEx(0, nullptr, L"", WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0));
    tresk::ui::SetMainWindow(&next);
    // A handle remembered from the destroyed window would be dead by now, so the control has to be
    // made again below the new one.
    EditStream::GetPlainText(L"{\\rtf1 again}", text);
    EXPECT_EQ(text, L"again");
    // The window is local to this test, so later tests must not find it as the main window.
    tresk::ui::SetMainWindow(nullptr);
}

TEST_F(EditStreamTest, PlainTextOfRtfOnAnotherThreadLeavesTheText) {
    tresk::ui::SetMainWindow(&parent);
    CString text;
    // Run first on the thread that owns the window, so that the refusal below cannot be due to a
    // missing control.
    EditStream::GetPlainText(L"{\\rtf1 here}", text);
    CString elsewhere = L"unchanged";
    // Joined at once, because the thread writes to a local variable that is compared next.
    std::thread([&elsewhere] { EditStream::GetPlainText(L"{\\rtf1 there}", elsewhere); }).join();
    EXPECT_EQ(text, L"here");
    EXPECT_EQ(elsewhere, L"unchanged");
    tresk::ui::SetMainWindow(nullptr);
}

TEST(EditStream, DefaultFontFillsItsFieldsAndLeavesTheOthers) {
    CHARFORMAT2W format{};
    // This and the next three fields get values that can be recognised: the size, offset and
    // weight must survive, whereas the bold effect must give way to the automatic colour.
    format.cbSize = 1234;
    format.yOffset = 7;
    format.wWeight = 700;
    format.dwEffects = CFE_BOLD;
    EditStream::GetDefaultFont(format, L"A face name that is longer than thirty-one characters");
    EXPECT_EQ(format.cbSize, 1234u);
    EXPECT_EQ(format.dwMask, 0xF000001Fu);
    EXPECT_EQ(format.dwEffects, static_cast<DWORD>(CFE_AUTOCOLOR));
    // Heights are in twips, twenty to a point, so this is 10 points.
    EXPECT_EQ(format.yHeight, 200);
    EXPECT_EQ(format.yOffset, 7);
    EXPECT_EQ(format.crTextColor, 0u);
    EXPECT_EQ(format.bCharSet, 0);
    EXPECT_EQ(format.bPitchAndFamily, 0);
    // The field holds 32 characters with the terminator, so the name is cut after 31, which is
    // just behind "than".
    EXPECT_STREQ(format.szFaceName, L"A face name that is longer than");
    EXPECT_EQ(format.wWeight, 700);
}

}  // namespace
