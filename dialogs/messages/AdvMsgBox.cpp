// CAdvMsgBox: the box's button sets, its controls and their layout in pixels,
// the default button armed by a timer, and the keys and clicks that press a
// button.
#include <tresk/dialogs/messages/AdvMsgBox.h>

#include <algorithm>

#include <tresk/core/startup/App.h>
#include <tresk/core/startup/ModulePaths.h>
#include <tresk/core/translation/LibraryTranslation.h>
#include <tresk/platform/system/Clock.h>
#include <tresk/platform/ui/controls/ControlMessages.h>
#include <tresk/platform/ui/gdi/DC.h>
#include <tresk/platform/ui/gdi/Font.h>
#include <tresk/platform/ui/window/MessageQueue.h>
#include <tresk/platform/ui/window/Timers.h>
#include <tresk/platform/ui/window/WindowMessages.h>


namespace {

// Runs a message box that sizes itself to its texts. Init splits the type into button set, default
// button and icon and collects captions and ids; OnInitDialog then creates hidden controls,
// computes their rectangles from top to bottom and shows them. A short timer arms the default
// button, after which PreTranslateMessage turns keys and clicks into pressFocused, which writes
// back check state and input and ends the box. The font, its description and the arming tick are
// shared by all boxes, and BoxFont must run before anything is measured.
const CFont* g_boxFont = nullptr;
// A copy of the current font's description, renewed by BoxFont and read by measureBoxText.
LOGFONTW g_boxLogFont{};
// The tick at which the last box armed its default button.
DWORD g_boxArmedTick = 0;
// Key-ups that come sooner after the arming belong to a key pressed before
// the box appeared.
constexpr DWORD kKeyGuardMilliseconds = 300;
// Shared by icon, text, check box and input field; the code reaches these through their members
// and not by id.
constexpr UINT kBoxControlId = 65535;

// Parallel lists: the caption at one index belongs to the id at the same index.
struct ButtonSet {
    std::vector<const char*> captions;
    std::vector<int> ids;
};

// The order here is the order on screen and also what the default button number counts. MB_OK and
// unknown sets get the single OK button.
ButtonSet StandardButtons(UINT set) {
    switch (set) {
    case MB_OKCANCEL: return {{"@Button@OK", "@Cancel@Abbrechen"}, {IDOK, IDCANCEL}};
    case MB_ABORTRETRYIGNORE: return {{"@Abort@Abbrechen", "Wiederholen", "Ignorieren"}, {IDABORT, IDRETRY, IDIGNORE}};
    case MB_YESNOCANCEL: return {{"Ja", "Nein", "@Cancel@Abbrechen"}, {IDYES, IDNO, IDCANCEL}};
    case MB_YESNO: return {{"Ja", "Nein"}, {IDYES, IDNO}};
    case MB_RETRYCANCEL: return {{"Wiederholen", "@Cancel@Abbrechen"}, {IDRETRY, IDCANCEL}};
    default: return {{"@Button@OK"}, {IDOK}};
    }
}

// The pieces between the separators; an empty piece in the middle is kept,
// nothing after a trailing separator.
std::vector<CString> SplitCaptions(const CString& buttons) {
    // "A;;B;" gives "A", "" and "B". The empty piece counts, so pressing B returns 2.
    std::vector<CString> pieces;
    int start = 0;
    while (start < buttons.GetLength()) {
        const int end = buttons.Find(L';', start);
        if (end < 0) {
            pieces.push_back(buttons.Mid(start));
            break;
        }
        pieces.push_back(buttons.Mid(start, end - start));
        start = end + 1;
    }
    return pieces;
}

// The lines of a text with CR LF line ends.
std::vector<CString> SplitLines(const CString& text) {
    // There is at least one line, even for an empty text. Init has already made all line feeds CR
    // LF, hence the step of 2 past each line end.
    std::vector<CString> lines;
    int start = 0;
    for (;;) {
        const int end = text.Find(L"\r\n", start);
        if (end < 0) {
            lines.push_back(text.Mid(start));
            return lines;
        }
        lines.push_back(text.Mid(start, end - start));
        start = end + 2;
    }
}

const wchar_t* SystemIcon(UINT iconType) {
    switch (iconType) {
    case MB_ICONHAND: return IDI_HAND;
    case MB_ICONQUESTION: return IDI_QUESTION;
    case MB_ICONEXCLAMATION: return IDI_EXCLAMATION;
    case MB_ICONASTERISK: return IDI_ASTERISK;
    default: return nullptr;
    }
}

// The stock DEFAULT_GUI_FONT, made once and kept for the life of the
// process; null when the stock font cannot be had.
const CFont* StockBoxFont() {
    // A failure is kept as well: the null result is not tried again.
    static const CFont* const stock = [] {
        auto* font = new CFont;
        if (font->CreateStockObject(DEFAULT_GUI_FONT)) return font;
        delete font;
        return static_cast<CFont*>(nullptr);
    }();
    return stock;
}

// The application name of the library's module: its file's short name.
CString LibraryAppName() {
    // Without a slash ReverseFind gives -1, so Mid starts at 0 and takes the whole path.
    const CString path = GetModuleFilePath(ghLibInstance);
    return tresk::modules::ModuleShortName(path.Mid(path.ReverseFind(L'/') + 1));
}

}  // namespace

