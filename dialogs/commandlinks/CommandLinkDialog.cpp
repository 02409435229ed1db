// The command-link chooser: its entry points, the description's paragraphs,
// the layout of its run-time controls and the answers.
#include <tresk/dialogs/commandlinks/CommandLinkDialog.h>

#include <tresk/controls/imaging/KovVisualManagerHelper.h>
#include <tresk/core/startup/App.h>
#include <tresk/core/strings/StrUtil.h>
#include <tresk/core/translation/LibraryTranslation.h>
#include <tresk/platform/system/Resources.h>
#include <tresk/platform/ui/controls/ControlMessages.h>
#include <tresk/platform/ui/gdi/DC.h>
#include <tresk/platform/ui/gdi/Gdi.h>
#include <tresk/platform/ui/gdi/Icons.h>
#include <tresk/platform/ui/window/WindowMessages.h>

namespace {

// Shows a modal choice whose controls are created at run time. The static entry points all end in
// Show, which puts a dialog on the stack, hands it the data through setup and then runs DoModal.
// OnInitDialog makes the fonts and the scale before layoutDialog, since measuring and placing need
// both. The layout runs from top to bottom: each block starts from the bottom edge of the one
// above, and the last one fixes the window's height. A click ends the dialog with the option's
// index, a cancel with -1.
constexpr UINT kHeaderId = 1;
constexpr UINT kCheckId = 3;
constexpr UINT kFirstParagraphId = 8;
// An option's control id is this base plus its index, and the message map's range includes both
// ends, so ids 100 to 200 stand for indexes 0 to 100.
constexpr UINT kFirstOptionId = 100;
constexpr UINT kLastOptionId = 200;
constexpr UINT kCancelId = 1011;
constexpr UINT kIconId = 1030;
constexpr wchar_t kFontFace[] = L"Segoe UI";

// GetNext moves the position on before the object it returned is deleted, so the walk never
// depends on a deleted control. RemoveAll then drops the dangling pointers.
template <typename Control>
void DeleteAll(CList<Control*, Control*>& controls) {
    for (POSITION position = controls.GetHeadPosition(); position;) delete controls.GetNext(position);
    controls.RemoveAll();
}

}  // namespace

BEGIN_MESSAGE_MAP(CCommandLinkDialog, CDialogExt)
ON_BN_CLICKED(kCancelId, &CCommandLinkDialog::OnCancel)
ON_CONTROL_RANGE(BN_CLICKED, kFirstOptionId, kLastOptionId, &CCommandLinkDialog::OnOption)
ON_WM_PAINT()
END_MESSAGE_MAP()

CCommandLinkDialog::CCommandLinkDialog(CWnd* pParent) : CDialogExt(IDD, pParent) {}

CCommandLinkDialog::~CCommandLinkDialog() {
    // The window goes first, so that the child windows are destroyed while their C++ objects still
    // exist. The dialog owns these objects; pointers still null, as when no layout ran, are
    // harmless to delete.
    if (m_hWnd) DestroyWindow();
    delete m_pHeader;
    delete m_pCancel;
    delete m_pCheckBox;
    DeleteAll(m_lstOptionButtons);
    DeleteAll(m_lstParagraphs);
}

int CCommandLinkDialog::Show(CString title, CString header, CString text, OptionArray& options, int* pCheck,
                             CString checkText, CWnd* pParent, bool showCancel) {
    if (checkText.IsEmpty()) checkText = tresk::TranslateLibraryText(L"Auswahl f\u00FCr diese Sitzung merken");
    CCommandLinkDialog dialog(pParent);
    dialog.setup(title, header, text, options, pCheck, checkText, showCancel);
    return static_cast<int>(dialog.DoModal());
}

int CCommandLinkDialog::ShowWithoutCancel(CString title, CString header, CString text, OptionArray& options, int* pCheck,
                                          CString checkText, CWnd* pParent) {
    return Show(title, header, text, options, pCheck, checkText, pParent, false);
}

