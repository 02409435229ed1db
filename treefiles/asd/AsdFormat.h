// The ASD project-data format: a version line, the project data in a fixed
// line layout ("PROJEKTDATEN"), three free texts ("BEMERKUNGEN", "ANSCHADR",
// "ANSCHTEXT") and any number of batches, tree nodes named "LOS" whose
// leaves are items. CAsdFormat holds one ASD text; Asd reads and writes an
// item of a leaf and a batch's name.
#pragma once

#include <tresk/platform/base/Array.h>
#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/TypedArrays.h>
#include <tresk/treefiles/Leaf.h>
#include <tresk/treefiles/Node.h>

// The entries of the project data, counted from 0.
using CAsdProjectData = CStringArray;

// One item of a batch: the leaf's name and its seven fields.
struct TRESK_API CAsdItem {
    CString key;
    double value = 0.0;
    CString text2;
    CString text3;
    int number = 0;
    // Several lines; '|' in the leaf.
    CString lines;
    CString text6;
    // Written only when not empty.
    CString text7;
};

class TRESK_API CAsdFormat {
public:
    CAsdFormat() = default;
    CAsdFormat(const CAsdFormat&) = delete;
    CAsdFormat& operator=(const CAsdFormat&) = delete;
    ~CAsdFormat();

    // Deletes the batches and empties the project data and the three texts.
    void Reset();
    CAsdProjectData& GetProjectData() { return m_projectData; }
    // The batches, still owned by this object.
    CArray<CNode*, CNode*>& GetBatchNodes() { return m_batches; }
    // Deletes the current batches and takes over the nodes, emptying `nodes`.
    void SetBatchNodes(CArray<CNode*, CNode*>& nodes);

    // Non-zero when the whole text read; a batch without its end or a
    // malformed one gives 0, with what was read before it kept.
    int ReadFromString(const CString& text);
    // Reads the file (a byte-order mark decides, else code page 1252); 0 when
    // it cannot be read.
    int ReadFromFile(const wchar_t* path);
    void WriteToString(CString& out) const;
    // UTF-8 with a byte-order mark with `unicode`, else code page 1252;
    // non-zero on success. A failed write leaves the old file as it was.
    int WriteToFile(const wchar_t* path, int unicode) const;

    CString m_strBemerkungen;
    CString m_strAnschAdr;
    CString m_strAnschText;

private:
    void DeleteBatches();
    int ReadBatches(const CString& text);

    CArray<CNode*, CNode*> m_batches;
    CAsdProjectData m_projectData;
};

namespace Asd {

// 0 for a null leaf, else 1 with the item read from the leaf.
TRESK_API int GetItem(CLeaf* leaf, CAsdItem& item);
// Nothing for a null leaf.
TRESK_API void SetItem(CLeaf* leaf, const CAsdItem& item);
// Field 1 of the batch's leaf "Name" (any case); empty when there is none.
TRESK_API CString GetName(CNode* batch);
// Sets the leaf "Name" (any case), appending it when missing.
TRESK_API void SetName(CNode* batch, const wchar_t* name);

}  // namespace Asd
