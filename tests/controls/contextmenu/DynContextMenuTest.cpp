// CDynContextMenu: descriptions read into items, submenus and keyword lists,
// the keyword lookups and the default mark, item states and placement seen
// by the popup, and the popup's picture with its title, images and states.
#include <tresk/controls/contextmenu/DynContextMenu.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <QPainter>

#include <filesystem>
#include <string>
#include <vector>

#include <tresk/controls/contextmenu/KeyWordEscapes.h>
#include <tresk/platform/system/Resources.h>
#include <tresk/platform/ui/menus/DrawnMenu.h>
#include <tresk/platform/ui/menus/Menu.h>
#include <tresk/platform/ui/window/Wnd.h>

#include "support/ReferencePictures.h"
#include "support/TestImages.h"

namespace {

// The entries of a popup as text: "A", "-" for a separator, "[x]" after a
// checked and "(off)" after a disabled entry, a submenu's entries in braces.
std::wstring Entries(HMENU menu) {
    // An entry's marks come before its submenu, so a checked, disabled entry with a child X reads
    // "A[x](off){X}". The recursion puts submenus of any depth into the one string that the tests
    // compare.
    std::wstring text;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        if (i > 0) text += L",";
        const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
        if (state & MF_SEPARATOR) {
            text += L"-";
            continue;
        }
        wchar_t buffer[200];
        GetMenuStringW(menu, static_cast<UINT>(i), buffer, 200, MF_BYPOSITION);
        text += buffer;
        if (state & MF_CHECKED) text += L"[x]";
        if (state & (MF_GRAYED | MF_DISABLED)) text += L"(off)";
        if (const HMENU submenu = GetSubMenu(menu, i)) text += L"{" + Entries(submenu) + L"}";
    }
    return text;
}

