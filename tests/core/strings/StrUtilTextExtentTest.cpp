// Tests of kovStrUtil::GetTextExtentPoint32W through the measuring seam.
#include <tresk/core/strings/StrUtil.h>

#include <gtest/gtest.h>

#include <tresk/core/strings/TextExtent.h>
#include <tresk/platform/ui/gdi/DC.h>

namespace {

// Measures with fixed metrics in a device context whose handle the measurer
// never uses, so no display is needed.
class StrUtilTextExtent : public testing::Test {
protected:
    void SetUp() override {
        // Setting a measurer returns the one in force before. It is kept so that TearDown can put
        // it back and later tests do not measure with 7 by 16 pixels.
        m_previous = tresk::textextent::SetLineMeasurer(tresk::textextent::FixedMetricMeasurer(7, 16));
        // The address of a member serves as a handle that is not null; it does not refer to a real
        // device context.
        m_dc.Attach(reinterpret_cast<HDC>(&m_handleStandIn));
    }
    void TearDown() override {
        // The made-up handle has to leave m_dc before m_dc is destroyed, so that the destructor
        // does not try to release it.
        m_dc.Detach();
        tresk::textextent::SetLineMeasurer(m_previous);
    }
    CDC* SomeDeviceContext() { return &m_dc; }

private:
    tresk::textextent::LineMeasurer m_previous;
    int m_handleStandIn = 0;
    CDC m_dc;
};

TEST_F(StrUtilTextExtent, SingleLineIsMeasuredWhole) {
    CSize size;
    EXPECT_EQ(kovStrUtil::GetTextExtentPoint32W(SomeDeviceContext(), L"abc", size), 1);
    EXPECT_EQ(size, CSize(21, 16));
    EXPECT_EQ(kovStrUtil::GetTextExtentPoint32W(SomeDeviceContext(), L"", size), 1);
    // Empty text has no width but still the height of one line.
    EXPECT_EQ(size, CSize(0, 16));
}

TEST_F(StrUtilTextExtent, LinesAddTheirHeightAndTwoPixels) {
    CSize size;
    EXPECT_EQ(kovStrUtil::GetTextExtentPoint32W(SomeDeviceContext(), L"ab\nabcdef", size), 1);
    // The width is that of the longest line, 6 times 7. Two pixels are added for each line after
    // the first.
    EXPECT_EQ(size, CSize(42, 2 * 16 + 2));
    EXPECT_EQ(kovStrUtil::GetTextExtentPoint32W(SomeDeviceContext(), L"abcd\n\nx\n", size), 1);
    // The empty line in the middle and the one behind the last line feed count too. That makes
    // four lines: 16 for the first and 18 for each of the other three, 70 in all.
    EXPECT_EQ(size, CSize(28, 16 + 3 * 18));
}

TEST_F(StrUtilTextExtent, FailsWithoutDeviceContextOrWhenMeasuringFails) {
    // The odd size shows at the end that none of the failing calls has written to it.
    CSize size(5, 5);
    EXPECT_EQ(kovStrUtil::GetTextExtentPoint32W(nullptr, L"abc", size), 0);
    CDC withoutHandle;
    EXPECT_EQ(kovStrUtil::GetTextExtentPoint32W(&withoutHandle, L"abc", size), 0);
    int calls = 0;
    tresk::textextent::SetLineMeasurer([&calls](CDC&, std::wstring_view line, CSize& measured) {
        measured = CSize(1, 1);
        // The first call succeeds whatever it measures, and a later one fails at "b". The failure
        // thus comes after a successful measurement, whose result must not reach the caller's
        // size.
        return ++calls == 1 || line != L"b";
    });
    EXPECT_EQ(kovStrUtil::GetTextExtentPoint32W(SomeDeviceContext(), L"a\nb", size), 0);
    EXPECT_EQ(size, CSize(5, 5));
}

}  // namespace
