// CGdiObject and CFont: owners of drawing-object handles. A CFont deletes the
// font it made when it goes; FromHandle gives a temporary wrapper that owns
// nothing.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/Object.h>
#include <tresk/platform/ui/gdi/Gdi.h>

class TRESK_API CGdiObject : public CObject {
public:
    CGdiObject() = default;
    ~CGdiObject() override;

    HGDIOBJ m_hObject = nullptr;

    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    BOOL Attach(HGDIOBJ object);
    HGDIOBJ Detach();
    BOOL DeleteObject();
    int GetObject(int size, void* buffer) const;
    BOOL CreateStockObject(int index);
};

class TRESK_API CFont : public CGdiObject {
public:
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }

    // A wrapper of `font` that lives as long as the process and never
    // deletes it; null for a null handle.
    static CFont* FromHandle(HFONT font);

    BOOL CreateFontIndirect(const LOGFONTW* logFont);
    BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                    BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                    BYTE pitchAndFamily, const wchar_t* faceName);
    // A font of `pointSize` tenths of a point on a 96-dpi screen.
    BOOL CreatePointFont(int pointSize, const wchar_t* faceName, HDC hdc = nullptr);
    int GetLogFont(LOGFONTW* logFont) const;
};
