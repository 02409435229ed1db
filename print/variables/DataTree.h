// CDataTree: one node of a tree of print variables, the data a host hands the
// print engine. A node holds its variables in insertion order and owns its
// child trees; each level of children is one level of a report. Deep and
// wide trees are copied, loaded and taken apart without recursion.
#pragma once

#include <tresk/platform/base/Array.h>
#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/TypedLists.h>
#include <tresk/print/variables/Variable.h>

class CNode;

class TRESK_API CDataTree {
public:
    using VariableArray = CArray<VARIABLE, const VARIABLE&>;

    CDataTree();
    CDataTree(const CDataTree& source);
    // Replaces this tree with a copy of the source's own variables, its whole
    // subtree, its print flag and its shared-array pointer. The source may be
    // this tree or lie below it.
    CDataTree& operator=(const CDataTree& source);
    ~CDataTree();

    // Appends a new empty child tree, which this tree owns.
    CDataTree* AddChild();

    // Sets the variable whose name equals `name` without regard to case to
    // `value` and returns 1; its name and format stay as they were. Without
    // one, appends VARIABLE(name, value, format) and returns 0.
    int AddValue(const CString& name, const CString& value, const CString& format);
    int AddValue(const CString& name, const CString& value);
    // The number formatted with "%d".
    int AddValue(const CString& name, const int& value);
    // The number formatted by the printf format ("%d" for null, "%f" for a
    // double); the format is not stored. A conversion that does not take the
    // number writes nothing.
    int AddValue(const CString& name, const int& value, const wchar_t* numberFormat);
    int AddValue(const CString& name, const double& value, const wchar_t* numberFormat);

    // The array the variables are in: the shared one when it is set.
    VariableArray& GetDataArray();

    // Deletes every child tree and empties this tree's own variables; the
    // shared array and the print flag stay.
    void cleanUp();

    // Adds a child tree for each child node named exactly "Child": its leaves
    // become variables (name and first field), its child nodes, whatever
    // their names, child trees of their own, and so on down. Always true.
    bool LoadFromNode(const CNode* node);

    VariableArray m_aVariables;
    CTypedPtrList<CPtrList, CDataTree*> m_lstChildren;
    // An array owned elsewhere that stands for m_aVariables when set; the
    // library never sets it.
    VariableArray* m_pSharedVariables = nullptr;
    // 0: as a child of a registered tree, no page; deeper, no header and
    // footer of its own. The library never changes it.
    int m_bPrint = 1;
};
