// CDlgInput: the library's small bar that asks for one value (a number with
// a unit, a text, or a choice from a combo box) and opens at the mouse
// cursor; CDlgInputCheck and CDlgInputPasslaenge are its variants with a
// check box and for an extra fitting length.
#pragma once

#include <cfloat>

#include <tresk/dialogs/base/DialogExt.h>
#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/TypedArrays.h>
#include <tresk/platform/ui/controls/ComboBox.h>

class TRESK_API CDlgInput : public CDialogExt {
public:
    // The template of the bar with its OK button.
    enum { IDD = 2001 };

    CDlgInput(const CString& label, const CString& title, const CString& unit, double value);
    explicit CDlgInput(UINT nIDTemplate, CWnd* pParent = nullptr);
    ~CDlgInput() override;

    // The combo box 1003.
    CComboBox* GetCombo();

    CString m_strTitle;
    // The unit shown behind the value.
    CString m_strUnit;
    CString m_strValue;
    CString m_strLabel;
    CString m_strCheckText;
    int m_nCheck = 0;
    // The number; DBL_MAX when the dialog was opened to edit a text only.
    // A dialog opened on a number stays a number dialog: it shows the value
    // with every digit it needs, keeps it exactly while its text is not
    // changed, reads a decimal comma as a point and refuses OK, with a
    // message, for an entry that is not a number.
    double m_dValue = DBL_MAX;
    // When set, a combo box with these items replaces the edit field.
    const CStringArray* m_pComboItems = nullptr;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

private:
    void ExchangeNumber(CDataExchange* pDX);

    CComboBox m_combo;
    bool m_bNumber = false;
    // The value's text as the dialog last showed it.
    CString m_strShownValue;
};

// The value with a check box under it, no buttons.
class TRESK_API CDlgInputCheck : public CDlgInput {
public:
    enum { IDD = 2002 };
    CDlgInputCheck();
};

// The extra fitting length in millimetres, no buttons.
class TRESK_API CDlgInputPasslaenge : public CDlgInput {
public:
    enum { IDD = 3037 };
    CDlgInputPasslaenge();
};
