// Tests of the tree text: the writer's exact form and size, the reader's
// results and error messages, deep nesting and round trips.
#include <tresk/treefiles/ExcRead.h>
#include <tresk/treefiles/Node.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <string>

#include <tresk/platform/system/LastError.h>

namespace {

// Writes `node` into a buffer of exactly GetSizeOfBranch(depth) + 1 characters and returns the
// text without its terminator. Each use therefore also checks that the measured size equals the
// written count, and that WriteToMem leaves the cursor on the closing null.
std::wstring Written(const CNode& node, int depth, wchar_t separator = L':') {
    // The '#' filler makes the terminator check below meaningful: a null that was not written
    // would leave a '#' there.
    std::wstring buffer(node.GetSizeOfBranch(depth) + 1, L'#');
    wchar_t* out = buffer.data();
    const ULONG count = node.WriteToMem(out, depth, separator);
    EXPECT_EQ(count, node.GetSizeOfBranch(depth));
    EXPECT_EQ(out, buffer.data() + count);
    EXPECT_EQ(*out, L'\0');
    buffer.resize(count);
    return buffer;
}

// The `indent` flag corresponds to the depths of Written: true gives the text of depth 0, false
// that of depth -1.
std::wstring StringOf(const CNode& node, bool indent, wchar_t separator = L':') {
    CString text;
    EXPECT_TRUE(node.WriteToString(text, false, indent, false, 0, separator));
    return text.Str();
}

// Reads `text` into a new root; the error message, or null on success.
const wchar_t* ReadError(const std::wstring& text, std::unique_ptr<CNode>* result = nullptr) {
    auto root = std::make_unique<CNode>();
    const wchar_t* in = text.c_str();
    try {
        root->ReadFromMem(in, L':');
    } catch (const CExcRead& error) {
        // Even on malformed input the reader must not move its cursor past the terminating null.
        EXPECT_LE(in, text.c_str() + text.size());
        // The pointer is used after the exception object is gone, so the message text has to
        // outlive it.
        return error.m_message;
    }
    if (result) *result = std::move(root);
    return nullptr;
}

// Unlike ReadError, this lets a CExcRead escape, so an unexpected read error fails the calling
// test.
std::unique_ptr<CNode> Read(const std::wstring& text, wchar_t separator = L':') {
    auto root = std::make_unique<CNode>();
    const wchar_t* in = text.c_str();
    root->ReadFromMem(in, separator);
    return root;
}

// Root with the leaf Lang and the child Unit holding the leaf mm.
void FillExample(CNode& root) {
    root.SetName(L"Root");
    root.AddLeaf(L"Lang", L"DE", true);
    // The value contains the separator itself, which shows that just the first one on a line
    // divides name from value.
    root.AddChild(L"Unit")->AddLeaf(L"mm", L"1:2", true);
}

TEST(TreeTextWriter, WritesLeavesBeforeChildrenOneTabDeeper) {
    CNode root;
    FillExample(root);
    EXPECT_EQ(Written(root, 0),
              L"[Root]\r\n\tLang:DE\r\n\t[Unit]\r\n\t\tmm:1:2\r\n\t[ENDE_Unit]\r\n[ENDE_Root]\r\n");
    // A depth of -1 switches indentation off for the whole branch; the nested lines do not start
    // counting TABs from there.
    EXPECT_EQ(Written(root, -1, L'|'), L"[Root]\r\nLang|DE\r\n[Unit]\r\nmm|1:2\r\n[ENDE_Unit]\r\n[ENDE_Root]\r\n");
    EXPECT_EQ(StringOf(root, false), Written(root, -1));
    EXPECT_EQ(StringOf(root, true), Written(root, 0));
}

TEST(TreeTextWriter, SizesAnEmptyNodeAtEachDepth) {
    const CNode root(L"Root");
    // "[Root]\r\n" has 8 characters and "[ENDE_Root]\r\n" has 13, together 21. Depth 2 puts two
    // TABs before both lines, giving 25, and a negative depth adds none.
    EXPECT_EQ(root.GetSizeOfBranch(0), 21u);
    EXPECT_EQ(Written(root, 2), L"\t\t[Root]\r\n\t\t[ENDE_Root]\r\n");
    EXPECT_EQ(root.GetSizeOfBranch(2), 25u);
    EXPECT_EQ(root.GetSizeOfBranch(-3), 21u);
}

TEST(TreeTextWriter, WritesSimpleXmlNodes) {
    CNode single(L"N");
    single.setSimpleXML(true);
    single.AddLeaf(L"a", L"x", true);
    // With a single leaf and no children, the value goes between the tags on one line and the
    // leaf's name is lost.
    EXPECT_EQ(Written(single, 1), L"\t<N>x</N>\r\n");
    CNode several(L"M");
    several.setSimpleXML(true);
    several.AddLeaf(L"a", L"1", true);
    several.AddLeaf(L"b", L"2", true);
    several.AddChild(L"K");
    // With more than one leaf or with a child, the node takes several lines and leaves keep their
    // names. K is written in angle brackets although the flag was set on M alone.
    EXPECT_EQ(Written(several, 0), L"<M>\r\n\ta:1\r\n\tb:2\r\n\t<K>\r\n\t</K>\r\n</M>\r\n");
}

// Measuring and writing treat the child cursor differently: GetSizeOfBranch leaves it cleared,
// while WriteToMem restores it. A caller that is iterating over children must set the cursor again
// after measuring.
TEST(TreeTextWriter, PutsTheCursorsBackOrClearsThemWhenMeasuring) {
    CNode root;
    FillExample(root);
    root.AddChild(L"Second");
    root.GetFirstChild();
    Written(root, 0);
    // Written measured first, which clears the cursors.
    EXPECT_EQ(root.GetNextChild(), nullptr);
    root.GetFirstChild();
    std::wstring buffer(root.GetSizeOfBranch(0) + 1, L'\0');
    // The measuring above cleared the cursor, so it is set once more; only then can the check
    // below show that writing preserved it.
    root.GetFirstChild();
    wchar_t* out = buffer.data();
    root.WriteToMem(out, 0, L':');
    EXPECT_EQ(root.GetNextChild()->m_strName.Str(), L"Second");
}

// Nested chains whose indented text is longer than a CString can hold: the
// indentation grows with the square of the depth. The second chain's length
// does not even fit 32 bits.
TEST(TreeTextWriter, RefusesATextTooLongForAString) {
    // 46341 levels give 2,148,137,055 characters, above INT_MAX but within 32 bits. 65530 levels
    // give 4,295,098,320, which is above 2^32.
    for (const int levels : {46341, 65530}) {
        CNode root(L"n");
        CNode* node = &root;
        for (int level = 1; level < levels; ++level) node = node->AddChild(L"n");
        // A node at depth d writes 2 * (1 + d) + 13 characters.
        const auto count = static_cast<std::uint64_t>(levels);
        // Summing 2d + 15 over the depths 0 to count - 1 gives count * (count - 1) + 15 * count,
        // which is count² + 14 * count. The 64-bit type keeps this expected value from wrapping.
        const std::uint64_t length = count * count + 14 * count;
        ASSERT_GT(length, static_cast<std::uint64_t>(INT_MAX));
        // The size saturates at 0xFFFFFFFE instead of wrapping, as a wrapped value would look like
        // a small buffer that suffices.
        EXPECT_EQ(root.GetSizeOfBranch(0), std::min<std::uint64_t>(length, 0xFFFFFFFE)) << levels;

        CString text(L"kept");
        // Clearing the last error first proves that the code checked below was set by this call.
        SetLastError(ERROR_SUCCESS);
        EXPECT_FALSE(root.WriteToString(text, false, true, false, 0, L':')) << levels;
        EXPECT_EQ(GetLastError(), ERROR_NOT_ENOUGH_MEMORY);
        // A refused write leaves the target string as it was.
        EXPECT_EQ(text.Str(), L"kept");
        ASSERT_TRUE(root.WriteToString(text, false, false, false, 0, L':')) << "without TABs it is short";
        // Unindented, each level costs 5 characters for "[n]\r\n" and 10 for "[ENDE_n]\r\n".
        EXPECT_EQ(text.GetLength(), 15 * levels);
    }
}

struct LeafCase {
    const wchar_t* line;
    const wchar_t* name;
    const wchar_t* value;
};

// Leading blanks and empty lines are skipped, trailing blanks belong to the value, and a missing
// separator gives an empty value. A CR that no LF follows is no line end: inside a value it is
// kept, and in "v\rb" it ends the name and becomes the value's first character.
TEST(TreeTextReader, ReadsLeafLines) {
    const LeafCase cases[] = {
        {L"Lang:DE\r\n", L"Lang", L"DE"},   {L"Lang\r\n", L"Lang", L""},       {L"Lang\n", L"Lang", L""},
        {L"Lang:\n", L"Lang", L""},         {L"a:b:c\r\n", L"a", L"b:c"},     {L"v:x  \r\n", L"v", L"x  "},
        {L"v:a\rb\r\n", L"v", L"a\rb"},     {L"v\rb\n", L"v", L"\rb"},         {L"\t \r\n  v:1\n", L"v", L"1"},
        {L"v:\xAE&n\n", L"v", L"\xAE&n"},
    };
    for (const LeafCase& test : cases) {
        const auto root = Read(std::wstring(L"[R]\r\n") + test.line + L"[ENDE_R]\r\n");
        ASSERT_EQ(root->NrOfLeaves(), 1u) << test.line;
        EXPECT_EQ(root->GetLeaf(0u)->m_strName.Str(), test.name) << test.line;
        EXPECT_EQ(root->GetLeaf(0u)->m_strValue.Str(), test.value) << test.line;
    }
}

TEST(TreeTextReader, ReadsWhatTheWriterWrote) {
    CNode root(L"Root");
    root.AddLeaf(L"a", L"1:2", true);
    root.AddLeaf(L"empty", L"", true);
    CNode* child = root.AddChild(L"Child");
    child->AddLeaf(L"b", L"x\xAEy", true);
    child->AddChild(L"Grandchild")->AddLeaf(L"c", L"3", true);
    // A nameless child is legal, so its empty brackets must survive the round trip too.
    root.AddChild(L"");
    for (const bool indent : {false, true}) {
        for (const wchar_t separator : {L':', L'|', L'='}) {
            const std::wstring text = StringOf(root, indent, separator);
            EXPECT_EQ(StringOf(*Read(text, separator), indent, separator), text);
        }
    }
}

TEST(TreeTextReader, TurnsAngleBracketsIntoSimpleXmlNodesWithNamelessValues) {
    const auto root = Read(L"<N>x</N>\r\n");
    ASSERT_EQ(root->NrOfLeaves(), 1u);
    EXPECT_TRUE(root->GetLeaf(0u)->m_strName.IsEmpty());
    EXPECT_EQ(root->GetLeaf(0u)->m_strValue.Str(), L"x");
    EXPECT_EQ(StringOf(*root, false), L"<N>x</N>\r\n");
    // Inside a simple-XML node a line that does not start with '<' is a
    // value, and a child read there keeps the flag.
    const auto nested = Read(L"<R>\r\nv:1\r\n[T]\r\n<S>\r\nx\r\n</S>\r\n</R>\r\n");
    ASSERT_EQ(nested->NrOfLeaves(), 2u);
    EXPECT_EQ(nested->GetLeaf(0u)->m_strValue.Str(), L"v:1");
    EXPECT_EQ(nested->GetLeaf(1u)->m_strValue.Str(), L"[T]");
    // The nameless leaves of R are written with a bare separator in front, because R also has a
    // child. S holds one value and no child, so its three lines shrink to one.
    EXPECT_EQ(StringOf(*nested, false), L"<R>\r\n:v:1\r\n:[T]\r\n<S>x</S>\r\n</R>\r\n");
    // Inside a bracket node a line that starts with '<' is a leaf.
    EXPECT_EQ(Read(L"[R]\r\n<S>\r\n[ENDE_R]\r\n")->GetLeaf(0u)->m_strName.Str(), L"<S>");
}

TEST(TreeTextReader, ReadsNamedLeavesInBracketNodesWithAnAngleSeparator) {
    const auto root = Read(L"[A]\r\n<x\r\nv<1\r\n[ENDE_A]\r\n", L'<');
    ASSERT_EQ(root->NrOfLeaves(), 2u);
    // Inside a bracket node '<' has no meaning as a tag, so as separator it splits "<x" into an
    // empty name and the value x.
    EXPECT_TRUE(root->GetLeaf(0u)->m_strName.IsEmpty());
    EXPECT_EQ(root->GetLeaf(0u)->m_strValue.Str(), L"x");
    EXPECT_EQ(root->GetLeaf(1u)->m_strName.Str(), L"v");
    EXPECT_EQ(root->GetLeaf(1u)->m_strValue.Str(), L"1");
}

TEST(TreeTextReader, AcceptsTheEarlyClose) {
    std::unique_ptr<CNode> root;
    EXPECT_EQ(ReadError(L"[A]\r\n[B]\r\nv:1\r\n[/]\r\nw:2\r\n[/]\n", &root), nullptr);
    // Each "[/]" closes the innermost open node, first B and then A, so w:2 lands in A. It is
    // written ahead of B because leaves precede children.
    EXPECT_EQ(StringOf(*root, false), L"[A]\r\nw:2\r\n[B]\r\nv:1\r\n[ENDE_B]\r\n[ENDE_A]\r\n");
}

TEST(TreeTextReader, CountsTheCharactersItRead) {
    const std::wstring text = L"[A]\r\n[ENDE_A]\r\n";
    CNode root;
    const wchar_t* in = text.c_str();
    // The cursor passes 15 characters but the count is 13, so the returned number must not be used
    // to advance through the text.
    EXPECT_EQ(root.ReadFromMem(in, L':'), 13u);
    EXPECT_EQ(in, text.c_str() + text.size());
    CLeaf leaf;
    const std::wstring line = L"  v:1\r\n";
    in = line.c_str();
    // For a leaf the count is complete: two blanks, the name, the separator, and the value with
    // its CR and LF.
    EXPECT_EQ(leaf.ReadFromMem(in, L':'), 2u + 1 + 1 + 3);
}

TEST(TreeTextReader, IgnoresTextAfterTheRootAndStopsBehindItsLineEnd) {
    const std::wstring text = L"[A]\r\n[ENDE_A]\r\nmore";
    CNode root;
    const wchar_t* in = text.c_str();
    root.ReadFromMem(in, L':');
    EXPECT_EQ(std::wstring(in), L"more");
}

struct ErrorCase {
    const wchar_t* text;
    const wchar_t* message;
};

// End names must match exactly, in case, blanks and length, and belong to the innermost open node.
// "[ENDE_" already counts as an ending, while "[ENDE" without the underscore is taken for a child
// whose bracket never closes. A node left open reports an incomplete leaf, since the reader is
// then looking for its next line.
TEST(TreeTextReader, EndsEveryMalformedTextInOneOfItsErrors) {
    const wchar_t* start = L"Start bracket [ not found!";
    const wchar_t* bracket = L"EOF reached before end bracket ] found!";
    const wchar_t* leaf = L"EOF reached before leaf complete!";
    const wchar_t* ending = L"Wrong ending node!";
    const ErrorCase cases[] = {
        {L"", start},
        {L"  \r\n", start},
        {L"x[A]", start},
        {L"[A", bracket},
        {L"[A]\r\n[B", bracket},
        {L"<A", bracket},
        {L"[A]\r\nv:1", leaf},
        {L"[A]\r\nv:1\r\n", leaf},
        {L"[A]\r\n", leaf},
        {L"[A]\r\n[B]\r\n[ENDE_B]\r\n", leaf},
        {L"[A]\r\nname", leaf},
        {L"[A]\r\n[ENDE_B]", ending},
        {L"[A]\r\n[ENDE_A", ending},
        {L"[A]\r\n[ENDE_a]", ending},
        {L"[A]\r\n[ENDE_A ]", ending},
        {L"[AB]\r\n[ENDE_A]", ending},
        {L"<A>\r\n</B>", ending},
        {L"<A>\r\n</A]", ending},
        {L"[A]\r\n[ENDE_", ending},
        {L"[A]\r\n[B]\r\n[ENDE_A]\r\n", ending},
        {L"[A]\r\n[ENDE", bracket},
    };
    for (const ErrorCase& test : cases) {
        const wchar_t* message = ReadError(test.text);
        ASSERT_NE(message, nullptr) << test.text;
        EXPECT_STREQ(message, test.message) << test.text;
    }
}

// Reading, measuring and destroying a tree this deep has to work without using up the stack, and
// so does abandoning it halfway after an error.
TEST(TreeTextReader, ReadsAndRejectsAMillionNestingLevels) {
    constexpr int kLevels = 1000000;
    std::wstring text;
    for (int level = 0; level < kLevels; ++level) text += L"[n]\n";
    EXPECT_STREQ(ReadError(text), L"EOF reached before leaf complete!");
    std::wstring closed = text;
    for (int level = 0; level < kLevels; ++level) closed += L"[ENDE_n]\n";
    std::unique_ptr<CNode> root;
    ASSERT_EQ(ReadError(closed, &root), nullptr);
    // The input ends its lines with LF alone, but the size counts the CR LF that the writer would
    // use, hence 15 per level.
    EXPECT_EQ(root->GetSizeOfBranch(-1), static_cast<ULONG>(kLevels) * 15);
    // Cutting off the final "]\n" leaves the deepest start as "[n", so the error changes from the
    // leaf's to the bracket's.
    text.resize(text.size() - 2);
    EXPECT_STREQ(ReadError(text), L"EOF reached before end bracket ] found!");
}

}  // namespace
