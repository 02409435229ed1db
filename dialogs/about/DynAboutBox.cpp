// The program-information box.
#include <tresk/dialogs/about/DynAboutBox.h>

#include <algorithm>

#include <tresk/core/startup/App.h>
#include <tresk/core/translation/LibraryTranslation.h>
#include <tresk/dialogs/base/DialogEx.h>
#include <tresk/dialogs/splash/PictureLayout.h>
#include <tresk/dialogs/sysinfo/DlgSysInfo.h>
#include <tresk/platform/system/ModuleState.h>
#include <tresk/platform/system/Resources.h>
#include <tresk/platform/ui/controls/ControlMessages.h>
#include <tresk/platform/ui/dialogs/DialogTemplate.h>
#include <tresk/platform/ui/gdi/DC.h>
#include <tresk/platform/ui/gdi/Gdi.h>
#include <tresk/platform/ui/gdi/Icons.h>
#include <tresk/platform/ui/window/WindowStyles.h>

namespace {

// Runs a modal box that takes its size from a picture. The setters mostly just store, so the
// picture has to be named before DoModal, which reads the layout file and builds an empty template
// in memory. OnInitDialog then makes the controls, loads the picture and places everything by its
// size. Button places from a layout file are held in variables shared by all boxes of the process.
constexpr DWORD kHelpIdBase = 0x3F60000;

// The button places layout files set, kept for the process.
RECT g_okButtonRect{};
RECT g_sysButtonRect{};

// All zeros mean that no place was set, and Layout then works one out.
bool IsZero(const RECT& rect) { return rect.left == 0 && rect.top == 0 && rect.right == 0 && rect.bottom == 0; }

// A negative height asks for the height of the characters, not of the whole line cell.
void CreateTahoma(CFont& font) {
    font.CreateFont(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"Tahoma");
}

}  // namespace

BEGIN_MESSAGE_MAP(CDynAboutBox, CDialogExt)
    ON_WM_PAINT()
    ON_BN_CLICKED(CDynAboutBox::kSysInfoButton, &CDynAboutBox::OnSysInfo)
END_MESSAGE_MAP()

CDynAboutBox::CDynAboutBox(CWnd* pParent) : CDialogExt(0, pParent) { CreateTahoma(m_buttonFont); }

CDynAboutBox::~CDynAboutBox() = default;

void CDynAboutBox::SetBitmapFile(const CString& file) { m_strBitmapFile = file; }

void CDynAboutBox::SetBitmapID(UINT id) { m_nBitmapId = id; }

void CDynAboutBox::SetText(const CString& text, ETextControlType type) {
    m_strText = text;
    m_eTextType = type;
    if (m_hWnd) Invalidate(TRUE);
}

INT_PTR CDynAboutBox::DoModal() {
    // Only a picture file can bring a layout; with a resource id the caption setting and the text
    // area stay as they are.
    if (!m_strBitmapFile.IsEmpty()) {
        if (const auto layout = tresk::dialogs::ReadPictureLayout(m_strBitmapFile)) {
            tresk::dialogs::ReadLayoutNumber(*layout, L"ShowCaption", m_nShowCaption);
            tresk::dialogs::ReadLayoutRect(*layout, L"TextAreaRect", m_textArea);
            tresk::dialogs::ReadLayoutRect(*layout, L"OkButtonRect", g_okButtonRect);
            tresk::dialogs::ReadLayoutRect(*layout, L"SysButtonRect", g_sysButtonRect);
        }
    }
    tresk::ui::DialogTemplate dialog;
    dialog.style = WS_POPUP | (m_nShowCaption ? WS_CAPTION | WS_SYSMENU | DS_MODALFRAME : 0);
    // This size is provisional, as Layout fits the window to the picture before it is shown.
    dialog.cx = 100;
    dialog.cy = 50;
    const std::vector<WORD> units = tresk::ui::WriteDialogTemplate(dialog);
    // Only a pointer to the template is handed over, so the vector has to live until the modal
    // loop below has ended.
    if (units.empty() || !InitModalIndirect(reinterpret_cast<const DLGTEMPLATE*>(units.data()), m_pParentWnd)) {
        return -1;
    }
    return CDialogExt::DoModal();
}

