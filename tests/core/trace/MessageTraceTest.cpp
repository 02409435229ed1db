// The window-message trace: the trace lines with their running number and
// separator, message names (also of unlisted numbers), the decoded
// parameters, excluded messages, and reading no further than a text buffer
// goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <tresk/core/trace/MessageTrace.h>
#include <tresk/platform/system/Clock.h>
#include <tresk/platform/system/DebugOutput.h>
#include <tresk/platform/ui/window/WindowMessages.h>
#include <tresk/platform/ui/window/WindowTypes.h>

namespace {

// Sends messages to TraceMessage and compares the captured debug output with the expected text.
// The fixture replaces the tick source by a variable, so pauses between messages are under the
// test's control. Decoded strips the running number and the line end from a trace line, which lets
// the table of cases and the later tests compare only the decoded part. The numbering and
// separator are tested on the raw lines instead.
class MessageTraceTest : public testing::Test {
protected:
    // The text after "NNN: " of the one line a message writes.
    std::wstring Decoded(unsigned int message, WPARAM wParam, LPARAM lParam, LRESULT result = 0) {
        const tresk::debugoutput::CapturedDebugOutput captured;
        TraceMessage(L"", message, wParam, lParam, result);
        const auto texts = captured.Texts();
        // A marker instead of an empty string, so that a suppressed message cannot be confused
        // with a line that decodes to nothing.
        if (texts.empty()) return L"(nothing)";
        // The last text is taken because a separator may be written before the message's line.
        const std::wstring& line = texts.back();
        // Drops five characters in front and the line end: "002: X\n" has 7 characters, so one is
        // kept from position 5, giving "X". This relies on a number of three digits.
        return line.substr(5, line.size() - 6);
    }

