// CPrintEngine: the mask it prints, the page it shows, and its reset, which
// deletes the page files and rich-text streams of the last generation.
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <string>

#include <tresk/platform/base/Exceptions.h>
#include <tresk/platform/system/NativePath.h>
#include <tresk/print/engine/MaskLines.h>
#include <tresk/print/engine/PrintEngine.h>
#include <tresk/print/fonts/DynamicFont.h>

int CPrintEngine::SetMaskFilePath(CString path) {
    m_lstData.RemoveAll();
    const std::optional<std::string> native = tresk::files::ResolvedNativePath(path.View());
    const bool readable = native && ::access(native->c_str(), R_OK) == 0;
    if (readable) {
        m_bScrambled = tresk::print::IsScrambledMaskPath(path) ? 1 : 0;
        m_strMaskPath = path;
    }
    // A separator at the very start leaves the folder as it was.
    const int separator = std::max(path.ReverseFind(L'\\'), path.ReverseFind(L'/'));
    if (separator < 0) {
        m_strMaskFolder.Empty();
    } else if (separator > 0) {
        m_strMaskFolder = path.Left(separator + 1);
    }
    return readable ? 1 : 0;
}

void CPrintEngine::SetCurPage(int index) {
    if (index < 0) AfxThrowInvalidArgException();
    if (index >= m_nPageCount) return;
    ReadPageFromFile(index, m_pTranslation);
    m_nCurPage = index;
}

void CPrintEngine::ResetPageManager() {
    m_page.RemoveObjects();
    m_page.name.Empty();
    m_page.width = 0;
    m_page.landscape = 0;
    m_page.mode = 0;
    m_nPageNumber = 0;
    m_nPageOffset = 0;
}

void CPrintEngine::ResetEngine() {
    ResetPageManager();
    // The engine made each of its page files under exactly this name.
    for (INT_PTR index = 0; index < m_aTempFiles.GetSize(); ++index) {
        ::unlink(tresk::files::NativePath(m_aTempFiles[index].View()).c_str());
    }
    m_aTempFiles.RemoveAll();
    if (m_wndRichEdit.GetSafeHwnd()) m_wndRichEdit.DestroyWindow();
    DeleteRtfStreams();
    m_pfnPageNotify = nullptr;
    m_bCustomSize = 0;
    CDynamicFont::FreeTempFonts();
}
