// The library's message and input boxes as a user meets them: their
// pictures, the translated standard buttons and the caller's own, Escape
// where a box has a cancel meaning and nowhere else, the default button,
// Enter held from before the box, the check box, the input field, clicks,
// and the layout of long texts and many buttons.
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include <tresk/dialogs/messages/AdvMessageBox.h>
#include <tresk/platform/system/Resources.h>
#include <tresk/platform/ui/gdi/Font.h>
#include <tresk/platform/ui/gdi/WindowImage.h>
#include <tresk/platform/ui/window/WindowWidget.h>

#include "dialogs/messages/BoxUser.h"
#include "support/KeyPresses.h"
#include "support/StringPrinting.h"
#include "support/ReferencePictures.h"

namespace {

using tresk::testing::BoxAction;
using tresk::testing::PushButtons;
using tresk::testing::TextOf;

constexpr UINT kDeleteQuestion = 4711;
// Gives the ID a text of its own, so that the last test can open a box by resource ID without
// depending on the library's strings.
const StringResource kTestStrings[] = {{kDeleteQuestion, L"Leitung l\u00F6schen?"}};
TRESK_REGISTER_STRING_TABLE(kTestStrings);

// These helpers use ASSERT_TRUE, which in a function called by a test leaves just that function: a
// key that could not be delivered is recorded as a failure, but the test goes on.
void Enter() { ASSERT_TRUE(tresk::testing::PressKey(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"))); }
void Escape() { ASSERT_TRUE(tresk::testing::PressKey(Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"))); }
void Tab() { ASSERT_TRUE(tresk::testing::PressKey(Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"))); }
void Space() { ASSERT_TRUE(tresk::testing::PressKey(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "))); }
void Type(const QString& text) {
    for (const QChar character : text) {
        // Qt's codes for the letters and digits used here equal the character codes of their
        // upper-case forms, so "x" is sent as Key_X, while the text of the event keeps the
        // character as typed.
        ASSERT_TRUE(tresk::testing::PressKey(static_cast<Qt::Key>(character.toUpper().unicode()), Qt::NoModifier,
                                             QString(character)));
    }
}

// Well after the box armed its default button, so no key is held back.
constexpr DWORD kLater = 400;

class AdvMessageBoxTest : public ::testing::Test {
protected:
    // The box blocks inside `show`, so the steps are handed over beforehand and run while it is
    // open. The result is what `show` returned once the box ended.
    int Run(std::vector<std::pair<DWORD, BoxAction>> steps, const std::function<int()>& show) {
        return m_user.Run(std::move(steps), show);
    }
    // Presses `keys` once the box is armed, noting whether it was still open
    // afterwards.
    int Keys(const std::function<void()>& keys, const std::function<int()>& show, bool* stillOpen = nullptr) {
        // Remembers the box the keys went to, so that the second step can tell the same box still
        // open from another one. That step then presses Enter, which ends a box the keys left
        // open; with no keys at all the result is therefore that of the default button.
        HWND shown = nullptr;
        const int result = Run({{kLater, [&](HWND box) {
                                     shown = box;
                                     keys();
                                 }},
                                {kLater, [&](HWND box) {
                                     if (stillOpen) *stillOpen = box == shown && IsWindow(box);
                                     Enter();
                                 }}},
                               show);
        return result;
    }

    tresk::ui::VirtualClock m_clock;
    tresk::testing::BoxUser m_user;
};

// The name serves twice, as the file name of the reference picture and, with its hyphens replaced,
// as the name of the test.
struct PictureCase {
    const char* name;
    std::function<int()> show;
    // The result of Enter on the default button.
    int enterResult;
};

// At namespace scope because the table's functions capture nothing and still need a variable that
// the box can write to.
CString g_value;
int g_check = 1;

// Standard buttons return their ID, the caller's own buttons their position from 0, which is why
// Enter gives 0 in the second entry. In the last one MB_DEFBUTTON3 moves the default to the third
// button, Ignore.
const PictureCase kPictures[] = {
    {"question-yes-no",
     [] { return advMessageBox(L"Soll die Leitung \u201EVorlauf 3\u201C gel\u00F6scht werden?", MB_YESNO | MB_ICONQUESTION,
                               L"Leitung l\u00F6schen"); },
     IDYES},
    {"caller-buttons",
     [] { return advMessageBox(L"Die Zeichnung wurde ge\u00E4ndert.", L"Speichern;Verwerfen;Zur\u00FCck", MB_OK,
                               L"Zeichnung", nullptr, nullptr); },
     0},
    {"check-box",
     [] { return advMessageBox(L"Die Dimensionierung ist abgeschlossen.", nullptr, MB_OK | MB_ICONINFORMATION, L"Hinweis",
                               L"Diese Meldung immer zeigen", &g_check); },
     IDOK},
    {"input",
     [] { return advInputBox(L"Name der neuen Leitung:", MB_OKCANCEL, L"Neue Leitung", g_value); },
     IDOK},
    {"error-lines",
     [] { return advMessageBox(L"Die Datei kann nicht gelesen werden.\n\nZeile 12: unbekanntes Zeichen\n\n",
                               MB_RETRYCANCEL | MB_ICONERROR, L"Fehler"); },
     IDRETRY},
    {"warning-three-buttons",
     [] { return advMessageBox(L"Die Leitung ist nicht angeschlossen.", MB_ABORTRETRYIGNORE | MB_ICONWARNING | MB_DEFBUTTON3,
                               L"Warnung"); },
     IDIGNORE},
};

class BoxPictures : public AdvMessageBoxTest, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(BoxPictures, LookAsReferencedAndEnterPressesTheDefault) {
    // The input box writes its text back on OK, so the start value is set anew for the picture not
    // to depend on what ran before.
    g_value = L"Vorlauf";
    const auto reference = tresk::testing::ReferencePictures("dialogs/messages") / (std::string(GetParam().name) + ".png");
    // The picture has to come first, as Enter ends the box.
    const int result = Run({{kLater, [&](HWND box) {
                                EXPECT_TRUE(tresk::testing::MatchesReferencePicture(tresk::ui::GrabWindowImage(box), reference));
                                Enter();
                            }}},
                           GetParam().show);
    EXPECT_EQ(result, GetParam().enterResult);
}

INSTANTIATE_TEST_SUITE_P(States, BoxPictures, ::testing::ValuesIn(kPictures),
                         [](const auto& paramInfo) {
                             std::string name = paramInfo.param.name;
                             // GoogleTest does not accept hyphens in the names of parameterized
                             // tests.
                             for (char& c : name) c = c == '-' ? '_' : c;
                             return name;
                         });

TEST_F(AdvMessageBoxTest, StandardCaptionsAreTranslatedAndCallerCaptionsKept) {
    std::vector<CString> captions;
    // Used for two boxes in a row without clearing, so the captions of both end up in one list,
    // three and three.
    const auto record = [&](HWND box) {
        for (HWND button : PushButtons(box)) captions.push_back(TextOf(button));
        Enter();
    };
    Run({{kLater, record}}, [] { return advMessageBox(L"?", MB_YESNOCANCEL, L"T"); });
    Run({{kLater, record}}, [] { return advMessageBox(L"?", L"a;;b;", MB_OK, L"T", nullptr, nullptr); });
    // An empty piece in the middle stays a button; nothing follows the last ';'.
    EXPECT_EQ(captions, (std::vector<CString>{L"Ja", L"Nein", L"Abbrechen", L"a", L"", L"b"}));
}

struct EscapeCase {
    const char* name;
    UINT type;
    // Null leaves the choice of buttons to the type; otherwise the captions, separated by
    // semicolons, replace the type's own set.
    const wchar_t* buttons;
    bool closes;
};

class EscapeKey : public AdvMessageBoxTest, public ::testing::WithParamInterface<EscapeCase> {};

// Where Escape closes the box the result is IDCANCEL, even for the one with just an OK button.
// Callers of such a box therefore cannot count on IDOK. The caller's three buttons come with
// MB_OK, which alone would let Escape close it, but with own captions it does not.
TEST_P(EscapeKey, CancelsOnlyWhereTheButtonsMeanIt) {
    bool stillOpen = false;
    const EscapeCase& c = GetParam();
    const int result = Keys(Escape, [&] { return advMessageBox(L"Weiter?", c.buttons, c.type, L"T", nullptr, nullptr); },
                            &stillOpen);
    if (c.closes) {
        EXPECT_EQ(result, IDCANCEL);
    } else {
        EXPECT_TRUE(stillOpen);
        // The result here is that of the Enter which Keys sends afterwards, such as IDYES, or 0
        // for the first of the caller's buttons.
        EXPECT_NE(result, IDCANCEL);
    }
}

INSTANTIATE_TEST_SUITE_P(Sets, EscapeKey,
                         ::testing::Values(EscapeCase{"Ok", MB_OK, nullptr, true},
                                           EscapeCase{"OkCancel", MB_OKCANCEL, nullptr, true},
                                           EscapeCase{"YesNoCancel", MB_YESNOCANCEL, nullptr, true},
                                           EscapeCase{"RetryCancel", MB_RETRYCANCEL, nullptr, true},
                                           EscapeCase{"YesNo", MB_YESNO | MB_ICONQUESTION, nullptr, false},
                                           EscapeCase{"AbortRetryIgnore", MB_ABORTRETRYIGNORE, nullptr, false},
                                           EscapeCase{"CallerButtons", MB_OK, L"Eins;Zwei;Drei", false}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(AdvMessageBoxTest, TheDefaultButtonIsTheOneTheTypeNamesIfItExists) {
    EXPECT_EQ(Keys([] {}, [] { return advMessageBox(L"?", MB_YESNO | MB_DEFBUTTON2, L"T"); }), IDNO);
    // There is no second button to name, so the default falls back to the first. With a third one
    // present, as in the next check, MB_DEFBUTTON3 gives position 2.
    EXPECT_EQ(Keys([] {}, [] { return advMessageBox(L"?", MB_OK | MB_DEFBUTTON2, L"T"); }), IDOK);
    EXPECT_EQ(Keys([] {}, [] { return advMessageBox(L"?", L"a;b;c", MB_OK | MB_DEFBUTTON3, L"T", nullptr, nullptr); }), 2);
}

TEST_F(AdvMessageBoxTest, TabMovesToTheNextButtonWhichEnterPresses) {
    // Starts on "a" at position 0, so one Tab leads to "b" and Enter returns 1.
    EXPECT_EQ(Keys(Tab, [] { return advMessageBox(L"?", L"a;b;c", MB_OK, L"T", nullptr, nullptr); }), 1);
}

TEST_F(AdvMessageBoxTest, AnEnterHeldFromBeforeTheBoxDoesNotPressIt) {
    bool openAfterEarlyRelease = false;
    // A release without a press is what the box sees when the key went down before it opened. At
    // 20 it comes too early and is ignored, which the second step checks; the same event after
    // kLater is accepted and ends the box with OK.
    const int result = Run({{20, [](HWND) { ASSERT_TRUE(tresk::testing::ReleaseKey(Qt::Key_Return, QStringLiteral("\r"))); }},
                            {5, [&](HWND box) { openAfterEarlyRelease = IsWindow(box); }},
                            {kLater, [](HWND) { ASSERT_TRUE(tresk::testing::ReleaseKey(Qt::Key_Return, QStringLiteral("\r"))); }}},
                           [] { return advMessageBox(L"Gespeichert.", MB_OKCANCEL, L"T"); });
    EXPECT_TRUE(openAfterEarlyRelease);
    EXPECT_EQ(result, IDOK);
}

TEST_F(AdvMessageBoxTest, TheTextGetsCrLfLineEndsWithoutTrailingLines) {
    CString shown;
    Run({{kLater, [&](HWND box) {
             // The message text sits in an edit control, which breaks lines at CR LF. Lone line
             // feeds are completed, and the pair already present in the middle is not doubled to
             // CR CR LF.
             shown = TextOf(tresk::testing::ChildrenOfClass(box, L"Edit").front());
             Enter();
         }}},
        [] { return advMessageBox(L"Zeile 1\nZeile 2\r\nZeile 3\n\n", MB_OK, L"T"); });
    EXPECT_EQ(shown, L"Zeile 1\r\nZeile 2\r\nZeile 3");
}

TEST_F(AdvMessageBoxTest, TheCheckStateComesBackWhenAButtonEndsTheBox) {
    int check = 1;
    // The tab order runs from OK through Cancel to the check box, then round
    // through the text to OK again.
    EXPECT_EQ(Keys(
                  [] {
                      // Two tabs reach the check box, Space clears it, and two more lead back to
                      // OK, which the Enter sent by Keys then presses. The variable goes from 1 to
                      // 0.
                      Tab();
                      Tab();
                      Space();
                      Tab();
                      Tab();
                  },
                  [&] { return advMessageBox(L"?", nullptr, MB_OKCANCEL, L"T", L"Immer zeigen", &check); }),
              IDOK);
    EXPECT_EQ(check, 0);
    check = 1;
    EXPECT_EQ(Keys(
                  [] {
                      Tab();
                      Tab();
                      Space();
                      // Space has cleared the box on screen by now, but Escape discards that: the
                      // caller's variable still holds the 1 set above.
                      Escape();
                  },
                  [&] { return advMessageBox(L"?", nullptr, MB_OKCANCEL, L"T", L"Immer zeigen", &check); }),
              IDCANCEL);
    EXPECT_EQ(check, 1);
}

TEST_F(AdvMessageBoxTest, EnterInTheInputFieldEndsWithOkAndKeepsTheText) {
    // The field opens with its text selected: typing replaces it.
    CString value = L"DN 25";
    // The type asks for Yes and No, yet Enter in the field returns IDOK, so callers of the input
    // box compare with IDOK and not with IDYES.
    EXPECT_EQ(Keys([] { Type(QStringLiteral("DN 50")); }, [&] { return advInputBox(L"Nennweite:", MB_YESNO, L"T", value); }),
              IDOK);
    EXPECT_EQ(value, L"DN 50");
    value = L"DN 25";
    // Typing has already replaced the text in the field; the caller's value shows that it is
    // written back on confirming and left alone on cancelling.
    EXPECT_EQ(Keys([] {
                  Type(QStringLiteral("x"));
                  Escape();
              },
                   [&] { return advInputBox(L"Nennweite:", MB_OKCANCEL, L"T", value); }),
              IDCANCEL);
    EXPECT_EQ(value, L"DN 25");
}

TEST_F(AdvMessageBoxTest, AClickOnAButtonPressesIt) {
    const int result = Run({{kLater, [](HWND box) {
                                // The buttons come in the order of the box, so position 1 is No.
                                // It is not the default, so the result can only stem from the
                                // click.
                                QTest::mouseClick(tresk::ui::WidgetOfWindow(PushButtons(box)[1]), Qt::LeftButton);
                            }}},
                           [] { return advMessageBox(L"?", MB_YESNO, L"T"); });
    EXPECT_EQ(result, IDNO);
}

CRect WindowRectOf(HWND window) {
    CRect rect;
    GetWindowRect(window, &rect);
    return rect;
}

TEST_F(AdvMessageBoxTest, BoxesGrowWithTheirTextAndButtonsShrinkToTheirCaptionsBeyondTheScreen) {
    std::vector<CRect> buttons;
    CRect textRect;
    CRect boxRect;
    POINT client{0, 0};
    // Measures while the box is open and then ends it. It runs for two boxes, so the buttons of
    // the first are cleared before those of the second are added.
    const auto measure = [&](HWND box) {
        buttons.clear();
        for (HWND button : PushButtons(box)) buttons.push_back(WindowRectOf(button));
        textRect = WindowRectOf(tresk::testing::ChildrenOfClass(box, L"Edit").front());
        boxRect = WindowRectOf(box);
        client = POINT{0, 0};
        // Gives the screen position of the client area's top left corner. Subtracting its x from
        // the text's right edge, also in screen coordinates, yields how far the text reaches into
        // the client area.
        ClientToScreen(box, &client);
        Enter();
    };
    const CString longLine(L'W', 120);
    Run({{kLater, measure}}, [&] { return advMessageBox(longLine, L"a;b;c", MB_OK, L"T", nullptr, nullptr); });
    ASSERT_EQ(buttons.size(), 3u);
    // Short captions still get the standard width of 74 as long as the row has room.
    for (const CRect& button : buttons) EXPECT_EQ(button.Width(), 74);
    EXPECT_GT(textRect.Width(), 120 * 8);
    // The window is 25 pixels wider than the text reaches into its client area.
    EXPECT_EQ(boxRect.Width(), textRect.right - client.x + 25);

    CString many;
    // Puts the separator in front of all captions but the first, giving "x;x;x" and so on. At the
    // standard width fourteen buttons with gaps of 6 would take 14 * 74 + 13 * 6 = 1114 pixels.
    for (int index = 1; index <= 14; ++index) many += CString(index == 1 ? L"" : L";") + L"x";
    Run({{kLater, measure}}, [&] { return advMessageBox(L"?", many, MB_OK, L"T", nullptr, nullptr); });
    ASSERT_EQ(buttons.size(), 14u);
    for (const CRect& button : buttons) {
        EXPECT_LT(button.Width(), 74);
        EXPECT_GT(button.Width(), 10);
    }
    // The right edge of a rectangle lies just outside it, so the difference to the next left edge
    // is the gap itself. It stays at 6 even when the buttons shrink.
    for (std::size_t index = 1; index < buttons.size(); ++index) EXPECT_EQ(buttons[index].left, buttons[index - 1].right + 6);
}

TEST_F(AdvMessageBoxTest, AHostsFontSizesTheBox) {
    // Opens the same box anew at each call, so the widths differ by nothing but the font set at
    // that time.
    const auto textWidth = [&] {
        int width = 0;
        Run({{kLater, [&](HWND box) {
                 width = WindowRectOf(tresk::testing::ChildrenOfClass(box, L"Edit").front()).Width();
                 Enter();
             }}},
            [] { return advMessageBox(L"Heizlast des Raumes", MB_OK, L"T"); });
        return width;
    };
    const int standard = textWidth();
    CFont large;
    // The size is given in tenths of a point, so this is 16 points.
    ASSERT_TRUE(large.CreatePointFont(160, L"Arial"));
    AdvMsgBox::SetFont(&large);
    const int larger = textWidth();
    // The box's font is shared by all boxes and set by pointer to a local object. It is reset
    // before the object goes out of scope, and the last measurement shows that the standard font
    // is back.
    AdvMsgBox::SetFont(nullptr);
    EXPECT_GT(larger, standard * 3 / 2);
    EXPECT_EQ(textWidth(), standard);
}

TEST_F(AdvMessageBoxTest, TheCaptionDefaultsToTheLibrarysNameAndTextsComeFromResources) {
    CString caption;
    CString text;
    Run({{kLater, [&](HWND box) {
             caption = TextOf(box);
             text = TextOf(tresk::testing::ChildrenOfClass(box, L"Edit").front());
             // Caption and text are read before Enter, since the box is gone afterwards. The empty
             // caption passed below is replaced by the library's name, and the ID is looked up in
             // the string table registered at the top.
             Enter();
         }}},
        [] { return advMessageBox(kDeleteQuestion, MB_OK, L""); });
    EXPECT_EQ(caption, L"TreskV1");
    EXPECT_EQ(text, L"Leitung l\u00F6schen?");
}

}  // namespace
