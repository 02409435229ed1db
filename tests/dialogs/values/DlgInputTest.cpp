// The value dialog and its variants as a host runs them: the value shown and
// read back (exactly when it is not edited), numbers refused with a message,
// text-only and combo-box values, the check box, Enter and Escape, the place
// at the mouse cursor, and pictures of the three bars.
#include <tresk/dialogs/values/DlgInput.h>

#include <gtest/gtest.h>

#include <QWidget>

#include <cfloat>
#include <filesystem>
#include <vector>

#include <tresk/platform/system/MessageSink.h>
#include <tresk/platform/ui/controls/ControlMessages.h>
#include <tresk/platform/ui/dialogs/MessageBox.h>
#include <tresk/platform/ui/gdi/WindowImage.h>
#include <tresk/platform/ui/window/Input.h>
#include <tresk/platform/ui/window/Timers.h>
#include <tresk/platform/ui/window/WindowWidget.h>

#include "support/ModalActions.h"
#include "support/ReferencePictures.h"

namespace {

using tresk::testing::PressKey;
using tresk::testing::Type;
using tresk::testing::WhenModal;

// A test sets up a dialog object, hands WhenModal a function to run while the bar is open, and
// calls DoModal, which blocks until that function has closed the bar with Enter or Escape. The
// function must therefore be registered first. Controls are checked inside it, the dialog's result
// members after the return. A value of DBL_MAX at the start means that text is exchanged without
// being read as a number. Messages are captured, so refusals can be compared by their texts.
constexpr int kCheck = 1000;
constexpr int kUnit = 1001;
constexpr int kEdit = 1002;
constexpr int kCombo = 1003;
constexpr int kLabel = 1004;

CString Text(HWND dialog, int id) {
    CString text;
    CWnd::FromHandle(dialog)->GetDlgItemText(id, text);
    return text;
}

bool Visible(HWND dialog, int id) { return ::IsWindowVisible(::GetDlgItem(dialog, id)); }

class DlgInputTest : public testing::Test {
protected:
    // Comparing the whole list checks the number of messages as well as their wording.
    std::vector<CString> Messages() const {
        std::vector<CString> texts;
        for (const auto& message : captured.Messages()) texts.push_back(message.text);
        return texts;
    }
    static std::filesystem::path Picture(const char* name) {
        return tresk::testing::ReferencePictures("dialogs/values") / name;
    }

