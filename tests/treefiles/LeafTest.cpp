// Tests of CLeaf and the leaf values of CNode: escaping on construction, the
// typed field readers, the field writers and the number texts.
#include <tresk/treefiles/Leaf.h>
#include <tresk/treefiles/Node.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds leaves from a name, a value text and a flag that says whether the text is raw, then reads
// and writes their fields. A value is one text cut by a separator that each call names, with
// fields counted from 1. Separator characters inside a field are stored escaped and come back on
// reading, so cutting comes before unescaping. Calls by field number stand alone, while the first,
// next and last calls depend on being made in that order. The closing cases reach the same fields
// through a CNode, by child path and leaf name.
TEST(Leaf, StoresAValueAsOneEscapedFieldUnlessRaw) {
    // The literal is in two parts because a hex escape takes in each hex digit that follows: \xAEb
    // would be one character.
    EXPECT_EQ(CLeaf(L"n", L"a:b", false).m_strValue.Str(), L"a\xAE" L"b");
    EXPECT_EQ(CLeaf(L"n", L"a:b", true).m_strValue.Str(), L"a:b");
    // Line breaks are escaped as well, \r to &r and \n to &n, so a value stays on one line of a
    // tree text.
    EXPECT_EQ(CLeaf(L"n", L"line\r\nnext", false).m_strValue.Str(), L"line&r&nnext");
    EXPECT_TRUE(CLeaf(L"n", nullptr, false).m_strValue.IsEmpty());
    EXPECT_TRUE(CLeaf(L"n", L"", true).m_strValue.IsEmpty());
}

struct FieldCase {
    const wchar_t* value;
    int index;
    const wchar_t* expected;
};

// Field 0 reads as field 1. An empty value has no field, so it gives the default, but an empty
// field inside a value gives an empty text: "a:b:" has three fields, so field 3 is "" and field 4
// is the default.
TEST(LeafValues, ReadsFieldsOrTheDefault) {
    const FieldCase cases[] = {
        {L"a:b:c", 2, L"b"}, {L"a:b:c", 4, L"d"}, {L"a:b:c", 0, L"a"}, {L"a:b:c", 3, L"c"},
        {L"", 1, L"d"},      {L"", 0, L"d"},      {L"a:b:", 3, L""},   {L"a:b:", 4, L"d"},
        {L"a::c", 2, L""},   {L"x\xAEy&n", 1, L"x:y\n"},
    };
    for (const FieldCase& test : cases) {
        const CLeaf leaf(L"n", test.value, true);
        EXPECT_EQ(leaf.GetStrLeafValue(test.index, L':', L"d").Str(), test.expected)
            << test.value << " field " << test.index;
        // The wstring makes this compare characters; two bare pointers would be compared by
        // address.
        EXPECT_EQ(std::wstring(leaf.GetStrLeafValuePtr(test.index, L':', L"d")), test.expected)
            << test.value << " field " << test.index;
    }
    const wchar_t* fallback = L"d";
    // With field 2 absent, the caller's own default pointer comes back, not a copy of its text, so
    // the addresses are equal.
    EXPECT_EQ(CLeaf(L"n", L"a", true).GetStrLeafValuePtr(2, L':', fallback), fallback);
    EXPECT_EQ(CLeaf(L"n", L"a|b", true).GetStrLeafValue(2, L'|', L"").Str(), L"b");
}

// The default stands in for a missing field only. A field that is there but is no number gives 0:
// "x" is 0 and not 7. These readers take a comma as the decimal point, unlike GetValue and the
// array readers further down.
TEST(LeafValues, ConvertsFieldsAsTheRecordReaderDoes) {
    EXPECT_EQ(CLeaf(L"n", L"x", true).GetIntLeafValue(1, L':', 7), 0);
    EXPECT_EQ(CLeaf(L"n", L"1:42", true).GetIntLeafValue(2, L':', 7), 42);
    EXPECT_EQ(CLeaf(L"n", L"1", true).GetIntLeafValue(2, L':', 7), 7);
    EXPECT_DOUBLE_EQ(CLeaf(L"n", L"1,5", true).GetDblLeafValue(1, L':', 7), 1.5);
    // The fourteen decimals of the text come back as nine.
    EXPECT_DOUBLE_EQ(CLeaf(L"n", L"0.12345678901234", true).GetDblLeafValue(1, L':', 7), 0.123456789);
    EXPECT_DOUBLE_EQ(CLeaf(L"n", L"", true).GetDblLeafValue(1, L':', 7), 7);
    EXPECT_EQ(CLeaf(L"n", L"", true).GetOnlyValueI(L':', false), 0);
    EXPECT_EQ(CLeaf(L"n", L":5", true).GetOnlyValueI(L':', true), 0);
    EXPECT_EQ(CLeaf(L"n", L"12:5", true).GetOnlyValueI(L':', false), 12);
    EXPECT_DOUBLE_EQ(CLeaf(L"n", L"2,5", true).GetOnlyValueD(L':', false), 2.5);
    // The escaped colon does not cut the field: the value is split at the real colon first, and
    // only then does "a\xAEb" turn into "a:b".
    EXPECT_EQ(CLeaf(L"n", L"a\xAE" L"b:c", true).GetOnlyValue(L':').Str(), L"a:b");
}

