// Trees built, written and read in several threads at once, each thread with
// trees of its own: the shared record reader and writer that leaf values go
// through are the calling thread's, so the threads never see each other's
// records.
#include <tresk/core/strings/StrUtil.h>
#include <tresk/core/strings/SubStr.h>
#include <tresk/treefiles/Leaf.h>
#include <tresk/treefiles/Node.h>
#include <tresk/treefiles/TreeItems.h>

#include <gtest/gtest.h>

#include <latch>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/ScratchFolder.h"

namespace {

constexpr int kThreads = 8;
constexpr int kRounds = 150;

// The texts of one thread's values: every thread has different ones, of
// different lengths, with characters that the records escape.
std::wstring ValueOf(int thread, int round, int field) {
    return L"T" + std::to_wstring(thread) + L":" + std::wstring(static_cast<std::size_t>(thread * 7 + field), L'x') +
           L"\r\n" + std::to_wstring(round);
}

// Builds a tree through every road that uses the shared record writer or
// reader, checking each value as it goes; returns the first fault found.
std::wstring BuildTree(int thread, int round, CNode& root) {
    const std::wstring first = ValueOf(thread, round, 1);
    const std::wstring second = ValueOf(thread, round, 2);
    root.SetName((L"Thread" + std::to_wstring(thread)).c_str());
    CNode* child = root.AddChild(L"Values");
    child->AddLeaf(L"escaped", first.c_str(), false);
    CLeaf* fields = child->AddLeaf(L"fields", L"", true);
    fields->SetFirstValue(first.c_str(), L';');
    fields->SetNextValue(thread * 1000 + round, L"%d");
    fields->SetLastValue(second.c_str());
    CLeaf* replaced = child->AddLeaf(L"replaced", L"a:b:c", true);
    replaced->SetStrLeafValue(2, second.c_str(), L':');

    if (child->GetStrValue(L"escaped", L"").Str() != first) return L"escaped value";
    if (fields->GetStrLeafValue(3, L';', L"").Str() != second) return L"third field";
    if (fields->GetIntLeafValue(2, L';', -1) != thread * 1000 + round) return L"number field";
    if (std::wstring(replaced->GetStrLeafValuePtr(2, L':', L"")) != second) return L"replaced field";
    CString record = replaced->m_strValue;
    kovStrUtil::SetSubStr(record, 4, L':', first.c_str());
    if (kovStrUtil::GetSubStr(record, 4, L':').Str() != first) return L"field set by kovStrUtil";
    if (kovStrUtil::GetSubStr(record, 1, L':').Str() != L"a") return L"field kept by kovStrUtil";
    return {};
}

std::wstring WriteAndReadBack(const CNode& root, const CString& path) {
    CString text;
    root.WriteToString(text, false, true, false, 0, L':');
    std::unique_ptr<CNode> fromString(TreeItems::ReadFromString(text, true));
    if (!fromString) return L"text not read back";
    CString again;
    fromString->WriteToString(again, false, true, false, 0, L':');
    if (again != text) return L"text read back differs";
    if (!root.WriteToFile(path, false, true, true, 65001, L':')) return L"file not written";
    std::unique_ptr<CNode> fromFile(TreeItems::ReadFromFile(CFilePath(path), true));
    if (!fromFile) return L"file not read back";
    fromFile->WriteToString(again, false, true, false, 0, L':');
    if (again != text) return L"file read back differs";
    return {};
}

TEST(TreeThreads, ThreadsBuildWriteAndReadTheirOwnTrees) {
    const tresk::testing::ScratchFolder folder;
    std::vector<std::wstring> faults(kThreads);
    std::latch start(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            start.arrive_and_wait();
            const CString path = folder.Path("tree" + std::to_string(t) + ".txt");
            for (int round = 0; round < kRounds && faults[t].empty(); ++round) {
                CNode root;
                faults[t] = BuildTree(t, round, root);
                if (faults[t].empty()) faults[t] = WriteAndReadBack(root, path);
                if (!faults[t].empty()) faults[t] += L" in round " + std::to_wstring(round);
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(faults[t], L"") << "thread " << t;
}

// A reading that one thread has under way on the shared reader is not
// disturbed by another thread's use of it.
TEST(TreeThreads, ThreadsReadFieldByFieldWithTheirOwnSharedReader) {
    const CLeaf leaf(L"n", L"1:2:3", true);
    int value = 0;
    ASSERT_TRUE(leaf.GetFirstValue(value, L':', true));
    EXPECT_EQ(value, 1);
    std::thread([] {
        const CLeaf other(L"o", L"7;8", true);
        int first = 0;
        other.GetFirstValue(first, L';', true);
        kovSubStrUtil::AddInit(L'|');
        kovSubStrUtil::Add(L"other");
    }).join();
    EXPECT_TRUE(leaf.GetNextValue(value, true));
    EXPECT_EQ(value, 2);
    EXPECT_FALSE(leaf.GetNextValue(value, true));
    EXPECT_EQ(value, 3);
    EXPECT_EQ(kovSubStrUtil::getSeparatorChar(), L':');
}

}  // namespace
