// VARIABLE: its constructors and the copy of a field by index.
#include <gtest/gtest.h>

#include <tresk/platform/base/Exceptions.h>
#include <tresk/print/variables/Variable.h>

namespace {

// Reads the fields of a VARIABLE by index: 0 is the name, 1 the value and 2 the format, each
// handed out as a copy, so changing it leaves the variable alone. Other indexes throw an exception
// by pointer.
TEST(Variable, HandsOutCopiesOfItsFieldsByIndex) {
    const VARIABLE empty;
    EXPECT_TRUE(empty.name.IsEmpty() && empty.value.IsEmpty() && empty.format.IsEmpty());
    const VARIABLE twoTexts(L"Total", L"12,5");
    EXPECT_EQ(twoTexts[0], L"Total");
    EXPECT_EQ(twoTexts[1], L"12,5");
    EXPECT_TRUE(twoTexts[2].IsEmpty());
    VARIABLE three(L"Area", L"12,5", L"m\x00B2");
    CString copy = three[2];
    copy += L"!";
    EXPECT_EQ(three.format, L"m\x00B2");
    EXPECT_THROW(three[3], CInvalidArgException*);
    EXPECT_THROW(three[-1], CInvalidArgException*);
}

}  // namespace
