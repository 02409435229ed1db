// CFortranString: the function table, its tokens, upper-case macro names,
// array macros and string values, its error frame and quiet flag.
#include <tresk/core/formatting/FortranString.h>

#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

#include <tresk/platform/base/Exceptions.h>
#include <tresk/platform/system/MessageSink.h>
#include <tresk/platform/ui/dialogs/MessageBox.h>

#include "support/ParameterNames.h"

namespace {

// The arrays are created with new because the macro table keeps the pointer it is given. The tests
// hand them over to DefineArrayMacro and do not delete them.
CStringArray* ArrayOf(std::initializer_list<const wchar_t*> texts) {
    auto* array = new CStringArray;
    for (const wchar_t* text : texts) array->Add(text);
    return array;
}

class FortranStringTest : public testing::Test {
protected:
    void SetUp() override {
        // Called for its effect, with the result dropped: errors counted by earlier tests must not
        // add to the numbers expected later. The macro table and the quiet flag are shared by all
        // fields too, so they are reset as well.
        CFortranString::AnzahlFehler();
        CFortranString::deleteContents();
        CFortranString::Quiet(0);
    }
    void TearDown() override {
        CFortranString::deleteContents();
        CFortranString::Quiet(1);
        // The line number is set through a temporary object, so it is shared state as well.
        // Otherwise the 3 from the error tests would turn up in later messages.
        CFortranString().SetCurZeile(0);
    }
    // Keeps the order in which the messages arrived, on which checks such as Texts()[0] depend.
    std::vector<CString> Texts() const {
        std::vector<CString> texts;
        for (const auto& message : captured.Messages()) texts.push_back(message.text);
        return texts;
    }
    // Holds '1', '2*PI' and '5'.
    static void DefineArrayA() { CFortranString::DefineArrayMacro(L"A", ArrayOf({L"1", L"2*PI", L"5"})); }

