// CDataExchange, the DDX_ functions and CWnd::UpdateData.
#include <tresk/platform/ui/dialogs/DataExchange.h>

#include <cfloat>
#include <charconv>
#include <climits>
#include <string>

#include <tresk/platform/base/Characters.h>
#include <tresk/platform/system/MessageSink.h>
#include <tresk/platform/ui/controls/ControlMessages.h>
#include <tresk/platform/ui/dialogs/FrameworkStrings.h>
#include <tresk/platform/ui/window/MessageQueue.h>
#include <tresk/platform/ui/dialogs/MessageBox.h>
#include <tresk/platform/ui/dialogs/UserException.h>
#include <tresk/platform/ui/window/Wnd.h>

// Moves values between a dialog's controls and variables, in the direction m_bSaveAndValidate
// gives. UpdateData hands a CDataExchange to DoDataExchange, the place for the DDX_ calls; these
// prepare their control before using it, so Fail knows where to put the focus. A failure leaves by
// exception, which skips the controls still to come. Values saved before it stay changed.
void AfxThrowUserException() {
    // One object serves every throw and is thrown by pointer, so a handler must catch
    // CUserException*.
    static CUserException shared;
    throw &shared;
}

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd), m_idLastControl(0), m_bEditLastControl(FALSE) {}

HWND CDataExchange::PrepareCtrl(int nIDC) {
    const HWND control = m_pDlgWnd ? ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC) : nullptr;
    m_idLastControl = nIDC;
    m_bEditLastControl = FALSE;
    return control;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC) {
    const HWND control = PrepareCtrl(nIDC);
    // Set after PrepareCtrl, which clears the flag.
    m_bEditLastControl = TRUE;
    return control;
}

void CDataExchange::Fail() {
    // While loading, the focus stays where it is and only the exception is thrown.
    if (m_bSaveAndValidate && m_pDlgWnd) {
        if (const HWND control = ::GetDlgItem(m_pDlgWnd->m_hWnd, m_idLastControl)) {
            ::SetFocus(control);
            if (m_bEditLastControl) ::SendMessageW(control, EM_SETSEL, 0, -1);
        }
    }
    AfxThrowUserException();
}

BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
    CDataExchange exchange(this, bSaveAndValidate);
    // Only user exceptions become FALSE; others pass through to the caller.
    try {
        DoDataExchange(&exchange);
    } catch (CUserException* exception) {
        exception->Delete();
        return FALSE;
    }
    return TRUE;
}

namespace {

CString TextOf(HWND control) {
    CString text;
    // A control that gives no window leaves the text empty, which ReadNumber then refuses.
    if (CWnd* window = CWnd::FromHandle(control)) window->GetWindowText(text);
    return text;
}

// The number as the framework reads it: blanks around it are allowed,
// nothing else. Characters outside ASCII are never part of a number.
template <typename Number>
bool ReadNumber(const CString& text, Number& value) {
    std::string narrow;
    for (int i = 0; i < text.GetLength(); ++i) {
        const wchar_t c = text[i];
        if (c > 0x7F) return false;
        narrow += static_cast<char>(c);
    }
    const auto first = narrow.find_first_not_of(" \t");
    const auto last = narrow.find_last_not_of(" \t");
    // Empty or blank text is a failure, not zero.
    if (first == std::string::npos) return false;
    const char* begin = narrow.data() + first;
    // For two blanks, 42 and one more blank, first is 2 and last is 3, so the range holds just the
    // digits.
    const char* end = narrow.data() + last + 1;
    // std::from_chars does not accept a leading plus.
    if (*begin == '+') ++begin;
    const auto [stop, error] = std::from_chars(begin, end, value);
    // The error covers numbers too large for the type and a minus before an unsigned one. The
    // position covers leftovers: in 12x reading stops at the x, short of the end.
    return error == std::errc() && stop == end;
}

template <typename Number>
void ExchangeNumber(CDataExchange* pDX, int nIDC, Number& value, const wchar_t* format, UINT prompt) {
    const HWND control = pDX->PrepareEditCtrl(nIDC);
    if (!pDX->m_bSaveAndValidate) {
        CString text;
        if constexpr (std::is_floating_point_v<Number>) {
            // The precision fills the star in the format. A float gets 6 digits, so 0.1f shows as
            // 0.1; with a double's 15 it would show as 0.100000001490116.
            text.Format(format, std::is_same_v<Number, float> ? FLT_DIG : DBL_DIG, static_cast<double>(value));
        } else {
            text.Format(format, value);
        }
        ::SetWindowTextW(control, text);
        return;
    }
    Number read{};
    if (!ReadNumber(TextOf(control), read)) {
        // The prompt comes before Fail, so the focus moves to the control after the box has
        // closed.
        AfxMessageBox(prompt);
        pDX->Fail();
    }
    // Reached only with a number that was read, because Fail throws; on bad input the variable
    // keeps its old value.
    value = read;
}

}  // namespace

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
    const HWND control = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        value = TextOf(control);
    } else {
        ::SetWindowTextW(control, value);
    }
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) { ExchangeNumber(pDX, nIDC, value, L"%d", AFX_IDP_PARSE_INT); }

