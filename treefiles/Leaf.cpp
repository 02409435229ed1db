// CLeaf: construction, the leaf line of the tree text and the debug dump.
#include <tresk/treefiles/Leaf.h>

#include <tresk/core/formatting/Formatting.h>
#include <tresk/platform/system/DebugOutput.h>
#include <tresk/treefiles/TreeTextReader.h>
#include <tresk/treefiles/TreeTextWriter.h>

CLeaf::CLeaf(const wchar_t* name, const wchar_t* value, bool raw) : CTreeItem(name) {
    if (!value || !*value) return;
    if (raw) {
        m_strValue = value;
    } else {
        SetOnlyValue(value, L':');
    }
}

ULONG CLeaf::GetSizeOfBranch(int depth) const {
    return ToBranchSize(TreeTextWriter<WideTextOutput>::LeafLength(*this, depth));
}

ULONG CLeaf::WriteToMem(wchar_t*& out, int depth, wchar_t separator) const {
    wchar_t* const start = out;
    WideTextOutput output(out);
    TreeTextWriter<WideTextOutput>(output, separator).WriteLeaf(*this, depth);
    *out = L'\0';
    return static_cast<ULONG>(out - start);
}

ULONG CLeaf::ReadFromMem(const wchar_t*& in, wchar_t separator) {
    // With '<' the leaf is a value line of a simple-XML node: it has no name,
    // and the tag or line end that stopped it is read by the node.
    const WideTextUnits units;
    return TreeTextReader<WideTextUnits>(units).ReadLeaf(*this, in, separator, separator == L'<');
}

void CLeaf::Dump(int depth) const {
    CString value(m_strValue);
    value.Replace(L'\xAE', L':');
    OutputDebugStringW(sformat(L"%s- %s: %s\n", CString(L'|', depth), m_strName, value));
}