BEGIN_MESSAGE_MAP(CAdvMsgBox, CDialog)
    ON_WM_TIMER()
END_MESSAGE_MAP()

CAdvMsgBox::CAdvMsgBox(CWnd* pParent) : CDialog(0u, pParent) {}

// Called before each box and again when its controls are created, so a font set in between boxes
// reaches both the controls and the measuring. After SetBoxFont(nullptr) the stock font steps in.
const CFont* CAdvMsgBox::BoxFont() {
    if (!g_boxFont) g_boxFont = StockBoxFont();
    if (g_boxFont) g_boxFont->GetLogFont(&g_boxLogFont);
    return g_boxFont;
}

const LOGFONTW& CAdvMsgBox::BoxLogFont() { return g_boxLogFont; }

void CAdvMsgBox::SetBoxFont(const CFont* font) { g_boxFont = font; }

CAdvMsgBox::~CAdvMsgBox() = default;

void CAdvMsgBox::Init(const wchar_t* text, const wchar_t* caption, UINT type, const wchar_t* buttons,
                      const wchar_t* checkText, int* pCheck, CString* pInput) {
    m_strText = text ? text : L"";
    // Folding CR LF to LF first keeps the second replacement from doubling the CR: "a\r\nb\nc"
    // becomes "a\nb\nc", then "a\r\nb\r\nc". Trailing line ends are cut so that they add no empty
    // lines to the height.
    m_strText.Replace(L"\r\n", L"\n");
    m_strText.Replace(L"\n", L"\r\n");
    m_strText.TrimRight(L"\r\n");
    m_strCaption = caption && *caption ? CString(caption) : LibraryAppName();
    // MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2 is 0x124 and splits into set 4, default button
    // 0x100 and icon 0x20.
    m_nButtonSet = type & 0x0F;
    m_nDefButton = type & 0xF00;
    m_nIconType = type & 0xF0;
    m_aCaptions.RemoveAll();
    m_aButtonIds.clear();
    // MB_OK is 0 and lies outside this range, so caller captions can take its place.
    const bool standardSet = m_nButtonSet >= MB_OKCANCEL && m_nButtonSet <= MB_RETRYCANCEL;
    if (!standardSet && buttons && *buttons) {
        m_nButtonSet = kCallerButtons;
        for (const CString& piece : SplitCaptions(buttons)) {
            // The size is read before the caption is added, so the first button gets
            // kCallerButtons + 0. pressFocused subtracts the base again to return the index.
            m_aButtonIds.push_back(static_cast<int>(kCallerButtons + m_aCaptions.GetSize()));
            m_aCaptions.Add(piece);
        }
    } else {
        const ButtonSet set = StandardButtons(m_nButtonSet);
        for (const char* standard : set.captions) m_aCaptions.Add(tresk::TranslateLibraryText(standard));
        m_aButtonIds = set.ids;
    }
    m_strCheckText = checkText ? checkText : L"";
    // Both pointers are written when a button ends the box, so their targets must live until
    // DoModal returns.
    m_pCheck = pCheck;
    m_pInput = pInput;
}

