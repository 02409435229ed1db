// Running sums: values added up from the frames written, German grouping of
// the shown sums, and numbers that are huge, negative or no numbers.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <tresk/print/engine/PrintEngine.h>

namespace {

// The new object keeps its default type, which counts as a text. The returned pointer refers to
// the very object in the frame's list, so a test can read the text after UpdateSums has rewritten
// it.
PRINTOBJ* AddText(CPagePart& frame, const wchar_t* variable, const wchar_t* text) {
    auto* object = new PRINTOBJ;
    object->variable = variable;
    object->text = text;
    frame.objects.AddTail(object);
    return object;
}

// The name becomes part of the generated test's name, so it has to be unique and made of letters
// and digits. The number has a decimal point, as C formatting writes it, and the expected text has
// German separators.
struct GroupingCase {
    const char* name;
    const wchar_t* number;
    int decimals;
    const wchar_t* expected;
};

class FormatNumberGrouped : public testing::TestWithParam<GroupingCase> {};

TEST_P(FormatNumberGrouped, GroupsThousandsAndCutsTheFraction) {
    EXPECT_EQ(CPrintEngine::FormatNumberGrouped(GetParam().number, GetParam().decimals), GetParam().expected);
}

// The sign must stay out of the grouping: "-244" counted as four characters would become "-.244".
// Digits beyond the wanted decimals are dropped, so 0.999 gives 0,99, and a number without a point
// gets no zeros added. Infinity and nan pass through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Numbers, FormatNumberGrouped,
    testing::Values(GroupingCase{"TwoDecimals", L"1244.500000", 2, L"1.244,50"},
                    GroupingCase{"NoDecimals", L"12.500000", 0, L"12"},
                    GroupingCase{"Millions", L"1234567.891000", 2, L"1.234.567,89"},
                    GroupingCase{"CutNotRounded", L"0.999", 2, L"0,99"},
                    GroupingCase{"NegativeDecimalsCountAsNone", L"5.5", -3, L"5"},
                    GroupingCase{"Empty", L"", 2, L""},
                    GroupingCase{"NoPoint", L"1000", 2, L"1.000"},
                    GroupingCase{"LeadingPoint", L".25", 2, L"0,25"},
                    GroupingCase{"NegativeKeepsSignBeforeDigits", L"-244.500000", 2, L"-244,50"},
                    GroupingCase{"NegativeThousands", L"-1244.5", 1, L"-1.244,5"},
                    GroupingCase{"Infinity", L"inf", 2, L"inf"},
                    GroupingCase{"NegativeInfinity", L"-inf", 2, L"-inf"},
                    GroupingCase{"NotANumber", L"nan", 2, L"nan"}),
    [](const testing::TestParamInfo<GroupingCase>& testCase) { return std::string(testCase.param.name); });

TEST(PrintSums, FramesAddUpAndSumObjectsShowTheTotal) {
    const std::unique_ptr<CPrintEngine> engine(CPrintEngine::newInstance(nullptr));
    engine->m_aSums.Add(USUM{L"Betrag", 0.0, 2});
    engine->m_aSums.Add(USUM{L"Menge", 0.0, 0});

    CPagePart rows;
    // "1.234,50" is read as 1234.5, its point grouping thousands, and 10 more make 1244.5. "3 Stk"
    // counts as 3, its leading number.
    AddText(rows, L"Betrag", L"1.234,50");
    AddText(rows, L"Betrag", L"10");
    AddText(rows, L"Menge", L"3 Stk");
    AddText(rows, L"betrag", L"1000");  // names match with regard to case
    engine->UpdateSums(&rows);
    EXPECT_DOUBLE_EQ(engine->m_aSums[0].value, 1244.5);
    EXPECT_DOUBLE_EQ(engine->m_aSums[1].value, 3.0);

    CPagePart footer;
    // A sum object has its %s replaced by the formatted total, or takes the total as its whole
    // text when it was empty. A name that is not among the engine's sums leaves the text alone,
    // placeholder included.
    PRINTOBJ* total = AddText(footer, L"SUM(Betrag;2)", L"Summe: %s EUR");
    PRINTOBJ* whole = AddText(footer, L"SUM(Betrag;2)", L"");
    PRINTOBJ* unknown = AddText(footer, L"SUM(Preis;2)", L"keep %s");
    engine->UpdateSums(&footer);
    EXPECT_EQ(total->text, L"Summe: 1.244,50 EUR");
    EXPECT_EQ(whole->text, L"1.244,50");
    EXPECT_EQ(unknown->text, L"keep %s");

    CPagePart more;
    // Here the point is a decimal one, so "1.5" adds one and a half, whereas "1.234,50" above used
    // it for thousands.
    AddText(more, L"Betrag", L"1.5");
    AddText(more, L"Betrag", L"-2000,25");
    auto* line = AddText(more, L"Betrag", L"7");
    // A line adds nothing even when it carries the name of a sum, so the 7 must not appear in the
    // total.
    line->type = PRINTOBJ_LINE;
    engine->UpdateSums(&more);
    EXPECT_DOUBLE_EQ(engine->m_aSums[0].value, 1244.5 + 1.5 - 2000.25);

    // A fresh object is needed because the first one's %s was already replaced. It shows 1244.5 +
    // 1.5 - 2000.25 = -754.25.
    AddText(footer, L"SUM(Betrag;2)", L"%s");
    engine->UpdateSums(&footer);
    EXPECT_EQ(footer.objects.GetTail()->text, L"-754,25");
}

TEST(PrintSums, ValuesBeyondTheUsualRangeAreShownWhole) {
    struct Case {
        const wchar_t* value;
        const wchar_t* shown;
    };
    // 1e400 is too large for a double and becomes infinity, hexadecimal is accepted, and a text
    // without a number counts as 0.
    const Case cases[] = {
        {L"1e400", L"inf"},
        {L"-1e400", L"-inf"},
        {L"nan", L"nan"},
        {L"0x10", L"16"},
        {L"abc", L"0"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testing::Message() << CStringA(testCase.value).GetString());
        // Each case gets its own engine, since an infinity or nan would stay in the running sum
        // and spoil the cases after it.
        const std::unique_ptr<CPrintEngine> engine(CPrintEngine::newInstance(nullptr));
        engine->m_aSums.Add(USUM{L"V", 0.0, 0});
        CPagePart frame;
        AddText(frame, L"V", testCase.value);
        // The value stands before the sum object in the same frame, so a single UpdateSums call
        // both adds it and shows it.
        PRINTOBJ* sum = AddText(frame, L"SUM(V;0)", L"");
        engine->UpdateSums(&frame);
        EXPECT_EQ(sum->text, testCase.shown);
    }
}

TEST(PrintSums, ThreeHundredDigitSumIsGroupedInFull) {
    const std::unique_ptr<CPrintEngine> engine(CPrintEngine::newInstance(nullptr));
    engine->m_aSums.Add(USUM{L"V", 0.0, 0});
    CPagePart frame;
    AddText(frame, L"V", L"2e299");
    PRINTOBJ* sum = AddText(frame, L"SUM(V;0)", L"");
    engine->UpdateSums(&frame);
    // 300 digits make 100 groups: 99 points between them.
    EXPECT_EQ(sum->text.GetLength(), 300 + 99);
    // 300 is divisible by 3, so the first group is full and the points stand at 3, 7, 11 and so on
    // up to 395.
    for (int index = 3; index < sum->text.GetLength(); index += 4) EXPECT_EQ(sum->text[index], L'.') << index;
    EXPECT_EQ(sum->text.Find(L','), -1);
}

}  // namespace
