// CPrintEngine: rich texts. A rich text object's text moves into a memory
// file of the engine's rich-text streams, is streamed into the engine's
// rich-edit control and measured there in twips, with the device context
// mapped as drawing the text will map it; at a page break a rich text is
// cut where its lines no longer fit.
#include <algorithm>

#include <tresk/platform/base/MulDiv.h>
#include <tresk/platform/ui/gdi/Mapping.h>
#include <tresk/platform/ui/window/WindowStyles.h>
#include <tresk/print/engine/PrintEngine.h>
#include <tresk/print/html/Saturated.h>

namespace {

using tresk::html::Saturated;

constexpr DWORD kRichEditStyle =
    WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | ES_MULTILINE | ES_NOHIDESEL | ES_SAVESEL;
constexpr UINT kRichEditId = 1962;
constexpr UINT kStreamGrowBytes = 1024;
// The formatting rectangle is as deep as no text of a page comes near.
constexpr LONG kFormattingDepth = 99000;
// Page units become twips by 1073 / 1000; logical units of the control's
// layout become page units by 14.
constexpr int kTwipsPerThousandUnits = 1073;
constexpr int kViewportScale = 14;

}  // namespace

DWORD CPrintEngine::StreamInCallback(DWORD_PTR dwCookie, BYTE* pbBuff, LONG cb, LONG* pcb) {
    auto* file = reinterpret_cast<CMemFile*>(dwCookie);
    const UINT read = file && pbBuff && cb > 0 ? file->Read(pbBuff, static_cast<UINT>(cb)) : 0;
    if (pcb) *pcb = static_cast<LONG>(read);
    return 0;
}

bool CPrintEngine::CreateRichEdit() {
    if (m_wndRichEdit.GetSafeHwnd()) return true;
    CWnd* main = AfxGetMainWnd();
    if (main && main->GetSafeHwnd()) return m_wndRichEdit.Create(kRichEditStyle, CRect(), main, kRichEditId);
    // A thread without a main window measures with a hidden pop-up control:
    // a child window needs a parent.
    const DWORD popup = (kRichEditStyle & ~(WS_CHILD | WS_VISIBLE)) | WS_POPUP;
    return m_wndRichEdit.CreateEx(0, RICHEDIT_CLASSW, nullptr, popup, CRect(), nullptr, 0);
}

void CPrintEngine::WrapRichText(PRINTOBJ& object, CDC& dc) {
    if (!CreateRichEdit()) return;
    auto* stream = new CMemFile(kStreamGrowBytes);
    m_lstRtfStreams.AddTail(stream);
    object.rtfStream = static_cast<int>(m_lstRtfStreams.GetCount());
    const CStringA bytes(object.text);
    stream->Write(bytes.GetString(), static_cast<UINT>(bytes.GetLength()));
    object.text.Empty();
    object.rtfFirst = 0;
    object.rtfEnd = -1;
    if (!LoadRichTextStream(object)) return;
    LONG bottom = 0;
    FormatRichRange(object, dc, 0, -1, kFormattingDepth, bottom);
    // The bottom in twips is taken as it is.
    object.rect.bottom = Saturated(static_cast<long long>(object.rect.top) + bottom);
}

bool CPrintEngine::LoadRichTextStream(const PRINTOBJ& object) {
    if (object.rtfStream < 1 || !CreateRichEdit()) return false;
    POSITION position = m_lstRtfStreams.FindIndex(object.rtfStream - 1);
    if (!position) return false;
    CMemFile* stream = m_lstRtfStreams.GetAt(position);
    stream->SeekToBegin();
    EDITSTREAM input{reinterpret_cast<DWORD_PTR>(stream), 0, StreamInCallback};
    m_wndRichEdit.StreamIn(SF_RTF, input);
    return true;
}

long CPrintEngine::FormatRichRange(const PRINTOBJ& object, CDC& dc, LONG first, LONG end, LONG depth, LONG& bottom) {
    const int saved = dc.SaveDC();
    dc.SetViewportOrg(object.rect.left, object.rect.top);
    const int width = Saturated(static_cast<long long>(object.rect.right) - object.rect.left);
    const int height = Saturated(static_cast<long long>(object.rect.bottom) - object.rect.top);
    FORMATRANGE range{dc.GetSafeHdc(),
                      dc.GetSafeHdc(),
                      {0, 0, MulDiv(width, kTwipsPerThousandUnits, 1000), depth},
                      {0, 0, width, height},
                      {first, end}};
    m_wndRichEdit.FormatRange(nullptr, FALSE);
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetViewportExt(kViewportScale, kViewportScale);
    const long next = m_wndRichEdit.FormatRange(&range, FALSE);
    bottom = range.rc.bottom;
    if (saved) dc.RestoreDC(saved);
    return next;
}

bool CPrintEngine::CutRichText(CPagePart& piece, CPagePart& part, POSITION at, int height, CDC& dc) {
    PRINTOBJ* object = part.objects.GetAt(at);
    // The lines are counted from the object's top.
    const long long room = static_cast<long long>(height) - object->rect.top;
    if (room < 1 || !LoadRichTextStream(*object)) return false;
    const LONG first = std::max(object->rtfFirst, 0);
    const LONG depth = MulDiv(Saturated(room), kTwipsPerThousandUnits, 1000);
    LONG bottom = 0;
    const long next = FormatRichRange(*object, dc, first, object->rtfEnd, depth, bottom);
    // The control takes a first line that does not fit as well.
    if (next <= first || bottom > depth) return false;
    auto* copy = new PRINTOBJ;
    *copy = *object;
    copy->rtfEnd = static_cast<int>(next);
    copy->rect.bottom =
        std::min(height, Saturated(object->rect.top + static_cast<long long>(MulDiv(bottom, 1000, kTwipsPerThousandUnits))));
    piece.objects.AddTail(copy);

    object->rtfFirst = static_cast<int>(next);
    object->rtfEnd = static_cast<int>(FormatRichRange(*object, dc, next, object->rtfEnd, kFormattingDepth, bottom));
    if (object->rtfFirst < object->rtfEnd) {
        object->rect.bottom =
            Saturated(object->rect.top + static_cast<long long>(MulDiv(bottom, 1000, kTwipsPerThousandUnits)));
    } else {
        part.objects.RemoveAt(at);
        delete object;
    }
    return true;
}

void CPrintEngine::DeleteRtfStreams() {
    while (!m_lstRtfStreams.IsEmpty()) delete m_lstRtfStreams.RemoveHead();
}
