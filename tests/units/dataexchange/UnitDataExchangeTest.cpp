// The unit dialog exchange on a real dialog made from a template in memory:
// values into edits and back through every overload, unchanged fields that
// keep every digit, the number and range messages, label buddies and the
// click that opens the unit menu, and pictures of the dialog.
#include <tresk/units/dataexchange/UnitDataExchange.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <vector>

#include <tresk/platform/system/MessageSink.h>
#include <tresk/platform/ui/controls/Edit.h>
#include <tresk/platform/ui/dialogs/DataExchange.h>
#include <tresk/platform/ui/dialogs/DialogTemplate.h>
#include <tresk/platform/ui/dialogs/MessageBox.h>
#include <tresk/platform/ui/gdi/WindowImage.h>
#include <tresk/platform/ui/menus/Menu.h>
#include <tresk/platform/ui/window/MessageMap.h>
#include <tresk/platform/ui/window/WindowWidget.h>
#include <tresk/platform/ui/window/Wnd.h>
#include <tresk/units/ExpressionInput.h>
#include <tresk/units/UnitDblVal.h>
#include <tresk/units/UnitLabels.h>
#include <tresk/units/UnitSetting.h>
#include <tresk/units/UnitVarVal.h>
#include <tresk/units/ValueText.h>
#include <tresk/units/dataexchange/UnitLabelBuddy.h>

#include "support/ExchangeFixture.h"
#include "support/ReferencePictures.h"
#include "support/ScopedEnglish.h"

namespace {

// Control ids that tie the template, the exchange calls and the message map together. Each edit
// has a unit label beside it.
constexpr int kLength = 101;
constexpr int kLengthUnit = 102;
constexpr int kWidth = 103;
constexpr int kWidthUnit = 104;
// A label with an id of its own that no exchange call binds to a setting.
constexpr int kPlain = 105;

// A real dialog without a resource file: the template is built in memory, and each test supplies
// the exchange step as a function, so one dialog serves every overload.
class UnitDialog : public CUnitDummyDialog {
public:
    UnitDialog() {
        // The template has to be laid out as WORDs before the call, and the vector lives until the
        // constructor ends, so the dialog must be complete by then.
        const std::vector<WORD> units = tresk::ui::WriteDialogTemplate(Template());
        CreateIndirect(reinterpret_cast<const DLGTEMPLATE*>(units.data()));
    }
    void DoDataExchange(CDataExchange* pDX) override {
        // An exchange can run before a test has set the function, for example while the dialog is
        // being created. Calling an empty std::function would throw.
        if (exchange) exchange(pDX);
    }
    CString Text(int id) const {
        CString text;
        GetDlgItemText(id, text);
        return text;
    }
    CRect ItemRect(int id) const {
        CRect rect;
        // The rectangle arrives in screen coordinates. Converting it to the dialog's client area
        // makes two measurements comparable wherever the dialog stands.
        GetDlgItem(id)->GetWindowRect(&rect);
        ScreenToClient(&rect);
        return rect;
    }
    // Tests store lambdas here that hold references to their local variables, so the function must
    // not run after those are gone.
    std::function<void(CDataExchange*)> exchange;

