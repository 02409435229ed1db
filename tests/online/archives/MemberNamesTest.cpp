// Archive member names that stay inside the folder they are extracted into,
// and those that are refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <tresk/online/archives/MemberNames.h>

#include "support/ParameterNames.h"

namespace {

using tresk::archives::IsSafeMemberName;
using tresk::archives::MemberFileName;
using tresk::archives::MemberTarget;
using tresk::archives::PathBelow;

struct NameCase {
    std::wstring name;
    bool safe;
};

class MemberNames : public testing::TestWithParam<NameCase> {};

TEST_P(MemberNames, AreSafeOnlyWhenTheyCannotLeaveTheirFolder) {
    const NameCase& example = GetParam();
    EXPECT_EQ(IsSafeMemberName(example.name), example.safe);
    const std::optional<CString> target = MemberTarget(L"/data/out", example.name);
    EXPECT_EQ(target.has_value(), example.safe && !example.name.empty());
}

const NameCase kNames[] = {
    {L"steel.dat", true},
    {L"sub/steel.dat", true},
    {L"sub\\deeper\\steel.dat", true},
    {L"a..b/..c/d..", true},
    {L"sub/./steel.dat", true},
    {L"/etc/passwd", false},
    {L"\\etc\\passwd", false},
    {L"C:steel.dat", false},
    {L"C:\\steel.dat", false},
    {L"sub/a:b", false},
    {L"../steel.dat", false},
    {L"..\\steel.dat", false},
    {L"sub/../../steel.dat", false},
    {L"sub\\..\\steel.dat", false},
    {L"..", false},
    {L"sub/..", false},
    {std::wstring(L"steel\0.dat", 10), false},
    {L"", true},
};

INSTANTIATE_TEST_SUITE_P(Table, MemberNames, testing::ValuesIn(kNames),
                         [](const testing::TestParamInfo<NameCase>& example) {
                             return tresk::testing::ParameterName(example.index, example.param.name);
                         });

TEST(MemberTargets, JoinTheFolderAndTheNameWithSlashes) {
    EXPECT_EQ(MemberTarget(L"/data/out", L"sub\\steel.dat"), CString(L"/data/out/sub/steel.dat"));
    EXPECT_EQ(MemberTarget(L"/data/out/", L"steel.dat"), CString(L"/data/out/steel.dat"));
    EXPECT_EQ(MemberTarget(L"\\data\\out", L"steel.dat"), CString(L"/data/out/steel.dat"));
}

TEST(MemberTargets, MustLieBelowTheirFolderOnceNormalised) {
    EXPECT_FALSE(MemberTarget(L"/data/out", L"."));
    EXPECT_FALSE(MemberTarget(L"/data/out", L"./"));
    EXPECT_FALSE(MemberTarget(L"", L"steel.dat"));
    EXPECT_FALSE(PathBelow(L"/data/out", L"../steel.dat"));
    EXPECT_FALSE(PathBelow(L"/data/out", L"sub/../../other/steel.dat"));
    EXPECT_EQ(PathBelow(L"/data/out", L"sub/../steel.dat"), CString(L"/data/out/sub/../steel.dat"));
    EXPECT_EQ(PathBelow(L"/data/out", L"a:b/steel.dat"), CString(L"/data/out/a:b/steel.dat"));
    EXPECT_FALSE(PathBelow(CString(std::wstring_view(L"/data\0/out", 10)), L"steel.dat"));
}

TEST(MemberTargets, FileNameIsThePartAfterTheLastSeparatorOfEitherKind) {
    EXPECT_EQ(MemberFileName(L"sub/deeper\\steel.dat"), L"steel.dat");
    EXPECT_EQ(MemberFileName(L"sub\\deeper/steel.dat"), L"steel.dat");
    EXPECT_EQ(MemberFileName(L"steel.dat"), L"steel.dat");
    EXPECT_EQ(MemberFileName(L"sub/"), L"");
}

}  // namespace
