// Popup menus on QMenu: entries with their images, the title strip, the
// shared look, and the picture of a popup for tests.
#include <tresk/platform/ui/menus/DrawnMenu.h>

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QWidgetAction>

#include <algorithm>

#include <tresk/platform/ui/gdi/GdiObjects.h>
#include <tresk/platform/ui/gdi/SystemColors.h>
#include <tresk/platform/ui/menus/Menu.h>
#include <tresk/platform/ui/menus/MenuRecord.h>
#include <tresk/platform/ui/window/MessageQueue.h>
#include <tresk/platform/ui/window/QtText.h>
#include <tresk/platform/ui/window/UiApplication.h>
#include <tresk/platform/ui/window/WindowFunctions.h>
#include <tresk/platform/ui/window/WindowMessages.h>

namespace tresk::ui {
namespace {

// Menus are shown on the user-interface thread only.
MenuLook& CurrentLook() {
    // One look for every popup, made on first use. The reference lets SetMenuLook exchange it in
    // place, without a lock.
    static MenuLook look;
    return look;
}

QString CssColor(COLORREF color) {
    // A COLORREF has red in its lowest byte, the reverse of a CSS hex colour, so the channels are
    // written one by one.
    return QStringLiteral("rgb(%1,%2,%3)").arg(GetRValue(color)).arg(GetGValue(color)).arg(GetBValue(color));
}

QIcon ItemIcon(HBITMAP bitmap, COLORREF background) {
    QImage image = BitmapImage(bitmap);
    if (image.isNull()) return {};
    // One 32-bit value a pixel, not premultiplied, is what the loop below needs to read a scan
    // line as QRgb and compare plain colours.
    image = image.convertToFormat(QImage::Format_ARGB32);
    if (background != kNoBitmapBackground) {
        const QRgb key = qRgb(GetRValue(background), GetGValue(background), GetBValue(background));
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            // The key is opaque, so the pixel's own alpha is masked out before comparing. With
            // RGB(255, 0, 255) as background the key is 0xFFFF00FF; a pixel 0x00FF00FF matches as
            // well and becomes 0, fully transparent.
            std::replace_if(line, line + image.width(), [key](QRgb pixel) { return (pixel | 0xFF000000) == key; },
                            QRgb{0});
        }
    }
    return QIcon(QPixmap::fromImage(image));
}

// Puts the sheet together from the look and the title. Any style but kFlatMenuStyle adds no rules,
// and an empty sheet leaves the platform's drawing alone.
QString StyleSheet(const MenuLook& look, const MenuTitle& title) {
    QString sheet;
    if (look.style == kFlatMenuStyle) {
        sheet = QStringLiteral(
                    "QMenu { background: %1; border: 1px solid %2; padding: 2px 0px; }"
                    "QMenu::item { padding: 3px 24px 3px 6px; border-left: 26px solid %3; }"
                    "QMenu::item:selected { background: %4; color: %5; border: 1px solid %6;"
                    " border-left: 26px solid %4; }"
                    "QMenu::item:disabled { color: %7; }"
                    "QMenu::icon { padding-left: 6px; }"
                    "QMenu::separator { height: 1px; background: %2; margin: 2px 0px 2px 30px; }")
                    .arg(CssColor(RGB(252, 252, 252)), CssColor(GetSysColor(COLOR_BTNSHADOW)),
                         CssColor(GetSysColor(COLOR_MENU)), CssColor(BleachColor(80, GetSysColor(COLOR_HIGHLIGHT))),
                         CssColor(GetSysColor(COLOR_MENUTEXT)), CssColor(GetSysColor(COLOR_HIGHLIGHT)),
                         CssColor(GetSysColor(COLOR_GRAYTEXT)));
    }
    // Appended last because, of two rules with the same selector, the later wins: it replaces the
    // flat style's highlight background and text colour, while that style's borders stay. Without
    // a title there are no colours to take.
    if (look.titleColoredHighlight && !title.text.IsEmpty()) {
        sheet += QStringLiteral("QMenu::item:selected { background: %1; color: %2; }")
                     .arg(CssColor(title.leftColor), CssColor(title.textColor));
    }
    return sheet;
}

void AddTitle(QMenu& target, const MenuTitle& title) {
    auto* label = new QLabel(ToQString(title.text.View()));
    label->setStyleSheet(QStringLiteral("QLabel { color: %1; font-weight: bold; padding: 4px 8px;"
                                        " background: qlineargradient(x1:0, y1:0, x2:1, y2:0,"
                                        " stop:0 %2, stop:1 %3); }")
                             .arg(CssColor(title.textColor), CssColor(title.leftColor), CssColor(title.rightColor)));
    // The action takes over the label, and the popup owns the action. It carries no data, so it
    // never counts as a command.
    auto* action = new QWidgetAction(&target);
    action->setDefaultWidget(label);
    target.addAction(action);
}

// The Qt menu of a menu record, its actions carrying the command ids; each
// submenu tells the owner before it opens.
void Fill(QMenu& target, HMENU menu, HWND owner, int depth) {
    const auto record = FindMenuRecord(menu);
    // The depth is counted from 0 at the top menu and ends the nesting for menus that contain each
    // other.
    if (!record || depth > 64) return;
    for (std::size_t i = 0; i < record->items.size(); ++i) {
        const MenuItem item = record->items[i];
        if (item.type & MF_SEPARATOR) {
            target.addSeparator();
            continue;
        }
        const QString text = ToQString(item.text.View());
        const bool enabled = !(item.state & (MF_GRAYED | MF_DISABLED));
        const QIcon icon = ItemIcon(item.bitmap, record->bitmapBackground);
        if (item.submenu) {
            // The submenu starts empty and is filled when it opens, so building a popup walks one
            // level only.
            QMenu* submenu = target.addMenu(icon, text);
            submenu->setEnabled(enabled);
            const HMENU handle = item.submenu;
            const auto index = static_cast<WORD>(i);
            // Keeps the handle, not the record, so each opening looks the menu up afresh and finds
            // nothing if it is gone by then.
            QObject::connect(submenu, &QMenu::aboutToShow, submenu, [submenu, handle, owner, index, depth] {
                if (owner) {
                    // Sent, not posted: the owner can change the submenu's entries before they are
                    // read below. The low word of lParam is the entry's position in its parent
                    // menu.
                    SendMessageW(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(handle), MAKELPARAM(index, FALSE));
                }
                // Drops the entries of an earlier opening, which would otherwise show twice.
                submenu->clear();
                Fill(*submenu, handle, owner, depth + 1);
            });
            continue;
        }
        QAction* action = target.addAction(icon, text);
        action->setEnabled(enabled);
        // Only a checked entry is made checkable, so the others show no empty box. This must come
        // before setChecked, which has no effect on an action that is not checkable.
        action->setCheckable(item.state & MF_CHECKED);
        action->setChecked(item.state & MF_CHECKED);
        // The id that ShowPopupMenu returns and PopupMenuImage compares. Separators and submenu
        // entries leave the loop earlier and have no data.
        action->setData(QVariant::fromValue(item.id));
    }
}

// The whole popup of a menu in the current look.
void Build(QMenu& popup, HMENU menu, HWND owner) {
    const auto record = FindMenuRecord(menu);
    if (!record) return;
    popup.setStyleSheet(StyleSheet(CurrentLook(), record->title));
    // Added before the entries so that the strip stands on top.
    if (!record->title.text.IsEmpty()) AddTitle(popup, record->title);
    Fill(popup, menu, owner, 0);
}

}  // namespace

