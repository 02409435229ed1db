// Tests of CTokenizer.
#include <tresk/core/strings/Tokenizer.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Walks texts token by token and checks the result and the token of each GetNext call against a
// list of steps. GetNext returns 1 with a token and 0 at the end, where it clears the target text.
// The last constructor argument tells whether empty tokens are delivered.
struct Step {
    int result;
    const wchar_t* token;
};

void ExpectSteps(CTokenizer& tokenizer, const std::vector<Step>& steps) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // The preset shows whether GetNext wrote to the token at all.
        CString token = L"unset";
        EXPECT_EQ(tokenizer.GetNext(token), steps[i].result) << "call " << i;
        EXPECT_EQ(token, steps[i].token) << "call " << i;
    }
}

TEST(Tokenizer, DeliversEmptyTokensOnlyWhenAsked) {
    CTokenizer withEmpty(L"a;;b", L";", 1);
    ExpectSteps(withEmpty, {{1, L"a"}, {1, L""}, {1, L"b"}, {0, L""}});
    EXPECT_EQ(withEmpty.GetCount(), 3);

    CTokenizer withoutEmpty(L"a;;b", L";", 0);
    // Without empty tokens the walk ends at the first one, so "b" is not reached and the count is
    // 1.
    ExpectSteps(withoutEmpty, {{1, L"a"}, {0, L""}});
    EXPECT_EQ(withoutEmpty.GetCount(), 1);
}

TEST(Tokenizer, FinalSeparatorGivesAnEmptyTokenAndThenStartsAgain) {
    CTokenizer tokenizer(L"a;", L";", 1);
    EXPECT_EQ(tokenizer.GetCount(), 2);
    // The call after the 0 starts again at the first token.
    ExpectSteps(tokenizer, {{1, L"a"}, {1, L""}, {0, L""}, {1, L"a"}});
}

TEST(Tokenizer, SeparatorIsAWholeString) {
    CTokenizer tokenizer(L"x<>y<z<>", L"<>", 1);
    EXPECT_EQ(tokenizer.GetCount(), 3);
    ExpectSteps(tokenizer, {{1, L"x"}, {1, L"y<z"}, {1, L""}, {0, L""}});
}

TEST(Tokenizer, EmptyTextOrSeparatorHasNoTokens) {
    CTokenizer emptyText(L"", L";", 1);
    EXPECT_EQ(emptyText.GetCount(), 0);
    // With no tokens at all the target is left untouched, unlike at the end of a walk.
    ExpectSteps(emptyText, {{0, L"unset"}, {0, L"unset"}});
    CTokenizer emptySeparator(L"abc", L"", 1);
    EXPECT_EQ(emptySeparator.GetCount(), 0);
    ExpectSteps(emptySeparator, {{0, L"unset"}});
}

TEST(Tokenizer, ConvertsTokensToNumbers) {
    CTokenizer tokenizer(L"12; 3.5;x;2,5", L";", 1);
    int whole = -1;
    double value = -1;
    EXPECT_EQ(tokenizer.GetNext(whole), 1);
    EXPECT_EQ(whole, 12);
    EXPECT_EQ(tokenizer.GetNext(value), 1);
    EXPECT_EQ(value, 3.5);
    EXPECT_EQ(tokenizer.GetNext(whole), 1);
    EXPECT_EQ(whole, 0);
    EXPECT_EQ(tokenizer.GetNext(value), 1);
    // The decimal comma ends the number here, so "2,5" gives 2; the final call returns 0 and
    // leaves the value.
    EXPECT_EQ(value, 2.0);
    EXPECT_EQ(tokenizer.GetNext(value), 0);
    EXPECT_EQ(value, 2.0);
}

TEST(Tokenizer, ContainsComparesWholeTokensAndKeepsThePosition) {
    CTokenizer tokenizer(L"abc;def", L";", 0);
    // The second argument asks for a case-sensitive comparison when it is 1.
    EXPECT_EQ(tokenizer.Contains(L"ABC", 0), 1);
    EXPECT_EQ(tokenizer.Contains(L"ABC", 1), 0);
    EXPECT_EQ(tokenizer.Contains(L"de", 0), 0);
    CString token;
    tokenizer.GetNext(token);
    EXPECT_EQ(tokenizer.Contains(L"def", 1), 1);
    tokenizer.GetNext(token);
    EXPECT_EQ(token, L"def");
}

}  // namespace