// The order matters. Measuring needs existing controls, the text starts right of the icon, check
// box and input widen the text rectangle, the button row is centred under that width, and the
// window encloses the result.
BOOL CAdvMsgBox::OnInitDialog() {
    CDialog::OnInitDialog();
    createControls();
    layoutIcon();
    layoutText();
    layoutCheckBox();
    layoutInput();
    layoutButtons();
    layoutWindow();
    placeControls();
    // Arming waits for a timer because the dialog manager sets the focus itself once this function
    // has returned TRUE.
    SetTimer(kArmTimer, 10);
    return TRUE;
}

// Controls start invisible and without size until placeControls shows them. Optional ones that are
// not created keep a null m_hWnd, which the layout steps read as absent.
void CAdvMsgBox::createControls() {
    const CRect none(0, 0, 0, 0);
    if (const wchar_t* icon = SystemIcon(m_nIconType)) {
        m_staticIcon.Create(L"", WS_CHILD | SS_ICON, none, this, kBoxControlId);
        m_staticIcon.SetIcon(LoadIconW(nullptr, icon));
    }
    CFont* font = const_cast<CFont*>(BoxFont());
    m_editText.Create(WS_CHILD | WS_TABSTOP | ES_MULTILINE | ES_READONLY | ES_WANTRETURN, none, this, kBoxControlId);
    m_editText.SetFont(font);
    m_aButtons.clear();
    for (INT_PTR index = 0; index < m_aCaptions.GetSize(); ++index) {
        // Held by pointer so that a button object keeps its address while the vector grows; its
        // window stays tied to that object.
        auto button = std::make_unique<CButton>();
        button->Create(m_aCaptions[index], WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON, none, this,
                       static_cast<UINT>(m_aButtonIds[static_cast<std::size_t>(index)]));
        button->SetFont(font);
        m_aButtons.push_back(std::move(button));
    }
    if (!m_strCheckText.IsEmpty()) {
        m_btnCheck.Create(m_strCheckText, WS_CHILD | WS_TABSTOP | BS_AUTOCHECKBOX, none, this, kBoxControlId);
        m_btnCheck.SetFont(font);
        // Without pCheck the box still appears, but starts unchecked and its state is not
        // reported.
        if (m_pCheck) m_btnCheck.SetCheck(*m_pCheck ? BST_CHECKED : BST_UNCHECKED);
    }
    if (m_pInput) {
        m_editInput.CreateEx(WS_EX_CLIENTEDGE, L"Edit", L"", WS_CHILD | WS_TABSTOP | ES_AUTOHSCROLL, none, this,
                             kBoxControlId);
        m_editInput.SetFont(font);
    }
}

// Gives the text's extent in pixels. False means there was no window or device context, and size
// is then unchanged.
bool CAdvMsgBox::measureBoxText(CWnd& control, const CString& text, CSize& size) const {
    if (!control.m_hWnd) return false;
    CClientDC dc(&control);
    if (!dc.GetSafeHdc()) return false;
    CFont boxFont;
    const LOGFONTW& logFont = BoxLogFont();
    CFont* font = logFont.lfFaceName[0] && boxFont.CreateFontIndirect(&logFont) ? &boxFont : control.GetFont();
    CFont* previous = font ? dc.SelectObject(font) : nullptr;
    size = dc.GetTextExtent(text);
    // boxFont is destroyed before dc, so it must be deselected first; a font still selected into a
    // device context must not be deleted.
    if (previous) dc.SelectObject(previous);
    return true;
}

