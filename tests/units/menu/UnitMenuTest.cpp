// The unit context menu: the descriptions of a setting's menu and of the
// host menus' unit lists, the choices applied to the setting with the
// dialog told and refreshed, and the opened menu's picture.
#include <tresk/units/menu/UnitMenu.h>

#include <QImage>

#include <filesystem>
#include <string>
#include <vector>

#include <tresk/controls/contextmenu/DynContextMenu.h>
#include <tresk/platform/ui/menus/DrawnMenu.h>
#include <tresk/platform/ui/menus/Menu.h>
#include <tresk/platform/ui/window/MessageQueue.h>
#include <tresk/platform/ui/window/Wnd.h>
#include <tresk/units/UnitFormats.h>
#include <tresk/units/UnitLabels.h>
#include <tresk/units/UnitSetting.h>
#include <tresk/units/menu/UnitMenuDescription.h>

#include "support/ReferencePictures.h"

namespace {

// The keywords of a description, in order.
std::vector<std::wstring> KeyWords(const CString& description) {
    // The description is parsed by a real CDynContextMenu instead of being searched as text, so
    // the tests compare the keywords that the menu itself would find.
    CDynContextMenu menu(false);
    menu.init(description, false, nullptr);
    std::vector<std::wstring> keywords;
    // Keywords are numbered from 1, and the first empty one ends the list.
    for (int i = 1; *menu.getInternalKeyWordAt(i); ++i) keywords.emplace_back(menu.getInternalKeyWordAt(i));
    return keywords;
}

// Writes each number behind the kind letter: L'U' with 1001 and 1002 gives "U1001", "U1002".
std::vector<std::wstring> Sequence(wchar_t kind, std::initializer_list<int> values) {
    std::vector<std::wstring> keywords;
    for (int value : values) keywords.push_back(kind + std::to_wstring(value));
    return keywords;
}

// Appends the parts in the order given. The results are compared element by element, so an
// expectation built here fixes the order of the menu's blocks as well as their contents.
std::vector<std::wstring> Joined(std::initializer_list<std::vector<std::wstring>> parts) {
    std::vector<std::wstring> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Takes the formats from getUnitFormatArray rather than from a fixed list, so the expectations
// follow the unit tables. Each format appears as "F" and its enum number.
std::vector<std::wstring> FormatKeyWords(enUnit unit) {
    CArray<enUnitFormat, const enUnitFormat&> formats;
    kovUnits::getUnitFormatArray(formats, unit);
    std::vector<std::wstring> keywords;
    for (INT_PTR i = 0; i < formats.GetSize(); ++i) keywords.push_back(L"F" + std::to_wstring(formats[i]));
    return keywords;
}

// Nine keywords, P0 to P8. The delimiter test counts these same entries as a plain 9, so both have
// to change together.
const std::vector<std::wstring> kPrecisions = Sequence(L'P', {0, 1, 2, 3, 4, 5, 6, 7, 8});

// Settings start with the decimal format and eUnitPrec1. PipeSizeMenusGreyTheirPrecision names its
// expected entry by exactly these two values.
kovUnitSetting MakeSetting(enUnit base, enUnit target, const wchar_t* usage = L"Rohrl\u00E4nge") {
    return kovUnitSetting(L"menu-test", usage, base, target, eUnitFormatDecimal, eUnitPrec1, nullptr, nullptr, false);
}

TEST(UnitMenuDescription, ListsUnitsFormatsAndPrecisionsOfALengthSetting) {
    kovUnitSetting length = MakeSetting(eUnitMeter, eUnitMillimeter);
    const CString description = kovUnits::getKovUnitsMenuString(&length);
    // Position 0 pins the whole opening: the command header, the usage line, a separator, then the
    // first unit of the group.
    EXPECT_EQ(description.Find(L"|CMD|<T|Verwendung: Rohrl\u00E4nge><SEPARATOR><U1001|"), 0) << description.GetString();
    EXPECT_EQ(KeyWords(description),
              Joined({{L"T"}, Sequence(L'U', {1001, 1002, 1003, 1004, 1005, 1006, 1007}),
                      FormatKeyWords(eUnitMillimeter), kPrecisions}));
    // Replace returns how many separators it removed. It works on a temporary copy, so the
    // description stays intact. Three separators stand between the four blocks: usage, units,
    // formats and precisions.
    EXPECT_EQ(CString(description).Replace(L"<SEPARATOR>", L""), 3);
}

TEST(UnitMenuDescription, PipeSizesBooleansAndAllowedUnitsHaveTheirOwnBlocks) {
    kovUnitSetting diameter = MakeSetting(eUnitDN, eUnitDN);
    // For a pipe size the list ends after its two units; neither format nor precision keywords
    // follow.
    EXPECT_EQ(KeyWords(kovUnits::getKovUnitsMenuString(&diameter)), Joined({{L"T"}, Sequence(L'U', {81001, 81002})}));

    kovUnitSetting flag = MakeSetting(eUnitBoolean, eUnitBoolean);
    // A boolean setting has the opposite shape: formats only, without units or precisions.
    EXPECT_EQ(KeyWords(kovUnits::getKovUnitsMenuString(&flag)), Joined({{L"T"}, FormatKeyWords(eUnitBoolean)}));

    kovUnitSetting allowed = MakeSetting(eUnitMeter, eUnitMillimeter);
    // Millimetres are added before metres, against the order of the group, and the expected 1004,
    // 1001 shows that the menu keeps the order of allowedUnits. The other five length units
    // disappear.
    allowed.allowedUnits.Add(eUnitMillimeter);
    allowed.allowedUnits.Add(eUnitMeter);
    EXPECT_EQ(KeyWords(kovUnits::getKovUnitsMenuString(&allowed)),
              Joined({{L"T"}, Sequence(L'U', {1004, 1001}), FormatKeyWords(eUnitMillimeter), kPrecisions}));
    // Without a setting the text is entirely empty; not even the command header is written.
    EXPECT_EQ(kovUnits::getKovUnitsMenuString(nullptr), L"");
}

TEST(UnitMenuDescription, UnitsWithoutTheirOwnLabelAreListedByName) {
    kovUnitSetting ratio = MakeSetting(eUnitEins, eUnitEins);
    const CString description = kovUnits::getKovUnitsMenuString(&ratio);
    // The expected label comes from getUnitName, so this holds whatever name the unit has; only
    // the command number 22003 is fixed.
    const CString item = L"<U22003|" + kovUnits::getUnitName(eUnitEins, false) + L">";
    EXPECT_GE(description.Find(item), 0) << description.GetString();
}

TEST(UnitMenuDescription, DelimitersInTranslatedTextsCannotBreakTheMenu) {
    kovUnitSetting length = MakeSetting(eUnitMeter, eUnitMillimeter, L"L\u00E4nge <a|b> [m]");
    const CString description = kovUnits::getKovUnitsMenuString(&length);
    // Angle brackets in the usage text become single angle quotes and the bar becomes a broken
    // bar, as the plain characters delimit items in a description. Square brackets have no such
    // role and stay.
    EXPECT_GE(description.Find(L"<T|Verwendung: L\u00E4nge \u2039a\u00A6b\u203A [m]>"), 0) << description.GetString();
    // One usage line, seven units, the formats and nine precisions. A delimiter that got through
    // would split the usage line or swallow items and so change this sum.
    EXPECT_EQ(KeyWords(description).size(), 1 + 7 + FormatKeyWords(eUnitMillimeter).size() + 9);
}

TEST(UnitMenuDescription, HostMenusListUnitsOfAGroupOrEveryNamedGroup) {
    // In these three calls the command header appears where the second flag is true, and units are
    // listed where the first one is. With the first flag false only the header is left, although a
    // unit is passed.
    EXPECT_EQ(kovUnits::getKovUnitsMenuString(false, true, true, eUnitMeter), L"|CMD|");
    const CString lengths = kovUnits::getKovUnitsMenuString(true, false, false, eUnitMeter);
    EXPECT_EQ(lengths.Left(7), L"<U1001|");
    EXPECT_EQ(KeyWords(lengths), Sequence(L'U', {1001, 1002, 1003, 1004, 1005, 1006, 1007}));
    const CString all = kovUnits::getKovUnitsMenuString(true, true, false, static_cast<enUnit>(0));
    EXPECT_EQ(all.Left(8), L"|CMD|<T|");
    // Position 5 is just behind the five characters of the command header. The group's title item
    // is still open when its first unit begins, which nests the units below the title.
    EXPECT_EQ(all.Find(L"<T|" + kovUnits::getUnitName(static_cast<enUnit>(1000), false) + L"<U1001|"), 5);
    const std::vector<std::wstring> keywords = KeyWords(all);
    EXPECT_EQ(std::count(keywords.begin(), keywords.end(), L"U1004"), 1);
    EXPECT_EQ(std::count(keywords.begin(), keywords.end(), L"U17001"), 0);
}

// The command id of the first entry whose text begins with `text`; the
// entries as shown, checked ones marked "[x]" and greyed ones "(off)".
struct ShownMenu {
    // Borrowed from the chooser's callback and readable only while that menu is open; nothing here
    // destroys it.
    HMENU menu;
    UINT IdOf(const std::wstring& text) const {
        for (int i = 0; i < GetMenuItemCount(menu); ++i) {
            wchar_t buffer[200];
            // The loop index is a position, hence MF_BYPOSITION; without it the index would be
            // taken for a command id.
            GetMenuStringW(menu, static_cast<UINT>(i), buffer, 200, MF_BYPOSITION);
            // The first entry with this beginning wins, so a text that also begins an earlier
            // entry would select that one. Comparing only the beginning allows for more text
            // behind the name.
            if (std::wstring(buffer).starts_with(text)) return GetMenuItemID(menu, i);
        }
        // The failure is recorded without stopping the test, and the 0 returned then dismisses the
        // menu, so a repeating menu still comes to an end.
        ADD_FAILURE() << "no entry " << std::string(text.begin(), text.end());
        return 0;
    }
    std::wstring Marked() const {
        std::wstring marked;
        for (int i = 0; i < GetMenuItemCount(menu); ++i) {
            const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
            if (!(state & (MF_CHECKED | MF_GRAYED | MF_DISABLED))) continue;
            wchar_t buffer[200];
            GetMenuStringW(menu, static_cast<UINT>(i), buffer, 200, MF_BYPOSITION);
            marked += std::wstring(buffer) + ((state & MF_CHECKED) ? L"[x];" : L"(off);");
            // An entry that is both checked and greyed reads "Name[x];(off);", so a search for
            // "Name(off);" finds only entries that are greyed and unchecked.
            if (state & (MF_GRAYED | MF_DISABLED) && state & MF_CHECKED) marked += L"(off);";
        }
        return marked;
    }
};

// Stands in for the dialog that opens the menu. It exchanges no data and only counts the requests,
// which is how the tests see that the dialog was refreshed.
class RefreshedWindow : public CWnd {
public:
    void DoDataExchange(CDataExchange*) override { ++refreshes; }
    int refreshes = 0;
};

class UnitMenuTest : public testing::Test {
protected:
    void SetUp() override {
        // A real window is needed because the change messages are later read from the queue by its
        // handle. The window stays hidden, and a failed creation ends the test here.
        ASSERT_TRUE(dialog.CreateEx(0, nullptr, L"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    }
    // Runs the menu, answering each pass with the entry the next text names
    // ("" dismisses), and keeps what each pass showed.
    void Run(kovUnitSetting& setting, std::vector<std::wstring> answers, int repeat) {
        std::size_t pass = 0;
        // The chooser has to exist before the menu opens and until it closes. Its lambda refers to
        // locals of this method, which is sound because both end with Run.
        const tresk::ui::ScopedPopupMenuChooser chooser([&](HMENU menu, POINT at, HWND) -> UINT {
            const ShownMenu shown{menu};
            marks.push_back(shown.Marked());
            points.push_back(at);
            // Once the answers are used up, each further pass is dismissed, so a repeating menu
            // cannot loop forever.
            const std::wstring answer = pass < answers.size() ? answers[pass] : L"";
            ++pass;
            return answer.empty() ? 0U : shown.IdOf(answer);
        });
        POINT point{40, 60};
        kovUnits::doKovUnitContextMenu(&setting, &dialog, &point, repeat);
    }
    int PostedChanges(const kovUnitSetting& setting) {
        int posted = 0;
        MSG msg{};
        // Takes the messages out of the queue, so a second call counts only what was posted since
        // the first. The filter leaves other messages alone.
        while (PeekMessageW(&msg, dialog.m_hWnd, kovUnits::kUnitSettingChangedMessage,
                            kovUnits::kUnitSettingChangedMessage, PM_REMOVE)) {
            EXPECT_EQ(msg.lParam, reinterpret_cast<LPARAM>(&setting));
            ++posted;
        }
        return posted;
    }
    RefreshedWindow dialog;
    std::vector<std::wstring> marks;
    std::vector<POINT> points;
};

TEST_F(UnitMenuTest, ChoicesChangeTheSettingUntilTheMenuIsDismissed) {
    kovUnitSetting length = MakeSetting(eUnitMeter, eUnitMillimeter);
    length.targetFormat = eUnitFormatDecimal;
    const CString centimetres = kovUnits::getUnitName(eUnitCentimeter, false);
    const CString twoDecimals = kovUnits::getUnitPrecName(eUnitFormatDecimal, eUnitPrec2);
    // Three passes are expected: centimetres, two decimals, then the dismissal. That gives three
    // entries in marks but only two changes.
    Run(length, {centimetres.GetString(), twoDecimals.GetString(), L""}, 1);
    enUnitFormat standardFormat{};
    enUnitPrec standardPrecision{};
    // Choosing a unit also resets the format to that unit's standard. The standard precision is
    // fetched but not compared, because the second choice has replaced it by then.
    kovUnits::getUnitStandardFormat(standardFormat, standardPrecision, eUnitCentimeter);
    EXPECT_EQ(length.targetUnit, eUnitCentimeter);
    EXPECT_EQ(length.targetFormat, standardFormat);
    EXPECT_EQ(length.targetPrecision, eUnitPrec2);
    ASSERT_EQ(marks.size(), 3U);
    EXPECT_EQ(marks[0].find(L"Verwendung: Rohrl\u00E4nge(off);"), 0U);
    EXPECT_NE(marks[0].find(kovUnits::getUnitName(eUnitMillimeter, false).GetString()), std::wstring::npos);
    EXPECT_NE(marks[1].find(centimetres.GetString()), std::wstring::npos);
    EXPECT_NE(marks[2].find(twoDecimals + L"[x]"), std::wstring::npos);
    // Packs both coordinates into one number, 40 * 1000 + 60 = 40060, to check that the menu
    // reopens at the same point on each pass.
    for (const POINT& point : points) EXPECT_EQ(point.x * 1000 + point.y, 40060);
    EXPECT_EQ(PostedChanges(length), 2);
    EXPECT_EQ(dialog.refreshes, 2);
}

TEST_F(UnitMenuTest, WithoutRepeatTheMenuClosesAfterTheFirstChoice) {
    kovUnitSetting length = MakeSetting(eUnitMeter, eUnitMillimeter);
    length.targetPrecision = eUnitPrec3;
    const CString formatName = kovUnits::getUnitFormatName(eUnitFormatDecimal);
    // The second answer is there to be left unused: with repeat 0 the menu must not ask again, so
    // marks holds a single pass.
    Run(length, {formatName.GetString(), formatName.GetString()}, 0);
    EXPECT_EQ(marks.size(), 1U);
    EXPECT_EQ(length.targetUnit, eUnitMillimeter);
    EXPECT_EQ(length.targetPrecision, eUnitPrec3);
    // Choosing the decimal format that MakeSetting already passed still posts a change. Counting
    // it also empties the queue for the dismissal check that follows.
    EXPECT_EQ(PostedChanges(length), 1);
    Run(length, {L""}, 1);
    EXPECT_EQ(PostedChanges(length), 0);
    // Passes if it simply returns: without a setting there is nothing to show, and the missing
    // point must not matter.
    kovUnits::doKovUnitContextMenu(nullptr, &dialog, nullptr, 1);
}

TEST_F(UnitMenuTest, PipeSizeMenusGreyTheirPrecision) {
    kovUnitSetting size = MakeSetting(eUnitNPS, eUnitDN);
    Run(size, {L""}, 1);
    ASSERT_EQ(marks.size(), 1U);
    const CString precision = kovUnits::getUnitPrecName(eUnitFormatDecimal, eUnitPrec1);
    EXPECT_NE(marks[0].find(precision + L"(off);"), std::wstring::npos) << marks[0];
}

TEST_F(UnitMenuTest, OpenedMenuPicture) {
    kovUnitSetting length = MakeSetting(eUnitMeter, eUnitMillimeter);
    QImage picture;
    const tresk::ui::ScopedPopupMenuChooser chooser([&](HMENU menu, POINT, HWND) {
        const UINT metres = ShownMenu{menu}.IdOf(kovUnits::getUnitName(eUnitMeter, false).GetString());
        // The picture has to be drawn inside the callback, while the menu handle is still valid.
        // Returning 0 afterwards dismisses the menu, so one pass is enough despite the repeat
        // flag.
        picture = tresk::ui::PopupMenuImage(menu, metres);
        return 0U;
    });
    POINT point{0, 0};
    kovUnits::doKovUnitContextMenu(&length, &dialog, &point, 1);
    const std::filesystem::path pictures = tresk::testing::ReferencePictures("units/menu");
    EXPECT_TRUE(tresk::testing::MatchesReferencePicture(picture, pictures / "unit-menu.png"));
}

}  // namespace
