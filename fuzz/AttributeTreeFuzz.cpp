// Fuzz target for attribute trees read from tree text: the root is
// decompressed, written as tree text, compressed and decompressed again, merged
// with a copy of itself and trimmed for a CAD host. Every decompressed child
// must hold the six leaves in their order, and the rounds must keep the number
// of attributes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#include <tresk/platform/base/CodePage.h>
#include <tresk/treefiles/Node.h>
#include <tresk/treefiles/TreeItems.h>
#include <tresk/units/attributes/AttrHelper.h>

namespace {

constexpr const wchar_t* kLeafOrder[] = {L"value", L"unit", L"formattedValue", L"unitLabel", L"readonly",
                                         L"oldStyleKeys"};

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "attribute tree fuzz: %s\n", what);
    std::abort();
}

unsigned CompressedLeaves(const CNode& root) {
    unsigned count = 0;
    for (const CLeaf* leaf : root.GetLeaves()) count += leaf->m_strName != L"group";
    return count;
}

// Decompresses and checks the children it adds behind the earlier ones.
void DecompressAndCheck(CNode& root) {
    const unsigned earlier = root.NrOfChildren();
    const unsigned added = CompressedLeaves(root);
    kovAttrHelper::deCompressRootNode(&root);
    if (root.m_strName != L"Attributes" || root.NrOfLeaves() != 0) Fail("the root is not decompressed");
    if (root.NrOfChildren() != earlier + added) Fail("an attribute was lost or made up");
    for (unsigned index = earlier; index < root.NrOfChildren(); ++index) {
        const CNode& attribute = *root.GetChild(index);
        if (attribute.NrOfLeaves() != std::size(kLeafOrder) || attribute.NrOfChildren() != 0) {
            Fail("an attribute does not have its six leaves");
        }
        for (unsigned leaf = 0; leaf < std::size(kLeafOrder); ++leaf) {
            if (attribute.GetLeaf(leaf)->m_strName != kLeafOrder[leaf]) Fail("the leaves are out of order");
        }
        if (attribute.GetLeaf(4u)->m_strValue.IsEmpty()) Fail("an empty read-only flag");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const CString text(std::wstring_view(tresk::codepage::FromUtf8(bytes)));
    CNode* read = nullptr;
    if (!TreeItems::ReadFromString(text, read, true)) return 0;
    std::unique_ptr<CNode> root(read);
    if (!root) return 0;

    DecompressAndCheck(*root);
    CString written;
    root->WriteToString(written, false, true, false, 0, L':');

    const unsigned attributes = root->NrOfChildren();
    kovAttrHelper::compressRootNode(root.get());
    if (root->NrOfChildren() != 0 || root->NrOfLeaves() != attributes || !root->m_strName.IsEmpty()) {
        Fail("compressing did not give one leaf per attribute");
    }
    DecompressAndCheck(*root);
    if (root->NrOfChildren() != attributes) Fail("the second round changed the number of attributes");

    CNode copy;
    copy = *root;
    CNode* merged = kovAttrHelper::mergeNewNodesWithExistingNodes(&copy, root.get());
    if (merged != root.get() || copy.NrOfChildren() != 0 || root->NrOfChildren() != attributes) {
        Fail("merging a set with its copy changed the set");
    }
    kovAttrHelper::shrinkNodeForAutoCAD(root.get());
    return 0;
}
