// CCommandLinkDialog: asks the user to choose one of several options, each a
// command-link button (a title line and an optional note), under a main
// instruction and a description, optionally with a check box and a cancel
// button. The dialog builds its controls at run time, scaled by the
// screen's resolution; the result is the chosen option's index or -1.
#pragma once

#include <tresk/dialogs/base/DialogExt.h>
#include <tresk/platform/base/Array.h>
#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/List.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/TypedArrays.h>
#include <tresk/platform/ui/controls/Button.h>
#include <tresk/platform/ui/controls/Static.h>
#include <tresk/platform/ui/gdi/Font.h>
#include <tresk/platform/ui/window/PointSizeRect.h>

class TRESK_API CCommandLinkDialog : public CDialogExt {
public:
    // The dialog's empty template in the library's resources.
    enum { IDD = 3044 };

    // One choice.
    struct Options {
        // The command link's title line.
        CString text;
        // Its second line; empty means none.
        CString note;
        // A disabled option is shown greyed and cannot be chosen.
        bool enabled = true;
    };
    using OptionArray = CArray<Options, const Options&>;

    explicit CCommandLinkDialog(CWnd* pParent);
    ~CCommandLinkDialog() override;

    // The index of the chosen option, -1 when the dialog was cancelled.
    // With `pCheck` a check box shows `*pCheck` and gives its state back when
    // an option is chosen; an empty `checkText` is "Auswahl für diese
    // Sitzung merken", translated.
    static int Show(CString title, CString header, CString text, OptionArray& options, int* pCheck, CString checkText,
                    CWnd* pParent, bool showCancel);
    static int ShowWithoutCancel(CString title, CString header, CString text, OptionArray& options, int* pCheck,
                                 CString checkText, CWnd* pParent);
    // The options as one text, split at ';' (a trailing empty piece
    // dropped), each enabled and without a note.
    static int ShowSimple(CString title, CString header, CString text, CString options, int* pCheck, CString checkText,
                          CWnd* pParent, bool showCancel);
    static int ShowSimpleWithoutCancel(CString title, CString header, CString text, CString options, int* pCheck,
                                       CString checkText, CWnd* pParent);

    // Keeps the texts and a copy of the options; the description is split
    // into paragraphs at blank lines (a run of two to nine blank lines
    // counts as one).
    void setup(const CString& title, const CString& header, const CString& text, const OptionArray& options, int* pCheck,
               const CString& checkText, bool showCancel);

protected:
    BOOL OnInitDialog() override;
    void OnCancel() override;
    afx_msg void OnOption(UINT nID);
    afx_msg void OnPaint();

    DECLARE_MESSAGE_MAP()

    void layoutDialog();
    void layoutParagraphs();
    void layoutOptions();

    int* m_pCheck = nullptr;
    CString m_strTitle;
    CString m_strHeader;
    CString m_strCheckText;
    CStringArray m_aParagraphs;
    OptionArray m_aOptions;
    CStatic* m_pHeader = nullptr;
    CButton* m_pCheckBox = nullptr;
    CButton* m_pCancel = nullptr;
    CList<CButton*, CButton*> m_lstOptionButtons;
    CList<CStatic*, CStatic*> m_lstParagraphs;
    double m_dScale = 1.0;
    CRect m_rcWindow;
    CRect m_rcClient;
    CRect m_rcHeader;
    CRect m_rcParagraphs;
    CRect m_rcOptions;
    CRect m_rcCheck;
    CRect m_rcCancel;
    bool m_bShowCancel = true;
    CFont m_fontHeader;
    CFont m_fontText;

private:
    int Scaled(int units) const;
    int MeasuredHeight(const CString& text, CFont& font, int width);
};