BOOL CDynAboutBox::OnInitDialog() {
    DialogEx::OnInitDialog(this, kHelpIdBase, gpLibTranslation);
    SetWindowText(tresk::TranslateLibraryText(L"Programminfo"));
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
    // The buttons start with empty rectangles, because their places depend on the picture, which
    // is not loaded yet.
    m_okButton.Create(tresk::TranslateLibraryText(L"&OK"), style, CRect(0, 0, 0, 0), this, IDOK);
    m_sysInfoButton.Create(tresk::TranslateLibraryText(L"&Systeminfo"), style, CRect(0, 0, 0, 0), this,
                           kSysInfoButton);
    m_okButton.SetFont(&m_buttonFont);
    m_sysInfoButton.SetFont(&m_buttonFont);
    // The order matters: Layout takes its size from the loaded image and may replace the text
    // area, which the list then uses.
    LoadPicture();
    Layout();
    if (m_eTextType == eTextListBox) CreateTextList();
    // The key stays for the system-information dialog; the box itself
    // never takes a stored place.
    m_strRegValue.Empty();
    return TRUE;
}

void CDynAboutBox::LoadPicture() {
    if (!m_strBitmapFile.IsEmpty()) {
        tresk::dialogs::LoadPictureFile(m_strBitmapFile, m_image);
    } else if (m_nBitmapId) {
        // Zero sizes without a default-size flag load the bitmap in its own size. If loading fails
        // the image stays empty and Layout uses its fixed size.
        const HANDLE bitmap = ::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(m_nBitmapId), IMAGE_BITMAP, 0, 0, 0);
        if (bitmap) m_image.Attach(static_cast<HBITMAP>(bitmap));
    }
}

void CDynAboutBox::Layout() {
    if (!m_image.IsNull()) {
        m_pictureRect = RECT{0, 0, m_image.GetWidth(), m_image.GetHeight()};
    } else {
        // Without a picture the box is 500 by 300, and a text area from a layout file gives way to
        // one that fits this size.
        m_pictureRect = RECT{0, 0, 500, 300};
        m_textArea = RECT{15, 15, 485, 250};
    }
    CRect window;
    GetWindowRect(&window);
    CRect client;
    GetClientRect(&client);
    // Window size less client size is the frame and caption. With a window of 316 x 189 and a
    // client area of 310 x 160, a picture of 500 x 300 needs a window of 506 x 329.
    MoveWindow(window.left, window.top, window.Width() - client.Width() + m_pictureRect.right,
               window.Height() - client.Height() + m_pictureRect.bottom, TRUE);
    const int width = m_pictureRect.right;
    const int height = m_pictureRect.bottom;
    CRect sysButton(g_sysButtonRect);
    // In a box of 500 x 300 the button runs from (395, 261) to (485, 285). The lower limit of 2
    // keeps it inside the top left corner of a very small picture.
    if (IsZero(g_sysButtonRect)) {
        sysButton = CRect(std::max(2, width - 15 - 90), std::max(2, height - 15 - 24), std::max(2, width - 15),
                          std::max(2, height - 15));
    }
    CRect okButton(g_okButtonRect);
    // The OK button stands 4 pixels left of the other one, wherever that was placed; in the same
    // box it runs from x 331 to 391.
    if (IsZero(g_okButtonRect)) {
        okButton = CRect(std::max(2, sysButton.left - 4 - 60), sysButton.top, sysButton.left - 4, sysButton.top + 24);
    }
    m_sysInfoButton.MoveWindow(&sysButton, TRUE);
    m_okButton.MoveWindow(&okButton, TRUE);
}

void CDynAboutBox::CreateTextList() {
    CreateTahoma(m_textFont);
    m_pTextList = std::make_unique<CListBox>();
    m_pTextList->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_HSCROLL | LBS_NOINTEGRALHEIGHT,
                        m_textArea, this, 0);
    m_pTextList->SetFont(&m_textFont);
    // The text "a\r\nb" gives the entries "a" and "b". An empty line between others becomes an
    // empty entry, but a line break at the very end adds none.
    int start = 0;
    while (start < m_strText.GetLength()) {
        int end = m_strText.Find(L'\n', start);
        if (end < 0) end = m_strText.GetLength();
        CString line = m_strText.Mid(start, end - start);
        if (!line.IsEmpty() && line[line.GetLength() - 1] == L'\r') line = line.Left(line.GetLength() - 1);
        m_pTextList->AddString(line);
        start = end + 1;
    }
}

void CDynAboutBox::OnPaint() {
    // The paint context is needed even without a picture: it validates the window, which would
    // otherwise be sent WM_PAINT again and again.
    CPaintDC dc(this);
    if (!m_image.IsNull()) m_image.Draw(dc.m_hDC, m_pictureRect);
}

void CDynAboutBox::OnSysInfo() {
    CDlgSysInfo dialog(this);
    dialog.SetRegistryPath(m_strRegKey, L"DlgSysInfo_WndPos");
    dialog.DoModal();
}
