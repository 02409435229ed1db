// DDX_NumfString, DDX_NumiString and their combo-box forms: texts into
// expression fields and back, validation failures reported by the fields,
// rewritten texts, and a picture of the dialog with every field exchanged.
#include <tresk/core/dataexchange/ExpressionFieldExchange.h>

#include <QColor>
#include <QImage>

#include <tresk/core/dataexchange/DDX.h>
#include <tresk/core/dataexchange/DecimalCommaExchange.h>
#include <tresk/platform/ui/gdi/WindowImage.h>

#include "ExchangeDialog.h"
#include "support/ScratchFolder.h"

namespace {

using tresk::testing::kCount;
using tresk::testing::kDiameter;
using tresk::testing::kLength;
using tresk::testing::kPipes;

// Exchanges texts with CNumString fields, which keep an expression as text and can give its value.
// A save moves the control's text into the field and lets the field validate it; the field, not
// the exchange, words the error message. SaveLength covers the plain edit case, while the other
// tests pass their own lambdas for whole numbers, combo boxes or several fields at once.
class ExpressionFieldExchangeTest : public tresk::testing::ExchangeTest {
protected:
    void TearDown() override { CNumString::AnzahlFehler(); }
    CComboBox& Box(int id) { return dialog.ComboOf(id); }
    BOOL SaveLength(const wchar_t* text) {
        dialog.SetDlgItemText(kLength, text);
        return Save([this](CDataExchange* pDX) { DDX_NumfString(pDX, kLength, length); });
    }
    CNumString length;
};

TEST_F(ExpressionFieldExchangeTest, SavingTrimsValidatesAndShowsTheFieldsText) {
    EXPECT_TRUE(SaveLength(L" 2*3"));
    EXPECT_EQ(length, L"2*3");
    // The leading blank is gone from the edit as well as from the field, so the trimmed text was
    // written back.
    EXPECT_EQ(dialog.Text(kLength), L"2*3");
    // A dangling operator still validates: "2*" counts as 2.
    EXPECT_TRUE(SaveLength(L"2*"));
    EXPECT_EQ(length.Value(), 2.0);
    EXPECT_TRUE(SaveLength(L""));
    EXPECT_TRUE(length.IsEmpty());
    EXPECT_TRUE(Messages().empty());
}

TEST_F(ExpressionFieldExchangeTest, FieldThatDoesNotValidateReportsAndFailsTheExchange) {
    EXPECT_FALSE(SaveLength(L"1/0"));
    EXPECT_EQ(Messages(), std::vector<CString>{L"Division durch 0\r\nin Zeile: 0\r\n1/0"});
    EXPECT_EQ(CWnd::GetFocus(), dialog.GetDlgItem(kLength));
    // Quiet suppresses the message but not the failure: the save still returns FALSE and the count
    // stays at the one message from "1/0". The setting belongs to the class, not to the object, so
    // it has to be switched back for later tests.
    CNumString::Quiet(1);
    EXPECT_FALSE(SaveLength(L"(1"));
    CNumString::Quiet(0);
    EXPECT_EQ(Messages().size(), 1U);
}

TEST_F(ExpressionFieldExchangeTest, ReformattedTextIsShownInTheEdit) {
    // With m_reformat set, a validated expression is replaced by its value, and the edit shows the
    // new text.
    length.m_reformat = 1;
    EXPECT_TRUE(SaveLength(L"1/4"));
    EXPECT_EQ(dialog.Text(kLength), L"0.25");
    CNumString count;
    count.m_reformat = 1;
    dialog.SetDlgItemText(kCount, L"7/2");
    EXPECT_TRUE(Save([&](CDataExchange* pDX) { DDX_NumiString(pDX, kCount, count); }));
    // 7/2 is 3.5; the whole-number form turns it into 4.
    EXPECT_EQ(count, L"4");
    EXPECT_EQ(dialog.Text(kCount), L"4");
}

TEST_F(ExpressionFieldExchangeTest, ComboBoxSelectsTheFirstItemBeginningWithTheText) {
    CNumString diameter(L"2");
    EXPECT_TRUE(Load([&](CDataExchange* pDX) { DDX_CBNumfString(pDX, kDiameter, diameter); }));
    // Both "20" and "25,5" begin with "2", and the first one is taken.
    EXPECT_EQ(Box(kDiameter).GetCurSel(), 1);
    // Selecting an item would put "20" into the box's edit line, so the field's own text has to be
    // what remains there.
    EXPECT_EQ(dialog.Text(kDiameter), L"2");
    diameter = L"25,5";
    EXPECT_TRUE(Load([&](CDataExchange* pDX) { DDX_CBNumfString(pDX, kDiameter, diameter); }));
    EXPECT_EQ(Box(kDiameter).GetCurSel(), 2);
    EXPECT_EQ(dialog.Text(kDiameter), L"25,5");
}

TEST_F(ExpressionFieldExchangeTest, ComboBoxTextGoesIntoTheField) {
    CNumString diameter;
    diameter.m_reformat = 1;
    dialog.SetDlgItemText(kDiameter, L"  1/4 ");
    EXPECT_TRUE(Save([&](CDataExchange* pDX) { DDX_CBNumfString(pDX, kDiameter, diameter); }));
    EXPECT_EQ(diameter, L"0.25");
    // Unlike the edit forms, the combo-box forms leave the box's text alone.
    EXPECT_EQ(dialog.Text(kDiameter), L"  1/4 ");
    CNumString pipes;
    // 303 characters, with the part that matters at the end: a text cut short before "+9" would
    // give 1, not 10.
    const std::wstring longText = L"1" + std::wstring(300, L' ') + L"+9";
    dialog.SetDlgItemText(kPipes, longText.c_str());
    EXPECT_TRUE(Save([&](CDataExchange* pDX) { DDX_CBNumiString(pDX, kPipes, pipes); }));
    EXPECT_EQ(pipes.Value(), 10.0);
    dialog.SetDlgItemText(kPipes, L"3+");
    EXPECT_TRUE(Save([&](CDataExchange* pDX) { DDX_CBNumiString(pDX, kPipes, pipes); }));
    dialog.SetDlgItemText(kPipes, L"x");
    EXPECT_FALSE(Save([&](CDataExchange* pDX) { DDX_CBNumiString(pDX, kPipes, pipes); }));
    // The two saves before this one passed silently, "3+" included, so "x" accounts for the only
    // message.
    EXPECT_EQ(Messages(), std::vector<CString>{L"Syntaxfehler\r\nin Zeile: 0\r\nx"});
    EXPECT_EQ(CWnd::GetFocus(), dialog.GetDlgItem(kPipes));
}

// Every field of the dialog loaded: the picture shows the loaded texts.
TEST_F(ExpressionFieldExchangeTest, DialogShowsTheExchangedFields) {
    bool insulated = true;
    double lengthValue = 1234567.891;
    float width = 0.75F;
    double flow = 2.5;
    float loss = 120.0F;
    CNumString pipeLength(L"2*(3,5+1)");
    CNumString count(L"7");
    CNumString diameter(L"25,5");
    CNumString pipes(L"3");
    // One lambda serves both directions, as pDX decides between loading and saving. It captures by
    // reference, so the later save writes into the same variables that were loaded.
    const auto exchangeAll = [&](CDataExchange* pDX) {
        DDX::CheckBool(pDX, tresk::testing::kCheck, insulated);
        DDX_BFText(pDX, tresk::testing::kDouble, lengthValue);
        DDX_BFText(pDX, tresk::testing::kFloat, width);
        DDX_TextEx(pDX, tresk::testing::kFlow, flow);
        DDX_TextEx(pDX, tresk::testing::kFlowFloat, loss);
        DDX_NumfString(pDX, kLength, pipeLength);
        DDX_NumiString(pDX, kCount, count);
        DDX_CBNumfString(pDX, kDiameter, diameter);
        DDX_CBNumiString(pDX, kPipes, pipes);
    };
    ASSERT_TRUE(Load(exchangeAll));
    dialog.ShowWindow(SW_SHOW);
    const QImage image = tresk::ui::GrabWindowImage(dialog.m_hWnd);
    CRect client;
    dialog.GetClientRect(&client);
    // The picture covers the client area alone, which lets client coordinates serve as pixel
    // positions below.
    ASSERT_EQ(image.size(), QSize(client.Width(), client.Height()));
    // The edits' texts are drawn in dark ink on their white ground.
    CRect edit;
    dialog.GetDlgItem(kLength)->GetWindowRect(&edit);
    // GetWindowRect gives screen coordinates, while the picture starts at the client area's
    // corner.
    dialog.ScreenToClient(&edit);
    int ink = 0;
    for (int x = edit.left; x < edit.right; ++x) {
        // Lightness runs from 0 for black to 255 for white; below 100 counts as ink.
        for (int y = edit.top; y < edit.bottom; ++y) ink += image.pixelColor(x, y).lightness() < 100 ? 1 : 0;
    }
    EXPECT_GT(ink, 20);
    const tresk::testing::ScratchFolder folder;
    EXPECT_TRUE(tresk::ui::SaveWindowImage(dialog.m_hWnd, folder.Path("exchange.png")));
    // Reading the file back shows that it holds a picture that can be decoded and has the full
    // size.
    EXPECT_EQ(QImage(QString::fromStdString(folder.Native("exchange.png").string())).size(), image.size());
    // OK without touching anything keeps every value.
    ASSERT_TRUE(Save(exchangeAll));
    EXPECT_TRUE(insulated);
    // The edit shows only 1.23457e+06, so this value survives because its text was not changed.
    EXPECT_EQ(lengthValue, 1234567.891);
    EXPECT_EQ(width, 0.75F);
    EXPECT_EQ(flow, 2.5);
    EXPECT_EQ(loss, 120.0F);
    EXPECT_EQ(pipeLength, L"2*(3,5+1)");
    EXPECT_EQ(diameter, L"25,5");
    EXPECT_TRUE(Messages().empty());
}

}  // namespace
