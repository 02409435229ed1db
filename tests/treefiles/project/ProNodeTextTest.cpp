// The project tree's text form: the exact text and size, the round trips,
// the reader's messages and how it treats malformed text.
#include <tresk/treefiles/project/ProNodeBase.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <tresk/platform/system/MessageSink.h>

namespace {

using Tree = std::unique_ptr<CProNodeBase>;

// P with a = 'x', b = 'y:z:' and a child C.
Tree SampleTree() {
    auto root = std::make_unique<CProNodeBase>(L"P");
    root->AddAttr(L"a", L"x");
    // The value itself contains separators. Only the first ':' of the line b:y:z: parts name and
    // value, which the round trip below relies on.
    root->AddAttr(L"b", L"y:z:");
    root->AddChild(CString(L"C"));
    return root;
}

// WriteToString allocates the text and hands it over, so it is copied and then released with
// delete[]. The last argument chooses between the form indented with tabs and the flat one.
std::wstring TextOf(const CProNodeBase& node, bool indent) {
    wchar_t* text = nullptr;
    EXPECT_TRUE(node.WriteToString(text, false, indent));
    std::wstring result(text);
    delete[] text;
    return result;
}

// The reader returns a new tree that the caller owns, or null when the text gives none.
Tree Read(const wchar_t* text) { return Tree(CProNodeBase::ReadFromString(text, 0, false)); }

TEST(ProNodeText, WritesTheIndentedFormWithItsExactSize) {
    const Tree root = SampleTree();
    const std::wstring text = TextOf(*root, true);
    EXPECT_EQ(text, L"[P]\r\n\ta:x\r\n\tb:y:z:\r\n\t[C]\r\n\t[ENDE_C]\r\n[ENDE_P]\r\n");
    // The argument is the indent level at which counting starts, and -1 counts the flat form. Here
    // that is 47 characters with the four tabs and 43 without. The terminating zero is not
    // included.
    EXPECT_EQ(root->getSize(0), static_cast<int>(text.size()));
    EXPECT_EQ(root->getSize(-1), static_cast<int>(TextOf(*root, false).size()));
}

TEST(ProNodeText, TheFlatFormReadsBackToTheSameTree) {
    const Tree root = SampleTree();
    const std::wstring flat = TextOf(*root, false);
    EXPECT_EQ(flat.find(L'\t'), std::wstring::npos);
    const Tree back = Read(flat.c_str());
    ASSERT_NE(back, nullptr);
    // Comparing the indented texts compares names, values, order and nesting in one step.
    EXPECT_EQ(TextOf(*back, true), TextOf(*root, true));
}

TEST(ProNodeText, NamesWithBlanksSurviveTheRoundTrip) {
    CProNodeBase root(L"My Node");
    root.AddChild(CString(L"Inner Part"))->AddAttr(L"key", L"v");
    tresk::messages::CapturedMessages messages;
    // The text is a temporary that is gone after this statement, so the tree has to hold its own
    // copies of names and values.
    const Tree back = Read(TextOf(root, true).c_str());
    ASSERT_NE(back, nullptr);
    // A blank inside a name must not make the end tag look like a wrong one, which would show a
    // message.
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_EQ(back->GetName(), CString(L"My Node"));
    ASSERT_NE(back->findChild(L"Inner Part"), nullptr);
    EXPECT_EQ(back->findChild(L"Inner Part")->findAttr(0)->m_strValue, CString(L"v"));
}

TEST(ProNodeText, LinesWithoutSeparatorAndBlankIndentsBecomeAttributes) {
    const Tree root = Read(L"[A]\r\n\tnote\r\n  k:v\r\n  [B]\r\n[ENDE_A]\r\n");
    ASSERT_NE(root, nullptr);
    // Only tabs count as indentation. A line without ':' becomes an attribute with empty name and
    // value, blanks before a name stay part of it, and "  [B]" is no node because its bracket is
    // not the first character after the tabs.
    ASSERT_EQ(root->NrOfAttrs(), 3);
    EXPECT_EQ(root->NrOfChildren(), 0);
    EXPECT_EQ(root->findAttr(0)->m_strName, CString());
    EXPECT_EQ(root->findAttr(0)->m_strValue, CString());
    EXPECT_EQ(root->findAttr(1)->m_strName, CString(L"  k"));
    EXPECT_EQ(root->findAttr(2)->m_strName, CString());
}

// One malformed text with the single message it must cause. The field reads tells whether a tree
// is returned all the same, and name becomes part of the test's name, so it may hold only letters
// and digits.
struct MalformedCase {
    const char* name;
    const wchar_t* text;
    bool reads;
    const wchar_t* message;
};

class ProNodeMalformed : public testing::TestWithParam<MalformedCase> {};

TEST_P(ProNodeMalformed, ShowsTheReadersMessage) {
    tresk::messages::CapturedMessages messages;
    const Tree root = Read(GetParam().text);
    EXPECT_EQ(root != nullptr, GetParam().reads);
    // An assertion that stops the test, since the next line needs the first message to exist.
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, CString(GetParam().message));
}