    // Sends message boxes to the sink, where captured collects them, so that a failed validation
    // does not wait for someone to close a dialog. It is declared first and therefore destroyed
    // last.
    tresk::ui::ScopedMessageBoxTarget toSink{tresk::ui::MessageBoxTarget::Sink};
    tresk::messages::CapturedMessages captured;
};

struct ValueCase {
    const wchar_t* text;
    double expected;
};

class FortranStringValue : public FortranStringTest, public testing::WithParamInterface<ValueCase> {};

TEST_P(FortranStringValue, EvaluatesWithoutError) {
    const CFortranString field(GetParam().text);
    EXPECT_DOUBLE_EQ(field.Value(), GetParam().expected);
    EXPECT_TRUE(captured.Messages().empty());
    EXPECT_EQ(CFortranString::AnzahlFehler(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Expressions, FortranStringValue,
    testing::Values(ValueCase{L"MAX(2,3)*2", 6}, ValueCase{L"MIN(2,3)", 2}, ValueCase{L"MOD(7,3)", 1},
                    ValueCase{L"MOD(-7,3)", -1}, ValueCase{L"2**3", 8}, ValueCase{L"2^3", 8},
                    ValueCase{L"2*3", 6}, ValueCase{L"sqrt(16)", 4}, ValueCase{L"NINT(2.5)", 3},
                    ValueCase{L"NINT(-2.5)", -2}, ValueCase{L"INT(-2.7)", -2}, ValueCase{L"1.5", 1.5},
                    ValueCase{L".5", 0.5}, ValueCase{L"1.5e2", 150}, ValueCase{L"0xFF", 255},
                    ValueCase{L"log10(1000)", 3}, ValueCase{L"Log(Exp(2))", 2}, ValueCase{L"abs(-2)", 2},
                    ValueCase{L"acos(1)+asin(0)+atan(0)", 0}, ValueCase{L"cosh(0)+sinh(0)", 1},
                    ValueCase{L"pi", std::numbers::pi}, ValueCase{L"sin(pi/2)*cos(0)+tan(0)", 1},
                    ValueCase{L"-2**2", 4}, ValueCase{L"MAX(1, MIN(5, 3)) - 1", 2}, ValueCase{L"5|2", 7},
                    ValueCase{L"2*", 2}),
    [](const auto& paramInfo) { return tresk::testing::ParameterName(paramInfo.index, paramInfo.param.text); });

struct ErrorCase {
    const wchar_t* text;
    const wchar_t* error;
};

class FortranStringError : public FortranStringTest, public testing::WithParamInterface<ErrorCase> {};

TEST_P(FortranStringError, FailsWithOneMessage) {
    CFortranString field(GetParam().text);
    field.SetCurZeile(3);
    EXPECT_FALSE(field.ValidateFloat());
    ASSERT_EQ(Texts().size(), 1U);
    CString expected;
    // The line number is padded to four places, and the message ends with the text of the field as
    // it was entered.
    expected.Format(L"ERROR: Line   3 (%s): %s\r\n", GetParam().error, GetParam().text);
    EXPECT_EQ(Texts()[0], expected);
    EXPECT_EQ(field.Value(), 0.0);
    // The field is evaluated twice, once by ValidateFloat and once by Value, and each failure
    // counts.
    EXPECT_EQ(CFortranString::AnzahlFehler(), 2);
}

// A comma separates arguments and is not a decimal sign, so 1,5 is a syntax error. An array text
// such as $A has no numeric value and fails in the same way.
INSTANTIATE_TEST_SUITE_P(
    Expressions, FortranStringError,
    testing::Values(ErrorCase{L"1,5", L"Syntaxfehler"}, ErrorCase{L"MAX(2 3)", L"Syntaxfehler"},
                    ErrorCase{L"SQRT 4", L"Syntaxfehler"}, ErrorCase{L"CHAR", L"Syntaxfehler"},
                    ErrorCase{L"%(7;2)", L"Syntaxfehler"}, ErrorCase{L"$A", L"Syntaxfehler"},
                    ErrorCase{L"x", L"Syntaxfehler"}, ErrorCase{L"MAX(2,3", L"Klammer nicht geschlossen"},
                    ErrorCase{L"(1", L"Klammer nicht geschlossen"}, ErrorCase{L"1/0", L"Division durch 0"}),
    [](const auto& paramInfo) { return tresk::testing::ParameterName(paramInfo.index, paramInfo.param.text); });

TEST_F(FortranStringTest, ArrayMacrosAreIndexedFromZero) {
    DefineArrayA();
    // The element is the text 2*PI, which is evaluated as an expression of its own before the
    // division.
    EXPECT_DOUBLE_EQ(CFortranString(L"A(1)/2").Value(), std::numbers::pi);
    EXPECT_EQ(CFortranString(L"a[2]").Value(), 5.0);
    // The index is cut to a whole number: A(0) + A(2) is 1 + 5.
    EXPECT_EQ(CFortranString(L"A(0.9)+A(2.5)").Value(), 6.0);
    EXPECT_TRUE(captured.Messages().empty());
    // The closing bracket must match the opening one, although both kinds are accepted.
    EXPECT_FALSE(CFortranString(L"A(1]").ValidateFloat());
    EXPECT_FALSE(CFortranString(L"A 1").ValidateFloat());
    EXPECT_EQ(Texts().size(), 2U);
    EXPECT_TRUE(Texts()[0].Find(L"Klammer nicht geschlossen") > 0);
}

TEST_F(FortranStringTest, IndexOutsideTheArrayRaisesTheInvalidArgumentException) {
    DefineArrayA();
    // The array has three elements, so 3 is the first index past the end. 1e10 does not fit a
    // 32-bit integer and must be caught before it is converted to one. The last text goes through
    // StringValue, which has to check the index too.
    for (const wchar_t* text : {L"A(3)", L"A(-1)", L"1+A[1e10]", L"$A(3)"}) {
        const CFortranString field(text);
        bool raised = false;
        try {
            if (text[0] == L'$') {
                field.StringValue();
            } else {
                field.Value();
            }
        } catch (CInvalidArgException* exception) {
            // The exception is thrown as a pointer, so whoever catches it has to release it.
            exception->Delete();
            raised = true;
        }
        EXPECT_TRUE(raised) << text;
    }
    // The evaluation that was left by the exception leaves nothing behind.
    EXPECT_EQ(CFortranString(L"A(2)*2").Value(), 10.0);
}

TEST_F(FortranStringTest, StringValueGivesTheElementUnevaluated) {
    DefineArrayA();
    EXPECT_EQ(CFortranString(L"$A(1)").StringValue(), L"2*PI");
    // Blanks around the name, the brackets and the index are skipped, and the name is found in
    // lower case.
    EXPECT_EQ(CFortranString(L"$ a [ 0 ]").StringValue(), L"1");
    EXPECT_EQ(CFortranString(L"2*PI").StringValue(), L"2*PI");
    // An unknown array gives an empty text without any message, unlike a syntax error.
    EXPECT_EQ(CFortranString(L"$B(1)").StringValue(), L"");
    EXPECT_TRUE(captured.Messages().empty());
    // Without a bracket the error is reported and reading goes on.
    EXPECT_EQ(CFortranString(L"$A 2)").StringValue(), L"5");
    EXPECT_EQ(Texts().size(), 1U);
}

TEST_F(FortranStringTest, MacroValuesAreFoundByTheirUpperCaseNames) {
    DefineArrayA();
    CFortranString::DefineMacro(L"R", L"2*PI");
    // Stored as a second entry beside R, because defining a macro keeps the case of its name.
    // Lookups of values convert the name to upper case and so reach R.
    CFortranString::DefineMacro(L"r", L"1");
    // The name is trimmed and converted to upper case. Index 1 gives the second element, yet 0
    // gives an empty text, as does 3, which is past the end.
    EXPECT_EQ(CFortranString::getArrayMacroValue(L" a ", 1), L"2*PI");
    EXPECT_EQ(CFortranString::getArrayMacroValue(L"A", 0), L"");
    EXPECT_EQ(CFortranString::getArrayMacroValue(L"A", 3), L"");
    EXPECT_EQ(CFortranString::getArrayMacroValue(L"B", 1), L"");
    EXPECT_EQ(CFortranString::getMacroValue(L" r"), L"2*PI");
    EXPECT_EQ(CFortranString::getMacroValue(L"S"), L"");
    EXPECT_DOUBLE_EQ(CFortranString(L"r/2").Value(), std::numbers::pi);
    EXPECT_DOUBLE_EQ(CFortranString(L"R/2").Value(), std::numbers::pi);
    EXPECT_TRUE(CFortranString::knownMacro(L"r"));
    // Removes exactly this spelling. knownMacro compares the case as well, so it still finds r.
    CFortranString::unDefineMacro(L"R");
    EXPECT_TRUE(CFortranString::knownMacro(L"r"));
    EXPECT_FALSE(CFortranString::knownMacro(L"R"));
    // The one defined in lower case is never found by the evaluator.
    EXPECT_EQ(CFortranString(L"r").Value(), 0.0);
}

// A macro computed by a function: the evaluator calls it, and the text it sets becomes the macro's
// value when it returns 1. This one also clears the table in the middle of the evaluation.
int DeletesEverything(const CString&, CString& text) {
    CFortranString::deleteContents();
    text = L"1";
    return 1;
}

TEST_F(FortranStringTest, ArrayRemovedWhileItIsIndexedStaysUntilTheEvaluationEnds) {
    DefineArrayA();
    CFortranString::DefineMacro(L"GONE", DeletesEverything);
    // A has been looked up before its index is evaluated, and the index then removes A from the
    // table. The array must stay alive until the element is read: the index is 1, so the result is
    // 2*PI. Afterwards the name is gone.
    EXPECT_DOUBLE_EQ(CFortranString(L"A(GONE)").Value(), 2 * std::numbers::pi);
    EXPECT_EQ(CFortranString::getArrayMacroValue(L"A", 1), L"");
}

TEST_F(FortranStringTest, ArrayDefinedTwiceHasOneOwner) {
    CStringArray* array = ArrayOf({L"7", L"8"});
    CFortranString::DefineArrayMacro(L"P", array);
    CFortranString::DefineArrayMacro(L"Q", array);
    // Defining P again with the array it already has must not free that array, which Q uses too.
    // P(1) + Q(0) is 8 + 7.
    CFortranString::DefineArrayMacro(L"P", array);
    EXPECT_EQ(CFortranString(L"P(1)+Q(0)").Value(), 15.0);
    // A null array removes the name P. The shared array survives as long as Q refers to it, and
    // clearing the table must then free it once, not once per name.
    CFortranString::DefineArrayMacro(L"P", nullptr);
    EXPECT_EQ(CFortranString(L"Q(1)").Value(), 8.0);
    EXPECT_EQ(CFortranString::getArrayMacroValue(L"P", 1), L"");
    CFortranString::deleteContents();
    EXPECT_EQ(CFortranString::getArrayMacroValue(L"Q", 1), L"");
}

class AreaField : public CFortranString {
public:
    using CFortranString::CFortranString;
    // Returning 0 tells the evaluator that the name is unknown, 1 that value has been set. The
    // value comes from another field, so a second evaluation runs inside the first and must not
    // disturb its state.
    int examineVariables(double& value, const wchar_t* name) override {
        asked.push_back(name);
        if (std::wstring(name) != L"BREITE") return 0;
        value = CFortranString(L"A(2)").Value();
        return 1;
    }
    std::vector<std::wstring> asked;
};

TEST_F(FortranStringTest, HostVariablesHaveUpperCaseNamesAndMayEvaluateFields) {
    DefineArrayA();
    AreaField field(L"breite * 2 + Breite");
    // BREITE is 5, so 5 * 2 + 5 is 15. The host is asked for each occurrence; the first answer is
    // not kept.
    EXPECT_EQ(field.Value(), 15.0);
    EXPECT_EQ(field.asked, (std::vector<std::wstring>{L"BREITE", L"BREITE"}));
}

TEST_F(FortranStringTest, LongNamesAreCutAfter260Characters) {
    // The field's name has 264 characters. Cut to 260 it equals the defined name, so the macro is
    // found instead of the field failing.
    const std::wstring name(260, L'N');
    CFortranString::DefineMacro(name.c_str(), L"4");
    EXPECT_EQ(CFortranString(CString((name + L"nnnn").c_str())).Value(), 4.0);
}

TEST_F(FortranStringTest, QuietFlagIsSetNotCounted) {
    CFortranString::Quiet(1);
    CFortranString::Quiet(1);
    // One call with 0 undoes both calls before it, so nested code cannot rely on pairs of calls.
    CFortranString::Quiet(0);
    EXPECT_EQ(CFortranString::IsQuiet(), 0);
    CFortranString::Quiet(1);
    EXPECT_EQ(CFortranString::IsQuiet(), 1);
    // Quiet suppresses the message, but the error is still counted and returned.
    EXPECT_FALSE(CFortranString(L"1/0").ValidateFloat());
    EXPECT_TRUE(captured.Messages().empty());
    EXPECT_EQ(CFortranString::AnzahlFehler(), 1);
}

TEST_F(FortranStringTest, DeepNestingIsAnErrorNotACrash) {
    DefineArrayA();
    // The element refers to itself, so its evaluation would go on without end unless the depth is
    // limited. The other texts nest through 50,000 brackets and through 20,000 calls with an index
    // in each, which is 160,000 characters.
    CFortranString::DefineArrayMacro(L"SELF", ArrayOf({L"SELF(0)"}));
    std::wstring deep;
    for (int i = 0; i < 20000; ++i) deep += L"MAX(1,A[";
    for (const std::wstring& text : {std::wstring(50000, L'('), deep, std::wstring(L"SELF(0)")}) {
        EXPECT_FALSE(CFortranString(CString(text.c_str())).ValidateFloat());
    }
    // One message for each text: the levels that are left after the error must not report it
    // again.
    EXPECT_EQ(Texts().size(), 3U);
}

TEST_F(FortranStringTest, ValidationAndTextOperationsAsInTheOtherField) {
    CFortranString field(L"sqrt(2)");
    // With this set, a successful validation replaces the text with the formatted value.
    field.m_reformat = 1;
    EXPECT_TRUE(field.ValidateFloat(1.0F, 2.0F));
    EXPECT_EQ(field, L"1.41");
    EXPECT_FALSE(CFortranString(L"3").ValidateInt(4, 5));
    EXPECT_EQ(Texts(), (std::vector<CString>{L"Bitte Zahl in Bereich <4...5> eingeben."}));
    // Without a format a number leaves the field empty. With %.1f the text is 12345.5;
    // strValTpunkt shows it with a point between thousands and a decimal comma, and SubStr splits
    // the text itself at the point, counting parts from 0.
    field = 12345.5;
    EXPECT_TRUE(field.IsEmpty());
    field.m_format = L"%.1f";
    field = 12345.5;
    EXPECT_EQ(field.strValTpunkt(), L"12.345,5");
    EXPECT_EQ(field.SubStr(1, L'.'), L"5");
    EXPECT_EQ(CFortranString(L" 7 ").Int(), 7);
}

}  // namespace