// The pieces keep their order, so their positions are the results: "Yes;No" returns 0 for "Yes"
// and 1 for "No".
int CCommandLinkDialog::ShowSimple(CString title, CString header, CString text, CString options, int* pCheck,
                                   CString checkText, CWnd* pParent, bool showCancel) {
    CStringArray texts;
    kovStrUtil::separatedStringToArray(L";", options, texts);
    OptionArray choices;
    for (INT_PTR i = 0; i < texts.GetSize(); ++i) {
        Options option;
        option.text = texts[i];
        choices.Add(option);
    }
    return Show(title, header, text, choices, pCheck, checkText, pParent, showCancel);
}

int CCommandLinkDialog::ShowSimpleWithoutCancel(CString title, CString header, CString text, CString options,
                                                int* pCheck, CString checkText, CWnd* pParent) {
    return ShowSimple(title, header, text, options, pCheck, checkText, pParent, false);
}

void CCommandLinkDialog::setup(const CString& title, const CString& header, const CString& text,
                               const OptionArray& options, int* pCheck, const CString& checkText, bool showCancel) {
    m_strTitle = title;
    m_strHeader = header;
    m_strCheckText = checkText;
    // Only the pointer is kept, while the options are copied, so the caller's int must live until
    // the dialog has ended.
    m_pCheck = pCheck;
    m_aOptions.Copy(options);
    CString paragraphs = text;
    // With a bare LF as the only line end, a blank line is two LFs in a row. A single LF stays
    // inside its paragraph as a line break.
    paragraphs.Replace(L"\r\n", L"\n");
    // Longer runs must go first. Nine LFs become two in one step; counting upwards, they would
    // shrink to six, then four, and stay there, which leaves an empty piece between two
    // paragraphs.
    for (int run = 10; run >= 3; --run) paragraphs.Replace(CString(L'\n', run), L"\n\n");
    m_aParagraphs.RemoveAll();
    kovStrUtil::separatedStringToArray(L"\n\n", paragraphs, m_aParagraphs);
    m_bShowCancel = showCancel;
}

BOOL CCommandLinkDialog::OnInitDialog() {
    CKovVisualManagerHelper::PreventHandlingFor(m_hWnd, true);
    CDialogExt::OnInitDialog();
    CClientDC dc(this);
    // Sizes are in tenths of a point: 12 points for the header, 9 for the rest. The fonts are
    // members because the controls go on using them after this method returns.
    m_fontHeader.CreatePointFont(120, kFontFace, dc.m_hDC);
    m_fontText.CreatePointFont(90, kFontFace, dc.m_hDC);
    if (HANDLE icon = LoadImageW(ghLibInstance, MAKEINTRESOURCEW(kIconId), IMAGE_ICON, 16, 16, 0)) {
        SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    }
    SetWindowText(m_strTitle);
    // 96 dpi gives 1.0 and 144 dpi gives 1.5. It must be set before layoutDialog, which passes its
    // distances through Scaled.
    m_dScale = dc.GetDeviceCaps(LOGPIXELSX) / 96.0;
    layoutDialog();
    return TRUE;
}

// The cast drops the fraction: at 144 dpi, 11 units are 16.5 and become 16 pixels.
int CCommandLinkDialog::Scaled(int units) const { return static_cast<int>(units * m_dScale); }

// The height of the text wrapped into `width` in the font.
int CCommandLinkDialog::MeasuredHeight(const CString& text, CFont& font, int width) {
    CClientDC dc(this);
    CFont* previous = dc.SelectObject(&font);
    CRect rect(0, 0, width, 0);
    // DT_CALCRECT draws nothing and only extends the rectangle's bottom to fit the wrapped lines.
    // The font must be selected in the DC first, or the height would be that of another font.
    dc.DrawText(text, &rect, DT_CALCRECT | DT_WORDBREAK);
    dc.SelectObject(previous);
    return rect.Height();
}

