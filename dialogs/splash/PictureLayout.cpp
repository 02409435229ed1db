// Reading the layout file beside a picture, and the picture itself.
#include <tresk/dialogs/splash/PictureLayout.h>

#include <climits>
#include <cwchar>
#include <cwctype>

#include <tresk/platform/system/Files.h>
#include <tresk/core/files/FilePath.h>
#include <tresk/treefiles/TreeItems.h>

namespace tresk::dialogs {

namespace {

// Turns the layout file beside a picture into numbers, rectangles and colours, and loads the
// picture itself. ReadPictureLayout hands the caller an owned tree, which the ReadLayout functions
// then query by name. They write through references and leave the target alone when the entry is
// missing, so callers put their defaults in first. LeadingNumber does the text parsing for all of
// them.
const CLeaf* RootLeaf(const CNode& layout, const wchar_t* name) { return layout.FindLeaf(name, nullptr, false); }

// A decimal number at the start of `text` after blanks, held to int's range;
// `end` receives where it stopped (at `text` when there was no digit).
long long LeadingNumber(const wchar_t* text, const wchar_t*& end) {
    const wchar_t* p = text;
    while (*p == L' ' || *p == L'\t') ++p;
    const bool negative = *p == L'-';
    if (*p == L'-' || *p == L'+') ++p;
    if (*p < L'0' || *p > L'9') {
        end = text;
        return 0;
    }
    long long value = 0;
    for (; *p >= L'0' && *p <= L'9'; ++p) {
        // Digits stop being added once the value has passed int's range, so a long row of digits
        // cannot overflow the long long, yet the loop still moves past them.
        if (value <= INT_MAX) value = value * 10 + (*p - L'0');
    }
    end = p;
    if (value > INT_MAX) value = negative ? -static_cast<long long>(INT_MAX) - 1 : INT_MAX;
    return negative ? -value : value;
}

}  // namespace

std::unique_ptr<CNode> ReadPictureLayout(const CString& pictureFile) {
    if (pictureFile.IsEmpty() || !tresk::files::Exists(static_cast<const wchar_t*>(pictureFile))) return nullptr;
    // The suffix is added to the full name, so "start.png" looks for "start.png.inf".
    const CString layoutFile = pictureFile + L".inf";
    if (!tresk::files::Exists(static_cast<const wchar_t*>(layoutFile))) return nullptr;
    return std::unique_ptr<CNode>(TreeItems::ReadFromFile(CFilePath(layoutFile)));
}

bool ReadLayoutNumber(const CNode& layout, const wchar_t* name, int& value) {
    const CLeaf* leaf = RootLeaf(layout, name);
    if (!leaf) return false;
    const wchar_t* end = nullptr;
    // Text after the digits is ignored: "12px" gives 12, and "abc" gives 0 and still counts as
    // found.
    value = static_cast<int>(LeadingNumber(leaf->m_strValue, end));
    return true;
}

bool ReadLayoutRect(const CNode& layout, const wchar_t* name, RECT& rect) {
    const CNode* node = layout.FindChild(name, nullptr, false);
    if (!node) return false;
    ReadLayoutNumber(*node, L"left", rect.left);
    ReadLayoutNumber(*node, L"top", rect.top);
    ReadLayoutNumber(*node, L"right", rect.right);
    ReadLayoutNumber(*node, L"bottom", rect.bottom);
    return true;
}

bool ReadLayoutColor(const CNode& layout, const wchar_t* name, COLORREF& color) {
    const CLeaf* leaf = RootLeaf(layout, name);
    if (!leaf) return false;
    const wchar_t* p = leaf->m_strValue;
    int parts[3] = {};
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            // The comma must follow the digits directly, while blanks after it are skipped by
            // LeadingNumber: "255, 128,0" is accepted, "255 ,128,0" is not.
            if (*p != L',') return false;
            ++p;
        }
        const wchar_t* end = nullptr;
        const long long part = LeadingNumber(p, end);
        if (end == p || part < 0 || part > 255) return false;
        parts[i] = static_cast<int>(part);
        p = end;
    }
    // Assigned only after all three parts have passed, so a bad third number does not leave a
    // half-changed colour.
    color = RGB(static_cast<BYTE>(parts[0]), static_cast<BYTE>(parts[1]), static_cast<BYTE>(parts[2]));
    return true;
}

bool LoadPictureFile(const CString& file, CImage& image) {
    // The old picture goes first, so a failed load never leaves it showing.
    image.Destroy();
    if (file.IsEmpty()) return false;
    const std::wstring_view name(static_cast<const wchar_t*>(file), static_cast<std::size_t>(file.GetLength()));
    // The match may lie anywhere after the first character, so "a.png.bak" also takes the PNG path
    // and skips the signature check below.
    const bool png = name.find(L".png", 1) != std::wstring_view::npos;
    if (!png) {
        // Only a file in the BMP format loads as one.
        const auto head = tresk::files::ReadFile(name, 2);
        if (!head || *head != "BM") return false;
    }
    return image.Load(file) == S_OK && !image.IsNull();
}

}  // namespace tresk::dialogs
