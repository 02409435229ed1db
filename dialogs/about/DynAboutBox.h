// CDynAboutBox: the program-information box of the host programs, a modal
// dialog without a resource template whose client area is a picture (a
// bitmap resource, a BMP or a PNG file) with an OK button, a "Systeminfo"
// button and optionally a text shown line by line in a list. A layout file
// beside the picture (its name with ".inf" appended) places the text area
// and the buttons and can hide the caption; button places it sets stay for
// every later box of the process that does not set its own.
#pragma once

#include <memory>
#include <vector>

#include <tresk/dialogs/base/DialogExt.h>
#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/ui/controls/Button.h>
#include <tresk/platform/ui/controls/ListBox.h>
#include <tresk/platform/ui/gdi/Font.h>
#include <tresk/platform/ui/gdi/Image.h>
#include <tresk/platform/ui/window/MessageMap.h>

class TRESK_API CDynAboutBox : public CDialogExt {
public:
    // 2 shows the text in a list, one entry per line; any other value no text.
    enum ETextControlType { eTextNone = 0, eTextListBox = 2 };
    static constexpr UINT kSysInfoButton = 1024;

    explicit CDynAboutBox(CWnd* pParent = nullptr);
    ~CDynAboutBox() override;

    // A file wins over a resource id.
    void SetBitmapFile(const CString& file);
    void SetBitmapID(UINT id);
    // Repaints when the window exists (the list is not made again).
    void SetText(const CString& text, ETextControlType type);
    // The dialog's result; -1 when the template cannot be made or the
    // dialog not started.
    INT_PTR DoModal() override;

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnPaint();
    // The system-information dialog, keeping its place below the box's key.
    afx_msg void OnSysInfo();
    DECLARE_MESSAGE_MAP()

private:
    void LoadPicture();
    void Layout();
    void CreateTextList();

    int m_nShowCaption = 1;
    ETextControlType m_eTextType = eTextNone;
    CString m_strBitmapFile;
    UINT m_nBitmapId = 0;
    CString m_strText;
    CImage m_image;
    RECT m_pictureRect{};
    RECT m_textArea{};
    CFont m_buttonFont;
    CFont m_textFont;
    CButton m_okButton;
    CButton m_sysInfoButton;
    std::unique_ptr<CListBox> m_pTextList;
};