// Builds the popup, moves its corner by the alignment flags and blocks in exec until an entry is
// chosen or the popup closes. Returns the chosen command id, and 0 when nothing was chosen or no
// application could be had.
UINT ShowPopupMenu(HMENU menu, POINT point, HWND owner, UINT flags) {
    if (!EnsureApplication()) return 0;
    QMenu popup;
    Build(popup, menu, owner);
    // Measured after Build, since the size depends on the entries and the style sheet.
    const QSize size = popup.sizeHint();
    QPoint corner(point.x, point.y);
    if (flags & TPM_RIGHTALIGN) {
        // The point is the popup's right edge: for x = 300 and a width of 120 the popup starts at
        // 180, and centred it would start at 240.
        corner.rx() -= size.width();
    } else if (flags & TPM_CENTERALIGN) {
        corner.rx() -= size.width() / 2;
    }
    if (flags & TPM_BOTTOMALIGN) {
        corner.ry() -= size.height();
    } else if (flags & TPM_VCENTERALIGN) {
        corner.ry() -= size.height() / 2;
    }
    const QAction* chosen = popup.exec(corner);
    // An action without data gives 0 too, the same as a popup closed without a choice.
    return chosen ? chosen->data().value<UINT>() : 0;
}

BOOL SetMenuBitmapBackground(HMENU menu, COLORREF color) {
    const auto record = FindMenuRecord(menu);
    if (!record) return FALSE;
    // Read when entries are filled in, so a popup already built keeps its images.
    record->bitmapBackground = color;
    return TRUE;
}

BOOL SetMenuTitle(HMENU menu, const CString& title, COLORREF textColor, COLORREF leftColor, COLORREF rightColor) {
    const auto record = FindMenuRecord(menu);
    if (!record) return FALSE;
    record->title = MenuTitle{title, textColor, leftColor, rightColor};
    return TRUE;
}

BOOL SetMenuItemImage(HMENU menu, UINT item, BOOL byPosition, HBITMAP image) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    // The mask names the bitmap alone, so the entry's text, id and state are not part of the
    // request.
    info.fMask = MIIM_BITMAP;
    info.hbmpItem = image;
    return SetMenuItemInfoW(menu, item, byPosition, &info);
}

// Returns the look before, which ScopedMenuLook puts back at its end.
MenuLook SetMenuLook(MenuLook look) { return std::exchange(CurrentLook(), look); }

COLORREF BleachColor(int percent, COLORREF color) {
    const int share = std::clamp(percent, 0, 100);
    // Calculated as int and rounded down: a channel of 100 at 80 percent gives 100 + 155 × 80 /
    // 100 = 224. The clamped share keeps the result between the channel and 255, so the cast
    // cannot wrap.
    const auto bleach = [share](BYTE channel) { return static_cast<BYTE>(channel + (255 - channel) * share / 100); };
    return RGB(bleach(GetRValue(color)), bleach(GetGValue(color)), bleach(GetBValue(color)));
}

QImage PopupMenuImage(HMENU menu, UINT hotCommand) {
    if (!FindMenuRecord(menu) || !EnsureApplication()) return {};
    QMenu popup;
    // No owner, so no window is sent WM_INITMENUPOPUP for a picture.
    Build(popup, menu, nullptr);
    popup.ensurePolished();
    // The popup is never shown, so it has to be given its size before it is grabbed.
    popup.resize(popup.sizeHint());
    for (QAction* action : popup.actions()) {
        // The title strip, separators and submenus have no data and cannot be the hot entry.
        if (hotCommand && action->data().isValid() && action->data().value<UINT>() == hotCommand) {
            popup.setActiveAction(action);
        }
    }
    return popup.grab().toImage();
}

}  // namespace tresk::ui
