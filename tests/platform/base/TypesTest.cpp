// The interface's integer types: widths and the `__int64` spelling that host
// code written for the original platform uses.
#include <tresk/platform/base/Types.h>

#include <gtest/gtest.h>

#include <limits>
#include <type_traits>

#include <tresk/platform/base/String.h>

namespace {

static_assert(sizeof(__int64) == 8 && std::is_signed_v<__int64>);
static_assert(sizeof(unsigned __int64) == 8 && std::is_unsigned_v<unsigned __int64>);
static_assert(sizeof(DWORD) == 4 && sizeof(LONG) == 4 && sizeof(ULONG) == 4 && sizeof(BOOL) == 4);

TEST(Types, Int64SpellingHoldsTheFullRange) {
    const unsigned __int64 largest = ~static_cast<unsigned __int64>(0);
    const __int64 smallest = std::numeric_limits<__int64>::min();
    CString text;
    text.Format(L"%I64u %I64d", largest, smallest);
    EXPECT_EQ(text, L"18446744073709551615 -9223372036854775808");
}

}  // namespace
