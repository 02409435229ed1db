// CPrintEngine: generating the pages of the registered trees. Each child of
// a tree is printed with the next page of the mask, as a form (the first
// frame filled once) or as a report, whose body is the depth-first sequence
// of the nested frames fitted for the child's own children.
#include <vector>

#include <tresk/platform/base/Exceptions.h>
#include <tresk/platform/base/MulDiv.h>
#include <tresk/print/engine/PrintEngine.h>

namespace {

// Device capabilities of a printer: the whole sheet in device pixels.
constexpr int kPhysicalWidth = 110;
constexpr int kPhysicalHeight = 111;
constexpr int kPageUnitsPerInch = 1322;

// The page size of the output device in page units, when it can tell.
void TakeDevicePaperSize(CDC* device, CSize& paper) {
    if (!device || !device->GetSafeHdc()) return;
    const int pixelsX = device->GetDeviceCaps(LOGPIXELSX);
    const int pixelsY = device->GetDeviceCaps(LOGPIXELSY);
    if (pixelsX <= 0 || pixelsY <= 0) return;
    paper = CSize(MulDiv(device->GetDeviceCaps(kPhysicalWidth), kPageUnitsPerInch, pixelsX),
                  MulDiv(device->GetDeviceCaps(kPhysicalHeight), kPageUnitsPerInch, pixelsY));
}

}  // namespace

void CPrintEngine::WriteTempFile(int first) {
    m_nCurPage = first;
    // The host set the page notify for this generation: the engine's own
    // reset does not take it away.
    const PrintEngineCallback pageNotify = m_pfnPageNotify;
    ResetEngine();
    m_pfnPageNotify = pageNotify;
    TakeDevicePaperSize(m_pDC, m_sizePaper);

    const INT_PTR filesBefore = m_aTempFiles.GetSize();
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    const auto finish = [&] {
        m_nPageCount = static_cast<int>(m_aTempFiles.GetSize() - filesBefore);
        CloseTempPageFile();
    };
    try {
        int pageNumber = 0;
        int height = 0;
        bool previousWasReport = false;
        for (POSITION treePosition = m_lstData.GetHeadPosition(); treePosition;) {
            CDataTree* tree = m_lstData.GetNext(treePosition);
            int line = ReadFormFile(0, m_pTranslation);
            if (!tree) continue;
            for (POSITION child = tree->m_lstChildren.GetHeadPosition(); child && m_aFrames.GetSize() > 0;) {
                CDataTree* section = tree->m_lstChildren.GetNext(child);
                ++pageNumber;
                if (section->m_bPrint) {
                    if (m_nMode == 0) {
                        GenerateForm(section, pageNumber, dc);
                    } else if (m_nMode == 1) {
                        pageNumber += GenerateReport(section, pageNumber, height, previousWasReport, dc);
                    }
                    previousWasReport = m_nMode == 1;
                }
                m_aFrames.RemoveAll();
                DeleteBody();
                line = ReadFormFile(line, m_pTranslation);
                if (line == 0) break;
            }
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

void CPrintEngine::GenerateForm(CDataTree* tree, int pageNumber, CDC& dc) {
    if (m_aFrames.GetSize() < 1) AfxThrowInvalidArgException();
    CPagePart form(m_aFrames[0]);
    if (form.objects.IsEmpty()) return;
    if (m_pfnPageNotify) m_pfnPageNotify(pageNumber, 0, nullptr);
    if (!OpenTempPageFile()) return;
    FitPagePart(&form, tree, &dc);
    WritePagePart(GetTempPageFile(), &form, 0, 0, pageNumber, 0);
    CloseTempPageFile();
}

void CPrintEngine::TranslateData(CDataTree* tree, int level, CDC* dc) {
    const int frames = static_cast<int>(m_aFrames.GetSize());
    const int levels = (frames - 2) / 2;
    // Frame level + 1 heads a child of that level, frame frames - 2 - level
    // closes it.
    const auto addPart = [&](int frame, CDataTree* child, bool last) {
        auto* part = new CPagePart(m_aFrames[frame]);
        part->lastSibling = last ? 1 : 0;
        const int repeatHeader = part->repeatHeader;
        FitPagePart(part, child, dc);
        InsertPageBody(part, dc);
        return repeatHeader;
    };
    // The walk keeps its own stack: a deep tree never reaches the call stack.
    struct Walk {
        CDataTree* tree;
        int level;
        POSITION next;
        // The printed child whose footer follows its children, or null.
        CDataTree* footerOf;
        bool footerLast;
    };
    std::vector<Walk> walks;
    const auto addFooter = [&](const Walk& walk) {
        if (walk.footerOf) addPart(frames - 2 - (walk.level - 1), walk.footerOf, walk.footerLast);
    };
    const auto descend = [&](const Walk& walk) {
        if (walk.tree && walk.level < levels && !walk.tree->m_lstChildren.IsEmpty()) {
            walks.push_back(walk);
        } else {
            addFooter(walk);
        }
    };
    if (!tree || level >= levels || tree->m_lstChildren.IsEmpty()) return;
    walks.push_back(Walk{tree, level, tree->m_lstChildren.GetHeadPosition(), nullptr, false});
    while (!walks.empty()) {
        Walk& walk = walks.back();
        if (!walk.next) {
            const Walk done = walk;
            walks.pop_back();
            addFooter(done);
            continue;
        }
        CDataTree* child = walk.tree->m_lstChildren.GetNext(walk.next);
        const bool last = walk.next == nullptr;
        const int childLevel = walk.level;
        if (!child->m_bPrint) {
            descend(Walk{child, childLevel + 1, child->m_lstChildren.GetHeadPosition(), nullptr, false});
            continue;
        }
        const int header = childLevel + 1;
        if (addPart(header, child, last) == 1 && m_aFrames[header].headerRegistered == 0) {
            m_aRepeatHeaders.Add(m_aFrames[header]);
            m_aFrames[header].headerRegistered = 1;
        }
        descend(Walk{child, childLevel + 1, child->m_lstChildren.GetHeadPosition(), child, last});
    }
}

void CPrintEngine::InsertPageBody(CPagePart* part, CDC*) {
    if (!part) return;
    if (m_pfnPreSectionNotify && part->lastSibling) m_pfnPreSectionNotify(0, 0, part);
    if (part->pageWrap && !part->lastSibling) part->breakAfter = 1;
    if (part->height < 1 && !part->breakAfter) {
        delete part;
        return;
    }
    m_aBody.Add(part);
}
