// Owner-drawn list and combo boxes on Qt's item views: a delegate that asks
// the control's parent to measure and draw each item (WM_MEASUREITEM,
// WM_DRAWITEM), and the erasing of a list's background through the control
// itself (WM_ERASEBKGND). Internal to the library.
#pragma once

#include <QStyledItemDelegate>

#include <tresk/platform/ui/window/WindowTypes.h>

class QAbstractItemView;
class QComboBox;

namespace tresk::ui {

inline constexpr DWORD kOwnerDrawFixed = 0x10;
inline constexpr DWORD kOwnerDrawVariable = 0x20;

class OwnerDrawDelegate : public QStyledItemDelegate {
public:
    // `control` is the list or combo box; `controlType` ODT_LISTBOX or
    // ODT_COMBOBOX.
    OwnerDrawDelegate(HWND control, UINT controlType, QObject* parent);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    HWND m_control;
    UINT m_controlType;
};

// Sends the item's WM_DRAWITEM for `rect` of the painter's device with
// `state` (ODS_...) to the control's parent; `item` -1 for a combo box's
// selection field with no selection.
void SendDrawItem(HWND control, UINT controlType, QPainter& painter, const QRect& rect, int item, UINT state,
                  ULONG_PTR data);

// Makes the list view owner-drawn: items through the delegate and the
// background erased by the control's WM_ERASEBKGND.
void MakeOwnerDrawn(HWND control, UINT controlType, QAbstractItemView& view);
// Makes a combo box owner-drawn: its dropped list and its selection field.
void MakeOwnerDrawnCombo(HWND control, QComboBox& combo);

}  // namespace tresk::ui