void CAdvMsgBox::layoutIcon() {
    // 32 by 32 pixels with an icon, otherwise an empty rectangle that place skips and that does
    // not push anything down.
    m_rcIcon = m_staticIcon.m_hWnd ? CRect(12, 11, 44, 43) : CRect(15, 14, 15, 14);
}

void CAdvMsgBox::layoutText() {
    int width = 0;
    int height = 0;
    for (const CString& line : SplitLines(m_strText)) {
        CSize size(0, 0);
        // An empty line is measured as a blank so that it keeps its height.
        if (!measureBoxText(m_editText, line.IsEmpty() ? CString(L" ") : line, size)) continue;
        width = std::max(width, static_cast<int>(size.cx) + 20);
        height += size.cy;
    }
    const int left = m_staticIcon.m_hWnd ? m_rcIcon.right + 18 : 15;
    m_rcText = CRect(left, 14, left + width, 14 + height);
}

void CAdvMsgBox::layoutCheckBox() {
    const int below = std::max(m_rcIcon.bottom, m_rcText.bottom);
    if (m_btnCheck.m_hWnd) {
        const int top = below + 11;
        CSize size(0, 0);
        if (measureBoxText(m_btnCheck, m_strCheckText, size)) {
            m_rcCheck = CRect(m_rcText.left, top, m_rcText.left + size.cx + 20, top + size.cy + 2);
        } else {
            m_rcCheck = CRect(m_rcText.left, top, m_rcText.right, below + 24);
        }
    } else {
        m_rcCheck = CRect(m_rcText.left, below, m_rcText.left, below);
    }
    // The text rectangle's right edge doubles as the content width for layoutButtons and
    // layoutWindow, so a wide check box has to extend it.
    m_rcText.right = std::max(m_rcText.right, m_rcCheck.right);
}

void CAdvMsgBox::layoutInput() {
    const int below = std::max(m_rcIcon.bottom, m_rcText.bottom);
    if (m_pInput) {
        // The field reaches at least to x = 300: with text from 15 to 200 it spans 15 to 300, and
        // the text rectangle is widened to match.
        m_rcInput = CRect(m_rcText.left, below + 11, std::max<int>(m_rcText.right, 300), below + 31);
        m_rcText.right = m_rcInput.right;
    } else {
        m_rcInput = CRect(m_rcText.left, below, m_rcText.left, below);
    }
}

void CAdvMsgBox::layoutButtons() {
    // advMessageBox passes no input and advInputBox no check box, so at most one of the two lies
    // between text and buttons.
    const int contentBottom = m_btnCheck.m_hWnd ? m_rcCheck.bottom : m_pInput ? m_rcInput.bottom : m_rcText.bottom;
    std::vector<int> captionWidths;
    for (std::size_t index = 0; index < m_aButtons.size(); ++index) {
        CSize size(0, 0);
        captionWidths.push_back(measureBoxText(*m_aButtons[index], m_aCaptions[static_cast<INT_PTR>(index)], size)
                                    ? static_cast<int>(size.cx) + 10
                                    : -1);
    }
    // A caption that cannot be measured keeps the least width.
    const auto placeRow = [&](bool leastWidth) {
        m_aButtonRects.clear();
        int x = 0;
        for (const int captionWidth : captionWidths) {
            const int width = captionWidth < 0 ? 74 : leastWidth ? std::max(74, captionWidth) : captionWidth;
            m_aButtonRects.emplace_back(x + 6, contentBottom + 17, x + 6 + width, contentBottom + 40);
            x = m_aButtonRects.back().right;
        }
    };
    placeRow(true);
    if (m_aButtonRects.empty()) return;
    // A row wider than the screen is laid out again with each button only as wide as its caption
    // needs.
    if (m_aButtonRects.back().right + m_aButtonRects.front().left > GetSystemMetrics(SM_CXFULLSCREEN)) placeRow(false);
    // Centres a row narrower than the content, otherwise starts it at 15. For the row ending at
    // 186 and text ending at 400: rowEnd 415, rowWidth 192, firstLeft 223 / 2 = 111, shift 105, so
    // the buttons stand at 111 to 185 and 191 to 291.
    const int rowEnd = m_rcText.right + 15;
    const int rowWidth = m_aButtonRects.back().right + m_aButtonRects.front().left;
    const int firstLeft = rowWidth < rowEnd ? (rowEnd - rowWidth) / 2 : 15;
    const int shift = firstLeft - m_aButtonRects.front().left;
    for (CRect& rect : m_aButtonRects) rect.OffsetRect(shift, 0);
}