// The result is false for an empty field as well as for a missing one, and field 0 counts as
// missing here. A number keeps its old content on an empty field, whereas a text is emptied.
// Conversion stops at the comma, so "1,5" gives 1.0 as a double and 1 as an integer.
TEST(LeafValues, GetValueReportsEmptyOrMissingFieldsAndConvertsPlainly) {
    const CLeaf leaf(L"n", L"a::1,5", true);
    int number = 9;
    EXPECT_FALSE(leaf.GetValue(2, number, L':'));
    EXPECT_EQ(number, 9);
    CString text = L"old";
    EXPECT_FALSE(leaf.GetValue(2, text, L':'));
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_FALSE(leaf.GetValue(0, text, L':'));
    EXPECT_FALSE(leaf.GetValue(4, text, L':'));
    EXPECT_TRUE(leaf.GetValue(1, text, L':'));
    EXPECT_EQ(text.Str(), L"a");
    double value = 0;
    EXPECT_TRUE(leaf.GetValue(3, value, L':'));
    EXPECT_DOUBLE_EQ(value, 1.0);
    EXPECT_TRUE(leaf.GetValue(3, number, L':'));
    EXPECT_EQ(number, 1);
}

// The trailing separator adds a fourth, empty field. The array is emptied before it is filled, so
// "old" is gone, and also when the leaf is empty and the call returns false. As with GetValue,
// "2,5" converts to 2 and "x" to 0.
TEST(LeafValues, ReadsEveryFieldIntoArrays) {
    const CLeaf leaf(L"n", L"1:2,5:x:", true);
    CStringArray texts;
    texts.Add(L"old");
    ASSERT_TRUE(leaf.GetStrValueArray(texts, L':'));
    ASSERT_EQ(texts.GetSize(), 4);
    EXPECT_EQ(texts[1].Str(), L"2,5");
    EXPECT_TRUE(texts[3].IsEmpty());
    CArray<int, int> integers;
    ASSERT_TRUE(leaf.GetIntValueArray(integers, L':'));
    EXPECT_EQ(integers[1], 2);
    EXPECT_EQ(integers[2], 0);
    CArray<double, double> doubles;
    ASSERT_TRUE(leaf.GetDblValueArray(doubles, L':'));
    EXPECT_DOUBLE_EQ(doubles[1], 2.0);
    EXPECT_FALSE(CLeaf(L"n", L"", true).GetStrValueArray(texts, L':'));
    EXPECT_EQ(texts.GetSize(), 0);
}

// GetFirstValue sets the separator and the start, and each GetNextValue goes on from there. The
// result tells whether more fields follow, not whether this one was read.
TEST(LeafValues, ReadsFieldByField) {
    const CLeaf leaf(L"n", L"3:x:1,5:1", true);
    int integer = 0;
    CString text;
    double value = 0;
    bool flag = false;
    EXPECT_TRUE(leaf.GetFirstValue(integer, L':', true));
    EXPECT_TRUE(leaf.GetNextValue(text));
    EXPECT_TRUE(leaf.GetNextValue(value, true));
    // The last field is read and sets flag to true although the call returns false.
    EXPECT_FALSE(leaf.GetNextValue(flag, true));
    EXPECT_EQ(integer, 3);
    EXPECT_EQ(text.Str(), L"x");
    EXPECT_DOUBLE_EQ(value, 1.5);
    EXPECT_TRUE(flag);
    // Past the end the result is false again, and the text is emptied.
    EXPECT_FALSE(leaf.GetNextValue(text));
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_FALSE(CLeaf().InitGetValues(L':'));
    // Without a '|' in the value the whole text is the first and last field, so it is delivered
    // together with false.
    EXPECT_FALSE(leaf.GetFirstValue(text, L'|'));
    EXPECT_EQ(text.Str(), L"3:x:1,5:1");
}

