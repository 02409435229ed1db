// CDblListBox: items with images, their drawing, measuring and the shaded
// background below them.
#include <tresk/controls/lists/DblListBox.h>

#include <algorithm>

#include <tresk/controls/lists/ItemDrawing.h>
#include <tresk/controls/lists/ListColors.h>
#include <tresk/platform/ui/gdi/DC.h>
#include <tresk/platform/ui/gdi/SystemColors.h>

using tresk::controls::LightenedFace;

namespace {

constexpr COLORREF kEnabledText = RGB(0, 0, 0);
constexpr COLORREF kDisabledText = 0xB4B4B4;
constexpr int kImageOffset = 2;
// Counted from the row's left edge plus the image width, not from the image's right edge. A
// 16-pixel image is drawn from 2 to 18 and its text starts at 20, which leaves 2 pixels between
// them.
constexpr int kTextGap = 4;

}  // namespace

CDblListBox::CDblListBox()
    : m_selectedBackground(tresk::controls::ListSelectionColor()),
      m_selectionFrame(GetSysColor(COLOR_HIGHLIGHT)),
      m_oddEnabled(LightenedFace(90)),
      m_evenEnabled(LightenedFace(50)),
      m_oddDisabled(LightenedFace(65)),
      m_evenDisabled(LightenedFace(30)) {}

CDblListBox::~CDblListBox() { ResetContent(); }

int CDblListBox::AddStringAndImage(const wchar_t* text, const wchar_t* imageFile) {
    auto image = std::make_unique<CImage>();
    // A failed load is ignored on purpose: the empty image keeps its place in the vector, and
    // ImageOf treats it as none.
    if (imageFile) (void)image->Load(imageFile);
    return AddStringAndImage(text, image.release());
}

int CDblListBox::AddStringAndImage(const wchar_t* text, CImage* image) {
    // Takes ownership at once, so the image is freed also when the list refuses the text.
    std::unique_ptr<CImage> owned(image);
    // The index first, so that measuring the item already sees its image.
    const int index = AddString(text);
    if (index < 0) return index;
    // The base class's version is named because the class's own DeleteString would also erase the
    // image at this index, which still belongs to another item.
    CListBox::DeleteString(static_cast<UINT>(index));
    // Items added without an image may have no entry yet, so null entries fill the gap. With one
    // image and index 3, the vector grows to 3 and the new image becomes entry 3.
    if (m_images.size() < static_cast<size_t>(index)) m_images.resize(static_cast<size_t>(index));
    m_images.insert(m_images.begin() + index, std::move(owned));
    return AddString(text);
}

int CDblListBox::InsertStringAndImage(int index, const wchar_t* text, CImage* image) {
    std::unique_ptr<CImage> owned(image);
    // The returned index is used from here on, as an index of -1 makes the list append.
    const int inserted = InsertString(index, text);
    if (inserted < 0) return inserted;
    if (m_images.size() < static_cast<size_t>(inserted)) m_images.resize(static_cast<size_t>(inserted));
    m_images.insert(m_images.begin() + inserted, std::move(owned));
    return inserted;
}

int CDblListBox::DeleteString(UINT index) {
    // Erasing moves the later images down by one, just as the items move. Items beyond the last
    // entry have no image to erase.
    if (index < m_images.size()) m_images.erase(m_images.begin() + index);
    CListBox::DeleteString(index);
    return static_cast<int>(index);
}

void CDblListBox::ResetContent() {
    m_images.clear();
    // The destructor comes here too, possibly after the window has gone; then only the images are
    // released.
    if (m_hWnd) CListBox::ResetContent();
}

// Only stores the number; it takes effect when MeasureItem runs next.
void CDblListBox::SetFixedHight(int lines) { m_lines = lines; }

int CDblListBox::CompareItem(LPCOMPAREITEMSTRUCT) { return 1; }

const CImage* CDblListBox::ImageOf(int item) const {
    // Null covers three cases: no entry for the item, a null entry and an image that holds no
    // bitmap. Callers therefore need only one test.
    if (item < 0 || static_cast<size_t>(item) >= m_images.size()) return nullptr;
    const CImage* image = m_images[static_cast<size_t>(item)].get();
    return image && !image->IsNull() ? image : nullptr;
}