// Gives each test a fresh owner window and a way to answer the popup without a user. The owner
// matters because a menu initialised with a null owner opens no popup, as
// PopupWithoutOwnerGivesNothing expects.
class ContextMenuTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(owner.CreateEx(0, nullptr, L"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    }
    // Shows the menu, answering with `chosenId`, and keeps what was shown.
    CString Choose(CDynContextMenu& menu, UINT chosenId, enMenuPos mode = eMenuPosLeftTop, POINT* point = nullptr) {
        // The chooser works only while it is in scope, so it must exist before
        // getCommandFromContextMenu is called. The popup's handle is handed only to the callback,
        // so the entries are turned into text there. If no popup opens, entries and shownAt keep
        // their earlier values.
        const tresk::ui::ScopedPopupMenuChooser chooser([&](HMENU shown, POINT at, HWND) {
            entries = Entries(shown);
            shownAt = at;
            return chosenId;
        });
        POINT origin{0, 0};
        return menu.getCommandFromContextMenu(mode, point ? point : &origin);
    }
    CWnd owner;
    std::wstring entries;
    POINT shownAt{};
};

// One description with all that is expected of it. The name becomes part of the test's name, so it
// must be unique in the table and hold only letters, digits or underscores.
struct DescriptionCase {
    const char* name;
    const wchar_t* description;
    const wchar_t* entries;
    const wchar_t* prompt;
    const wchar_t* keyWordList;
    // Ids count from 1 in the order shown, with a submenu's entries right after its own, and
    // separators take a number too: B is 3 in "A,-,B", and Y is 3 in "S{X,Y}". 0 stands for a
    // dismissed popup.
    UINT chosenId;
    const wchar_t* chosen;
};

class DescriptionTest : public ContextMenuTest, public testing::WithParamInterface<DescriptionCase> {};

TEST_P(DescriptionTest, IsReadIntoItemsAndKeyWords) {
    const DescriptionCase& c = GetParam();
    CDynContextMenu menu(true);
    menu.init(c.description, false, &owner);
    // Has to come before the check of entries, which Choose fills.
    EXPECT_EQ(Choose(menu, c.chosenId), c.chosen);
    EXPECT_EQ(entries, c.entries);
    EXPECT_EQ(menu.GetPromptText(), c.prompt);
    EXPECT_EQ(menu.GetKeyWordListText(), c.keyWordList);
}

// A group reads as keyword, translated keyword and text: <U1001|Meter|m (Meter)> shows "m
// (Meter)", answers U1001, and lists Meter before the lone underscore and U1001 after it. With an
// empty middle part the keyword stands on both sides. Items stop at the second level, but keywords
// are still collected below it. A dash as text also leaves only a keyword and uses up no id, so b
// gets 1 in that case.
const DescriptionCase kDescriptions[] = {
    {"ItemsAndSeparator", L"|CMD|<a||A><SEPARATOR><b||B>", L"A,-,B", L"", L"a b  _ a b ", 3, L"b"},
    {"WithoutMarkerIsPromptAndMenu", L"<Yes||Ja><No||Nein>", L"Ja,Nein", L"<Yes||Ja><No||Nein>",
     L"Yes No  _ Yes No ", 1, L"Yes"},
    {"Submenu", L"|CMD|<Sub||S<x||X><y||Y>>", L"S{X,Y}", L"", L"Sub x y  _ Sub x y ", 3, L"y"},
    {"ThirdLevelKeepsKeyWordsOnly", L"|CMD|<a||A<b||B<c||C>>>", L"A{B}", L"", L"a b c  _ a b c ", 2, L"b"},
    {"TextBeforeTheGroupsIsTheirParent", L"|CMD|Head<a||A><b||B>", L"Head{A,B}", L"", L"Head a b  _ Head a b ", 2,
     L"a"},
    {"KeyWordAfterCommaIsNoCommand", L"Wahl|CMD|<kw,extra||Text>", L"Text", L"Wahl", L"kw,extra  _ kw,extra ", 1,
     L"kw"},
    {"TranslatedKeyWordAndText", L"|CMD|<U1001|Meter|m (Meter)>", L"m (Meter)", L"", L"Meter  _ U1001 ", 1,
     L"U1001"},
    {"DashCreatesNoItem", L"|CMD|<a||-><b||B>", L"B", L"", L"a b  _ a b ", 1, L"b"},
    {"EmptyGroupAndUnclosedGroup", L"|CMD|<><a||A<b||B", L"A{B}", L"", L"a b  _ a b ", 2, L"b"},
    {"DismissedGivesNothing", L"|CMD|<a||A>", L"A", L"", L"a  _ a ", 0, L""},
};

INSTANTIATE_TEST_SUITE_P(Descriptions, DescriptionTest, testing::ValuesIn(kDescriptions),
                         [](const testing::TestParamInfo<DescriptionCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(ContextMenuTest, KeyWordsAreLookedUpBothWays) {
    CDynContextMenu menu(false);
    // With only two parts, the second also serves as the translated keyword. Blanks and round
    // brackets become dashes there, so "Länge (m)" is listed as "Länge--m-".
    menu.init(L"|CMD|<kw,extra||Text><Len|Länge (m)><Yes|Ja>", false, &owner);
    EXPECT_EQ(menu.GetKeyWordListText(), L"kw,extra L\u00E4nge--m- Ja  _ kw,extra Len Yes ");
    // The index starts at 1, and the search respects case and accepts the part before the comma,
    // so "kw" finds "kw,extra". Past the last of the three keywords the result is an empty string.
    EXPECT_EQ(menu.getKeyWordIndex(L"kw"), 1);
    EXPECT_EQ(menu.getKeyWordIndex(L"KW"), -1);
    EXPECT_STREQ(menu.getInternalKeyWordAt(1), L"kw");
    EXPECT_STREQ(menu.getInternalKeyWordAt(4), L"");
    // Towards the internal keyword case is ignored, and the internal keyword itself is accepted
    // too. Towards the translation case counts, so "len" is not found. A word that is not found
    // comes back unchanged either way.
    EXPECT_STREQ(menu.getInternalKeyWordFor(L"ja"), L"Yes");
    EXPECT_STREQ(menu.getInternalKeyWordFor(L"KW,EXTRA"), L"kw,extra");
    EXPECT_STREQ(menu.getInternalKeyWordFor(L"Nein"), L"Nein");
    EXPECT_STREQ(menu.getTranslatedKeyWordFor(L"Len"), L"L\u00E4nge--m-");
    EXPECT_STREQ(menu.getTranslatedKeyWordFor(L"len"), L"len");
    // A menu without items reads keywords but shows nothing.
    EXPECT_EQ(Choose(menu, 1), L"");
}

TEST_F(ContextMenuTest, DefaultMarkMovesInThePromptText) {
    CDynContextMenu menu(false);
    menu.init(L"Wahl [A/B] <A>|CMD|<A||Erstes><B||Zweites>", false, &owner);
    // Counts from 0, unlike getKeyWordIndex, so 1 is B. The old mark around the last A is removed
    // and the new one goes into the list in square brackets.
    EXPECT_TRUE(menu.setDefault(1));
    EXPECT_EQ(menu.GetPromptText(), L"Wahl [A/<B>] A");
    // An index without a keyword fails but still takes the present mark away, so a caller cannot
    // count on the prompt staying as it was.
    EXPECT_FALSE(menu.setDefault(5));
    EXPECT_EQ(menu.GetPromptText(), L"Wahl [A/B] A");
    EXPECT_TRUE(menu.setDefault(-1));
}

TEST_F(ContextMenuTest, DescriptionIsBuiltFromItemsSeparatorsAndSubmenus) {
    CDynContextMenu menu;
    // Nothing stands before this separator, so it vanishes, and the two added in a row further
    // down become one.
    menu.AddSeparator(1);
    menu.AddMenuItem(L"k", CString(L"Langer Text >  "), 0, 1);
    menu.AddSeparator(1);
    menu.AddSeparator(1);
    menu.BeginSubMenu(L"sub||Mehr");
    menu.AddMenuItem(L"x", CString(L"X"), CFilePath(L""), true);
    menu.EndSubMenu(L"");
    // Added last with 0, yet it comes out in front. That shifts the ids: Erst 1, Langer Text 2,
    // the separator 3, Mehr 4 and X 5, which is why 5 answers "x".
    menu.AddRawString(L"<first||Erst>", 0);
    EXPECT_EQ(menu.InitMenu(&owner, 0), 1);
    EXPECT_EQ(Choose(menu, 5), L"x");
    EXPECT_EQ(entries, L"Erst,Langer Text,-,Mehr{X}");
    CDynContextMenu empty;
    EXPECT_EQ(empty.InitMenu(&owner, 0), 0);
}

TEST_F(ContextMenuTest, ItemStatesAndPlacementReachThePopup) {
    CDynContextMenu menu(true);
    menu.init(L"|CMD|<T|Titel><U1||Eins><Sub||Mehr<U2||Zwei>><P1||Drei>", false, &owner);
    // As the entries below show, 8 as the second argument checks an item, while 2 and 3 as the
    // third both disable it.
    menu.setMenuItemState(L"T", 0, 2);
    // The leading underscore and the part after the comma are ignored, so this reaches U1. U2 is
    // found inside its submenu, and a keyword that no item has changes nothing.
    menu.setMenuItemState(L"_U1,x", 8, 0);
    menu.setMenuItemState(L"U2", 8, 0);
    menu.setMenuItemState(L"Sub", -1, 3);
    menu.setMenuItemState(L"none", 8, 3);
    POINT point{120, 80};
    EXPECT_EQ(Choose(menu, 2, eMenuPosLeftTop, &point), L"U1");
    EXPECT_EQ(entries, L"Titel(off),Eins[x],Mehr(off){Zwei[x]},Drei");
    EXPECT_EQ(shownAt.x, 120);
    EXPECT_EQ(shownAt.y, 80);
    // Shown again at the stored place.
    const tresk::ui::ScopedPopupMenuChooser chooser([&](HMENU, POINT at, HWND) {
        shownAt = at;
        return 0U;
    });
    EXPECT_EQ(menu.getCommandFromContextMenu(eMenuPosStored, nullptr), L"");
    EXPECT_EQ(shownAt.x, 120);
    EXPECT_EQ(shownAt.y, 80);
}

TEST_F(ContextMenuTest, PopupWithoutOwnerGivesNothing) {
    CDynContextMenu menu(true);
    menu.init(L"|CMD|<a||A>", false, nullptr);
    bool shown = false;
    // Would pick "A" if it were called, so an empty result together with an unset flag shows that
    // no popup was opened.
    const tresk::ui::ScopedPopupMenuChooser chooser([&](HMENU, POINT, HWND) {
        shown = true;
        return 1U;
    });
    EXPECT_EQ(menu.getCommandFromContextMenu(eMenuPosLeftTop, nullptr), L"");
    EXPECT_FALSE(shown);
}

// Types keys into the popup once it is open and keeps where it opened.
void TypeIntoPopup(std::vector<int> keys, QRect* opened) {
    // The call that opens the popup returns only when the popup has closed, so the keys must be
    // queued before it; the zero timer fires once events are processed. The keys are copied
    // because the argument is gone by then, while the target of opened must still exist.
    QTimer::singleShot(0, [keys, opened] {
        QWidget* popup = QApplication::activePopupWidget();
        if (!popup) return;
        *opened = popup->geometry();
        for (int key : keys) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QApplication::sendEvent(popup, &press);
        }
    });
}

TEST_F(ContextMenuTest, RealPopupAnswersTheKeyboardAndOpensWhereItsModeSays) {
    CDynContextMenu menu(true);
    menu.init(L"|CMD|<T|Titel><a||Erstes><b||Zweites>", false, &owner);
    menu.setMenuItemState(L"T", 0, 2);
    POINT point{400, 300};
    QRect opened;
    // The disabled title is passed over: the first Down lands on "Erstes", the second on
    // "Zweites", and Return answers b.
    TypeIntoPopup({Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}, &opened);
    EXPECT_EQ(menu.getCommandFromContextMenu(eMenuPosRightBottom, &point), L"b");
    // QRect::right() is the last pixel inside, left + width - 1, so 1 is added to get the edge.
    // The popup's lower right corner sits on the point.
    EXPECT_EQ(opened.right() + 1, 400);
    EXPECT_EQ(opened.bottom() + 1, 300);
    TypeIntoPopup({Qt::Key_Escape}, &opened);
    EXPECT_EQ(menu.getCommandFromContextMenu(eMenuPosStored, nullptr), L"");
}

TEST_F(ContextMenuTest, CustomColoursHighlightInTheTitlesColours) {
    CDynContextMenu menu;
    menu.AddMenuItem(L"a", CString(L"Erstes"), 0, 1);
    menu.AddMenuItem(L"b", CString(L"Zweites"), 0, 1);
    ASSERT_EQ(menu.InitMenu(&owner, 1), 1);
    // The title is set through the class and not through this menu, so it has to be in place
    // before the popup opens.
    CDynRightButtonHook::setMenuTitle(L"Auswahl");
    QImage hot;
    const tresk::ui::ScopedPopupMenuChooser chooser([&](HMENU shown, POINT, HWND) {
        hot = tresk::ui::PopupMenuImage(shown, 1);
        return 0U;
    });
    menu.getCommandFromContextMenu(eMenuPosLeftTop, nullptr);
    const std::filesystem::path pictures = tresk::testing::ReferencePictures("controls/contextmenu");
    EXPECT_TRUE(tresk::testing::MatchesReferencePicture(hot, pictures / "context-menu-custom-colours.png"));
}

TEST(KeyWordEscapes, CarryReservedCharactersThroughKeyWords) {
    const CString plain = L"a_b$c@d.e f<g>";
    const CString encoded = KKWM::EncodeKeyWord(plain);
    // Each reserved character becomes its name between dashes, as "a_b" turns into
    // "a-underscore-b", and decoding must give back exactly the plain text.
    EXPECT_EQ(encoded, L"a-underscore-b-dollar-c-at-d-dot-e-space-f-Lbracket-g-Rbracket-");
    EXPECT_EQ(KKWM::DecodeKeyWord(encoded), plain);
}

// A 16-pixel bitmap file: a coloured square on magenta, the transparent colour.
std::vector<unsigned char> SquareBitmap(QColor color) {
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(QColor(255, 0, 255));
    QPainter painter(&image);
    painter.fillRect(3, 3, 10, 10, color);
    // Painting has to be finished before the image is read for encoding. The square covers pixels
    // 3 to 12, which leaves three magenta pixels on every side.
    painter.end();
    const std::string bytes = tresk::testing::EncodedImage(image, "BMP");
    return {bytes.begin(), bytes.end()};
}

TEST_F(ContextMenuTest, PopupShowsTitleImagesAndStates) {
    // Static, so that the bytes outlive the registration, whose entries are given pointers into
    // these buffers.
    static const std::vector<unsigned char> green = SquareBitmap(QColor(40, 160, 60));
    static const std::vector<unsigned char> blue = SquareBitmap(QColor(30, 90, 200));
    const HINSTANCE module = reinterpret_cast<HINSTANCE>(0x5EED0000);
    const BitmapResource bitmaps[] = {{201, green.data(), green.size()},
                                                        {202, blue.data(), blue.size()}};
    tresk::resources::RegisterBitmaps(module, bitmaps);
    CDynContextMenu menu(true);
    menu.AddMenuItem(L"open", CString(L"Öffnen"), 201, 1, module);
    menu.AddMenuItem(L"save", CString(L"Speichern"), 202, 1);
    menu.AddSeparator(1);
    menu.AddMenuItem(L"mm", CString(L"Millimeter (mm)"), 0, 1);
    menu.AddMenuItem(L"off", CString(L"Nicht verfügbar"), 0, 1);
    menu.BeginSubMenu(L"more||Weitere");
    menu.AddMenuItem(L"x", CString(L"X"), 0, 1);
    menu.EndSubMenu(L"");
    ASSERT_EQ(menu.InitMenu(&owner, 0), 1);
    menu.setMenuItemState(L"mm", 8, 0);
    menu.setMenuItemState(L"off", 0, 3);
    CDynRightButtonHook::setMenuTitle(L"Verwendung: Rohrlänge");
    QImage normal;
    QImage hot;
    const tresk::ui::ScopedPopupMenuChooser chooser([&](HMENU shown, POINT, HWND) {
        // Both pictures come from one showing of the popup, so they can differ only by the
        // highlight.
        normal = tresk::ui::PopupMenuImage(shown);
        hot = tresk::ui::PopupMenuImage(shown, 2);
        return 0U;
    });
    menu.getCommandFromContextMenu(eMenuPosLeftTop, nullptr);
    // The images are already drawn into both pictures, so the bitmaps can be withdrawn before the
    // comparison.
    tresk::resources::UnregisterModule(module);
    const std::filesystem::path pictures = tresk::testing::ReferencePictures("controls/contextmenu");
    EXPECT_TRUE(tresk::testing::MatchesReferencePicture(normal, pictures / "context-menu.png"));
    EXPECT_TRUE(tresk::testing::MatchesReferencePicture(hot, pictures / "context-menu-hot.png"));
}

}  // namespace