// SetFirstValue or InitSetValues starts a text, SetNextValue appends to it, and SetLastValue or
// ExitSetValues puts it into the leaf in place of the old value. InitSetValues is called on the
// class, so the separator it sets is held outside the leaf objects.
TEST(LeafValues, WritesFieldByFieldIntoTheFinishingLeaf) {
    CLeaf leaf;
    leaf.SetFirstValue(L"a:b", L'|');
    leaf.SetNextValue(2, L"%03d");
    leaf.SetNextValue(2.5, L"%.3f");
    leaf.SetLastValue(1000000.0);
    // The colon of the first field is escaped although the separator is '|'. "%.3f" gives 2.500,
    // which loses its trailing zeros, and the double without a format comes out in exponent form.
    EXPECT_EQ(leaf.m_strValue.Str(), L"a\xAE" L"b|002|2.5|1e+06");
    CLeaf::InitSetValues(L':');
    leaf.SetNextValue(L"x");
    leaf.SetLastValue(-7);
    EXPECT_EQ(leaf.m_strValue.Str(), L"x:-7");
    CLeaf::InitSetValues(L':');
    // Finishing with no field written leaves an empty value.
    leaf.ExitSetValues();
    EXPECT_TRUE(leaf.m_strValue.IsEmpty());
    leaf.SetOnlyValue(L"p:q", L'|');
    EXPECT_EQ(leaf.m_strValue.Str(), L"p\xAEq");
    leaf.SetRawData(L"p:q");
    EXPECT_EQ(leaf.m_strValue.Str(), L"p:q");
}

struct ReplaceCase {
    const wchar_t* value;
    int index;
    wchar_t separator;
    const wchar_t* expected;
};

// Missing fields before the wanted one are filled in empty: field 3 of "a" gives "a::X". Field 0
// changes nothing but still returns true, although the readers take it as field 1.
TEST(LeafValues, ReplacesOneFieldAndKeepsTheOthers) {
    const ReplaceCase cases[] = {
        {L"a:b:c", 2, L':', L"a:X:c"}, {L"", 1, L':', L"X"},       {L"a", 3, L':', L"a::X"},
        {L"a|b", 1, L'|', L"X|b"},     {L"a:b", 0, L':', L"a:b"}, {L"a:b:", 4, L':', L"a:b::X"},
        {L"a:b:c", 3, L':', L"a:b:X"},
    };
    for (const ReplaceCase& test : cases) {
        CLeaf leaf(L"n", test.value, true);
        EXPECT_TRUE(leaf.SetStrLeafValue(test.index, L"X", test.separator));
        EXPECT_EQ(leaf.m_strValue.Str(), test.expected) << test.value << " field " << test.index;
    }
}

struct NumberCase {
    double value;
    const wchar_t* format;
    const wchar_t* expected;
};

// Zeros go only from the end of a text with a decimal point, and the point stays: 2.00 becomes
// "2." and 10.0 becomes "10.". "100" and "1e+100" have no point and keep their zeros; "1.500e-05"
// ends in its exponent and is left alone.
TEST(LeafValues, FormattedDoublesLoseOnlyTheTrailingZerosOfTheirFraction) {
    const NumberCase cases[] = {
        {2.0, L"%.2f", L"2."},   {1.25, L"%.3f", L"1.25"}, {100.0, L"%.0f", L"100"}, {100.0, L"%g", L"100"},
        {1e100, L"%g", L"1e+100"}, {1.5e-5, L"%.3e", L"1.500e-05"}, {-0.5, L"%f", L"-0.5"}, {10.0, L"%.1f", L"10."},
    };
    for (const NumberCase& test : cases) {
        CLeaf leaf;
        leaf.SetDblLeafValue(1, test.value, test.format, L':');
        EXPECT_EQ(leaf.m_strValue.Str(), test.expected) << test.format;
    }
    CLeaf leaf(L"n", L"a:b", true);
    // Integers are stored as formatted, leading zero included.
    leaf.SetIntLeafValue(2, 7, L"%02d", L':');
    EXPECT_EQ(leaf.m_strValue.Str(), L"a:07");
}

TEST(NodeLeafValues, AddsNumbersAsFixedPointTexts) {
    const NumberCase cases[] = {
        {2.0, nullptr, L"2"},     {1.5, nullptr, L"1.5"}, {100.0, nullptr, L"100"},
        {0.0000001, nullptr, L"0"}, {-2.25, nullptr, L"-2.25"},
    };
    CNode node;
    for (const NumberCase& test : cases) {
        EXPECT_EQ(node.AddLeaf(L"n", test.value, false)->m_strValue.Str(), test.expected) << test.value;
    }
    EXPECT_EQ(node.AddLeaf(L"n", -12, false)->m_strValue.Str(), L"-12");
}

