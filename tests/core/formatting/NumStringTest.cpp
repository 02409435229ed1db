// CNumString: evaluation, the errors and their messages, macros and host
// variables, validation with and without a range, assignments, the quiet
// counter and the text operations.
#include <tresk/core/formatting/NumString.h>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include <tresk/platform/system/MessageSink.h>
#include <tresk/platform/ui/dialogs/MessageBox.h>

#include "support/ParameterNames.h"
#include "support/ScopedEnglish.h"

namespace {

// The error count, the macros and the current line number are shared by all CNumString objects, so
// each test has to begin and end with them cleared. SetUp calls AnzahlFehler for its side effect,
// since reading the count also resets it. TearDown sets the line number through a temporary, which
// is why later tests can expect "in Zeile: 0".
class NumStringTest : public testing::Test {
protected:
    void SetUp() override {
        CNumString::AnzahlFehler();
        CNumString::deleteContents();
    }
    void TearDown() override {
        CNumString::deleteContents();
        CNumString().SetCurZeile(0);
    }
    // Reduces the captured messages to their texts, in order of arrival, so that a test can
    // compare the whole list at once.
    std::vector<CString> Texts() const {
        std::vector<CString> texts;
        for (const auto& message : captured.Messages()) texts.push_back(message.text);
        return texts;
    }
    tresk::ui::ScopedMessageBoxTarget toSink{tresk::ui::MessageBoxTarget::Sink};
    tresk::messages::CapturedMessages captured;
};

struct ValueCase {
    const wchar_t* text;
    double expected;
};

class NumStringValue : public NumStringTest, public testing::WithParamInterface<ValueCase> {};

// The count and the sink are checked as well as the value, because a failed evaluation returns 0
// and would otherwise look like a correct "sin(0)".
TEST_P(NumStringValue, EvaluatesWithoutError) {
    const CNumString field(GetParam().text);
    EXPECT_DOUBLE_EQ(field.Value(), GetParam().expected);
    EXPECT_EQ(CNumString::AnzahlFehler(), 0);
    EXPECT_TRUE(captured.Messages().empty());
}

// Several rows fix how the grammar binds. In "0x1E+1" the E is a hex digit and not an exponent,
// giving 30 + 1. In "-2^2" the sign binds before the power, giving (-2)^2 = 4. "8/2/2" groups from
// the left. "%(-7;2)" takes the sign of the dividend, since -7 = -3*2 - 1. Comma and point both
// serve as decimal mark.
INSTANTIATE_TEST_SUITE_P(
    Expressions, NumStringValue,
    testing::Values(ValueCase{L"2*(3,5+1)", 9}, ValueCase{L"1,5e2", 150}, ValueCase{L",5", 0.5},
                    ValueCase{L"0x1E", 30}, ValueCase{L"0xFF", 255}, ValueCase{L"0x1a", 26},
                    ValueCase{L"0x1E+1", 31}, ValueCase{L"0xFFFFFFFF", 4294967295.0}, ValueCase{L"12x3", 12},
                    ValueCase{L"2^3", 8}, ValueCase{L"2^-1", 0.5}, ValueCase{L"-2^2", 4}, ValueCase{L"--3", 3},
                    ValueCase{L"7|8", 15}, ValueCase{L"%(17;5)", 2}, ValueCase{L"%(-7;2)", -1},
                    ValueCase{L"sin(0)", 0}, ValueCase{L"SIN(0)", 0}, ValueCase{L"Cos(0)", 1},
                    ValueCase{L"pi", std::numbers::pi}, ValueCase{L"PI/4", std::numbers::pi / 4},
                    ValueCase{L"3*", 3}, ValueCase{L" 10 - 2 - 3 ", 5}, ValueCase{L"8/2/2", 2},
                    ValueCase{L"1,5E-3*2", 0.003}, ValueCase{L"2.5e+1", 25}),
    [](const auto& paramInfo) { return tresk::testing::ParameterName(paramInfo.index, paramInfo.param.text); });

struct ErrorCase {
    const wchar_t* text;
    const wchar_t* error;
};

class NumStringError : public NumStringTest, public testing::WithParamInterface<ErrorCase> {};

TEST_P(NumStringError, FailsWithOneMessage) {
    CNumString field(GetParam().text);
    field.SetCurZeile(7);
    EXPECT_EQ(field.Value(), 0.0);
    // The messages are checked before Int and ValidateFloat run, because each of those evaluates
    // the text again and reports once more.
    ASSERT_EQ(Texts().size(), 1U);
    EXPECT_EQ(Texts()[0], CString(GetParam().error) + L"\r\nin Zeile: 7\r\n" + GetParam().text);
    EXPECT_EQ(field.Int(), 0);
    EXPECT_FALSE(field.ValidateFloat());
    // Three evaluations, Value, Int and ValidateFloat, make three errors. The second read gives 0
    // because the first one reset the count.
    EXPECT_EQ(CNumString::AnzahlFehler(), 3);
    EXPECT_EQ(CNumString::AnzahlFehler(), 0);
}

// Powers do not chain, a function needs its parenthesis, and ';' is refused outside "%(...)".
// "1/(2-2)+5" must give 0 and not 5: an error discards the whole result. In "%(-2147483648;-1)"
// the quotient 2147483648 does not fit a 32-bit int, which makes the remainder undefined in C++,
// so it is reported like a zero divisor.
INSTANTIATE_TEST_SUITE_P(
    Expressions, NumStringError,
    testing::Values(ErrorCase{L"3 4", L"Syntaxfehler"}, ErrorCase{L"x", L"Syntaxfehler"},
                    ErrorCase{L"2^3^2", L"Syntaxfehler"}, ErrorCase{L"SIN 1", L"Syntaxfehler"},
                    ErrorCase{L"2 SIN(1)", L"Syntaxfehler"}, ErrorCase{L"1;2", L"Syntaxfehler"},
                    ErrorCase{L"1\n", L"Syntaxfehler"}, ErrorCase{L"#", L"Syntaxfehler"},
                    ErrorCase{L"%5", L"Syntaxfehler"}, ErrorCase{L"(1+2", L"Klammer nicht geschlossen"},
                    ErrorCase{L"SIN(1", L"Klammer nicht geschlossen"}, ErrorCase{L"1/0", L"Division durch 0"},
                    ErrorCase{L"1/(2-2)+5", L"Division durch 0"}, ErrorCase{L"%(5;0)", L"Division durch 0"},
                    ErrorCase{L"%(-2147483648;-1)", L"Division durch 0"}),
    [](const auto& paramInfo) { return tresk::testing::ParameterName(paramInfo.index, paramInfo.param.text); });

// An empty field counts as 0 when evaluated, yet a range check refuses it even where the range
// contains 0, as -1 to 1 does. A range therefore also makes an entry mandatory.
TEST_F(NumStringTest, EmptyTextIsZeroAndValidButOutOfEveryRange) {
    CNumString field(L"");
    EXPECT_EQ(field.Value(), 0.0);
    EXPECT_TRUE(field.ValidateFloat());
    EXPECT_TRUE(field.ValidateInt());
    EXPECT_TRUE(captured.Messages().empty());
    EXPECT_FALSE(field.ValidateFloat(-1.0F, 1.0F));
    EXPECT_FALSE(field.ValidateInt(-1, 1));
    // The float bounds are written with two decimals and padded to five characters, hence the
    // blank before 1.00 and none before -1.00. Whole-number bounds are not padded.
    EXPECT_EQ(Texts(), (std::vector<CString>{L"Bitte Zahl in Bereich <-1.00... 1.00> eingeben.",
                                             L"Bitte Zahl in Bereich <-1...1> eingeben."}));
    EXPECT_EQ(CNumString::AnzahlFehler(), 2);
}

TEST_F(NumStringTest, RangesIncludeTheirBoundsAndRefuseWhatIsNotANumber) {
    EXPECT_TRUE(CNumString(L"10").ValidateFloat(1.0F, 10.0F));
    // 0,5*2 is exactly 1, the lower bound, while the line before meets the upper one.
    EXPECT_TRUE(CNumString(L"0,5*2").ValidateInt(1, 10));
    EXPECT_TRUE(captured.Messages().empty());
    EXPECT_FALSE(CNumString(L"10,01").ValidateFloat(1.0F, 10.0F));
    // The value is compared, not its whole-number display form.
    EXPECT_FALSE(CNumString(L"5/2").ValidateInt(3, 10));
    // The square root of -1 is not a number and so in no range.
    EXPECT_FALSE(CNumString(L"(0-1)^0,5").ValidateFloat(-1000.0F, 1000.0F));
    EXPECT_EQ(Texts(), (std::vector<CString>{L"Bitte Zahl in Bereich < 1.00...10.00> eingeben.",
                                             L"Bitte Zahl in Bereich <3...10> eingeben.",
                                             L"Bitte Zahl in Bereich <-1000.00...1000.00> eingeben."}));
}

// With m_reformat at 0 a successful validation leaves the typed expression alone. With 1 it
// replaces the text by the formatted result.
TEST_F(NumStringTest, ReformatFlagRewritesValidatedTexts) {
    CNumString quarter(L"1/4");
    CNumString half(L"7/2");
    CNumString third(L"1/3");
    third.m_format = L"%.3f";
    EXPECT_TRUE(quarter.ValidateFloat());
    EXPECT_EQ(quarter, L"1/4");
    // The text constructor leaves the format empty: "%.02f" stands in.
    quarter.m_reformat = half.m_reformat = third.m_reformat = 1;
    EXPECT_TRUE(quarter.ValidateFloat());
    EXPECT_EQ(quarter, L"0.25");
    // ValidateInt writes a whole number and does not use the float format: 3.5 becomes "4", where
    // "%.02f" would give "3.50".
    EXPECT_TRUE(half.ValidateInt(0, 10));
    EXPECT_EQ(half, L"4");
    EXPECT_TRUE(third.ValidateFloat());
    EXPECT_EQ(third, L"0.333");
    CNumString broken(L"1/0");
    broken.m_reformat = 1;
    // A failed validation must not rewrite the text, or the typed expression would be lost.
    EXPECT_FALSE(broken.ValidateFloat());
    EXPECT_EQ(broken, L"1/0");
}

TEST_F(NumStringTest, ConstructionAndAssignment) {
    // The constructor takes "%.1f" as a format and leaves the text empty, whereas "%(17;5)" and
    // "%5" in the tables above remain expressions although they start with the same character.
    const CNumString withFormat(L"%.1f");
    EXPECT_TRUE(withFormat.IsEmpty());
    EXPECT_EQ(withFormat.m_format, L"%.1f");
    CNumString field(L"2*3");
    EXPECT_EQ(field, L"2*3");
    EXPECT_TRUE(field.m_format.IsEmpty());
    // The text constructor left no format, so assigning a number produces an empty text and not a
    // default notation.
    field = 2.5;
    EXPECT_TRUE(field.IsEmpty());
    // The width of 8 would pad pi to "   3.142". The assignment strips the blanks.
    field.m_format = L"%8.3f";
    field = std::numbers::pi;
    EXPECT_EQ(field, L"3.142");
    field = 0.5F;
    EXPECT_EQ(field, L"0.500");
    // Assigning an int ignores m_format, which would have given "-42.000".
    field = -42;
    EXPECT_EQ(field, L"-42");
    field = L"  1 + 2 \t";
    EXPECT_EQ(field, L"1 + 2");
    field = CString(L" x ");
    EXPECT_EQ(field, L"x");
    // The cast gives the null the type of a text pointer, so the text assignment is chosen. Null
    // then acts like an empty text.
    field = static_cast<const wchar_t*>(nullptr);
    EXPECT_TRUE(field.IsEmpty());
    CNumString plain;
    EXPECT_EQ(plain.m_format, L"%.02f");
    EXPECT_EQ(plain.m_reformat, 0);
    plain = 1.0 / 3;
    EXPECT_EQ(plain, L"0.33");
    EXPECT_FLOAT_EQ(CNumString(L"1/3").Float(), 1.0F / 3);
    // Int cuts -3.5 towards zero, giving -3, unlike the reformatting in ValidateInt, which turned
    // 3.5 into "4".
    EXPECT_EQ(CNumString(L"-7/2").Int(), -3);
}

// Macro names are case-sensitive, unlike function names such as SIN and sin. A macro's text is
// evaluated when it is used, not when it is defined: D gives 3*2 = 6 while R is 3, and fails once
// R is gone.
TEST_F(NumStringTest, TextMacrosStandForExpressions) {
    CNumString::DefineMacro(L"R", L"2*PI");
    EXPECT_DOUBLE_EQ(CNumString(L"R/2").Value(), std::numbers::pi);
    EXPECT_TRUE(CNumString::knownMacro(L"R"));
    EXPECT_FALSE(CNumString::knownMacro(L"r"));
    EXPECT_EQ(CNumString(L"r").Value(), 0.0);
    // Defining a name again replaces its earlier text.
    CNumString::DefineMacro(L"R", L"3");
    CNumString::DefineMacro(L"D", L"R*2");
    EXPECT_EQ(CNumString(L"D+R").Value(), 9.0);
    CNumString::unDefineMacro(L"R");
    EXPECT_FALSE(CNumString::knownMacro(L"R"));
    EXPECT_EQ(CNumString(L"D").Value(), 0.0);
    ASSERT_EQ(Texts().size(), 2U);
    // A macro's error names the macro's text.
    EXPECT_EQ(Texts()[1], L"Syntaxfehler\r\nin Zeile: 0\r\nR*2");
}

// A function macro answers through `text`, which is then evaluated like an expression: "0,25 * 2"
// gives 0.5. Its return value of 0 means that it does not know the name.
int WallThickness(const CString& name, CString& text) {
    if (name != L"WALL") return 0;
    text = L"0,25 * 2";
    return 1;
}

int Nothing(const CString&, CString&) { return 0; }

TEST_F(NumStringTest, FunctionMacrosComeBeforeTextMacros) {
    CNumString::DefineMacro(L"WALL", L"99");
    // This does not overwrite the text macro of the same name, as both kinds are kept. The
    // function wins: 0.5*4 = 2, not 99*4 = 396.
    CNumString::DefineMacro(L"WALL", WallThickness);
    EXPECT_EQ(CNumString(L"WALL*4").Value(), 2.0);
    // A function macro that declines leaves the name to the text macro.
    CNumString::DefineMacro(L"WALL", Nothing);
    EXPECT_EQ(CNumString(L"WALL").Value(), 99.0);
    CNumString::unDefineMacro(L"WALL");
    CNumString::DefineMacro(L"WALL", WallThickness);
    // Clears function macros too, so WALL is afterwards an unknown name and evaluates to 0 with an
    // error.
    CNumString::deleteContents();
    EXPECT_EQ(CNumString(L"WALL").Value(), 0.0);
}

// Runs a complete second evaluation while the outer one is still in progress. The outer position
// and intermediate values must survive it, or "1+NINE*2" would not come to 1 + 9*2 = 19.
int EvaluatesAnotherField(const CString&, CString& text) {
    text.Format(L"%g", CNumString(L"(1+2)*3").Value());
    return 1;
}

TEST_F(NumStringTest, FunctionMacroMayEvaluateAnotherField) {
    CNumString::DefineMacro(L"NINE", EvaluatesAnotherField);
    EXPECT_EQ(CNumString(L"1+NINE*2").Value(), 19.0);
}

// A refers to itself directly, B and C through each other. The failure at the innermost level must
// be reported once per field, not again at each level on the way out.
TEST_F(NumStringTest, MacrosThatReferToThemselvesFailOnceWithoutEnd) {
    CNumString::DefineMacro(L"A", L"A+1");
    CNumString::DefineMacro(L"B", L"C*C");
    CNumString::DefineMacro(L"C", L"B+B");
    EXPECT_FALSE(CNumString(L"A").ValidateFloat());
    EXPECT_FALSE(CNumString(L"2*B").ValidateFloat());
    ASSERT_EQ(Texts().size(), 2U);
    EXPECT_TRUE(Texts()[0].Find(L"Syntaxfehler") == 0);
    EXPECT_EQ(CNumString::AnzahlFehler(), 2);
    // Afterwards evaluation works as before.
    EXPECT_EQ(CNumString(L"2+2").Value(), 4.0);
}

// No macro here contains itself, so a check for cycles alone would not stop M0. The texts may name
// macros that do not exist yet, because a definition is not evaluated.
TEST_F(NumStringTest, MacrosThatMultiplyEachOtherGiveUpInsteadOfRunningForEver) {
    // M0 names M1 twice, M1 names M2 twice, and so on: 2^40 texts.
    for (int i = 0; i < 40; ++i) {
        CString name;
        CString text;
        name.Format(L"M%d", i);
        text.Format(L"M%d+M%d", i + 1, i + 1);
        CNumString::DefineMacro(name, text);
    }
    CNumString::DefineMacro(L"M40", L"1");
    EXPECT_FALSE(CNumString(L"M0").ValidateFloat());
    EXPECT_EQ(Texts().size(), 1U);
    // Below the bound the macros work: M30 stands for 2^10 texts.
    EXPECT_EQ(CNumString(L"M30").Value(), 1024.0);
}

// Without a limit on nesting, a parser that calls itself for each parenthesis or function would
// exhaust the stack on these inputs.
TEST_F(NumStringTest, DeepNestingIsAnErrorNotACrash) {
    const std::wstring open(100000, L'(');
    EXPECT_FALSE(CNumString(CString((open + L"1").c_str())).ValidateFloat());
    std::wstring sines;
    for (int i = 0; i < 20000; ++i) sines += L"sin(";
    EXPECT_FALSE(CNumString(CString(sines.c_str())).ValidateFloat());
    EXPECT_EQ(Texts().size(), 2U);
    // Signs do not nest: any number of them is fine.
    EXPECT_EQ(CNumString(CString((std::wstring(100000, L'-') + L"2").c_str())).Value(), 2.0);
    // The limit must still admit 150 levels, which bounds it from below.
    const std::wstring nested = std::wstring(150, L'(') + L"2" + std::wstring(150, L')');
    EXPECT_EQ(CNumString(CString(nested.c_str())).Value(), 2.0);
}

// A host that overrides both hooks. The using-declaration for operator= is needed because the
// assignment operators the compiler declares for this class hide those of the base.
class LengthField : public CNumString {
public:
    using CNumString::CNumString;
    using CNumString::operator=;
    // The name is recorded before it is compared, so declined names show up too. Wrapping it in
    // std::wstring compares characters and not pointers.
    int examineVariables(double& value, const wchar_t* name) override {
        asked.push_back(name);
        if (std::wstring(name) != L"Länge_1") return 0;
        value = 2.5;
        return 1;
    }
    // The base is not called, so these errors reach neither the sink nor the shared count.
    void ErrorPrint(const CString& message) override { reported.push_back(message); }
    std::vector<std::wstring> asked;
    std::vector<CString> reported;
};

TEST_F(NumStringTest, HostResolvesItsVariables) {
    LengthField field;
    field = L"Länge_1*2";
    EXPECT_EQ(field.Value(), 5.0);
    EXPECT_EQ(field.asked, (std::vector<std::wstring>{L"Länge_1"}));
    // Keywords and macros are not asked for.
    CNumString::DefineMacro(L"M", L"1");
    field = L"PI+M";
    EXPECT_TRUE(field.ValidateFloat());
    // Still the one question from the first evaluation.
    EXPECT_EQ(field.asked.size(), 1U);
}

// Success must not be derived from the shared count, which stays at 0 here because the override
// does not count.
TEST_F(NumStringTest, ErrorFailsTheEvaluationAlsoWhenErrorPrintDoesNotCount) {
    LengthField field;
    field = L"1/0";
    EXPECT_FALSE(field.ValidateFloat());
    EXPECT_EQ(field.Value(), 0.0);
    ASSERT_EQ(field.reported.size(), 2U);
    EXPECT_EQ(field.reported[0], L"Division durch 0\r\nin Zeile: 0\r\n1/0");
    EXPECT_EQ(CNumString::AnzahlFehler(), 0);
    EXPECT_TRUE(captured.Messages().empty());
}

TEST_F(NumStringTest, QuietCounterNestsAndStillCounts) {
    // At zero this has no effect. If the counter went to -1, the two increments and one decrement
    // below would end at 0, and messages would appear.
    CNumString::Quiet(0);
    EXPECT_EQ(CNumString::IsQuiet(), 0);
    CNumString::Quiet(1);
    CNumString::Quiet(1);
    CNumString::Quiet(0);
    EXPECT_NE(CNumString::IsQuiet(), 0);
    EXPECT_FALSE(CNumString(L"(").ValidateFloat());
    EXPECT_TRUE(captured.Messages().empty());
    EXPECT_EQ(CNumString::AnzahlFehler(), 1);
    CNumString::Quiet(0);
    EXPECT_EQ(CNumString::IsQuiet(), 0);
    // The one message expected below is this one: an error suppressed while quiet is not delivered
    // later.
    CNumString(L"(").stdError(CNumString::invalidCharacter);
    EXPECT_EQ(Texts(), (std::vector<CString>{L"Ungültiges Zeichen\r\nin Zeile: 0\r\n("}));
}

TEST_F(NumStringTest, ErrorTextsAreTranslated) {
    // The German text is the key of each entry. A translation is used just when its placeholders
    // agree with the original: "%s" would read the int line number as a pointer.
    const tresk::testing::ScopedEnglish english{
        {L"Division durch 0", L"Division by zero"},
        {L"Bitte Zahl in Bereich <%d...%d> eingeben.", L"Please enter a number in <%d...%d>."},
        // Reads its argument differently: refused, the German text stays.
        {L"in Zeile: %d", L"in line: %s"},
    };
    EXPECT_FALSE(CNumString(L"1/0").ValidateFloat());
    EXPECT_FALSE(CNumString(L"5").ValidateInt(1, 2));
    EXPECT_EQ(Texts(), (std::vector<CString>{L"Division by zero\r\nin Zeile: 0\r\n1/0",
                                             L"Please enter a number in <1...2>."}));
}

// Positions count from 0 and adjacent separators enclose empty fields, so "x" in ";;x" is number
// 2. An empty result does not tell an empty field from a position out of range.
TEST_F(NumStringTest, SubStrGivesTheFieldBetweenSeparators) {
    CNumString field(L"a;bc;d");
    EXPECT_EQ(field.SubStr(0, L';'), L"a");
    EXPECT_EQ(field.SubStr(1, L';'), L"bc");
    EXPECT_EQ(field.SubStr(2, L';'), L"d");
    EXPECT_EQ(field.SubStr(3, L';'), L"");
    EXPECT_EQ(field.SubStr(-1, L';'), L"");
    EXPECT_EQ(CNumString(L";;x").SubStr(2, L';'), L"x");
}

// Works on the text itself. The last point becomes the comma, and the digits before it are grouped
// in threes from the right; a leading minus is not counted as a digit, so "-123" gets no point.
TEST_F(NumStringTest, StrValTpunktWritesGermanNotation) {
    const struct {
        const wchar_t* text;
        const wchar_t* expected;
    } cases[] = {
        {L"1234567.891", L"1.234.567,891"}, {L"123", L"123"},   {L"1234", L"1.234"},  {L"0.5", L"0,5"},
        {L".5", L",5"},                     {L"-123", L"-123"}, {L"-1234.5", L"-1.234,5"}, {L"", L""},
        {L"1.2.3", L"1.2,3"},
    };
    for (const auto& c : cases) EXPECT_EQ(CNumString(c.text).strValTpunkt(), c.expected) << c.text;
}

}  // namespace