void CCommandLinkDialog::layoutDialog() {
    GetWindowRect(&m_rcWindow);
    GetClientRect(&m_rcClient);
    // What the frame and caption add to the client area; added back below, where the window's
    // outer size is computed.
    const int frameX = m_rcWindow.Width() - m_rcClient.Width();
    const int frameY = m_rcWindow.Height() - m_rcClient.Height();
    // Without a client area no control is created, so the control pointers stay null.
    if (m_rcClient.IsRectEmpty()) return;

    m_rcHeader = CRect(m_rcClient.left + Scaled(11), m_rcClient.top + Scaled(11), m_rcClient.right - Scaled(11),
                       m_rcClient.top + Scaled(11) + Scaled(30));
    m_pHeader = new CStatic;
    m_pHeader->Create(m_strHeader, WS_CHILD | WS_VISIBLE, m_rcHeader, this, kHeaderId);
    m_pHeader->SetFont(&m_fontHeader);
    // The 30 units above are only a starting height. The measured one replaces it, and the
    // paragraphs start from this bottom edge.
    m_rcHeader.bottom = m_rcHeader.top + MeasuredHeight(m_strHeader, m_fontHeader, m_rcHeader.Width());
    m_pHeader->MoveWindow(&m_rcHeader);

    layoutParagraphs();
    layoutOptions();

    // Needs the final m_rcOptions, which in turn builds on m_rcParagraphs, so the two layout calls
    // above cannot change places.
    const int buttonsTop = m_rcOptions.bottom + Scaled(7);
    if (m_pCheck) {
        // The 82 units kept free on the right are the Cancel button's 75 and a gap of 7.
        m_rcCheck = CRect(m_rcHeader.left, buttonsTop, m_rcHeader.right - Scaled(82), buttonsTop + Scaled(17));
        m_pCheckBox = new CButton;
        m_pCheckBox->Create(m_strCheckText, WS_CHILD | BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE, m_rcCheck, this, kCheckId);
        m_pCheckBox->SetFont(&m_fontText);
        m_pCheckBox->SetCheck(*m_pCheck);
    }
    m_rcCancel = CRect(m_rcHeader.right - Scaled(75), buttonsTop, m_rcHeader.right, buttonsTop + Scaled(23));
    // Created even when it is not to be shown, then without WS_VISIBLE. Its rectangle sizes the
    // window in both cases.
    m_pCancel = new CButton;
    m_pCancel->Create(tresk::TranslateLibraryText(L"Abbrechen"),
                      WS_CHILD | WS_TABSTOP | BS_CENTER | (m_bShowCancel ? WS_VISIBLE : 0), m_rcCancel, this, kCancelId);
    m_pCancel->SetFont(&m_fontText);

    // The margin cancels the one taken off at the header's right edge, so the window keeps its
    // width and only the height follows the content.
    const int width = m_rcCancel.right + Scaled(11) + frameX - m_rcClient.left;
    const int height = m_rcCancel.bottom + Scaled(11) + frameY - m_rcClient.top;
    if (CWnd* mainWindow = AfxGetMainWnd(); mainWindow && mainWindow->m_hWnd) {
        CRect main;
        mainWindow->GetWindowRect(&main);
        // Centres with the new size before that size is set. A main window at left 100 and 1000
        // wide puts a dialog 400 wide at 100 + 300 = 400. Without a main window the position stays
        // as it is.
        SetWindowPos(nullptr, main.left + (main.Width() - width) / 2, main.top + (main.Height() - height) / 2, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CCommandLinkDialog::layoutParagraphs() {
    m_rcParagraphs = CRect(m_rcHeader.left, m_rcHeader.bottom + Scaled(7), m_rcHeader.right, 0);
    // This height holds only when there are no paragraphs; otherwise the loop sets the bottom to
    // that of the last paragraph, without the gap after it.
    m_rcParagraphs.bottom = m_rcParagraphs.top + Scaled(30);
    int y = m_rcParagraphs.top;
    for (INT_PTR i = 0; i < m_aParagraphs.GetSize(); ++i) {
        CRect rect(m_rcParagraphs.left, y, m_rcParagraphs.right, y + Scaled(58));
        auto* paragraph = new CStatic;
        m_lstParagraphs.AddTail(paragraph);
        paragraph->Create(m_aParagraphs[i], WS_CHILD | WS_VISIBLE, rect, this, kFirstParagraphId + static_cast<UINT>(i));
        paragraph->SetFont(&m_fontText);
        rect.bottom = rect.top + MeasuredHeight(m_aParagraphs[i], m_fontText, rect.Width());
        paragraph->MoveWindow(&rect);
        m_rcParagraphs.bottom = rect.bottom;
        y = rect.bottom + Scaled(7);
    }
}

void CCommandLinkDialog::layoutOptions() {
    m_rcOptions = CRect(m_rcHeader.left, m_rcParagraphs.bottom + Scaled(14), m_rcHeader.right, 0);
    // Starts with 41 units for each option; the loop adds what notes and long texts need. At 96
    // dpi, two options, one with a note, take 82 + 17 = 99, which is 41 + 58.
    m_rcOptions.bottom = m_rcOptions.top + Scaled(41) * static_cast<int>(m_aOptions.GetSize());
    int y = m_rcOptions.top;
    for (INT_PTR i = 0; i < m_aOptions.GetSize(); ++i) {
        const Options& option = m_aOptions[i];
        const bool hasNote = !option.note.IsEmpty();
        CRect rect(m_rcOptions.left, y, m_rcOptions.right, y + Scaled(hasNote ? 58 : 41));
        if (hasNote) m_rcOptions.bottom += Scaled(17);
        auto* button = new CButton;
        m_lstOptionButtons.AddTail(button);
        button->Create(option.text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_COMMANDLINK, rect, this,
                       kFirstOptionId + static_cast<UINT>(i));
        // A disabled button sends no click, so its index is never returned, yet it still counts in
        // the numbering.
        if (!option.enabled) button->EnableWindow(FALSE);
        if (hasNote) button->SendMessage(BCM_SETNOTE, 0, reinterpret_cast<LPARAM>(option.note.GetString()));
        const int textWidth = rect.Width() - Scaled(32);
        int grown = 0;
        // At 96 dpi, a title over 45 characters or a note over 60 adds its whole wrapped height to
        // the button. Shorter ones keep the standard height.
        if (option.text.GetLength() > Scaled(45)) {
            CFont* own = button->GetFont();
            grown += own ? MeasuredHeight(option.text, *own, textWidth) : 0;
        }
        if (option.note.GetLength() > Scaled(60)) grown += MeasuredHeight(option.note, m_fontText, textWidth);
        if (grown > 0) {
            rect.bottom += grown;
            // Must grow together with the button, or the check box and Cancel would be placed over
            // the last options.
            m_rcOptions.bottom += grown;
            button->MoveWindow(&rect);
        }
        y = rect.bottom;
    }
}

// The check box exists only if a pointer was given and the layout ran. This is the only place that
// writes the caller's value, so a cancel leaves it unchanged. Id 102 ends the dialog with 2.
void CCommandLinkDialog::OnOption(UINT nID) {
    if (m_pCheck && m_pCheckBox) *m_pCheck = m_pCheckBox->GetCheck();
    EndDialog(static_cast<int>(nID - kFirstOptionId));
}

// Indexes start at 0, so -1 cannot be mistaken for an option. The Cancel button has its own id,
// 1011, and therefore needs its own map entry to get here.
void CCommandLinkDialog::OnCancel() { EndDialog(-1); }

// A white dialog, as the header and the paragraphs are drawn on white.
void CCommandLinkDialog::OnPaint() {
    // Constructing CPaintDC also validates the update region; without it WM_PAINT would keep
    // coming.
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, RGB(255, 255, 255));
}
