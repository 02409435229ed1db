// DDX::CheckBool: a check box's three states into a bool and back.
#include <tresk/core/dataexchange/DDX.h>

#include "ExchangeDialog.h"

namespace {

using tresk::testing::kCheck;

// Each test hands Save or Load a lambda with one DDX::CheckBool call: Save carries the box's state
// into the bool, Load carries the bool into the box.
class CheckBoolTest : public tresk::testing::ExchangeTest {
protected:
    CButton& Box() { return dialog.checkBox; }
};

TEST_F(CheckBoolTest, TickedAndIndeterminateBoxesAreTrue) {
    const struct {
        int state;
        bool expected;
    } cases[] = {{BST_CHECKED, true}, {BST_INDETERMINATE, true}, {BST_UNCHECKED, false}};
    for (const auto& c : cases) {
        Box().SetCheck(c.state);
        // Starts as the opposite of the expected result, so an exchange that wrote nothing would
        // fail.
        bool value = !c.expected;
        EXPECT_TRUE(Save([&](CDataExchange* pDX) { DDX::CheckBool(pDX, kCheck, value); }));
        EXPECT_EQ(value, c.expected) << c.state;
    }
}

TEST_F(CheckBoolTest, LoadingTicksTheBoxForTrue) {
    for (const bool value : {true, false}) {
        bool loaded = value;
        EXPECT_TRUE(Load([&](CDataExchange* pDX) { DDX::CheckBool(pDX, kCheck, loaded); }));
        // The true pass runs first, so the false pass meets a ticked box and has to clear it.
        EXPECT_EQ(Box().GetCheck(), value ? BST_CHECKED : BST_UNCHECKED);
        EXPECT_EQ(loaded, value);
    }
}

}  // namespace