    ULONGLONG now = 5000;
    // Reads now through this on every query, so now must be declared first: it is then initialised
    // before the source is installed and still exists when the source is removed.
    tresk::clock::ScopedTickSource ticks{[this] { return now; }};
};

TEST_F(MessageTraceTest, LinesAreNumberedAndAPauseWritesASeparator) {
    const tresk::debugoutput::CapturedDebugOutput captured;
    TraceMessage(L"Dlg: ", WM_TIMER, 7, 0, 0);
    now += 500;
    TraceMessage(L"Dlg: ", WM_TIMER, 8, 0, 0);
    // A gap of 500 ticks wrote no separator and 2000 must. The separator takes no number of its
    // own, so the next line is 002.
    now += 2000;
    TraceMessage(L"Dlg: ", WM_TIMER, 9, 0, 0);
    EXPECT_EQ(captured.Texts(), (std::vector<std::wstring>{L"000: Dlg: WM_TIMER, ID: 7\n", L"001: Dlg: WM_TIMER, ID: 8\n",
                                                           L"--------------------------------------\n",
                                                           L"002: Dlg: WM_TIMER, ID: 9\n"}));
}

// One row of the table: the raw message as a window would receive it and the text it must produce.
// The name becomes part of the test's name, so it has to be unique and made of letters and digits.
struct DecodingCase {
    const char* name;
    unsigned int message;
    WPARAM wParam;
    LPARAM lParam;
    // What the window procedure returned. WM_GETDLGCODE is decoded from it, as its flags are in
    // the answer and not in the parameters.
    LRESULT result;
    const wchar_t* expected;
};

// Deriving from the fixture gives the table cases the fixed clock and Decoded.
class Decoding : public MessageTraceTest, public testing::WithParamInterface<DecodingCase> {};

TEST_P(Decoding, WritesTheNameAndTheParameters) {
    const DecodingCase& c = GetParam();
    EXPECT_EQ(Decoded(c.message, c.wParam, c.lParam, c.result), c.expected);
}

// Several rows fix how packed words are widened. Hit test 0xFFFE is read signed as -2, which is
// HTERROR. Notify code 0xFFFF is sign-extended and printed unsigned as 4294967295, whereas wheel
// delta 0xFF88 stays the plain word 65416. WM_NOTIFY prints the whole wParam as its id: 9 * 65536
// + 3 = 589827. Flags are joined from the lowest bit up, so 0x9 gives MK_LBUTTON before
// MK_CONTROL. Where one number has two names, as 0x100 has WM_KEYFIRST and WM_KEYDOWN, the rows
// state which one is written.
INSTANTIATE_TEST_SUITE_P(
    Messages, Decoding,
    testing::Values(
        DecodingCase{"KeyOfALetterIsItsCode", WM_KEYDOWN, 0x41, 1, 0, L"WM_KEYDOWN, Key: 65, Count: 1"},
        DecodingCase{"KeyWithAName", WM_KEYUP, 0x0D, 3, 0, L"WM_KEYUP, Key: VK_RETURN, Count: 3"},
        DecodingCase{"MouseKeysAndPosition", WM_LBUTTONDOWN, 0x9, MAKELPARAM(50, 20), 0,
                     L"WM_LBUTTONDOWN, Keys: MK_LBUTTON | MK_CONTROL, Pos: (50, 20)"},
        DecodingCase{"UnlistedTreeMessage", 0x1105, 1, 2, 0, L"TM_ 0x1105, 0x1, 0x2"},
        DecodingCase{"UnlistedCommonControlMessage", 0x2001, 0, 0, 0, L"CCM_ 0x2001, 0x0, 0x0"},
        DecodingCase{"UnlistedListViewMessage", 0x1099, 0, 0, 0, L"LVM_ 0x1099, 0x0, 0x0"},
        DecodingCase{"UnlistedUserMessageHasNoPrefix", 0x0401, 0, 0, 0, L" 0x401, 0x0, 0x0"},
        DecodingCase{"LaterRowNamesTheKeyboardRange", 0x100, 0x70, 1, 0, L"WM_KEYDOWN, Key: VK_F1, Count: 1"},
        DecodingCase{"LaterRowNamesTheComboMaximum", 0x163, 0, 0, 0, L"CB_MSGMAX, 0x0, 0x0"},
        DecodingCase{"LaterRowNamesTheListMaximum", 0x1A8, 0, 0, 0, L"LB_MSGMAX, 0x0, 0x0"},
        DecodingCase{"HitTestFromASignedWord", WM_SETCURSOR, 0, MAKELPARAM(0xFFFE, WM_MOUSEMOVE), 0,
                     L"WM_SETCURSOR, HitTest: HTERROR, message: WM_MOUSEMOVE"},
        DecodingCase{"SizeType", WM_SIZE, 2, MAKELPARAM(640, 480), 0,
                     L"WM_SIZE, Type: SIZE_MAXIMIZED, Width: 640, Height: 480"},
        DecodingCase{"UnknownSizeType", WM_SIZE, 9, 0, 0, L"WM_SIZE, Type: 9, Width: 0, Height: 0"},
        DecodingCase{"Activation", WM_ACTIVATE, MAKEWPARAM(1, 0), 0x1234, 0,
                     L"WM_ACTIVATE, Active: True, Minimized: False, HWND Previous: 0x1234"},
        DecodingCase{"DialogCodeFlags", WM_GETDLGCODE, 0, 0, 0x2010, L"WM_GETDLGCODE, Received: DLGC_DEFPUSHBUTTON | DLGC_BUTTON"},
        DecodingCase{"NoFlagsIsEmpty", WM_GETDLGCODE, 0, 0, 0, L"WM_GETDLGCODE, Received: "},
        DecodingCase{"InterfaceState", WM_CHANGEUISTATE, MAKEWPARAM(1, 3), 0, 0,
                     L"WM_CHANGEUISTATE, Action: UIS_SET, Affects: UISF_HIDEFOCUS | UISF_HIDEACCEL"},
        DecodingCase{"PrintableCharacter", WM_CHAR, L'x', 1, 0, L"WM_CHAR, 'x', Count: 1"},
        DecodingCase{"ControlCharacterAsNumber", WM_CHAR, 13, 1, 0, L"WM_CHAR, 13, Count: 1"},
        DecodingCase{"MenuCommandWithoutControl", WM_COMMAND, MAKEWPARAM(40001, 0), 0, 0,
                     L"WM_COMMAND, Notify code: 0, ID: 40001, HWND: 0x0"},
        DecodingCase{"CommandFromAStaleControl", WM_COMMAND, MAKEWPARAM(5, 0xFFFF), 0x777, 0,
                     L"WM_COMMAND, Notify code: 4294967295, ID: 5, HWND: 0x777"},
        DecodingCase{"NotificationWithoutHeader", WM_NOTIFY, MAKEWPARAM(3, 9), 0, 0, L"WM_NOTIFY, idCtrl: 589827, Notify code: 9"},
        DecodingCase{"WheelDelta", WM_MOUSEWHEEL, MAKEWPARAM(0x4, 0xFF88), MAKELPARAM(3, 4), 0,
                     L"WM_MOUSEWHEEL, Keys: MK_SHIFT, Delta: 65416, Pos: (3, 4)"},
        DecodingCase{"ParentNotifyOfACreation", WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, 12), 0xABC, 0,
                     L"WM_PARENTNOTIFY, Event: WM_CREATE, Child ID: 12, Value: 0xabc"},
        DecodingCase{"ParentNotifyOfAClick", WM_PARENTNOTIFY, MAKEWPARAM(WM_LBUTTONDOWN, 0), MAKELPARAM(7, 8), 0,
                     L"WM_PARENTNOTIFY, Event: WM_LBUTTONDOWN, Child ID: 0, Value: (7, 8)"},
        DecodingCase{"NonClientHitTest", WM_NCLBUTTONDOWN, 2, MAKELPARAM(1, 2), 0,
                     L"WM_NCLBUTTONDOWN, HitTest: HTCAPTION, Pos: (1, 2)"},
        DecodingCase{"ColourOfAStaleControl", WM_CTLCOLORSTATIC, 0x10, 0x20, 0,
                     L"WM_CTLCOLORSTATIC, HDC: 0x10, HWND: 0x20 (ID:0)"},
        DecodingCase{"DestroyHasABlank", WM_DESTROY, 0, 0, 0, L"WM_DESTROY,  "},
        DecodingCase{"NullSetTextIsEmpty", WM_SETTEXT, 0, 0, 0, L"WM_SETTEXT, Text: ''"}),
    [](const auto& paramInfo) { return paramInfo.param.name; });