// A wrong end tag shorter than the right one ends the read at the text's
// end, not beyond it.
INSTANTIATE_TEST_SUITE_P(
    Texts, ProNodeMalformed,
    testing::Values(MalformedCase{"WrongEnd", L"[A]\r\n[ENDE_B]", true, L"Line: 1\nError: Wrong Ending-Node found."},
                    MalformedCase{"ShortWrongEnd", L"[LongName]\r\n[ENDE_B]", true,
                                  L"Line: 1\nError: Wrong Ending-Node found."},
                    MalformedCase{"NoEnd", L"[A]\r\nx:1", false, L"Line: 1\nError: Unexpected EOF"},
                    MalformedCase{"NoBracket", L"text\r\nmore", false, L"Line: 1\nError: No Beginning Node found"},
                    MalformedCase{"OpenName", L"[A]\r\n[B\r\n", false,
                                  L"Line: 1\nError: Node without Ending-bracket found"}),
    [](const testing::TestParamInfo<MalformedCase>& param) { return std::string(param.param.name); });

TEST(ProNodeText, AWrongEndTagClosesTheNodeAndTheReadGoesOn) {
    tresk::messages::CapturedMessages messages;
    CProNodeBase root;
    const wchar_t* text = L"[A]\r\n\t[B]\r\n\t[ENDE_X]\r\n\ty:2\r\n[ENDE_A]\r\nrest";
    const wchar_t* end = root.ReadFromMem(text, 0);
    ASSERT_NE(end, nullptr);
    // ReadFromMem returns the position directly behind the closing bracket of the node's end tag,
    // so a caller can go on reading there.
    EXPECT_EQ(std::wstring(end), L"\r\nrest");
    ASSERT_EQ(root.NrOfChildren(), 1);
    // [ENDE_X] closes B in spite of its name, so y:2 belongs to the outer node and [ENDE_A] still
    // finds its partner.
    ASSERT_EQ(root.NrOfAttrs(), 1);
    EXPECT_EQ(root.findAttr(0)->m_strValue, CString(L"2"));
    EXPECT_EQ(messages.Messages().size(), 1u);
}

// One call per level would use up the stack at this depth. That holds for writing, reading,
// measuring and copying, and also for the destructors of the three trees at the end of the test.
TEST(ProNodeText, DeepTreesAreWrittenReadAndDeletedWithoutRecursion) {
    constexpr int kDepth = 200000;
    auto root = std::make_unique<CProNodeBase>(L"n");
    CProNodeBase* node = root.get();
    for (int i = 0; i < kDepth; ++i) node = node->AddChild(CString(L"n"));
    // The flat form is needed here. With indentation the opening and closing lines would carry
    // about 200000 * 200000 tabs, some 40 billion characters.
    const std::wstring text = TextOf(*root, false);
    const Tree back = Read(text.c_str());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(static_cast<int>(text.size()), back->getSize(-1));
    CProNodeBase copy;
    copy = *back;
    EXPECT_EQ(copy.getSize(-1), back->getSize(-1));
}

}  // namespace
