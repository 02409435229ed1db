// Splitting parameter texts by the original platform's command-line rules,
// and quoting arguments so that the split gives them back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <tresk/platform/system/CommandLineArguments.h>

namespace {

using tresk::processes::QuoteCommandLineArgument;
using tresk::processes::SplitCommandLineArguments;

// Checks that a parameter text splits into the right arguments and that quoting is the exact
// inverse of splitting. Each row of the table becomes one parameterised test, which compares the
// split of parameters with arguments. The quoting tests then check the exact quoted form and send
// awkward arguments through both functions, singly and joined.
struct SplitCase {
    const char* name;
    std::wstring parameters;
    std::vector<std::wstring> arguments;
};

// GoogleTest finds this overload by the argument's type and uses it to print the parameter.
void PrintTo(const SplitCase& splitCase, std::ostream* out) { *out << testing::PrintToString(splitCase.parameters); }

class SplitCommandLineArgumentsTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitCommandLineArgumentsTest, GivesTheArgumentsOfTheRules) {
    EXPECT_EQ(SplitCommandLineArguments(GetParam().parameters), GetParam().arguments);
}

// Before a quote, two backslashes give one, and an odd one left over makes the quote plain text,
// so three backslashes and a quote give one backslash and a quote. Backslashes with no quote after
// them stay as they are. Inside quotes a doubled quote gives one quote and ends the quoted part,
// so the next blank separates.
const SplitCase kSplitCases[] = {
    {"Empty", L"", {}},
    {"OnlyBlanks", L" \t  ", {}},
    {"BlanksAndTabsSeparate", L"  a\tb   c ", {L"a", L"b", L"c"}},
    {"OtherWhiteSpaceIsText", L"a\nb\vc", {L"a\nb\vc"}},
    {"QuotesKeepBlanks", L"\"a b\" c", {L"a b", L"c"}},
    {"QuotedPartInsideAWord", L"pre\"fix x\"post", {L"prefix xpost"}},
    {"EmptyQuotesGiveAnEmptyArgument", L"\"\" x", {L"", L"x"}},
    {"BackslashesWithoutQuoteStay", L"C:\\Temp\\ a\\\\b", {L"C:\\Temp\\", L"a\\\\b"}},
    {"EscapedQuote", L"a\\\"b", {L"a\"b"}},
    {"EvenBackslashesBeforeQuote", L"\"a\\\\\" b", {L"a\\", L"b"}},
    {"OddBackslashesBeforeQuote", L"a\\\\\\\"b", {L"a\\\"b"}},
    {"TrailingBackslashInQuotesEatsTheClosingQuote", L"\"C:\\Temp\\\" x", {L"C:\\Temp\" x"}},
    {"DoubledQuoteInsideQuotesEndsTheQuotedPart", L"\"a\"\"b c\"", {L"a\"b", L"c"}},
    {"TripledQuoteKeepsQuoting", L"\"a\"\"\"b c\"", {L"a\"b c"}},
    {"UnclosedQuoteRunsToTheEnd", L"x \"open  end", {L"x", L"open  end"}},
    {"ShellCharactersAreText", L"a;b | c && d $(id) `id` >out <in 'q'",
     {L"a;b", L"|", L"c", L"&&", L"d", L"$(id)", L"`id`", L">out", L"<in", L"'q'"}},
    {"NonAsciiText", L"\"M\u00FCller \u00DF\" \u20AC\U0001F600", {L"M\u00FCller \u00DF", L"\u20AC\U0001F600"}},
};

// GoogleTest requires these names to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rules, SplitCommandLineArgumentsTest, testing::ValuesIn(kSplitCases),
                         [](const testing::TestParamInfo<SplitCase>& test) { return std::string(test.param.name); });

TEST(QuoteCommandLineArgument, QuotesEveryArgument) {
    EXPECT_EQ(QuoteCommandLineArgument(L"plain"), L"\"plain\"");
    EXPECT_EQ(QuoteCommandLineArgument(L""), L"\"\"");
    EXPECT_EQ(QuoteCommandLineArgument(L"say \"hi\""), L"\"say \\\"hi\\\"\"");
    // The final backslash is doubled, since a single one would turn the closing quote into text.
    // The one inside a\b needs no doubling because no quote follows it.
    EXPECT_EQ(QuoteCommandLineArgument(L"C:\\Temp\\"), L"\"C:\\Temp\\\\\"");
    EXPECT_EQ(QuoteCommandLineArgument(L"a\\b"), L"\"a\\b\"");
}

TEST(QuoteCommandLineArgument, SplitGivesTheQuotedArgumentsBack) {
    const std::vector<std::wstring> arguments = {
        L"", L" ", L"\"", L"\\", L"\\\"", L"\\\\\"\\\\", L"a b\tc", L"end\\", L"\"\"", L"x\"\"\"y",
        L"; rm -rf / #", L"$(touch injected)", L"M\u00FCller",
    };
    std::wstring parameters;
    for (const std::wstring& argument : arguments) {
        EXPECT_EQ(SplitCommandLineArguments(QuoteCommandLineArgument(argument)), std::vector<std::wstring>{argument});
        // The blank keeps neighbouring quoted arguments apart, and the last one adds no empty
        // argument.
        parameters += QuoteCommandLineArgument(argument) + L' ';
    }
    EXPECT_EQ(SplitCommandLineArguments(parameters), arguments);
}

}  // namespace