TEST_F(MessageTraceTest, GetTextReadsNoFurtherThanTheBufferAndTheResult) {
    // Not terminated within its three characters: only those are read.
    const wchar_t unterminated[3] = {L'a', L'b', L'c'};
    // The result is 0 here, so the buffer length in wParam is what ends the read after three
    // characters.
    EXPECT_EQ(Decoded(WM_GETTEXT, 3, reinterpret_cast<LPARAM>(unterminated)), L"WM_GETTEXT, Length: 3, Text: 'abc'");
    const wchar_t filled[] = L"Zeile 1\r\nZeile 2";
    // The buffer length claims 64 characters, more than the array holds, so the result has to
    // limit the read: 7 characters end just before the line break.
    EXPECT_EQ(Decoded(WM_GETTEXT, 64, reinterpret_cast<LPARAM>(filled), 7), L"WM_GETTEXT, Length: 64, Text: 'Zeile 1'");
    // 7 + 2 + 7 characters cover the whole text, and the line break of two characters is shown as
    // one blank.
    EXPECT_EQ(Decoded(WM_GETTEXT, 64, reinterpret_cast<LPARAM>(filled), 16),
              L"WM_GETTEXT, Length: 64, Text: 'Zeile 1 Zeile 2'");
    EXPECT_EQ(Decoded(WM_GETTEXT, 64, 0), L"WM_GETTEXT, Length: 64, Text: ''");
}

TEST_F(MessageTraceTest, ExcludedMessagesWriteNothing) {
    // The list of messages ends at the first 0, so this call names none and WM_PAINT is still
    // traced.
    DontTraceMessages(0);
    EXPECT_EQ(Decoded(WM_PAINT, 0, 0), L"WM_PAINT, HDC: 0x0");
    DontTraceMessages(WM_PAINT, WM_NCHITTEST, 0);
    EXPECT_EQ(Decoded(WM_PAINT, 0, 0), L"(nothing)");
    EXPECT_EQ(Decoded(WM_NCHITTEST, 0, 0), L"(nothing)");
    // A message that was not named is still written, so the exclusion does not silence the trace
    // as a whole.
    EXPECT_EQ(Decoded(WM_MOVE, 0, 0), L"WM_MOVE, Pos: (0, 0)");
    // 0x15B is the combo maximum's row, which now stays quiet; an unlisted
    // number cannot be excluded.
    DontTraceMessages(0x15B, 0x0401, 0);
    EXPECT_EQ(Decoded(0x15B, 0, 0), L"(nothing)");
    EXPECT_EQ(Decoded(0x0401, 0, 0), L" 0x401, 0x0, 0x0");
}

}  // namespace
