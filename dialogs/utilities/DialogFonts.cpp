// The shared dialog fonts.
#include <tresk/dialogs/utilities/DialogFonts.h>

#include <cwchar>

#include <tresk/platform/ui/gdi/Font.h>

namespace {

// Creates one normal and one bold font on the first request and then hands out the same two
// pointers. Both getters test only g_userEditFont, which is assigned last, so once it is set the
// normal font exists too. The third function refills a font object that belongs to its caller.
CFont* g_normalFont = nullptr;
CFont* g_userEditFont = nullptr;

void CreateSharedDialogFonts() {
    auto* normal = new CFont;
    normal->CreatePointFont(70, L"MS Shell Dlg");
    LOGFONTW logFont{};
    // Reading the description back from the normal font makes the bold one differ in weight only.
    normal->GetLogFont(&logFont);
    logFont.lfWeight = FW_BOLD;
    auto* bold = new CFont;
    bold->CreateFontIndirect(&logFont);
    g_normalFont = normal;
    g_userEditFont = bold;
}

}  // namespace

CFont* kovGetNormalFont() {
    if (!g_userEditFont) CreateSharedDialogFonts();
    return g_normalFont;
}

CFont* kovGetUserEditFont() {
    if (!g_userEditFont) CreateSharedDialogFonts();
    return g_userEditFont;
}

int CreateFontIndirectW(CFont& font, const wchar_t* face, LONG height, LONG weight) {
    font.DeleteObject();
    LOGFONTW logFont{};
    // The zeroed structure plus a copy of at most LF_FACESIZE - 1 characters keeps the name
    // terminated.
    if (face) std::wcsncpy(logFont.lfFaceName, face, LF_FACESIZE - 1);
    logFont.lfHeight = height;
    logFont.lfWeight = weight;
    return font.Attach(::CreateFontIndirectW(&logFont));
}
