// CTreeCtrl: the system's tree view ("SysTreeView32"): items with texts
// under a parent, the walk to children, siblings and parents, expanding
// and the selected item, item images from the normal image list and the
// check boxes of the TVS_CHECKBOXES style.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/ui/controls/ControlMessages.h>
#include <tresk/platform/ui/gdi/ImageList.h>
#include <tresk/platform/ui/window/Wnd.h>

class TRESK_API CTreeCtrl : public CWnd {
public:
    using CWnd::Create;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    HTREEITEM InsertItem(const wchar_t* lpszItem, HTREEITEM hParent = TVI_ROOT, HTREEITEM hInsertAfter = TVI_LAST);
    UINT GetCount() const;
    // The item `nCode` (TVGN_...) names from `hItem`; null when none.
    HTREEITEM GetNextItem(HTREEITEM hItem, UINT nCode) const;
    HTREEITEM GetChildItem(HTREEITEM hItem) const;
    HTREEITEM GetNextSiblingItem(HTREEITEM hItem) const;
    HTREEITEM GetPrevSiblingItem(HTREEITEM hItem) const;
    HTREEITEM GetParentItem(HTREEITEM hItem) const;
    HTREEITEM GetRootItem() const;
    HTREEITEM GetSelectedItem() const;
    BOOL SelectItem(HTREEITEM hItem);
    CString GetItemText(HTREEITEM hItem) const;
    BOOL Expand(HTREEITEM hItem, UINT nCode);
    // Sets the image list of `nImageListType` (TVSIL_NORMAL: the items'
    // images); the list stays the caller's. The previous list's handle.
    HIMAGELIST SetImageList(CImageList* pImageList, int nImageListType);
    BOOL GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const;
    BOOL SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage);
    // Whether the item's check box (state image 2) is checked.
    BOOL GetCheck(HTREEITEM hItem) const;
    BOOL SetCheck(HTREEITEM hItem, BOOL fCheck = TRUE);
};
