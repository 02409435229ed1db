// CMFCToolBarButton.
#include <tresk/platform/ui/menus/MFCToolBarButton.h>

// Holds a toolbar button's plain data, starting as an ordinary button with id 0 and no image, and
// copies it for toolbars that keep their own buttons.
CMFCToolBarButton::CMFCToolBarButton()
    : m_nID(0), m_nStyle(TBBS_BUTTON), m_bText(FALSE), m_bImage(TRUE), m_bUserButton(FALSE), m_bLocked(FALSE),
      m_iImage(-1) {}

CMFCToolBarButton::CMFCToolBarButton(UINT uiID, int iImage, const wchar_t* lpszText, BOOL bUserButton, BOOL bLocked)
    : CMFCToolBarButton() {
    m_nID = uiID;
    m_iImage = iImage;
    m_strText = lpszText ? lpszText : L"";
    // Null and empty text both count as no text.
    m_bText = lpszText && *lpszText;
    // A negative index means no image.
    m_bImage = iImage >= 0;
    m_bUserButton = bUserButton;
    m_bLocked = bLocked;
}

void CMFCToolBarButton::CopyFrom(const CMFCToolBarButton& src) {
    m_nID = src.m_nID;
    m_nStyle = src.m_nStyle;
    m_strText = src.m_strText;
    m_bText = src.m_bText;
    m_bImage = src.m_bImage;
    m_bUserButton = src.m_bUserButton;
    m_bLocked = src.m_bLocked;
    m_iImage = src.m_iImage;
}

// The caller owns the copy, which is a plain CMFCToolBarButton.
CMFCToolBarButton* CMFCToolBarButton::Clone() const {
    auto* copy = new CMFCToolBarButton;
    copy->CopyFrom(*this);
    return copy;
}
