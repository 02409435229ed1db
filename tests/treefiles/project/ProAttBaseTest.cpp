// The sub-fields of project-tree attribute values: the encoded form, the
// typed readers, "?" and empty sub-fields, and translation keys.
#include <tresk/treefiles/project/ProNodeBase.h>

#include <gtest/gtest.h>

#include <climits>

namespace {

// The sub-field writers are static, so the text being built is kept outside attr.
// setSubStringReset has to come first to start it empty, each setSubString appends to it, and
// setSubStringFlush puts the result into this attribute's m_strValue.
TEST(ProAttBase, SubFieldsAreEncodedAndReadBack) {
    CProAttBase attr(L"n", L"");
    CProAttBase::setSubStringReset();
    CProAttBase::setSubString(L"a:b\r\nc");
    CProAttBase::setSubString(3);
    CProAttBase::setSubString(0.5);
    CProAttBase::setSubString(static_cast<unsigned int>(UINT_MAX));
    CProAttBase::setSubString(static_cast<const wchar_t*>(nullptr));
    CProAttBase::setSubStringTR(nullptr);
    CTime time(0x1A2B3C4DLL);
    CProAttBase::setSubString(time);
    attr.setSubStringFlush();
    // A ':' inside a text becomes U+00AE and the line break becomes "&r&n", so the only ':' left
    // are separators. UINT_MAX is written in signed form as -1, and the time as hexadecimal
    // digits. The two null calls together leave just one empty sub-field.
    EXPECT_EQ(attr.m_strValue, CString(L"a\u00AEb&r&nc:3:0.5:-1::1A2B3C4D:"));

    CProAttBase::getSubStringReset(attr.m_strValue.GetString());
    CString text;
    int number = 0;
    double real = 0;
    unsigned int unsignedNumber = 0;
    CString empty = L"kept";
    CTime readTime;
    // Reading is positional: each call takes the next sub-field, so the variables must follow the
    // order of writing.
    CProAttBase::getSubString(text, false);
    CProAttBase::getSubString(number, false);
    CProAttBase::getSubString(real, false);
    CProAttBase::getSubString(unsignedNumber, false);
    CProAttBase::getSubString(empty, false);
    CProAttBase::getSubString(readTime, false);
    EXPECT_EQ(text, CString(L"a:b\r\nc"));
    EXPECT_EQ(number, 3);
    EXPECT_EQ(real, 0.5);
    EXPECT_EQ(unsignedNumber, UINT_MAX);
    // With false as the second argument an empty sub-field leaves the variable as it was.
    EXPECT_EQ(empty, CString(L"kept"));
    EXPECT_EQ(readTime.GetTime(), 0x1A2B3C4DLL);
}

TEST(ProAttBase, QuestionMarksAndEmptyFieldsLeaveVariablesAlone) {
    struct Case {
        const wchar_t* value;
        bool storeEmpty;
        int expected;
    };
    // "?" keeps the 7 even when empty fields are to be stored, while ":" with true stores 0.
    // "12abc:" gives its leading digits, and the last sub-field needs no closing ':'.
    for (const Case& test : {Case{L"?:", false, 7}, Case{L"?", true, 7}, Case{L":", false, 7}, Case{L":", true, 0},
                             Case{L"12abc:", false, 12}, Case{L"-5", false, -5}}) {
        int value = 7;
        CProAttBase::getSubStringReset(test.value);
        CProAttBase::getSubString(value, test.storeEmpty);
        EXPECT_EQ(value, test.expected) << CString(test.value).Str().size();
    }
    CString text = L"old";
    CProAttBase::getSubStringReset(L"?:next:");
    CProAttBase::getSubString(text, true);
    EXPECT_EQ(text, CString(L"old"));
    CProAttBase::getSubString(text, true);
    EXPECT_EQ(text, CString(L"next"));
    // The text is used up after "next:", which reads like an empty sub-field. With true it
    // therefore clears the variable.
    CProAttBase::getSubString(text, true);
    EXPECT_EQ(text, CString());
}

TEST(ProAttBase, DecimalsReadWithACommaAndAreRoundedToTenPlaces) {
    double value = 0;
    CProAttBase::getSubStringReset(L"0,25:0.123456789012:");
    CProAttBase::getSubString(value, false);
    EXPECT_EQ(value, 0.25);
    CProAttBase::getSubString(value, false);
    // The twelve decimals 0.123456789012 lose their last two on reading.
    EXPECT_DOUBLE_EQ(value, 0.1234567890);
    float single = 0;
    CProAttBase::getSubStringReset(L"1,5");
    CProAttBase::getSubString(single, false);
    EXPECT_EQ(single, 1.5f);
}

TEST(ProAttBase, TranslationKeysReadAsTheirTranslation) {
    // Without translation files a key shows its German text.
    const CString expected = L"Fehler";
    // Both spellings mark a key, the leading U+2248 and the _TR( ) wrapper, and neither may show
    // up in the text read.
    for (const wchar_t* value : {L"\u2248Fehler:", L"_TR(Fehler):"}) {
        CString text;
        CProAttBase::getSubStringReset(value);
        CProAttBase::getSubString(text, false);
        EXPECT_EQ(text, expected);
    }
}

}  // namespace