void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) { ExchangeNumber(pDX, nIDC, value, L"%u", AFX_IDP_PARSE_INT); }

void DDX_Text(CDataExchange* pDX, int nIDC, long& value) {
    // `long` of the interface is 32 bits.
    int narrow = static_cast<int>(value);
    // A failed read throws from here, so value is not assigned.
    ExchangeNumber(pDX, nIDC, narrow, L"%d", AFX_IDP_PARSE_INT);
    value = narrow;
}

void DDX_Text(CDataExchange* pDX, int nIDC, double& value) {
    ExchangeNumber(pDX, nIDC, value, L"%.*g", AFX_IDP_PARSE_REAL);
}

void DDX_Text(CDataExchange* pDX, int nIDC, float& value) { ExchangeNumber(pDX, nIDC, value, L"%.*g", AFX_IDP_PARSE_REAL); }

void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
    const HWND control = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        value = static_cast<int>(::SendMessageW(control, BM_GETCHECK, 0, 0));
    } else {
        ::SendMessageW(control, BM_SETCHECK, static_cast<WPARAM>(value), 0);
    }
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value) {
    HWND control = pDX->PrepareCtrl(nIDC);
    // Stays -1 when no button turns out to be checked.
    if (pDX->m_bSaveAndValidate) value = -1;
    // The group runs from the first button to the next control that starts
    // a group.
    for (int index = 0; control; ++index) {
        if (pDX->m_bSaveAndValidate) {
            if (::SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED) value = index;
        } else {
            ::SendMessageW(control, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
        }
        control = ::GetWindow(control, GW_HWNDNEXT);
        // Tested only after stepping on, so the first button's own WS_GROUP does not end the loop.
        if (control && (::GetWindowLongW(control, GWL_STYLE) & WS_GROUP)) break;
    }
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index) {
    const HWND control = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        // No selection gives CB_ERR, which is -1; loading -1 clears the selection again.
        index = static_cast<int>(::SendMessageW(control, CB_GETCURSEL, 0, 0));
    } else {
        ::SendMessageW(control, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    }
}

void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value) {
    // The search below starts from -1, which means from the first item of the list.
    const HWND control = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        value = TextOf(control);
        return;
    }
    // The first item that begins with the text; an editable box shows the
    // text itself when there is none.
    if (::SendMessageW(control, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(value.GetString())) ==
        CB_ERR) {
        ::SetWindowTextW(control, value);
    }
}

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index) {
    const HWND control = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        index = static_cast<int>(::SendMessageW(control, LB_GETCURSEL, 0, 0));
    } else {
        ::SendMessageW(control, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    }
}

void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value) {
    const HWND control = pDX->PrepareCtrl(nIDC);
    if (!pDX->m_bSaveAndValidate) {
        // When no item begins with the text, the selection is cleared, so an old one does not
        // remain.
        if (::SendMessageW(control, LB_SELECTSTRING, static_cast<WPARAM>(-1),
                           reinterpret_cast<LPARAM>(value.GetString())) == LB_ERR) {
            ::SendMessageW(control, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        }
        return;
    }
    // Emptied first, so the early returns below leave an empty text.
    value.Empty();
    const auto selected = static_cast<WPARAM>(::SendMessageW(control, LB_GETCURSEL, 0, 0));
    if (static_cast<int>(selected) == LB_ERR) return;
    const auto length = static_cast<int>(::SendMessageW(control, LB_GETTEXTLEN, selected, 0));
    if (length < 0) return;
    // One more than the length, for the terminator LB_GETTEXT writes.
    wchar_t* buffer = value.GetBufferSetLength(length + 1);
    const auto copied = static_cast<int>(::SendMessageW(control, LB_GETTEXT, selected, reinterpret_cast<LPARAM>(buffer)));
    // A failed copy returns a negative count, which becomes an empty text.
    value.ReleaseBufferSetLength(std::max(copied, 0));
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& control) {
    // Later exchanges find the window attached and leave before PrepareCtrl, so the last prepared
    // control stays the same.
    if (control.m_hWnd) return;
    const HWND window = pDX->PrepareCtrl(nIDC);
    // A missing control fails the exchange in both directions.
    if (!window || !control.SubclassWindow(window)) pDX->Fail();
}
