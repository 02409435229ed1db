// Owner drawing of list items, list backgrounds and combo selection fields.
#include <tresk/platform/ui/controls/OwnerDrawDelegate.h>

#include <algorithm>

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QComboBox>
#include <QEvent>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include <tresk/platform/ui/controls/ControlSupport.h>
#include <tresk/platform/ui/gdi/ContextMapping.h>
#include <tresk/platform/ui/gdi/GdiObjects.h>
#include <tresk/platform/ui/window/OwnerDraw.h>

namespace tresk::ui {
namespace {

// Turns Qt's painting into the messages of owner-drawn controls. Paint and size requests of an
// item view reach the delegate, which sends WM_DRAWITEM or WM_MEASUREITEM to the control's parent,
// while two event filters cover what a delegate is not asked for: the list's background and the
// combo box's closed field. Drawing goes through a device context laid over a live QPainter, so
// each context has to end before its painter is used again or destroyed. The MakeOwnerDrawn
// functions install these objects and hand them to the view or combo box as their Qt parent.
constexpr int kItemDataRole = Qt::UserRole;

// The item data is kept in the model as a 64-bit unsigned number. An item without a value in this
// role gives 0.
ULONG_PTR ItemDataOf(const QModelIndex& index) {
    return static_cast<ULONG_PTR>(index.data(kItemDataRole).value<qulonglong>());
}

// Selects the control's font into a context and ends it afterwards.
class ControlContext {
public:
    // A control that answers WM_GETFONT with null keeps the font the context starts with.
    ControlContext(QPainter& painter, HWND control) : m_dc(CreatePainterDC(painter, control)) {
        if (const auto font = reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0))) {
            SelectObject(m_dc, font);
        }
    }
    ~ControlContext() { DeleteDC(m_dc); }
    ControlContext(const ControlContext&) = delete;
    ControlContext& operator=(const ControlContext&) = delete;
    HDC get() const { return m_dc; }

private:
    HDC m_dc;
};

// Erases a list's background through the control before the view paints
// its items.
class BackgroundEraser : public QObject {
public:
    BackgroundEraser(HWND control, QObject* parent) : QObject(parent), m_control(control) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            auto* viewport = static_cast<QWidget*>(watched);
            // The painter is declared before the context, so it is destroyed after it; the other
            // order would leave the context with a dead painter.
            QPainter painter(viewport);
            const ControlContext dc(painter, m_control);
            SendMessageW(m_control, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.get()), 0);
        }
        // The event is passed on, so the view paints its items over the background just erased.
        return false;
    }

private:
    HWND m_control;
};

// Paints a combo box's frame and arrow, then has its selection field drawn
// by the parent.
class ComboFieldPainter : public QObject {
public:
    ComboFieldPainter(HWND control, QObject* parent) : QObject(parent), m_control(control) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint) return false;
        auto* combo = static_cast<QComboBox*>(watched);
        QStylePainter painter(combo);
        QStyleOptionComboBox option;
        option.initFrom(combo);
        // The option is filled by hand and gets no current text or icon, so the style draws only
        // the frame and arrow and leaves the field to the parent.
        option.editable = false;
        option.frame = true;
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        const QRect field =
            combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
        const int current = combo->currentIndex();
        UINT state = ODS_COMBOBOXEDIT;
        if (!combo->isEnabled()) state |= ODS_DISABLED;
        if (combo->hasFocus()) state |= ODS_SELECTED | ODS_FOCUS;
        // With no selection the index is -1 and the item data 0.
        const ULONG_PTR data = current >= 0 ? static_cast<ULONG_PTR>(combo->itemData(current).value<qulonglong>()) : 0;
        SendDrawItem(m_control, ODT_COMBOBOX, painter, field, current, state, data);
        // Ends the event here: the combo box's own painting would otherwise cover what the parent
        // drew.
        return true;
    }

private:
    HWND m_control;
};

}  // namespace

OwnerDrawDelegate::OwnerDrawDelegate(HWND control, UINT controlType, QObject* parent)
    : QStyledItemDelegate(parent), m_control(control), m_controlType(controlType) {}

