// CPrintEngine: construction and the plain settings.
#include <tresk/print/engine/PrintEngine.h>

namespace {

// Shared by all engines; only one engine renders at a time.
CSize g_scrollSize;

}  // namespace

CPrintEngine::CPrintEngine(CTranslationModule* translation) : m_pTranslation(translation) {}

// The reset deletes the page files and rich-text streams; the registered trees are left alone
// because the engine does not own them.
CPrintEngine::~CPrintEngine() { ResetEngine(); }

CPrintEngine* CPrintEngine::newInstance(CTranslationModule* translation) { return new CPrintEngine(translation); }

void CPrintEngine::SetDataPtr(CDataTree* tree) { m_lstData.AddTail(tree); }

CDataTree* CPrintEngine::GetDataPtr() const { return m_lstData.IsEmpty() ? nullptr : m_lstData.GetHead(); }

// The previous context is handed back so that a caller can restore it, as printing a page does
// once its printer context goes.
CDC* CPrintEngine::SetEngineDC(CDC* dc) {
    CDC* previous = m_pDC;
    m_pDC = dc;
    return previous;
}

void CPrintEngine::SetMinLines(int lines) { m_nMinLines = lines; }

void CPrintEngine::SetPageNotifyPtr(PrintEngineCallback callback) { m_pfnPageNotify = callback; }

void CPrintEngine::SetSectionNotifyPtr(PrintEngineCallback callback) { m_pfnSectionNotify = callback; }

void CPrintEngine::SetPreSectionNotifyPtr(PrintEngineCallback callback) { m_pfnPreSectionNotify = callback; }

// Rendering uses this as the viewport origin, so setting it shifts the output of every engine.
void CPrintEngine::SetScrollSize(CSize size) { g_scrollSize = size; }

CSize CPrintEngine::GetScrollSize() { return g_scrollSize; }

void CPrintEngine::SetCustomOutputSize(const CSize& size) {
    m_sizeCustom = size;
    // The flag makes RenderPage pass the size on. Each recorded rendering then overwrites the
    // size, but the flag stays set until a reset.
    m_bCustomSize = 1;
}