// A root with the leaf "v" and the child path A\B\ whose node B has the leaf "w".
class NodeWithValues : public ::testing::Test {
protected:
    NodeWithValues() {
        root.AddLeaf(L"v", L"1:x", true);
        // With three arguments the first flag creates missing nodes and the second ignores case;
        // with two arguments the only flag is the one for case.
        root.GetChild(L"A\\B\\", true, false)->AddLeaf(L"w", L"2,5:7", true);
    }
    CNode root;
};

// A null or empty path means the node itself. A path, a leaf or a field that is not found gives
// the default, and path and leaf names must match in case. GetStrValue, GetIntValue and
// GetDblValue take no field number and read the first field, "1" of "1:x".
TEST_F(NodeWithValues, ReadsLeavesOfThisNodeOrAlongAPath) {
    EXPECT_EQ(root.GetStrLeafValue(nullptr, L"v", 2, L':', L"d").Str(), L"x");
    EXPECT_EQ(root.GetStrLeafValue(L"", L"v", 3, L':', L"d").Str(), L"d");
    EXPECT_EQ(root.GetStrLeafValue(L"A\\B\\", L"w", 2, L':', L"d").Str(), L"7");
    EXPECT_EQ(root.GetStrLeafValue(L"A\\C\\", L"w", 2, L':', L"d").Str(), L"d");
    EXPECT_EQ(root.GetStrLeafValue(L"a\\b\\", L"w", 2, L':', L"d").Str(), L"d");
    EXPECT_EQ(root.GetStrLeafValue(nullptr, L"V", 1, L':', L"d").Str(), L"d");
    EXPECT_EQ(root.GetIntLeafValue(L"A\\B\\", L"w", 2, L':', 0), 7);
    EXPECT_DOUBLE_EQ(root.GetDblLeafValue(L"A\\B\\", L"w", 1, L':', 0), 2.5);
    EXPECT_DOUBLE_EQ(root.GetDblLeafValue(L"A\\B\\", L"x", 1, L':', 9), 9);
    EXPECT_EQ(std::wstring(root.GetStrLeafValuePtr(nullptr, L"v", 1, L':', L"d")), L"1");
    EXPECT_EQ(root.GetStrValue(L"v", L"d").Str(), L"1");
    EXPECT_EQ(root.GetStrValue(L"missing", L"d").Str(), L"d");
    EXPECT_EQ(root.GetIntValue(L"v", 5), 1);
    EXPECT_DOUBLE_EQ(root.GetDblValue(L"missing", 5), 5);
    CStringArray values;
    EXPECT_TRUE(root.GetStrValueArray(values, L"v", L':'));
    EXPECT_EQ(values.GetSize(), 2);
    EXPECT_FALSE(root.GetStrValueArray(values, L"missing", L':'));
}

// Writing creates what is missing on the way: the node C, the leaf "new", and an empty first field
// in front of "y", which gives ":y".
TEST_F(NodeWithValues, SetsFieldsCreatingPathAndLeaf) {
    EXPECT_TRUE(root.SetStrLeafValue(L"A\\C\\", L"new", 2, L"y", L':'));
    EXPECT_EQ(root.GetStrLeafValue(L"A\\C\\", L"new", 0, L':', L"d").Str(), L"");
    EXPECT_EQ(root.GetChild(L"A\\C\\", false)->GetLeaf(0u)->m_strValue.Str(), L":y");
    EXPECT_TRUE(root.SetIntLeafValue(nullptr, L"v", 1, 3, L"%d", L':'));
    EXPECT_TRUE(root.SetDblLeafValue(L"A\\B\\", L"w", 2, 0.5, L"%.2f", L':'));
    EXPECT_EQ(root.GetLeaf(0u)->m_strValue.Str(), L"3:x");
    EXPECT_EQ(root.GetChild(L"A\\B\\", false)->GetLeaf(0u)->m_strValue.Str(), L"2,5:0.5");
    const unsigned int children = root.NrOfChildren();
    // "A" lacks its closing backslash and is no complete path. The call must neither create a
    // child nor fall back to the root's own leaf "v".
    EXPECT_FALSE(root.SetStrLeafValue(L"A", L"v", 1, L"z", L':'));
    EXPECT_EQ(root.NrOfChildren(), children);
    EXPECT_EQ(root.GetLeaf(0u)->m_strValue.Str(), L"3:x");
}

}  // namespace