void SendDrawItem(HWND control, UINT controlType, QPainter& painter, const QRect& rect, int item, UINT state,
                  ULONG_PTR data) {
    const HWND parent = GetParent(control);
    // Without a parent nobody can draw the item, so it stays blank.
    if (!parent) return;
    // Whatever the parent's drawing changes in the painter is undone by the restore. The inner
    // block ends the context first, so the restore acts on a painter no context is using.
    painter.save();
    {
        const ControlContext dc(painter, control);
        DRAWITEMSTRUCT draw{};
        draw.CtlType = controlType;
        draw.CtlID = static_cast<UINT>(GetDlgCtrlID(control));
        // An item of -1 becomes the largest UINT, which a handler can compare with
        // static_cast<UINT>(-1).
        draw.itemID = static_cast<UINT>(item);
        draw.itemAction = ODA_DRAWENTIRE;
        draw.itemState = state;
        draw.hwndItem = control;
        draw.hDC = dc.get();
        // A RECT's right and bottom lie just past the area, while QRect::right() is the last pixel
        // inside. Left 10 and width 20 give 30 here, where right() would give 29.
        draw.rcItem = RECT{rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
        draw.itemData = data;
        SendMessageW(parent, WM_DRAWITEM, draw.CtlID, reinterpret_cast<LPARAM>(&draw));
    }
    painter.restore();
}

// The base class is not called, so selection and focus are shown only as far as the parent draws
// them from the state bits.
void OwnerDrawDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    UINT state = 0;
    if (option.state & QStyle::State_Selected) state |= ODS_SELECTED;
    if (option.state & QStyle::State_HasFocus) state |= ODS_FOCUS;
    if (!IsWindowEnabled(m_control)) state |= ODS_DISABLED;
    SendDrawItem(m_control, m_controlType, *painter, option.rect, index.row(), state, ItemDataOf(index));
}

QSize OwnerDrawDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // The system's height: the control's font with a little room above and
    // below, at least what the view would give.
    QSize base = QStyledItemDelegate::sizeHint(option, index);
    const auto font = reinterpret_cast<HFONT>(SendMessageW(m_control, WM_GETFONT, 0, 0));
    // With a font 16 high and a base height of 18, the item becomes 20 high.
    base.setHeight(std::max(base.height(), QFontMetrics(QtFontOf(font)).height() + 4));
    const HWND parent = GetParent(m_control);
    MEASUREITEMSTRUCT measure{};
    measure.CtlType = m_controlType;
    measure.CtlID = static_cast<UINT>(GetDlgCtrlID(m_control));
    measure.itemID = static_cast<UINT>(index.row());
    // The sizes are filled in before the message goes out, so a parent that leaves them alone, or
    // no parent at all, yields the default size.
    measure.itemWidth = static_cast<UINT>(base.width());
    measure.itemHeight = static_cast<UINT>(base.height());
    measure.itemData = ItemDataOf(index);
    if (parent) SendMessageW(parent, WM_MEASUREITEM, measure.CtlID, reinterpret_cast<LPARAM>(&measure));
    return QSize(static_cast<int>(measure.itemWidth), static_cast<int>(measure.itemHeight));
}

void MakeOwnerDrawn(HWND control, UINT controlType, QAbstractItemView& view) {
    // A view does not take ownership of its delegate; the parent argument makes the view delete
    // it.
    view.setItemDelegate(new OwnerDrawDelegate(control, controlType, &view));
    // The filter sits on the viewport because that is the widget an item view paints on.
    if (controlType == ODT_LISTBOX) view.viewport()->installEventFilter(new BackgroundEraser(control, &view));
}

void MakeOwnerDrawnCombo(HWND control, QComboBox& combo) {
    // The dropped list is measured and drawn as ODT_COMBOBOX, so it gets the delegate but no
    // background eraser.
    MakeOwnerDrawn(control, ODT_COMBOBOX, *combo.view());
    combo.installEventFilter(new ComboFieldPainter(control, &combo));
}

}  // namespace tresk::ui
