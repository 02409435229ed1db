// Trees and project trees on the clipboard: the formats placed, the round
// trips, and blocks from other programs that are cut short or unterminated.
#include <tresk/treefiles/TreeItem.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <tresk/platform/base/CodePage.h>
#include <tresk/platform/ui/window/Clipboard.h>
#include <tresk/treefiles/ClipboardBlocks.h>
#include <tresk/treefiles/ExcRead.h>
#include <tresk/treefiles/Leaf.h>
#include <tresk/treefiles/Node.h>
#include <tresk/treefiles/project/ProNodeBase.h>

namespace {

using tresk::clipboard::GetData;
using tresk::clipboard::RegisteredFormatType;

std::wstring BlockText(const wchar_t* format) {
    const auto block = GetData(RegisteredFormatType(format));
    return block ? tresk::treefiles::TextOfUtf16Block(*block).Str() : L"<none>";
}

// Plain text lies on the clipboard as UTF-8 bytes, unlike the UTF-16 blocks of the registered
// formats.
std::wstring PlainText() {
    const auto text = GetData(tresk::clipboard::kTextType);
    return text ? tresk::codepage::FromUtf8(*text) : L"<none>";
}

// A failed ASSERT leaves only this helper, not the test that called it, and needs a function
// returning void.
void PlaceBlock(const wchar_t* format, const std::string& bytes) {
    ASSERT_TRUE(tresk::clipboard::SetData(nullptr, {{RegisteredFormatType(format), bytes}}));
}

TEST(TreeClipboard, ALeafTravelsInTheLeafFormat) {
    const CLeaf leaf(L"Lang", L"DE");
    ASSERT_TRUE(leaf.WriteToClipBoard(L':'));
    EXPECT_EQ(BlockText(L"KOVENA_TREEITEM_LEAF"), L"Lang:DE\r\n");
    EXPECT_TRUE(CTreeItem::IsClipboardAvailable());
    const std::unique_ptr<CTreeItem> item(CTreeItem::ReadFromClipBoard(L':'));
    ASSERT_NE(item, nullptr);
    // Type 2 is a leaf and type 1 a node. This is an ASSERT because the cast below is valid for a
    // leaf only.
    ASSERT_EQ(item->GetType(), 2);
    EXPECT_EQ(item->m_strName, CString(L"Lang"));
    EXPECT_EQ(static_cast<CLeaf*>(item.get())->GetOnlyValue(L':'), CString(L"DE"));
}

// The block holds the same text as WriteToString gives without tabs, and reading it back must
// yield that text again, including the euro sign.
TEST(TreeClipboard, ANodeReadsBackAndWinsOverALeaf) {
    CNode root(L"A");
    root.AddLeaf(L"k", L"v\u20ac", false);
    root.AddChild(L"B")->AddLeaf(L"x", 1, false);
    ASSERT_TRUE(root.WriteToClipBoard(L':'));
    CString written;
    ASSERT_TRUE(root.WriteToString(written, false, false, false, 0, L':'));
    EXPECT_EQ(BlockText(L"KOVENA_TREEITEM_NODE"), written.Str());

    const std::string leafBlock = tresk::treefiles::Utf16Block(L"x:1\r\n");
    const std::string nodeBlock = *GetData(RegisteredFormatType(L"KOVENA_TREEITEM_NODE"));
    // Both formats are placed in one call with the leaf first, so the node wins by its kind and
    // not by its place in the list.
    ASSERT_TRUE(tresk::clipboard::SetData(nullptr, {{RegisteredFormatType(L"KOVENA_TREEITEM_LEAF"), leafBlock},
                                                    {RegisteredFormatType(L"KOVENA_TREEITEM_NODE"), nodeBlock}}));
    const std::unique_ptr<CTreeItem> item(CTreeItem::ReadFromClipBoard(L':'));
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(item->GetType(), 1);
    CString back;
    ASSERT_TRUE(static_cast<CNode*>(item.get())->WriteToString(back, false, false, false, 0, L':'));
    EXPECT_EQ(back, written);
}

// The first flag chooses plain text over the "UPRONODE" block, the second indents. Each level adds
// one tab, and an end line has as many as its start line. Neither form counts as a tree item, so
// the generic reader finds nothing.
TEST(TreeClipboard, ClipboardOutPlacesIndentedOrPlainText) {
    CNode root(L"P");
    root.AddLeaf(L"a", L"1", false);
    root.AddChild(L"C");
    ASSERT_TRUE(root.ClipboardOut(false, true));
    EXPECT_EQ(BlockText(L"UPRONODE"), L"[P]\r\n\ta:1\r\n\t[C]\r\n\t[ENDE_C]\r\n[ENDE_P]\r\n");
    EXPECT_FALSE(CTreeItem::IsClipboardAvailable());
    ASSERT_TRUE(root.ClipboardOut(true, false));
    EXPECT_EQ(PlainText(), L"[P]\r\na:1\r\n[C]\r\n[ENDE_C]\r\n[ENDE_P]\r\n");
    EXPECT_EQ(CTreeItem::ReadFromClipBoard(L':'), nullptr);
}

// Blocks of other programs: an odd byte at the end and no NUL unit.
TEST(TreeClipboard, BlocksAreReadWithinTheirSize) {
    std::string block = tresk::treefiles::Utf16Block(L"[A]\r\nk:v\r\n[ENDE_A]");
    // Takes off the closing NUL unit, two bytes. The single byte added next makes the size odd,
    // and the reader has to leave this half unit out.
    block.resize(block.size() - 2);
    block.push_back('Z');
    PlaceBlock(L"KOVENA_TREEITEM_NODE", block);
    const std::unique_ptr<CTreeItem> item(CTreeItem::ReadFromClipBoard(L':'));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(static_cast<CNode*>(item.get())->NrOfLeaves(), 1u);

    PlaceBlock(L"KOVENA_TREEITEM_NODE", tresk::treefiles::Utf16Block(L"[A]\r\nk:v"));
    // The text stops before [ENDE_A], so reading throws. The delete frees the result should the
    // call return one after all.
    EXPECT_THROW(delete CTreeItem::ReadFromClipBoard(L':'), CExcRead);
}

TEST(TreeClipboard, ProjectTreesTravelInTheirFormatsAndAsText) {
    CProNodeBase root(L"P");
    root.AddAttr(L"a", L"x");
    ASSERT_TRUE(root.ClipboardOut(false, true));
    EXPECT_EQ(BlockText(L"PRONODE"), L"[P]\r\n\ta:x\r\n[ENDE_P]\r\n");
    std::unique_ptr<CProNodeBase> back(CProNodeBase::ClipboardIn(false));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->findAttr(0)->m_strValue, CString(L"x"));

    // The plain text replaces the earlier block, and ClipboardIn reads the tree from it, which the
    // generic reader does not do.
    ASSERT_TRUE(root.ClipboardOut(true, false));
    EXPECT_EQ(PlainText(), L"[P]\r\na:x\r\n[ENDE_P]\r\n");
    back.reset(CProNodeBase::ClipboardIn(false));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetName(), CString(L"P"));

    // The generic tree's "UPRONODE" reads as a project tree.
    CNode node(L"N");
    node.AddLeaf(L"k", L"v", false);
    ASSERT_TRUE(node.ClipboardOut(false, false));
    back.reset(CProNodeBase::ClipboardIn(false));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->findAttr(0)->m_strName, CString(L"k"));
}

}  // namespace
