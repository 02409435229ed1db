// One-call printing: the print frame and its view made for a tree node.
#include <tresk/print/preview/PrintFromNodeString.h>

#include <memory>

#include <tresk/core/startup/App.h>
#include <tresk/print/engine/PrintEngine.h>
#include <tresk/print/preview/MyPrintView.h>
#include <tresk/print/preview/PrintFrame.h>
#include <tresk/treefiles/Node.h>

bool kovPrintFromNodeString::DoPrint(const CNode* data, bool preview, CWnd* parent, CNode& result) {
    // Owned here until the frame takes them.
    std::unique_ptr<CPrintFrame> frame(static_cast<CPrintFrame*>(RUNTIME_CLASS(CPrintFrame)->CreateObject()));
    std::unique_ptr<CMyPrintView> view(static_cast<CMyPrintView*>(RUNTIME_CLASS(CMyPrintView)->CreateObject()));
    if (!data || !view->m_data.LoadFromNode(data)) {
        result.AddLeaf(L"error", L"Failed to load data tree.", false);
        return false;
    }
    delete view->m_pEngine;
    view->m_pEngine = CPrintEngine::newInstance(gpLibTranslation);
    const CString mask = data->GetStrLeafValue(nullptr, L"PrintLayoutFile", 1, L':', L"");
    if (!view->m_pEngine->SetMaskFilePath(mask)) {
        result.AddLeaf(L"error", L"Print layout file not found.", false);
        return false;
    }
    view->m_pEngine->SetDataPtr(&view->m_data);
    frame->SetPrintView(view.release());
    frame->SetParent(parent);
    // The frame deletes itself, and its view, with its window.
    frame.release()->StartPrinting(preview ? 1 : 0);
    return true;
}
