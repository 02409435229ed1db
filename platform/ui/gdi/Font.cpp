// CGdiObject and CFont.
#include <tresk/platform/ui/gdi/Font.h>

#include <cwchar>
#include <map>
#include <memory>
#include <mutex>

// Wraps one drawing-object handle at a time and deletes it when the wrapper goes, unless Detach
// has released it first. The creating methods get a handle from the matching global function and
// pass it to Attach, which refuses null and an occupied wrapper, so a failed creation comes back
// as FALSE.
CGdiObject::~CGdiObject() { DeleteObject(); }

BOOL CGdiObject::Attach(HGDIOBJ object) {
    if (!object || m_hObject) return FALSE;
    m_hObject = object;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
    const HGDIOBJ object = m_hObject;
    m_hObject = nullptr;
    return object;
}

// Empties the wrapper before the global call, so a second call or the destructor finds nothing to
// delete, whatever that call returned.
BOOL CGdiObject::DeleteObject() {
    if (!m_hObject) return FALSE;
    const HGDIOBJ object = Detach();
    return ::DeleteObject(object);
}

int CGdiObject::GetObject(int size, void* buffer) const { return ::GetObjectW(m_hObject, size, buffer); }

BOOL CGdiObject::CreateStockObject(int index) { return Attach(::GetStockObject(index)); }

CFont* CFont::FromHandle(HFONT font) {
    if (!font) return nullptr;
    // Wrappers own nothing; they are kept for the process so pointers handed
    // out stay valid.
    static std::mutex lock;
    // The map is never freed: destroying the wrappers would run the base destructor and delete
    // fonts they do not own.
    static auto* wrappers = new std::map<HFONT, std::unique_ptr<CFont>>;
    const std::lock_guard guard(lock);
    auto& wrapper = (*wrappers)[font];
    if (!wrapper) {
        wrapper = std::make_unique<CFont>();
        wrapper->m_hObject = font;
    }
    return wrapper.get();
}

BOOL CFont::CreateFontIndirect(const LOGFONTW* logFont) { return Attach(::CreateFontIndirectW(logFont)); }

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                       BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                       BYTE pitchAndFamily, const wchar_t* faceName) {
    return Attach(::CreateFontW(height, width, escapement, orientation, weight, italic, underline, strikeOut, charSet,
                                outPrecision, clipPrecision, quality, pitchAndFamily, faceName));
}

// A pointSize of 90 gives (8640 + 360) / 720 = 12, stored as -12; the 360 is half the divisor and
// rounds to the nearest pixel.
BOOL CFont::CreatePointFont(int pointSize, const wchar_t* faceName, HDC) {
    LOGFONTW logFont{};
    // Tenths of a point at 96 pixels per inch, as a character height.
    logFont.lfHeight = -((pointSize * 96 + 360) / 720);
    logFont.lfWeight = FW_NORMAL;
    logFont.lfCharSet = DEFAULT_CHARSET;
    // The zeroed structure keeps a terminator after at most 31 copied characters.
    if (faceName) std::wcsncpy(logFont.lfFaceName, faceName, LF_FACESIZE - 1);
    return CreateFontIndirect(&logFont);
}

int CFont::GetLogFont(LOGFONTW* logFont) const { return GetObject(sizeof(LOGFONTW), logFont); }
