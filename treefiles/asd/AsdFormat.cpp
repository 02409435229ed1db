// CAsdFormat: an ASD text read from and written to strings and files.
#include <tresk/treefiles/asd/AsdFormat.h>

#include <tresk/core/strings/StrUtil.h>
#include <tresk/treefiles/ExcRead.h>
#include <tresk/treefiles/asd/AsdProjectData.h>

namespace {

// Splits one text into tagged sections and a run of batch trees, and joins them again. Reading
// looks up each section from the start of the text, so their order does not matter and a missing
// one leaves its field empty; the batch scan that follows decides the result. Writing puts the
// filled sections and then the batches behind a version line, which reading does not check. The
// file functions add the conversion from and to bytes around the string functions.
constexpr const wchar_t* kVersionLine = L"VERSION 2.0\r\n";
constexpr const wchar_t* kProjectData = L"PROJEKTDATEN";
constexpr const wchar_t* kRemarks = L"BEMERKUNGEN";
constexpr const wchar_t* kAddress = L"ANSCHADR";
constexpr const wchar_t* kAddressText = L"ANSCHTEXT";
constexpr const wchar_t* kBatchStart = L"[LOS]";
constexpr const wchar_t* kBatchEnd = L"[ENDE_LOS]";
constexpr unsigned int kWesternCodePage = 1252;
constexpr unsigned int kUtf8WithMark = 65001;

// The content between "[NAME]" (and one line end behind it) and the first
// "[ENDE_NAME]" after it, without one line end before that; false when
// either tag is missing.
bool ExtractSection(const CString& text, const wchar_t* name, CString& content) {
    const CString start = CString(L"[") + name + L"]";
    const CString end = CString(L"[ENDE_") + name + L"]";
    int from = text.Find(start.GetString());
    if (from < 0) return false;
    from += start.GetLength();
    // With "[BEMERKUNGEN]\r\nabc\r\n[ENDE_BEMERKUNGEN]" `from` goes from 13 to 15, `to` is 20 and
    // `last` steps back to 18, which leaves the three characters "abc".
    if (from < text.GetLength() && text[from] == L'\r') ++from;
    if (from < text.GetLength() && text[from] == L'\n') ++from;
    const int to = text.Find(end.GetString(), from);
    if (to < 0) return false;
    int last = to;
    // Comparing with `from` stops an empty section from stepping back into its start tag, so the
    // length given to Mid is never negative.
    if (last > from && text[last - 1] == L'\n') {
        --last;
        if (last > from && text[last - 1] == L'\r') --last;
    }
    content = text.Mid(from, last - from);
    return true;
}

// The line ends placed around the content are the ones ExtractSection strips, so content that
// itself ends in a line break keeps it when read back.
void AppendSection(CString& out, const wchar_t* name, const CString& content) {
    if (!out.IsEmpty() && out[out.GetLength() - 1] != L'\n') out += L"\r\n";
    out += CString(L"[") + name + L"]\r\n" + content + L"\r\n[ENDE_" + name + L"]\r\n";
}

}  // namespace

CAsdFormat::~CAsdFormat() { DeleteBatches(); }

void CAsdFormat::DeleteBatches() {
    for (INT_PTR i = 0; i < m_batches.GetSize(); ++i) delete m_batches[i];
    m_batches.RemoveAll();
}

void CAsdFormat::Reset() {
    DeleteBatches();
    m_projectData.RemoveAll();
    m_strBemerkungen.Empty();
    m_strAnschAdr.Empty();
    m_strAnschText.Empty();
}

// A node present in both arrays would be deleted before it is taken over, so `nodes` must not be
// the array from GetBatchNodes nor share entries with it.
void CAsdFormat::SetBatchNodes(CArray<CNode*, CNode*>& nodes) {
    DeleteBatches();
    m_batches.Copy(nodes);
    nodes.RemoveAll();
}

int CAsdFormat::ReadFromString(const CString& text) {
    Reset();
    CString content;
    if (ExtractSection(text, kProjectData, content)) tresk::asd::ParseProjectData(content, m_projectData);
    if (ExtractSection(text, kRemarks, content)) m_strBemerkungen = content;
    if (ExtractSection(text, kAddress, content)) m_strAnschAdr = content;
    if (ExtractSection(text, kAddressText, content)) m_strAnschText = content;
    return ReadBatches(text);
}

int CAsdFormat::ReadBatches(const CString& text) {
    DeleteBatches();
    int from = 0;
    while (true) {
        const int start = text.Find(kBatchStart, from);
        if (start < 0) return 1;
        // A start tag with no end tag anywhere behind it ends the scan before a node is allocated.
        // Batches already added stay.
        if (text.Find(kBatchEnd, start) < 0) return 0;
        auto* batch = new CNode(L"");
        const wchar_t* in = text.GetString() + start;
        try {
            batch->ReadFromMem(in, L':');
        } catch (const CExcRead&) {
            delete batch;
            return 0;
        }
        // Added once it has been read completely, so the array never holds a partly read batch.
        m_batches.Add(batch);
        // The search goes on where the batch ended, so batches inside it
        // are part of it.
        from = static_cast<int>(in - text.GetString());
        // Guarantees progress: the next search begins behind the current start tag's first
        // character at the latest, so the same batch cannot be found twice.
        if (from <= start) from = start + 1;
    }
}

int CAsdFormat::ReadFromFile(const wchar_t* path) {
    CString text;
    if (!path || !kovStrUtil::readStringBufferFromFile(text, path, kWesternCodePage, false)) return 0;
    return ReadFromString(text);
}

// The text is built apart from `out` and assigned at the end, so `out` may even be one of this
// object's own texts. An empty object gives just the version line.
void CAsdFormat::WriteToString(CString& out) const {
    CString text(kVersionLine);
    if (m_projectData.GetSize() > 0) AppendSection(text, kProjectData, tresk::asd::ProjectDataText(m_projectData));
    if (!m_strBemerkungen.IsEmpty()) AppendSection(text, kRemarks, m_strBemerkungen);
    if (!m_strAnschAdr.IsEmpty()) AppendSection(text, kAddress, m_strAnschAdr);
    if (!m_strAnschText.IsEmpty()) AppendSection(text, kAddressText, m_strAnschText);
    for (INT_PTR i = 0; i < m_batches.GetSize(); ++i) {
        CString batch;
        // A batch writes its own tags and needs no AppendSection. The ':' must stay the separator
        // that ReadBatches passes, or the leaves would not split into the same names and values.
        if (m_batches[i] && m_batches[i]->WriteToString(batch, false, false, false, 0, L':')) text += batch;
    }
    out = text;
}

int CAsdFormat::WriteToFile(const wchar_t* path, int unicode) const {
    if (!path) return 0;
    CString text;
    WriteToString(text);
    // Characters that code page 1252 lacks can be kept only in the UTF-8 form.
    const bool written = unicode ? kovStrUtil::writeStringBufferToFile(text, path, true, kUtf8WithMark, false)
                                 : kovStrUtil::writeStringBufferToFile(text, path, false, kWesternCodePage, false);
    return written ? 1 : 0;
}