void CDblListBox::DrawItem(LPDRAWITEMSTRUCT item) {
    if (!item || static_cast<int>(item->itemID) < 0) return;
    const int index = static_cast<int>(item->itemID);
    const bool enabled = IsWindowEnabled();
    const bool selected = item->itemState & ODS_SELECTED;
    const bool odd = index % 2 == 1;
    CDC dc;
    dc.Attach(item->hDC);
    const CRect rect(item->rcItem);
    // Selection wins over the disabled state for the background, but the frame below is drawn only
    // in an enabled box.
    const COLORREF background = selected ? m_selectedBackground
                                : enabled ? (odd ? m_oddEnabled : m_evenEnabled)
                                          : (odd ? m_oddDisabled : m_evenDisabled);
    dc.FillSolidRect(&rect, background);
    if (selected && (item->itemAction & (ODA_SELECT | ODA_DRAWENTIRE)) && enabled) {
        tresk::controls::DrawSolidFrame(dc, rect, m_selectionFrame);
    }
    CRect textRect = rect;
    textRect.DeflateRect(2, 0);
    if (const CImage* image = ImageOf(index)) {
        image->Draw(dc, POINT{rect.left + kImageOffset, rect.top + kImageOffset});
        textRect.left = std::max<int>(textRect.left, rect.left + image->GetWidth() + kTextGap);
    }
    CString text;
    GetText(index, text);
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF oldColor = dc.SetTextColor(enabled ? kEnabledText : kDisabledText);
    // Without DT_SINGLELINE the line breaks take effect, and DT_NOPREFIX shows an "&" as it is.
    dc.DrawText(text, &textRect, DT_NOPREFIX);
    dc.SetTextColor(oldColor);
    dc.SetBkMode(oldMode);
    dc.Detach();
}

void CDblListBox::MeasureItem(LPMEASUREITEMSTRUCT item) {
    if (!item) return;
    const int index = static_cast<int>(item->itemID);
    CString text;
    GetText(index, text);
    int lines = m_lines;
    if (lines == 0) {
        lines = 1;
        // Each break adds a line to the first: "a\\nb\\nc" has two breaks and counts as 3.
        for (int i = 0; i < text.GetLength(); ++i) lines += text[i] == L'\n';
    }
    CClientDC dc(this);
    dc.SelectObject(GetFont());
    CString oneLine = text;
    // GetTextExtent does not break lines, so the breaks become spaces; only the height of one line
    // is wanted.
    oneLine.Replace(L"\n", L" ");
    const int lineHeight = dc.GetTextExtent(oneLine).cy;
    // A tenth is added for spacing and the fraction dropped: 3 lines of 16 give 52.8, so 52.
    int height = static_cast<int>(lineHeight * lines * 1.1);
    if (const CImage* image = ImageOf(index); image && height <= image->GetHeight() + 4) {
        // Leaves 2 pixels above and below the image, matching its offset in DrawItem. An image 60
        // high raises a row of 52 to 64.
        height = image->GetHeight() + 4;
    }
    item->itemHeight = static_cast<UINT>(height);
}

void CDblListBox::EraseBackground(HDC hdc) {
    CDC dc;
    dc.Attach(hdc);
    CRect client;
    GetClientRect(&client);
    if (!IsWindowEnabled()) {
        if (GetCount() == 0) AddString(L"");
        dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
    } else {
        // Continues the pattern below the last item: with 3 items (0 to 2) the next row would be
        // number 3, so the rest is painted in the odd colour.
        dc.FillSolidRect(&client, GetCount() % 2 == 1 ? m_oddEnabled : m_evenEnabled);
    }
    dc.Detach();
}

LRESULT CDblListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_ERASEBKGND) {
        EraseBackground(reinterpret_cast<HDC>(wParam));
        // TRUE keeps the system from erasing again over the shade just painted.
        return TRUE;
    }
    return CListBox::WindowProc(message, wParam, lParam);
}
