// One-call printing: data whose mask cannot be read gives false with one
// "error" leaf and leaves no window behind.
#include <gtest/gtest.h>

#include <string>

#include "support/ScratchFolder.h"

#include <tresk/platform/ui/window/WindowFunctions.h>
#include <tresk/print/preview/PrintFromNodeString.h>
#include <tresk/treefiles/Leaf.h>
#include <tresk/treefiles/Node.h>

namespace {

int TopLevelWindows() {
    int count = 0;
    ::EnumWindows(
        [](HWND, LPARAM counter) {
            ++*reinterpret_cast<int*>(counter);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count;
}

struct FailureCase {
    const char* name;
    // The "PrintLayoutFile" leaf's value below the scratch folder; none
    // without the leaf.
    const char* mask;
    bool withData;
    const wchar_t* error;
};

class DoPrintFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(DoPrintFailure, AddsOneErrorLeafAndShowsNothing) {
    tresk::testing::ScratchFolder scratch;
    CNode data(L"Print");
    data.AddChild(L"Child")->AddLeaf(L"Name", L"Pump", false);
    if (GetParam().mask) data.AddLeaf(L"PrintLayoutFile", scratch.Path(GetParam().mask), false);
    CNode result(L"Result");
    const int windowsBefore = TopLevelWindows();

    EXPECT_FALSE(kovPrintFromNodeString::DoPrint(GetParam().withData ? &data : nullptr, true, nullptr, result));

    int leaves = 0;
    for (CLeaf* leaf = result.GetFirstLeaf(); leaf; leaf = result.GetNextLeaf()) ++leaves;
    EXPECT_EQ(leaves, 1);
    CLeaf* error = result.FindLeaf(L"error", nullptr, false);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->GetOnlyValue(L':'), CString(GetParam().error));
    EXPECT_EQ(TopLevelWindows(), windowsBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DoPrintFailure,
    ::testing::Values(FailureCase{"MissingMaskFile", "missing.prm", true, L"Print layout file not found."},
                      FailureCase{"NoMaskLeaf", nullptr, true, L"Print layout file not found."},
                      FailureCase{"NoData", nullptr, false, L"Failed to load data tree."}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
