// CPropertyPage: a child dialog of its sheet, made from its own template.
#include <tresk/platform/ui/dialogs/PropertyPage.h>

#include <tresk/platform/system/Resources.h>
#include <tresk/platform/ui/dialogs/PropertySheet.h>
#include <tresk/platform/ui/window/UiThreadState.h>

namespace {

// What makes a template a top-level window, which a page is not.
constexpr DWORD kTopLevelStyles = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_VISIBLE | DS_MODALFRAME |
                                  DS_CENTER | DS_CENTERMOUSE | DS_ABSALIGN | DS_SYSMODAL;

}  // namespace

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption) : CDialog(nIDTemplate) {
    if (nIDCaption) AfxLoadString(nIDCaption, m_strCaption);
}

// The sheet holds plain pointers to its pages, so a page that dies first takes itself out of the
// sheet's list. When the sheet dies first, its destructor clears m_pSheet and nothing is called
// here.
CPropertyPage::~CPropertyPage() {
    if (m_pSheet) m_pSheet->ForgetPage(this);
}

bool CPropertyPage::ReadPageTemplate(tresk::ui::DialogTemplate& dialogTemplate, HINSTANCE& module) const {
    // The lookup goes by number, so a template given by a string name is refused: its pointer is
    // no resource id.
    if (!m_lpszTemplateName || !IS_INTRESOURCE(m_lpszTemplateName)) return false;
    const auto id = static_cast<UINT>(reinterpret_cast<UINT_PTR>(m_lpszTemplateName));
    if (!tresk::ui::FindDialogResource(id, dialogTemplate, module)) return false;
    // DS_CONTROL makes the page's controls part of the sheet's keyboard handling. The position is
    // zeroed because ShowPage moves the page into the tab's display area.
    dialogTemplate.style = (dialogTemplate.style & ~kTopLevelStyles) | WS_CHILD | DS_CONTROL;
    dialogTemplate.exStyle |= WS_EX_CONTROLPARENT;
    dialogTemplate.x = 0;
    dialogTemplate.y = 0;
    return true;
}

BOOL CPropertyPage::CreatePage(CPropertySheet* sheet) {
    tresk::ui::DialogTemplate dialogTemplate;
    HINSTANCE module = nullptr;
    if (m_hWnd || !ReadPageTemplate(dialogTemplate, module)) return FALSE;
    m_pParentWnd = sheet;
    auto& state = tresk::ui::ThreadState();
    // Announced before the window exists; the comparison at the end accepts the window only if it
    // was attached to this object.
    state.creatingWnd = this;
    const HWND page = tresk::ui::CreateDialogFromTemplate(dialogTemplate, module, sheet->m_hWnd, nullptr, 0);
    if (state.creatingWnd == this) state.creatingWnd = nullptr;
    return page && page == m_hWnd ? TRUE : FALSE;
}

BOOL CPropertyPage::OnSetActive() { return TRUE; }

BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }

BOOL CPropertyPage::OnApply() {
    OnOK();
    return TRUE;
}

void CPropertyPage::OnReset() { OnCancel(); }

BOOL CPropertyPage::OnQueryCancel() { return TRUE; }

void CPropertyPage::OnOK() {}

void CPropertyPage::OnCancel() {}

void CPropertyPage::SetModified(BOOL bChanged) {
    // The flag is set first, since UpdateApplyButton reads the flags of the sheet's pages.
    m_bModified = bChanged != FALSE;
    if (m_pSheet) m_pSheet->UpdateApplyButton();
}

BOOL CPropertyPage::PreTranslateMessage(MSG* pMsg) { return CWnd::PreTranslateMessage(pMsg); }