    tresk::ui::VirtualClock clock;
    // A message box on the screen would wait for an answer nobody gives and hold up the test.
    tresk::ui::ScopedMessageBoxTarget toSink{tresk::ui::MessageBoxTarget::Sink};
    tresk::messages::CapturedMessages captured;
};

TEST_F(DlgInputTest, OkWithoutEditingKeepsTheValueExactly) {
    // 0.1 + 0.2 lies slightly above 0.3 and 1.0 / 3.0 has no finite decimal form, so a value
    // rounded on its way through the edit field would fail the comparison below, which allows no
    // tolerance.
    for (const double value : {2.75, 0.1 + 0.2, 1.0 / 3.0, -1234567.125}) {
        CDlgInput dialog(L"L\u00E4nge", L"Rohr", L"m", value);
        CString shown;
        WhenModal([&](HWND bar) {
            // The text is copied while the bar is open, for comparison with the member after the
            // dialog has ended.
            shown = Text(bar, kEdit);
            PressKey(VK_RETURN);
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.m_dValue, value) << shown.GetString();
        EXPECT_EQ(dialog.m_strValue, shown);
    }
}

TEST_F(DlgInputTest, ShowsTheBarAtTheMouseCursorWithLabelValueAndUnit) {
    CDlgInput dialog(L"L\u00E4nge der Leitung", L"Rohrabschnitt", L"m", 2.75);
    WhenModal([&](HWND bar) {
        EXPECT_EQ(Text(bar, kLabel), L"L\u00E4nge der Leitung");
        EXPECT_EQ(Text(bar, kUnit), L"m");
        EXPECT_EQ(Text(bar, kEdit), L"2.75");
        CString caption;
        CWnd::FromHandle(bar)->GetWindowText(caption);
        EXPECT_EQ(caption, L"Rohrabschnitt");
        EXPECT_TRUE(Visible(bar, kEdit));
        EXPECT_FALSE(Visible(bar, kCombo));
        EXPECT_FALSE(Visible(bar, kCheck));
        EXPECT_FALSE(tresk::ui::WidgetOfWindow(::GetDlgItem(bar, kCheck))->isVisible());
        POINT cursor{};
        GetCursorPos(&cursor);
        CRect window;
        ::GetWindowRect(bar, &window);
        // The upper left corner of the bar lies exactly on the cursor position.
        EXPECT_EQ(window.TopLeft(), CPoint(cursor));
        EXPECT_TRUE(tresk::testing::MatchesReferencePicture(tresk::ui::GrabWindowImage(bar), Picture("input.png")));
        PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.m_dValue, 2.75);
}

TEST_F(DlgInputTest, AnEntryWithADecimalCommaIsReadWithAPoint) {
    CDlgInput dialog(L"L\u00E4nge", L"Rohr", L"m", 2.0);
    WhenModal([](HWND bar) {
        Type(bar, kEdit, L"1,5");
        PressKey(VK_RETURN);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_dValue, 1.5);
    // The member holds the entry in its normal form, with the comma already replaced.
    EXPECT_EQ(dialog.m_strValue, L"1.5");
    EXPECT_TRUE(Messages().empty());
}

TEST_F(DlgInputTest, AnEntryThatIsNoNumberIsRefusedAndTheDialogStaysOpen) {
    CDlgInput dialog(L"L\u00E4nge", L"Rohr", L"m", 2.0);
    bool openAfterOk = false;
    WhenModal([&](HWND bar) {
        // With the comma read as a point this entry has two points and is no number.
        Type(bar, kEdit, L"1.234,5");
        ::SendMessageW(::GetDlgItem(bar, IDOK), BM_CLICK, 0, 0);
        // The click is sent, not posted, so the refusal is over when this line runs. The focus is
        // back in the edit field for another try.
        openAfterOk = ::IsWindow(bar) && ::IsWindowVisible(bar);
        EXPECT_EQ(::GetFocus(), ::GetDlgItem(bar, kEdit));
        PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(openAfterOk);
    EXPECT_EQ(Messages(), std::vector<CString>{L"Geben Sie eine Zahl ein"});
    EXPECT_EQ(dialog.m_dValue, 2.0);
}

TEST_F(DlgInputTest, TheLargestNumberEnteredLeavesTheDialogANumberDialog) {
    CDlgInput dialog(L"L\u00E4nge", L"Rohr", L"m", 1.0);
    WhenModal([&](HWND bar) {
        Type(bar, kEdit, L"1.7976931348623157e308");
        EXPECT_TRUE(dialog.UpdateData(TRUE));
        // The number entered equals the mark for a dialog without a number. The dialog must still
        // treat its field as a number afterwards, which the refusal of "abc" proves.
        EXPECT_EQ(dialog.m_dValue, DBL_MAX);
        EXPECT_TRUE(dialog.UpdateData(FALSE));
        EXPECT_EQ(Text(bar, kEdit), L"1.7976931348623157e+308");
        Type(bar, kEdit, L"abc");
        EXPECT_FALSE(dialog.UpdateData(TRUE));
        PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(Messages(), std::vector<CString>{L"Geben Sie eine Zahl ein"});
}

TEST_F(DlgInputTest, WithoutANumberOnlyTheTextIsExchanged) {
    CDlgInput dialog(CDlgInput::IDD, nullptr);
    dialog.m_strValue = L"Strang A";
    WhenModal([](HWND bar) {
        EXPECT_EQ(Text(bar, kEdit), L"Strang A");
        Type(bar, kEdit, L"abc");
        PressKey(VK_RETURN);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_strValue, L"abc");
    // Built without a value, the dialog starts with DBL_MAX and keeps it, so "abc" is accepted
    // without a message.
    EXPECT_EQ(dialog.m_dValue, DBL_MAX);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(DlgInputTest, ComboItemsReplaceTheEditAndTheFirstIsChosen) {
    CStringArray sizes;
    for (const wchar_t* size : {L"20", L"25", L"32"}) sizes.Add(CString(size));
    struct Case {
        double value;
        int pick;
        const wchar_t* text;
        double number;
    };
    // As text only, and as a number read from the chosen item.
    for (const Case& c : {Case{DBL_MAX, -1, L"20", DBL_MAX}, Case{0.0, 2, L"32", 32.0}}) {
        CDlgInput dialog(L"Nennweite", L"Rohr", L"DN", c.value);
        // The dialog gets a pointer to the array, which must be set before DoModal and live until
        // it returns.
        dialog.m_pComboItems = &sizes;
        WhenModal([&](HWND bar) {
            EXPECT_FALSE(Visible(bar, kEdit));
            EXPECT_TRUE(Visible(bar, kCombo));
            EXPECT_EQ(dialog.GetCombo()->GetCount(), 3);
            EXPECT_EQ(dialog.GetCombo()->GetCurSel(), 0);
            if (c.pick >= 0) dialog.GetCombo()->SetCurSel(c.pick);
            PressKey(VK_RETURN);
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.m_strValue, c.text);
        EXPECT_EQ(dialog.m_dValue, c.number);
    }
}

TEST_F(DlgInputTest, TheCheckVariantShowsItsCheckBoxAndGivesItsState) {
    CDlgInputCheck dialog;
    // This variant is built without arguments, so its texts and its value are set before the
    // dialog opens.
    dialog.m_strLabel = L"Abstand zur Wand";
    dialog.m_strUnit = L"mm";
    dialog.m_strCheckText = L"F\u00FCr alle Leitungen \u00FCbernehmen";
    dialog.m_dValue = 40.0;
    WhenModal([](HWND bar) {
        EXPECT_EQ(Text(bar, kCheck), L"F\u00FCr alle Leitungen \u00FCbernehmen");
        ::SendMessageW(::GetDlgItem(bar, kCheck), BM_CLICK, 0, 0);
        // The picture is taken after the click and so shows the box ticked.
        EXPECT_TRUE(tresk::testing::MatchesReferencePicture(tresk::ui::GrabWindowImage(bar),
                                                            Picture("input-check.png")));
        ::SetFocus(::GetDlgItem(bar, kEdit));
        Type(bar, kEdit, L"55");
        PressKey(VK_RETURN);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_nCheck, 1);
    EXPECT_EQ(dialog.m_dValue, 55.0);
}

TEST_F(DlgInputTest, TheFittingLengthVariantTakesEnterAndEscapeWithoutButtons) {
    struct Case {
        UINT key;
        INT_PTR result;
        double value;
    };
    // The same entry is typed in both cases: Enter takes it over as 12.5, Escape drops it and
    // leaves 10.0. The bar has no OK button, so the keys have to work without one.
    for (const Case& c : {Case{VK_RETURN, IDOK, 12.5}, Case{VK_ESCAPE, IDCANCEL, 10.0}}) {
        CDlgInputPasslaenge dialog;
        dialog.m_dValue = 10.0;
        WhenModal([&](HWND bar) {
            EXPECT_EQ(::GetDlgItem(bar, IDOK), nullptr);
            EXPECT_EQ(Text(bar, kLabel), L"zus\u00E4tzliche Passl\u00E4nge");
            // One picture is enough, taken before the entry changes the field.
            if (c.key == VK_RETURN) {
                EXPECT_TRUE(tresk::testing::MatchesReferencePicture(tresk::ui::GrabWindowImage(bar),
                                                                    Picture("input-fitting-length.png")));
            }
            Type(bar, kEdit, L"12,5");
            PressKey(c.key);
        });
        EXPECT_EQ(dialog.DoModal(), c.result);
        EXPECT_EQ(dialog.m_dValue, c.value);
    }
}

}  // namespace
