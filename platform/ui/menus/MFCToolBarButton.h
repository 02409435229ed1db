// CMFCToolBarButton: one button of a CMFCToolBar: its command id, image
// index, text and style. The toolbar owns its buttons.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/Object.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/Types.h>

inline constexpr UINT TBBS_BUTTON = 0x0000;
inline constexpr UINT TBBS_SEPARATOR = 0x0001;

class TRESK_API CMFCToolBarButton : public CObject {
public:
    CMFCToolBarButton();
    CMFCToolBarButton(UINT uiID, int iImage, const wchar_t* lpszText = nullptr, BOOL bUserButton = FALSE,
                      BOOL bLocked = FALSE);

    virtual void CopyFrom(const CMFCToolBarButton& src);
    // A new button of the same kind with the same contents, for toolbars
    // that keep copies of the buttons given to them.
    virtual CMFCToolBarButton* Clone() const;

    BOOL IsSeparator() const { return (m_nStyle & TBBS_SEPARATOR) != 0; }
    int GetImage() const { return m_iImage; }
    void SetImage(int iImage) { m_iImage = iImage; }

    UINT m_nID;
    UINT m_nStyle;
    CString m_strText;
    BOOL m_bText;
    BOOL m_bImage;
    BOOL m_bUserButton;
    BOOL m_bLocked;

protected:
    int m_iImage;
};
