// CAdvMsgBox: the message box behind advMessageBox and advInputBox, made
// from a template in memory and laid out at initialisation around its text,
// its icon, its buttons and its optional check box and input field.
// Internal to the library.
#pragma once

#include <memory>
#include <vector>

#include <tresk/platform/base/String.h>
#include <tresk/platform/base/TypedArrays.h>
#include <tresk/platform/ui/controls/Button.h>
#include <tresk/platform/ui/controls/Edit.h>
#include <tresk/platform/ui/controls/Static.h>
#include <tresk/platform/ui/dialogs/Dialog.h>
#include <tresk/platform/ui/gdi/Gdi.h>

class CFont;

class CAdvMsgBox : public CDialog {
public:
    explicit CAdvMsgBox(CWnd* pParent);
    ~CAdvMsgBox() override;

    // The box's texts, buttons (`buttons` split at ';' when the type names
    // no button set), check box and input field.
    void Init(const wchar_t* text, const wchar_t* caption, UINT type, const wchar_t* buttons, const wchar_t* checkText,
              int* pCheck, CString* pInput);

    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnInitDialog() override;
    void OnCancel() override;
    afx_msg void OnTimer(UINT_PTR nIDEvent);

    // The font of every box and its LOGFONT (when none is set, the stock
    // DEFAULT_GUI_FONT, made once and kept); null when no font can be had.
    static const CFont* BoxFont();
    static const LOGFONTW& BoxLogFont();
    static void SetBoxFont(const CFont* font);

    // The button set of caller-given captions.
    static constexpr UINT kCallerButtons = 100;
    // The timer that makes the default button and starts the key guard.
    static constexpr UINT_PTR kArmTimer = 1024;

private:
    void createControls();
    void layoutIcon();
    void layoutText();
    void layoutCheckBox();
    void layoutInput();
    void layoutButtons();
    void layoutWindow();
    void placeControls();
    bool measureBoxText(CWnd& control, const CString& text, CSize& size) const;
    BOOL pressFocused();
    bool HasCancelMeaning() const;

    CEdit m_editText;
    CStatic m_staticIcon;
    std::vector<std::unique_ptr<CButton>> m_aButtons;
    CButton m_btnCheck;
    CEdit m_editInput;
    std::vector<CRect> m_aButtonRects;
    CRect m_rcText;
    CRect m_rcIcon;
    CSize m_sizeWindow;
    CRect m_rcCheck;
    CRect m_rcInput;
    CString m_strText;
    CString m_strCaption;
    UINT m_nButtonSet = 0;
    UINT m_nDefButton = 0;
    UINT m_nIconType = 0;
    CString m_strCheckText;
    int* m_pCheck = nullptr;
    CString* m_pInput = nullptr;
    POINT m_ptButtonDown{0, 0};
    CStringArray m_aCaptions;
    std::vector<int> m_aButtonIds;

    DECLARE_MESSAGE_MAP()
};
