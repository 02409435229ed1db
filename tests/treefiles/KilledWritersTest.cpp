// Writers killed in mid-write: a child process writes a large tree file, or
// copies a large file over its target, again and again, and is killed
// (SIGKILL) at moments drawn from a fixed seed. After every kill the target
// is the old file or the new one, whole; once the next write in the folder
// has swept it, no new file of a killed writer is left.
#include <tresk/treefiles/Node.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <tresk/platform/system/Files.h>
#include <tresk/platform/system/TemporaryFile.h>

#include "support/ScratchFolder.h"

namespace {

using tresk::testing::ScratchFolder;
namespace fs = std::filesystem;

constexpr int kKills = 30;
constexpr int kLongestWaitMicroseconds = 30'000;

// A tree whose file takes about a megabyte; `variant` changes every value.
void FillLargeTree(CNode& root, int variant) {
    root.SetName(L"Root");
    for (int item = 0; item < 4000 + variant * 500; ++item) {
        CNode* child = root.AddChild(L"Item");
        for (int leaf = 0; leaf < 6; ++leaf) {
            const std::wstring value = std::to_wstring(variant) + L":" + std::to_wstring(item * 7 + leaf) +
                                       L":W\xE4rmebedarf:Heizk\xF6rper";
            child->AddLeaf(L"value", value.c_str(), true);
        }
    }
}

// Forks a child that runs `write` for ever (it ends only when `write`
// fails), waits for a while drawn from `random` and kills it; false when the
// child ended by itself.
bool KillWriterAtRandom(const std::function<bool()>& write, std::mt19937& random) {
    const pid_t child = ::fork();
    if (child == 0) {
        while (write()) {
        }
        std::_Exit(1);
    }
    if (child < 0) return false;
    // The wait picks the moment of the kill; the checks hold whatever it is.
    std::this_thread::sleep_for(
        std::chrono::microseconds(std::uniform_int_distribution<int>(0, kLongestWaitMicroseconds)(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

std::vector<std::string> NewFilesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(".tresk-")) names.push_back(name);
    }
    return names;
}

enum class Writer { TreeFile, Copy };

struct KilledWriterCase {
    Writer writer;
    bool unnamedNewFiles;
};

std::string NameOf(const KilledWriterCase& test) {
    return std::string(test.writer == Writer::TreeFile ? "TreeFile" : "Copy") +
           (test.unnamedNewFiles ? "Unnamed" : "Named");
}

void PrintTo(const KilledWriterCase& test, std::ostream* out) { *out << NameOf(test); }

class KilledWriter : public ::testing::TestWithParam<KilledWriterCase> {
protected:
    void SetUp() override { m_before = tresk::files::detail::AllowUnnamedTemporaryFiles(GetParam().unnamedNewFiles); }
    void TearDown() override { tresk::files::detail::AllowUnnamedTemporaryFiles(m_before); }

    // Kills writers that alternate between the contents of the files `first`
    // and `second` in `target`, and checks the target after each kill.
    void KillWriters(const std::function<bool(const char*)>& writeLike) {
        const std::string first = scratch.Read("first"), second = scratch.Read("second");
        ASSERT_NE(first, second);
        ASSERT_TRUE(writeLike("first"));
        std::mt19937 random(14);
        for (int kill = 0; kill < kKills; ++kill) {
            // Each writer starts with the content the target does not have.
            bool nextIsSecond = scratch.Read("target") == first;
            const auto write = [&] {
                const bool written = writeLike(nextIsSecond ? "second" : "first");
                nextIsSecond = !nextIsSecond;
                return written;
            };
            ASSERT_TRUE(KillWriterAtRandom(write, random)) << "the writer failed before kill " << kill;
            const std::string target = scratch.Read("target");
            ASSERT_TRUE(target == first || target == second) << "kill " << kill << ": " << target.size() << " bytes";
        }
        ASSERT_TRUE(tresk::files::WriteFileReplacing(scratch.Path("swept").View(), "the next write"));
        EXPECT_EQ(NewFilesIn(scratch.Native()), std::vector<std::string>());
    }

    ScratchFolder scratch;

private:
    bool m_before = true;
};

TEST_P(KilledWriter, LeavesTheOldFileOrTheNewOneWhole) {
    if (GetParam().writer == Writer::TreeFile) {
        CNode first, second;
        FillLargeTree(first, 0);
        FillLargeTree(second, 1);
        ASSERT_TRUE(first.WriteToFile(scratch.Path("first"), false, true, true, 0, L':'));
        ASSERT_TRUE(second.WriteToFile(scratch.Path("second"), false, true, true, 0, L':'));
        KillWriters([&](const char* like) {
            const CNode& tree = std::string_view(like) == "first" ? first : second;
            return tree.WriteToFile(scratch.Path("target"), false, true, true, 0, L':');
        });
    } else {
        std::string content;
        for (int line = 0; content.size() < (2 << 20); ++line) content += "line " + std::to_string(line) + "\n";
        scratch.Write("first", content);
        scratch.Write("second", content.substr(1000) + "the end\n");
        KillWriters([&](const char* like) {
            return tresk::files::CopyFileReplacing(scratch.Path(like).View(), scratch.Path("target").View());
        });
    }
}

INSTANTIATE_TEST_SUITE_P(KilledWriters, KilledWriter,
                         ::testing::Values(KilledWriterCase{Writer::TreeFile, true},
                                           KilledWriterCase{Writer::TreeFile, false},
                                           KilledWriterCase{Writer::Copy, true}, KilledWriterCase{Writer::Copy, false}),
                         [](const ::testing::TestParamInfo<KilledWriterCase>& test) { return NameOf(test.param); });

}  // namespace
