// Stored window positions read back: the two forms, numbers as "%i" reads
// them, and texts that must give no rectangle (missing or extra fields,
// non-numbers, numbers beyond an int, rectangles that are empty or too
// large to measure).
#include <tresk/core/registry/WindowPositionText.h>

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

using tresk::registry::ParseWindowPosition;

struct PositionCase {
    const char* name;
    const wchar_t* text;
    // 0 when the text is of neither form.
    int form;
    // All zero when the form gives no rectangle.
    RECT rect;
};

// The window that reads them is 200 x 100.
const PositionCase kCases[] = {
    {"Rectangle", L"top=10, bottom=300, left=20, right=400", 3, {20, 10, 400, 300}},
    {"Corner", L"top=10, left=20", 1, {20, 10, 220, 110}},
    {"NegativeCorner", L"top=-50, left=-1920", 1, {-1920, -50, -1720, 50}},
    {"HexadecimalAndOctal", L"top=0x10, left=010", 1, {8, 16, 208, 116}},
    {"BlanksAsTheFormatAllows", L"top= 1,bottom=5,   left=2, right=9  ", 3, {2, 1, 9, 5}},
    {"MissingField", L"top=10, bottom=300, left=20", 0, {}},
    {"ExtraField", L"top=10, bottom=300, left=20, right=400, width=5", 0, {}},
    {"TrailingText", L"top=10, left=20 px", 0, {}},
    {"NotANumber", L"top=ten, left=20", 0, {}},
    {"Empty", L"", 0, {}},
    {"OtherOrder", L"left=20, top=10", 0, {}},
    {"BeyondAnInt", L"top=2147483648, left=0", 0, {}},
    {"FarBeyondAnInt", L"top=99999999999999999999999, left=0", 0, {}},
    {"WidthBeyondAnInt", L"top=0, bottom=10, left=-2147483648, right=2147483647", 3, {}},
    {"CornerRunningPastTheEnd", L"top=2147483600, left=0", 1, {}},
    {"CornerAtTheSmallestInt", L"top=-2147483648, left=-2147483648", 1, {INT_MIN, INT_MIN, INT_MIN + 200, INT_MIN + 100}},
    {"EmptyRectangle", L"top=10, bottom=10, left=20, right=400", 3, {}},
    {"TurnedRectangle", L"top=300, bottom=10, left=20, right=400", 3, {}},
};

class StoredPosition : public testing::TestWithParam<PositionCase> {};

TEST_P(StoredPosition, IsReadStrictly) {
    const auto read = ParseWindowPosition(GetParam().text, CSize(200, 100));
    if (GetParam().form == 0) {
        EXPECT_FALSE(read.has_value());
        return;
    }
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->form, GetParam().form);
    const RECT& expected = GetParam().rect;
    if (expected.left == 0 && expected.top == 0 && expected.right == 0 && expected.bottom == 0) {
        EXPECT_FALSE(read->rect.has_value());
        return;
    }
    ASSERT_TRUE(read->rect.has_value());
    EXPECT_EQ(read->rect->left, expected.left);
    EXPECT_EQ(read->rect->top, expected.top);
    EXPECT_EQ(read->rect->right, expected.right);
    EXPECT_EQ(read->rect->bottom, expected.bottom);
}

INSTANTIATE_TEST_SUITE_P(Cases, StoredPosition, testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(StoredPosition, NullTextGivesNothing) { EXPECT_FALSE(ParseWindowPosition(nullptr, CSize(1, 1)).has_value()); }

}  // namespace
