// CNode in tree text: the exact size, the writer and the reader. All three
// walk the tree with an explicit stack, so a tree of any depth is measured,
// written and read without exhausting the call stack; a text too long for a
// CString is refused before any of it is written.
#include <tresk/treefiles/Node.h>

#include <climits>
#include <cstdint>
#include <new>

#include <tresk/platform/system/LastError.h>
#include <tresk/treefiles/TreeTextReader.h>
#include <tresk/treefiles/TreeTextWriter.h>

ULONG CNode::GetSizeOfBranch(int depth) const {
    return ToBranchSize(TreeTextWriter<WideTextOutput>::TextLength(*this, depth));
}

ULONG CNode::WriteToMem(wchar_t*& out, int depth, wchar_t separator) const {
    wchar_t* const start = out;
    WideTextOutput output(out);
    TreeTextWriter<WideTextOutput>(output, separator).WriteNode(*this, depth);
    *out = L'\0';
    return static_cast<ULONG>(out - start);
}

ULONG CNode::ReadFromMem(const wchar_t*& in, wchar_t separator) {
    const WideTextUnits units;
    return TreeTextReader<WideTextUnits>(units).ReadNode(*this, in, separator);
}

bool CNode::WriteToString(CString& out, bool, bool indent, bool, unsigned int, wchar_t separator) const {
    const int depth = indent ? 0 : -1;
    const std::uint64_t length = TreeTextWriter<WideTextOutput>::TextLength(*this, depth);
    if (length > static_cast<std::uint64_t>(INT_MAX)) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return false;
    }
    try {
        // The buffer's own terminator takes the NUL that WriteToMem leaves.
        wchar_t* buffer = out.GetBufferSetLength(static_cast<int>(length));
        WriteToMem(buffer, depth, separator);
        out.ReleaseBuffer(static_cast<int>(length));
    } catch (const std::bad_alloc&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return false;
    }
    return true;
}