    // The host's road from a click on a unit label to its menu.
    afx_msg void OnLengthUnitClicked() { changeSettingOnLabelClick(kLengthUnit); }
    // Pairs with the BEGIN_MESSAGE_MAP block below the class, which sends the click on the
    // length's unit label to the handler above.
    DECLARE_MESSAGE_MAP()

private:
    // Position and size are in dialog units, not pixels. The shared child and visible styles are
    // added here, so callers pass just what is special to a control.
    static tresk::ui::DialogItemTemplate Item(WORD atom, const wchar_t* title, DWORD id, DWORD style, short x,
                                              short y, short cx, short cy) {
        tresk::ui::DialogItemTemplate item;
        item.style = WS_CHILD | WS_VISIBLE | style;
        item.id = id;
        item.x = x;
        item.y = y;
        item.cx = cx;
        item.cy = cy;
        // The class is given as a number, with true marking it as such: 0x80 is a button, 0x81 an
        // edit and 0x82 a static text. The title below is a string and carries false.
        item.className = tresk::ui::TemplateName{L"", atom, true};
        item.title = tresk::ui::TemplateName{title, 0, false};
        return item;
    }
    static tresk::ui::DialogTemplate Template() {
        tresk::ui::DialogTemplate dialog;
        dialog.extended = true;
        // DS_SETFONT announces the point size and typeface set below. Without it a template
        // carries no font.
        dialog.style = DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
        dialog.cx = 180;
        dialog.cy = 84;
        dialog.title = L"Rohrabschnitt";
        dialog.pointSize = 8;
        dialog.typeface = L"MS Shell Dlg";
        // The usual id for static texts that no code looks up.
        const DWORD label = static_cast<DWORD>(-1);
        // The unit labels need SS_NOTIFY, because a static control reports clicks to its parent
        // only with that style. Their "?" is replaced by the unit as soon as values are loaded.
        dialog.items = {
            Item(0x82, L"L\u00E4nge:", label, SS_LEFT, 8, 10, 60, 10),
            Item(0x81, L"", kLength, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 70, 8, 60, 12),
            Item(0x82, L"?", kLengthUnit, SS_LEFT | SS_NOTIFY, 134, 10, 40, 10),
            Item(0x82, L"Breite:", label, SS_LEFT, 8, 26, 60, 10),
            Item(0x81, L"", kWidth, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 70, 24, 60, 12),
            Item(0x82, L"?", kWidthUnit, SS_LEFT | SS_NOTIFY, 134, 26, 40, 10),
            Item(0x82, L"ohne Einheit", kPlain, SS_LEFT, 8, 42, 100, 10),
            Item(0x80, L"OK", IDOK, WS_TABSTOP | BS_DEFPUSHBUTTON, 64, 62, 50, 14),
            Item(0x80, L"Abbrechen", IDCANCEL, WS_TABSTOP | BS_PUSHBUTTON, 120, 62, 50, 14),
        };
        return dialog;
    }
};

BEGIN_MESSAGE_MAP(UnitDialog, CUnitDummyDialog)
    ON_STN_CLICKED(kLengthUnit, &UnitDialog::OnLengthUnitClicked)
END_MESSAGE_MAP()

class UnitExchangeTest : public tresk::testing::ExchangeFixture<UnitExchangeTest> {
protected:
    // The fixture base takes this class as its template argument and needs the friendship to reach
    // protected members such as the dialog.
    friend class tresk::testing::ExchangeFixture<UnitExchangeTest>;
    std::filesystem::path Picture(const char* name) const {
        return tresk::testing::ReferencePictures("units/dataexchange") / name;
    }
    // Metres shown as whole millimetres.
    kovUnitSetting length{L"unit-exchange-length", L"Rohrl\u00E4nge", eUnitMeter, eUnitMillimeter,
                          eUnitFormatDecimal,     eUnitPrec0,          nullptr,    nullptr,
                          true};
    // Declared after the setting and therefore destroyed before it, so labels bound to the setting
    // do not outlive it.
    UnitDialog dialog;
};

// Each overload and value class, loaded and saved through the same edit.
struct Overload {
    // Becomes part of the test's name, so it may contain only letters, digits and underscores.
    const char* name;
    // Exchanges the value in base metres; gives it back.
    std::function<double(CDataExchange*, double&, const kovUnitSetting*)> exchange;
};

// The entries differ in the type they hand to the exchange, but take and return a double in
// metres. That lets one test body check them all against the same numbers.
const Overload kOverloads[] = {
    {"Double", [](CDataExchange* pDX, double& value, const kovUnitSetting* setting) {
         kovUnits::ddx(pDX, kLength, value, setting, kLengthUnit);
         return value;
     }},
    {"BaseText", [](CDataExchange* pDX, double& value, const kovUnitSetting* setting) {
         CString text;
         // Eight decimals carry 1.23456 without loss, so a digit missing after the save was lost
         // in the exchange and not in this conversion.
         text.Format(L"%.8f", value);
         kovUnits::ddx(pDX, kLength, text, setting, kLengthUnit);
         value = kovUnits::baseString2BaseVal(text, setting, nullptr);
         return value;
     }},
    {"DblVal", [](CDataExchange* pDX, double& value, const kovUnitSetting* setting) {
         // The value class takes a pointer to a changeable setting, while the shared signature has
         // a const one, hence the cast. The setting behind it is the fixture's own and not const.
         kovUnitDblVal held(value, const_cast<kovUnitSetting*>(setting));
         held.ddx(pDX, kLength, kLengthUnit);
         value = held;
         return value;
     }},
    {"VarVal", [](CDataExchange* pDX, double& value, const kovUnitSetting* setting) {
         kovUnitVarVal held(value, const_cast<kovUnitSetting*>(setting), nullptr);
         held.ddx(pDX, kLength, kLengthUnit);
         value = held;
         return value;
     }},
};

class OverloadTest : public UnitExchangeTest, public testing::WithParamInterface<Overload> {
protected:
    BOOL Exchange(bool save, double& value) {
        // Installed anew on each call, because it refers to the caller's value. UpdateData then
        // runs it, saving for TRUE and loading for FALSE.
        dialog.exchange = [&](CDataExchange* pDX) { GetParam().exchange(pDX, value, &length); };
        return dialog.UpdateData(save ? TRUE : FALSE);
    }
};

// The field shows 1.23456 m as "1235". Saving without an edit must give back 1.23456 and not the
// 1.235 that the text would yield, or opening and closing a dialog would round the data.
TEST_P(OverloadTest, UnchangedFieldKeepsEveryDigitAndEditedOneIsRead) {
    double value = 1.23456;
    ASSERT_TRUE(Exchange(false, value));
    EXPECT_EQ(dialog.Text(kLength), L"1235");
    EXPECT_EQ(dialog.Text(kLengthUnit), L"mm");
    ASSERT_TRUE(Exchange(true, value));
    EXPECT_DOUBLE_EQ(value, 1.23456);
    // The field takes expressions in the shown unit: 1000 + 500/2 is 1250 mm, stored as 1.25 m.
    dialog.SetDlgItemText(kLength, L"1000 + 500/2");
    ASSERT_TRUE(Exchange(true, value));
    EXPECT_DOUBLE_EQ(value, 1.25);
    // A number followed by a word is not an expression. The save fails, the value keeps its last
    // good state, and the focus goes back to the field for correction.
    dialog.SetDlgItemText(kLength, L"12 Meter");
    EXPECT_FALSE(Exchange(true, value));
    EXPECT_DOUBLE_EQ(value, 1.25);
    EXPECT_EQ(Messages(), std::vector<CString>{L"Geben Sie eine Zahl ein"});
    EXPECT_EQ(CWnd::GetFocus(), dialog.GetDlgItem(kLength));
}

INSTANTIATE_TEST_SUITE_P(Overloads, OverloadTest, testing::ValuesIn(kOverloads),
                         [](const testing::TestParamInfo<Overload>& param) { return std::string(param.param.name); });

// 333 mm is 0.333 m, and narrowing the double must give exactly the nearest float, which is why
// the last check compares without tolerance.
TEST_F(UnitExchangeTest, FloatIsExchangedThroughADouble) {
    float width = 0.25F;
    ASSERT_TRUE(Load([&](CDataExchange* pDX) { kovUnits::ddx(pDX, kWidth, width, &length, kWidthUnit); }));
    EXPECT_EQ(dialog.Text(kWidth), L"250");
    dialog.SetDlgItemText(kWidth, L"333");
    ASSERT_TRUE(Save([&](CDataExchange* pDX) { kovUnits::ddx(pDX, kWidth, width, &length, kWidthUnit); }));
    EXPECT_EQ(width, 0.333F);
}

// `stored` is the value expected after the save, in metres. For a refused input that is the
// starting value 0.1.
struct RangeCase {
    const char* name;
    const wchar_t* typed;
    bool passes;
    double stored;
};

class RangeTest : public UnitExchangeTest, public testing::WithParamInterface<RangeCase> {};

// The bounds are given as 10 and 500 mm while the value is held in metres, so they have to be
// converted before the comparison. Compared as they are, the accepted 500 mm, or 0.5 m, would fall
// below 10.
TEST_P(RangeTest, BoundsGivenInAnotherUnitPassAndOthersFail) {
    double value = 0.1;
    // Nothing was loaded before, so the field counts as edited and its text is read.
    dialog.SetDlgItemText(kLength, GetParam().typed);
    const BOOL saved = Save([&](CDataExchange* pDX) {
        kovUnits::ddx(pDX, kLength, value, &length, kLengthUnit, 10.0, 500.0, eUnitMillimeter);
    });
    EXPECT_EQ(saved, GetParam().passes ? TRUE : FALSE);
    EXPECT_DOUBLE_EQ(value, GetParam().stored);
    if (GetParam().passes) {
        EXPECT_TRUE(Messages().empty());
    } else {
        EXPECT_EQ(Messages(), std::vector<CString>{L"Geben Sie bitte einen Wert zwischen 10 und 500 mm an."});
    }
}

// Sits directly on and beside both bounds, which shows that the bounds themselves are accepted.
INSTANTIATE_TEST_SUITE_P(Ranges, RangeTest,
                         testing::Values(RangeCase{"BelowTheMinimum", L"9", false, 0.1},
                                         RangeCase{"TheMinimum", L"10", true, 0.01},
                                         RangeCase{"TheMaximum", L"500", true, 0.5},
                                         RangeCase{"AboveTheMaximum", L"501", false, 0.1}),
                         [](const testing::TestParamInfo<RangeCase>& param) { return std::string(param.param.name); });

// Without a unit for the bounds they count in the base unit: 0 to 1 m, which the message shows as
// 0 to 1000 mm. The 2000 mm typed here are 2 m and fail.
TEST_F(UnitExchangeTest, RangeCheckOfBaseTextsAndNoRange) {
    CString text = L"0.1";
    dialog.SetDlgItemText(kLength, L"2000");
    EXPECT_FALSE(Save([&](CDataExchange* pDX) {
        kovUnits::ddx(pDX, kLength, text, &length, kLengthUnit, nullptr, 0.0, 1.0);
    }));
    EXPECT_EQ(text, L"0.1");
    EXPECT_EQ(Messages(), std::vector<CString>{L"Geben Sie bitte einen Wert zwischen 0 und 1000 mm an."});
    // A minimum of DBL_MAX turns the check off, so the -1.0 beside it is not used as a maximum.
    // The field still holds 2000, and this time it is stored.
    EXPECT_TRUE(Save([&](CDataExchange* pDX) {
        kovUnits::ddx(pDX, kLength, text, &length, kLengthUnit, nullptr, DBL_MAX, -1.0);
    }));
    EXPECT_EQ(kovUnits::baseString2BaseVal(text, &length, nullptr), 2.0);
}

// The message is filled with three texts. A translation with other placeholders would read them as
// something else, so the German message is used in its place.
TEST_F(UnitExchangeTest, RangeMessageTakesOnlyATranslationThatReadsTheSameTexts) {
    double value = 0.1;
    dialog.SetDlgItemText(kLength, L"600");
    // 600 mm is above the maximum of 0.5 m, so each call produces one message. Label id 0 leaves
    // the unit labels out of it.
    const auto save = [&] {
        return Save([&](CDataExchange* pDX) { kovUnits::ddx(pDX, kLength, value, &length, 0, 0.0, 0.5); });
    };
    {
        // Each translation lives in a block of its own, so the first is withdrawn before the
        // second is installed.
        const tresk::testing::ScopedEnglish english{
            {L"Geben Sie bitte einen Wert zwischen %s und %s %s an.", L"Please enter %d from %s to %s %s %n."}};
        EXPECT_FALSE(save());
    }
    {
        const tresk::testing::ScopedEnglish english{
            {L"Geben Sie bitte einen Wert zwischen %s und %s %s an.", L"Please enter a value from %s to %s %s."}};
        EXPECT_FALSE(save());
    }
    // Both messages are collected across the two saves, and the checks below rely on their order.
    ASSERT_EQ(Messages().size(), 2U);
    EXPECT_EQ(Messages()[0], L"Geben Sie bitte einen Wert zwischen 0 und 500 mm an.");
    EXPECT_EQ(Messages()[1], L"Please enter a value from 0 to 500 mm.");
}

// The text is 1 followed by 150 times "+1", or 301 characters, and adds up to 151 mm. A field read
// into too short a buffer would lose terms and give a smaller sum.
TEST_F(UnitExchangeTest, LongExpressionIsReadWhole) {
    CString text = L"0";
    CString typed = L"1";
    for (int i = 0; i < 150; ++i) typed += L"+1";
    ASSERT_EQ(typed.GetLength(), 301);
    dialog.SetDlgItemText(kLength, typed);
    ASSERT_TRUE(Save([&](CDataExchange* pDX) { kovUnits::ddx(pDX, kLength, text, &length, kLengthUnit); }));
    EXPECT_DOUBLE_EQ(kovUnits::baseString2BaseVal(text, &length, nullptr), 0.151);
}

// The label is shrunk to its text while its top left corner and height stay, so it keeps its place
// beside the edit.
TEST_F(UnitExchangeTest, LabelBuddyShowsTheFormattedLabelAtItsTextsWidth) {
    const CRect before = dialog.ItemRect(kLengthUnit);
    double value = 1.0;
    // DBL_MAX switches the range check off, which leaves the last argument as the point of the
    // call: the unit's label takes the place of %s.
    ASSERT_TRUE(Load([&](CDataExchange* pDX) { kovUnits::ddx(pDX, kLength, value, &length, kLengthUnit, DBL_MAX,
                                                             DBL_MAX, static_cast<enUnit>(0), L"[%s]"); }));
    EXPECT_EQ(dialog.Text(kLengthUnit), L"[mm]");
    const CRect after = dialog.ItemRect(kLengthUnit);
    EXPECT_EQ(after.TopLeft(), before.TopLeft());
    EXPECT_EQ(after.Height(), before.Height());
    EXPECT_LT(after.Width(), before.Width());
    EXPECT_GT(after.Width(), 10);
    // A label narrower than 10 pixels still gets 10.
    kovUnits::createOrUpdateLabelBuddyCtrl(dialog.GetDlgItem(kWidthUnit), L"", &length, nullptr);
    EXPECT_EQ(dialog.ItemRect(kWidthUnit).Width(), 10);
    EXPECT_EQ(kovUnits::getLabelBuddySetting(dialog.GetDlgItem(kWidthUnit)), &length);
    // No label id: no label is touched or bound.
    ASSERT_TRUE(Load([&](CDataExchange* pDX) { kovUnits::ddx(pDX, kWidth, value, &length, 0); }));
    EXPECT_EQ(kovUnits::getLabelBuddySetting(dialog.GetDlgItem(kPlain)), nullptr);
    // Taken last, so the picture shows the bracketed label, the narrowed one and both loaded
    // fields. Changing a step above changes the picture.
    EXPECT_TRUE(tresk::testing::MatchesReferencePicture(tresk::ui::GrabWindowImage(dialog.m_hWnd),
                                                        Picture("unit-dialog.png")));
}

// Drives the unit menu without a user: the menu's display is replaced by a function that records
// where it was opened and picks an entry by its text.
class LabelClickTest : public UnitExchangeTest {
protected:
    void SetUp() override {
        // The base has to be set up first, because the steps below already use the dialog.
        UnitExchangeTest::SetUp();
        dialog.exchange = [this](CDataExchange* pDX) {
            ++exchanges;
            kovUnits::ddx(pDX, kLength, value, &length, kLengthUnit);
        };
        // This load binds the label to the setting, which a click needs to find its menu. It also
        // brings `exchanges` to 1 before a test begins.
        ASSERT_TRUE(dialog.UpdateData(FALSE));
        dialog.GetDlgItem(kLength)->SetFocus();
    }
    // Clicks the label, answering the menu's passes with the entries that
    // begin with the texts ("" dismisses).
    void Click(int id, std::vector<CString> answers) {
        Answer(std::move(answers), [this, id] { dialog.changeSettingOnLabelClick(static_cast<UINT>(id)); });
    }
    // Runs `click`, answering the menu's passes as Click does.
    void Answer(std::vector<CString> answers, const std::function<void()>& click) {
        std::size_t pass = 0;
        // Takes the place of the real menu while it is in scope, so the click has to run inside
        // this function. Its return value is the chosen command, with 0 for a dismissed menu.
        const tresk::ui::ScopedPopupMenuChooser chooser([&](HMENU menu, POINT at, HWND) -> UINT {
            shownAt.push_back(at);
            if (pass == 0) menuPicture = tresk::ui::GrabWindowImage(dialog.m_hWnd);
            // Once the answers run out, further passes are dismissed, so a menu that keeps opening
            // cannot hang the test.
            const CString answer = pass < answers.size() ? answers[pass] : CString();
            ++pass;
            // An empty answer skips the search. Its zero characters would match the first entry
            // and choose it instead of dismissing the menu.
            for (int i = 0; !answer.IsEmpty() && i < GetMenuItemCount(menu); ++i) {
                wchar_t text[200];
                GetMenuStringW(menu, static_cast<UINT>(i), text, 200, MF_BYPOSITION);
                // Comparing the beginning alone lets a test name an entry by its unit, whatever
                // text follows in the menu.
                if (CString(text).Left(answer.GetLength()) == answer) return GetMenuItemID(menu, i);
            }
            return 0U;
        });
        click();
    }
    double value = 1.5;
    // Counts loads and saves alike, including the one in SetUp.
    int exchanges = 0;
    // Holds one screen position for each time the menu was opened, so its size is also the number
    // of passes.
    std::vector<POINT> shownAt;
    QImage menuPicture;
};

// After a choice the menu opens again, so a second, empty answer is needed to close it and two
// positions are recorded.
TEST_F(LabelClickTest, OpensTheMenuBelowTheLabelAndShowsTheNewUnit) {
    Click(kLengthUnit, {kovUnits::getUnitName(eUnitMeter, false), L""});
    ASSERT_EQ(shownAt.size(), 2U);
    CRect label;
    dialog.GetDlgItem(kLengthUnit)->GetWindowRect(&label);
    // The menu's position and the label's rectangle are both in screen coordinates and can be
    // compared directly.
    EXPECT_EQ(shownAt[0].x, label.left);
    EXPECT_EQ(shownAt[0].y, label.bottom);
    EXPECT_EQ(length.targetUnit, eUnitMeter);
    EXPECT_EQ(dialog.Text(kLengthUnit), L"m");
    // The field was rewritten for the new unit, while the value in base metres stays 1.5.
    EXPECT_EQ(dialog.Text(kLength), kovUnits::base2TargetString(1.5, &length));
    EXPECT_DOUBLE_EQ(value, 1.5);
    EXPECT_TRUE(tresk::testing::MatchesReferencePicture(tresk::ui::GrabWindowImage(dialog.m_hWnd),
                                                        Picture("unit-dialog-metres.png")));
}

// Goes the whole way from the mouse event through the message map to the handler, which Click
// leaves out by calling changeSettingOnLabelClick directly.
TEST_F(LabelClickTest, MouseClickOnTheLabelOpensTheMenu) {
    dialog.ShowWindow(SW_SHOW);
    QWidget* label = tresk::ui::WidgetOfWindow(dialog.GetDlgItem(kLengthUnit)->m_hWnd);
    ASSERT_NE(label, nullptr);
    Answer({kovUnits::getUnitName(eUnitCentimeter, false), L""}, [label] {
        const QPointF at(3, 3);
        QMouseEvent press(QEvent::MouseButtonPress, at, label->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        // On a release the button counts as the cause but is no longer held, hence LeftButton
        // followed by NoButton.
        QMouseEvent release(QEvent::MouseButtonRelease, at, label->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        // sendEvent delivers at once, so the menu opens while the chooser in Answer is still in
        // place. A posted event could arrive after it is gone.
        QApplication::sendEvent(label, &press);
        QApplication::sendEvent(label, &release);
    });
    EXPECT_EQ(shownAt.size(), 2U);
    EXPECT_EQ(length.targetUnit, eUnitCentimeter);
    EXPECT_EQ(dialog.Text(kLengthUnit), kovUnits::getUnitLabel(eUnitCentimeter, false, false));
}

// Covers both ways to have no menu: a label bound to no setting, and one bound to a setting that
// was not registered.
TEST_F(LabelClickTest, LabelsWithoutARegisteredSettingOpenNothing) {
    Click(kPlain, {L""});
    EXPECT_TRUE(shownAt.empty());
    // One exchange comes from SetUp and one from the click, so the dialog's data are exchanged
    // even when no menu follows.
    EXPECT_EQ(exchanges, 2);
    // The last argument is false here and true for the fixture's setting. Being bound to a label
    // is not enough to get a menu.
    kovUnitSetting unregistered{L"unregistered", L"", eUnitMeter, eUnitMillimeter, eUnitFormatDecimal,
                                eUnitPrec0,      nullptr, nullptr, false};
    kovUnits::createOrUpdateLabelBuddyCtrl(dialog.GetDlgItem(kWidthUnit), L"%s", &unregistered, nullptr);
    Click(kWidthUnit, {L""});
    EXPECT_TRUE(shownAt.empty());
}

// The click saves the dialog's data before it opens the menu. "abc" is not a number, so the save
// fails with the usual message and the unit cannot be changed over an unread input.
TEST_F(LabelClickTest, DataThatDoNotValidateKeepTheMenuClosed) {
    dialog.SetDlgItemText(kLength, L"abc");
    Click(kLengthUnit, {L""});
    EXPECT_TRUE(shownAt.empty());
    EXPECT_EQ(Messages(), std::vector<CString>{L"Geben Sie eine Zahl ein"});
}

}  // namespace
