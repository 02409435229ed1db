// DDX_BFText and DDX_TextEx: decimal commas typed by the user, numbers that
// cannot be read, empty controls, and values that an unchanged dialog keeps.
#include <tresk/core/dataexchange/DecimalCommaExchange.h>

#include "ExchangeDialog.h"

namespace {

using tresk::testing::kDouble;
using tresk::testing::kFloat;
using tresk::testing::kFlow;
using tresk::testing::kFlowFloat;

// Drives the two comma-tolerant exchanges through real edits: a test sets a control's text, Save
// reads it into a variable, and Load writes the variable back as text. Besides the result, the
// tests look at the text left in the control, its selection, the focus and the recorded messages,
// because an exchange may change these too.
class DecimalCommaExchangeTest : public tresk::testing::ExchangeTest {
protected:
    CEdit& EditOf(int id) { return dialog.EditOf(id); }
    BOOL SaveBF(const wchar_t* text) {
        dialog.SetDlgItemText(kDouble, text);
        return Save([this](CDataExchange* pDX) { DDX_BFText(pDX, kDouble, value); });
    }
    // No test expects -1, so a save that stores nothing is noticed.
    double value = -1.0;
};

TEST_F(DecimalCommaExchangeTest, BFTextLoadsSixDigitsAndAnUnchangedTextKeepsAllOfThem) {
    value = 1234567.891;
    EXPECT_TRUE(Load([this](CDataExchange* pDX) { DDX_BFText(pDX, kDouble, value); }));
    EXPECT_EQ(dialog.Text(kDouble), L"1.23457e+06");
    // The edit still shows the loaded text, so value has to keep its digits; reading 1.23457e+06
    // back would give 1234570.
    EXPECT_TRUE(Save([this](CDataExchange* pDX) { DDX_BFText(pDX, kDouble, value); }));
    EXPECT_EQ(value, 1234567.891);
    // The same number with another spelling of the exponent (e+6, not e+06) counts as a changed
    // text and is read, which costs the digits.
    EXPECT_TRUE(SaveBF(L"1.23457e+6"));
    EXPECT_EQ(value, 1234570.0);
    float width = 0.1F;
    EXPECT_TRUE(Load([&](CDataExchange* pDX) { DDX_BFText(pDX, kFloat, width); }));
    EXPECT_EQ(dialog.Text(kFloat), L"0.1");
    dialog.SetDlgItemText(kFloat, L"2,5");
    EXPECT_TRUE(Save([&](CDataExchange* pDX) { DDX_BFText(pDX, kFloat, width); }));
    EXPECT_EQ(width, 2.5F);
}

TEST_F(DecimalCommaExchangeTest, BFTextTurnsTheFirstCommaIntoAPointAndKeepsTheSelection) {
    dialog.SetDlgItemText(kDouble, L"3,5");
    // Selects ",5". Replacing an edit's text normally loses the selection, so the exchange has to
    // put it back after writing the point.
    EditOf(kDouble).SetSel(1, 3);
    EXPECT_TRUE(Save([this](CDataExchange* pDX) { DDX_BFText(pDX, kDouble, value); }));
    EXPECT_EQ(value, 3.5);
    EXPECT_EQ(dialog.Text(kDouble), L"3.5");
    int start = 0;
    int end = 0;
    EditOf(kDouble).GetSel(start, end);
    EXPECT_EQ(start, 1);
    EXPECT_EQ(end, 3);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(DecimalCommaExchangeTest, BFTextReadsOneWholeNumber) {
    const struct {
        const wchar_t* text;
        double expected;
    } numbers[] = {{L"0", 0.0}, {L"0.0", 0.0}, {L"0,5", 0.5}, {L" \t2.5\t ", 2.5}, {L"-1e3", -1000.0}};
    for (const auto& c : numbers) {
        EXPECT_TRUE(SaveBF(c.text)) << c.text;
        EXPECT_EQ(value, c.expected) << c.text;
    }
    EXPECT_TRUE(Messages().empty());
    value = 7.0;
    // Zero is accepted as "0" or "0.0" but not as ".0" or "-0". "2 3", "2*3" and "4x" start with a
    // number but have something after it, and an empty text is refused too.
    const wchar_t* notNumbers[] = {L"abc", L".0", L"-0", L"", L"2 3", L"1,2,3", L"2*3", L"4x"};
    for (const wchar_t* text : notNumbers) EXPECT_FALSE(SaveBF(text)) << text;
    // A failed save leaves the variable as it was, here for all eight texts.
    EXPECT_EQ(value, 7.0);
    EXPECT_EQ(Messages(), std::vector<CString>(std::size(notNumbers), L"Please enter a number."));
    // Only the first comma became a point; the failed control has the focus
    // with its text selected.
    EXPECT_FALSE(SaveBF(L"1,2,3"));
    EXPECT_EQ(dialog.Text(kDouble), L"1.2,3");
    EXPECT_EQ(CWnd::GetFocus(), dialog.GetDlgItem(kDouble));
    int start = 0;
    int end = 0;
    EditOf(kDouble).GetSel(start, end);
    // The text is now "1.2,3", so five selected characters are the whole of it.
    EXPECT_EQ(end - start, 5);
}

TEST_F(DecimalCommaExchangeTest, BFTextReadsAtMost31Characters) {
    // 31 digits and an x: the x is the 32nd character and is cut off before the text is read. Were
    // it seen, the save would fail as it does for "4x".
    EXPECT_TRUE(SaveBF(L"1234567890123456789012345678901x"));
    EXPECT_EQ(value, 1234567890123456789012345678901.0);
}

TEST_F(DecimalCommaExchangeTest, TextExTurnsEveryCommaIntoAPoint) {
    double flow = 0.0;
    float loss = 0.0F;
    dialog.SetDlgItemText(kFlow, L"1,5");
    dialog.SetDlgItemText(kFlowFloat, L"2,25");
    EXPECT_TRUE(Save([&](CDataExchange* pDX) {
        DDX_TextEx(pDX, kFlow, flow);
        DDX_TextEx(pDX, kFlowFloat, loss);
    }));
    EXPECT_EQ(flow, 1.5);
    EXPECT_EQ(loss, 2.25F);
    EXPECT_EQ(dialog.Text(kFlow), L"1.5");
    // Both commas become points, where DDX_BFText would change just the first. "1.5.5" is no
    // number, so the exchange fails and flow keeps 1.5, but the control stays rewritten.
    dialog.SetDlgItemText(kFlow, L"1,5,5");
    EXPECT_FALSE(Save([&](CDataExchange* pDX) { DDX_TextEx(pDX, kFlow, flow); }));
    EXPECT_EQ(dialog.Text(kFlow), L"1.5.5");
    EXPECT_EQ(flow, 1.5);
    EXPECT_EQ(Messages(), std::vector<CString>{L"Please enter a number."});
}

TEST_F(DecimalCommaExchangeTest, TextExGivesZeroForAnEmptyControlAndLoadsAsDDXText) {
    double flow = 4.0;
    dialog.SetDlgItemText(kFlow, L"");
    // DDX_BFText refuses an empty control; this one stores 0 without a message.
    EXPECT_TRUE(Save([&](CDataExchange* pDX) { DDX_TextEx(pDX, kFlow, flow); }));
    EXPECT_EQ(flow, 0.0);
    EXPECT_TRUE(Messages().empty());
    flow = 1234567.891;
    EXPECT_TRUE(Load([&](CDataExchange* pDX) { DDX_TextEx(pDX, kFlow, flow); }));
    // All ten digits appear, not the six that DDX_BFText shows for the same value.
    EXPECT_EQ(dialog.Text(kFlow), L"1234567.891");
    // Without the control the framework's exchange decides: no number.
    EXPECT_FALSE(Save([&](CDataExchange* pDX) { DDX_TextEx(pDX, 999, flow); }));
    EXPECT_EQ(Messages().size(), 1U);
}

}  // namespace
