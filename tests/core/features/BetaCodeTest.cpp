// The feature-switch list: adding and checking without regard to case, the
// switch that disables all others, the switch that accepts any name,
// renaming with regard to case, and the list as one ';'-separated text.
#include <tresk/core/features/BetaCode.h>

#include <gtest/gtest.h>

namespace {

// BetaCode keeps one list for the whole process, reached through static calls, so each test
// empties it before and after itself. Tests add names, then look at the list through Check,
// CheckRFT and GetList; some names act on the answers for all others.
class BetaCodeTest : public testing::Test {
protected:
    void SetUp() override { BetaCode::Remove(L"*"); }
    void TearDown() override { BetaCode::Remove(L"*"); }
};

TEST_F(BetaCodeTest, NamesCompareWithoutRegardToCase) {
    EXPECT_EQ(BetaCode::Add(L"FOO"), 1);
    // 0 means that nothing was added; the list keeps the first spelling, "FOO".
    EXPECT_EQ(BetaCode::Add(L"Foo"), 0);
    EXPECT_EQ(BetaCode::Check(L"foo"), 1);
    EXPECT_EQ(BetaCode::Check(L"bar"), 0);
    EXPECT_EQ(BetaCode::GetList(), L"FOO");
    EXPECT_EQ(BetaCode::Remove(L"fOO"), 1);
    EXPECT_EQ(BetaCode::Check(L"foo"), 0);
}

TEST_F(BetaCodeTest, DisableAllTurnsEverySwitchOffItselfIncluded) {
    BetaCode::Add(L"Foo");
    BetaCode::Add(L"DisableAllBetaCodes");
    EXPECT_EQ(BetaCode::Check(L"foo"), 0);
    EXPECT_EQ(BetaCode::Check(L"DisableAllBetaCodes"), 0);
    // The switch only masks the others: Foo stayed in the list and counts again once the switch is
    // removed.
    BetaCode::Remove(L"disableallbetacodes");
    EXPECT_EQ(BetaCode::Check(L"foo"), 1);
}

TEST_F(BetaCodeTest, ReadyForTestAcceptsAnyName) {
    EXPECT_EQ(BetaCode::CheckRFT(L"X"), 0);
    BetaCode::Add(L"RFT");
    EXPECT_EQ(BetaCode::CheckRFT(L"X"), 1);
    // "RFT" widens CheckRFT alone; Check still wants the name itself. DisableAllBetaCodes
    // overrides both.
    EXPECT_EQ(BetaCode::Check(L"X"), 0);
    BetaCode::Add(L"DisableAllBetaCodes");
    EXPECT_EQ(BetaCode::CheckRFT(L"X"), 0);
}

TEST_F(BetaCodeTest, ChangeFindsTheNameWithRegardToCase) {
    BetaCode::Add(L"Foo");
    // Check would accept "foo" for "Foo", but Change wants the exact spelling and otherwise leaves
    // the list alone.
    EXPECT_FALSE(BetaCode::Change(L"foo", L"Bar"));
    EXPECT_EQ(BetaCode::GetList(), L"Foo");
    EXPECT_TRUE(BetaCode::Change(L"Foo", L" Bar "));
    // The new name is stored with its blanks, so "bar" no longer matches while " BAR " does.
    EXPECT_EQ(BetaCode::GetList(), L" Bar ");
    EXPECT_EQ(BetaCode::Check(L"bar"), 0);
    EXPECT_EQ(BetaCode::Check(L" BAR "), 1);
    // A new name of nothing but white space removes the entry.
    EXPECT_TRUE(BetaCode::Change(L" Bar ", L" \t "));
    EXPECT_EQ(BetaCode::GetList(), L"");
}

TEST_F(BetaCodeTest, SetListDropsEmptyPiecesAndGetListJoinsThem) {
    BetaCode::Add(L"Old");
    // Replaces the whole list, so "Old" is gone; the empty pieces between and around the
    // semicolons are skipped.
    BetaCode::SetList(L";A;;B;");
    EXPECT_EQ(BetaCode::GetList(), L"A;B");
    EXPECT_EQ(BetaCode::Check(L"old"), 0);
    EXPECT_EQ(BetaCode::Check(L"b"), 1);
    BetaCode::SetList(L"");
    EXPECT_EQ(BetaCode::GetList(), L"");
}

TEST_F(BetaCodeTest, RemoveOfStarEmptiesAndOfAMissingNameFails) {
    BetaCode::Add(L"A");
    BetaCode::Add(L"B");
    EXPECT_EQ(BetaCode::Remove(L"C"), 0);
    EXPECT_EQ(BetaCode::GetList(), L"A;B");
    EXPECT_EQ(BetaCode::Remove(L"*"), 1);
    EXPECT_EQ(BetaCode::GetList(), L"");
    // Emptying succeeds even when the list is already empty, unlike removing a name that is not
    // there.
    EXPECT_EQ(BetaCode::Remove(L"*"), 1);
}

TEST_F(BetaCodeTest, NullNamesAreNeverListed) {
    // A null name is refused with 0 and leaves the list empty.
    EXPECT_EQ(BetaCode::Add(nullptr), 0);
    EXPECT_EQ(BetaCode::Check(nullptr), 0);
    EXPECT_EQ(BetaCode::Remove(nullptr), 0);
    EXPECT_EQ(BetaCode::GetList(), L"");
}

}  // namespace