void CAdvMsgBox::layoutWindow() {
    const int buttonsRight = m_aButtonRects.empty() ? 0 : m_aButtonRects.back().right;
    const int buttonsBottom = m_aButtonRects.empty() ? m_rcText.bottom : m_aButtonRects.back().bottom;
    // SetWindowPos takes the outer size, hence the caption height on top of the content.
    m_sizeWindow = CSize(std::max<int>(buttonsRight, m_rcText.right) + 25,
                         GetSystemMetrics(SM_CYCAPTION) + buttonsBottom + 27);
}

void CAdvMsgBox::placeControls() {
    SetWindowText(m_strCaption);
    // The window layer has no system menu: a close request reaches OnCancel,
    // which ignores it for the sets without a cancel meaning.
    ::SetForegroundWindow(m_hWnd);
    SetWindowPos(nullptr, 0, 0, m_sizeWindow.cx, m_sizeWindow.cy, SWP_NOMOVE | SWP_NOZORDER);
    // Controls that were not created or have an empty rectangle stay hidden.
    const auto place = [](CWnd& control, const CRect& rect) {
        if (!control.m_hWnd || rect.IsRectEmpty()) return;
        control.MoveWindow(&rect);
        control.ShowWindow(SW_SHOW);
    };
    place(m_staticIcon, m_rcIcon);
    m_editText.SetWindowText(m_strText);
    place(m_editText, m_rcText);
    m_btnCheck.SetWindowText(m_strCheckText);
    place(m_btnCheck, m_rcCheck);
    if (m_pInput) {
        m_editInput.SetWindowText(*m_pInput);
        place(m_editInput, m_rcInput);
    }
    for (std::size_t index = 0; index < m_aButtons.size(); ++index) place(*m_aButtons[index], m_aButtonRects[index]);
    // The box was sized after the dialog start centred it.
    CenterWindow();
}

