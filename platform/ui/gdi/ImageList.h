// Image lists: images of one size kept side by side in one bitmap, added
// from bitmaps (with a mask colour whose pixels stay transparent) and drawn
// by their index.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/Types.h>
#include <tresk/platform/ui/window/WindowTypes.h>

struct HIMAGELIST__;
using HIMAGELIST = HIMAGELIST__*;

inline constexpr UINT ILC_MASK = 0x0001;
inline constexpr UINT ILC_COLOR8 = 0x0008;
inline constexpr UINT ILC_COLOR24 = 0x0018;
inline constexpr UINT ILC_COLOR32 = 0x0020;
inline constexpr UINT ILD_NORMAL = 0x0000;
inline constexpr UINT ILD_TRANSPARENT = 0x0001;

// A list of images of cx by cy pixels; null for sizes below 1. The colour
// flags are accepted: every image keeps 32 bits and its alpha channel.
TRESK_API HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow);
TRESK_API BOOL ImageList_Destroy(HIMAGELIST list);
// Adds the bitmap's images, cut into pieces of the list's width from the
// left; with ILC_MASK the pixels of `maskColor` stay transparent. The index
// of the first image added, -1 on failure.
TRESK_API int ImageList_AddMasked(HIMAGELIST list, HBITMAP bitmap, COLORREF maskColor);
TRESK_API int ImageList_GetImageCount(HIMAGELIST list);
TRESK_API BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy);
// Draws image `index` with its top-left corner at (x, y), blended by its
// alpha channel (ILD_NORMAL and ILD_TRANSPARENT draw alike).
TRESK_API BOOL ImageList_Draw(HIMAGELIST list, int index, HDC hdc, int x, int y, UINT style);

class TRESK_API CImageList {
public:
    CImageList() = default;
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;
    virtual ~CImageList();

    HIMAGELIST m_hImageList = nullptr;

    operator HIMAGELIST() const { return m_hImageList; }
    HIMAGELIST GetSafeHandle() const { return m_hImageList; }
    BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
    BOOL DeleteImageList();
    int Add(HBITMAP bitmap, COLORREF maskColor) { return ImageList_AddMasked(m_hImageList, bitmap, maskColor); }
    int GetImageCount() const { return ImageList_GetImageCount(m_hImageList); }
    BOOL Draw(HDC hdc, int index, POINT point, UINT style) const {
        return ImageList_Draw(m_hImageList, index, hdc, point.x, point.y, style);
    }
};