void CAdvMsgBox::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent == kArmTimer) {
        // A window timer repeats until it is killed; arming must happen once, or it would keep
        // pulling the focus back.
        KillTimer(kArmTimer);
        // MB_DEFBUTTON2 is 0x100 and gives index 1. MB_DEFBUTTON3 in a box of two buttons gives 2,
        // which is out of range and falls back to the first.
        std::size_t index = m_nDefButton >> 8;
        if (index >= m_aButtons.size()) index = 0;
        // The previous default button loses its frame first, otherwise two buttons would look like
        // the default.
        if (const LRESULT current = SendMessage(DM_GETDEFID); HIWORD(current) == DC_HASDEFID) {
            if (CWnd* button = GetDlgItem(LOWORD(current))) button->SendMessage(BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
        }
        if (index < m_aButtons.size()) {
            CButton& button = *m_aButtons[index];
            GotoDlgCtrl(&button);
            SetDefID(static_cast<UINT>(button.GetDlgCtrlID()));
            button.SendMessage(BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
        }
        // The input field takes the focus last, while the button keeps its default mark.
        if (m_pInput) GotoDlgCtrl(&m_editInput);
        g_boxArmedTick = GetTickCount();
    }
    CDialog::OnTimer(nIDEvent);
}

// Sees messages before the controls do. TRUE swallows a message; when pressFocused returns FALSE
// the message goes on to the focused control, which is how a click still toggles the check box.
BOOL CAdvMsgBox::PreTranslateMessage(MSG* pMsg) {
    switch (pMsg->message) {
    case WM_KEYUP:
        // The unsigned difference stays right when the tick counter wraps: armed at 0xFFFFFFF0 and
        // now 0x10 gives 32 ms.
        if (GetTickCount() - g_boxArmedTick < kKeyGuardMilliseconds) return TRUE;
        if (pMsg->wParam == VK_RETURN) return pressFocused();
        // Space presses only when a button has the focus, so it can still be typed into the input
        // field.
        if (pMsg->wParam == VK_SPACE) {
            CWnd* focus = CWnd::FromHandlePermanent(::GetFocus());
            if (focus && dynamic_cast<CButton*>(focus)) return pressFocused();
        }
        break;
    case WM_KEYDOWN:
        if (pMsg->wParam == VK_RETURN) return pressFocused();
        break;
    case WM_LBUTTONDOWN:
        // pt is in screen coordinates, as is the rectangle from GetWindowRect that it is compared
        // with on release.
        m_ptButtonDown = pMsg->pt;
        break;
    case WM_LBUTTONUP: {
        CWnd* focus = CWnd::FromHandlePermanent(::GetFocus());
        if (focus && dynamic_cast<CButton*>(focus)) {
            CRect rect;
            focus->GetWindowRect(&rect);
            // Both press and release must lie in the focused button; dragging off it or onto it
            // presses nothing.
            if (rect.PtInRect(pMsg->pt) && rect.PtInRect(m_ptButtonDown)) return pressFocused();
        }
        break;
    }
    default:
        break;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

BOOL CAdvMsgBox::pressFocused() {
    const HWND focus = ::GetFocus();
    if (!focus) return FALSE;
    // In an input box the read-only text counts like the field itself: both end the box with IDOK.
    if (m_pInput && (focus == m_editText.m_hWnd || focus == m_editInput.m_hWnd)) {
        m_editInput.GetWindowText(*m_pInput);
        EndDialog(IDOK);
        return TRUE;
    }
    auto* button = dynamic_cast<CButton*>(CWnd::FromHandlePermanent(focus));
    // A focused control that is no button gets a type the next test rejects. The check box is
    // rejected too, since it must not end the box.
    const DWORD type = button ? (button->GetStyle() & 0xFFFF) & BS_TYPEMASK : BS_AUTOCHECKBOX;
    if (!button || button == &m_btnCheck || (type != BS_PUSHBUTTON && type != BS_DEFPUSHBUTTON)) return FALSE;
    // Results are stored before EndDialog, while the controls still exist.
    if (m_btnCheck.m_hWnd && m_pCheck) *m_pCheck = m_btnCheck.GetCheck();
    if (m_pInput) m_editInput.GetWindowText(*m_pInput);
    const int id = button->GetDlgCtrlID();
    // The third caller button has the id kCallerButtons + 2 and returns 2; standard buttons return
    // their own id.
    EndDialog(m_nButtonSet == kCallerButtons ? id - static_cast<int>(kCallerButtons) : id);
    return TRUE;
}

// MB_YESNO and MB_ABORTRETRYIGNORE are left out, since neither has a button that stands for
// closing the box.
bool CAdvMsgBox::HasCancelMeaning() const {
    return m_nButtonSet == MB_OK || m_nButtonSet == MB_OKCANCEL || m_nButtonSet == MB_YESNOCANCEL ||
           m_nButtonSet == MB_RETRYCANCEL;
}

// Where cancelling has no meaning the request is dropped and the user must press a button. A
// cancel that does go through leaves the caller's check state and input text unchanged, as only
// pressFocused writes them.
void CAdvMsgBox::OnCancel() {
    if (HasCancelMeaning()) CDialog::OnCancel();
}
