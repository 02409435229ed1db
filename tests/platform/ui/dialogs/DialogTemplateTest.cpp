// The two binary layouts of dialog templates: reading back what was written,
// the units of a hand-made standard template, and refusing cut templates.
#include <gtest/gtest.h>

#include <vector>

#include <tresk/platform/ui/controls/ControlMessages.h>
#include <tresk/platform/ui/dialogs/DialogTemplate.h>
#include <tresk/platform/ui/gdi/Gdi.h>
#include <tresk/platform/ui/window/WindowStyles.h>

namespace {

using tresk::ui::DialogItemTemplate;
using tresk::ui::DialogTemplate;
using tresk::ui::TemplateName;

// The flag tells whether the number or the text counts. The unused half keeps a fixed value, an
// empty text or 0, so ExpectSame can compare both halves after a round trip.
TemplateName Atom(WORD atom) { return TemplateName{L"", atom, true}; }
TemplateName Text(const wchar_t* text) { return TemplateName{text, 0, false}; }

// Builds one dialog that each layout can hold without loss. The standard layout has no room for a
// help id, weight, italic or character set, so these stay 0 or false there; a value set anyway
// would be lost on writing and make the comparison fail.
DialogTemplate Sample(bool extended) {
    DialogTemplate dialog;
    dialog.extended = extended;
    dialog.helpId = extended ? 77 : 0;
    dialog.style = DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION;
    dialog.exStyle = WS_EX_CONTROLPARENT;
    dialog.x = 10;
    // A negative coordinate must survive being stored in an unsigned 16-bit unit: -4 is written as
    // 0xFFFC and has to be read back with its sign.
    dialog.y = -4;
    dialog.cx = 200;
    dialog.cy = 120;
    // The last character lies above U+FFFF, so in 16-bit units it takes the surrogate pair 0xD834
    // 0xDD1E. One character filling two units tests both directions of the text conversion.
    dialog.title = L"Einstellungen \U0001D11E";
    dialog.pointSize = 8;
    dialog.weight = extended ? FW_BOLD : 0;
    dialog.italic = extended;
    dialog.charSet = extended ? 1 : 0;
    dialog.typeface = L"MS Shell Dlg";
    DialogItemTemplate button;
    button.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;
    button.x = 140;
    button.y = 100;
    button.cx = 50;
    button.cy = 14;
    // Extended items have 32-bit ids, standard ones 16-bit. Cut to 16 bits, 70000 would come back
    // as 4464.
    button.id = extended ? 70000 : 1;
    button.helpId = extended ? 5 : 0;
    button.className = Atom(0x80);
    button.title = Text(L"Abbrechen");
    DialogItemTemplate custom;
    custom.style = WS_CHILD;
    custom.id = 2;
    // This item swaps the forms of the button: the class is a text and the title a number. Between
    // them the two items cover both forms in both places.
    custom.className = Text(L"TreskCustom");
    custom.title = Atom(42);
    custom.creationData = {1, 2, 3};
    dialog.items = {button, custom};
    return dialog;
}

void ExpectSame(const DialogTemplate& a, const DialogTemplate& b) {
    EXPECT_EQ(a.extended, b.extended);
    EXPECT_EQ(a.helpId, b.helpId);
    EXPECT_EQ(a.style, b.style);
    EXPECT_EQ(a.exStyle, b.exStyle);
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(a.cx, b.cx);
    EXPECT_EQ(a.cy, b.cy);
    EXPECT_EQ(a.title, b.title);
    EXPECT_EQ(a.pointSize, b.pointSize);
    EXPECT_EQ(a.weight, b.weight);
    EXPECT_EQ(a.italic, b.italic);
    EXPECT_EQ(a.charSet, b.charSet);
    EXPECT_EQ(a.typeface, b.typeface);
    // The loop indexes both lists by the count of the first, so a difference in size has to end
    // the helper here. The assertion leaves only this function; the calling test goes on.
    ASSERT_EQ(a.items.size(), b.items.size());
    for (std::size_t i = 0; i < a.items.size(); ++i) {
        EXPECT_EQ(a.items[i].style, b.items[i].style);
        EXPECT_EQ(a.items[i].id, b.items[i].id);
        EXPECT_EQ(a.items[i].helpId, b.items[i].helpId);
        EXPECT_EQ(a.items[i].x, b.items[i].x);
        EXPECT_EQ(a.items[i].className.text, b.items[i].className.text);
        EXPECT_EQ(a.items[i].className.number, b.items[i].className.number);
        EXPECT_EQ(a.items[i].title.text, b.items[i].title.text);
        EXPECT_EQ(a.items[i].title.isNumber, b.items[i].title.isNumber);
        EXPECT_EQ(a.items[i].creationData, b.items[i].creationData);
    }
}

// The parameter is the `extended` flag handed to Sample.
class Layouts : public testing::TestWithParam<bool> {};

TEST_P(Layouts, ReadBackWhatWasWritten) {
    const DialogTemplate written = Sample(GetParam());
    const std::vector<WORD> units = tresk::ui::WriteDialogTemplate(written);
    const auto read = tresk::ui::ReadDialogTemplate(units);
    ASSERT_TRUE(read);
    ExpectSame(*read, written);
    // The same units read from memory without a known size.
    const auto fromMemory = tresk::ui::ReadDialogTemplate(reinterpret_cast<const DLGTEMPLATE*>(units.data()));
    ASSERT_TRUE(fromMemory);
    ExpectSame(*fromMemory, written);
}

TEST_P(Layouts, RefuseEveryCutTemplate) {
    const std::vector<WORD> units = tresk::ui::WriteDialogTemplate(Sample(GetParam()));
    // Each proper prefix is tried, from no units at all to all but the last one. The full length
    // is left out because that template is valid.
    for (std::size_t length = 0; length < units.size(); ++length) {
        EXPECT_FALSE(tresk::ui::ReadDialogTemplate(std::span(units.data(), length))) << "cut at " << length;
    }
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, Layouts, testing::Values(false, true),
                         [](const auto& paramInfo) { return paramInfo.param ? "Extended" : "Standard"; });

TEST(DialogTemplate, ReadsAHandMadeStandardTemplate) {
    // style, extended style, one item, x y cx cy, no menu, no class, "Hi",
    // 8 point "A"; then, after a pad to a 32-bit boundary, a static "OK" with id 3.
    const std::vector<WORD> units = {
        0x00C0, 0x80C8, 0, 0, 1, 1, 2, 30, 40, 0, 0, 'H', 'i', 0, 8, 'A', 0, 0,
        0x0000, 0x5000, 0, 0, 4, 5, 20, 10, 3, 0xFFFF, 0x0082, 'O', 'K', 0, 0};
    const auto read = tresk::ui::ReadDialogTemplate(units);
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->extended);
    // The low word comes first: 0x00C0 and 0x80C8 make 0x80C800C0. The low word includes
    // DS_SETFONT, without which the point size and typeface would not be part of the template.
    EXPECT_EQ(read->style, 0x80C800C0U);
    EXPECT_EQ(read->title, L"Hi");
    EXPECT_EQ(read->pointSize, 8);
    EXPECT_EQ(read->typeface, L"A");
    ASSERT_EQ(read->items.size(), 1U);
    EXPECT_EQ(read->items[0].style, 0x50000000U);
    EXPECT_EQ(read->items[0].cx, 20);
    EXPECT_EQ(read->items[0].id, 3U);
    // The unit 0xFFFF in front announces a number instead of a text, so 0x0082 is the class atom.
    EXPECT_EQ(read->items[0].className.number, 0x82);
    EXPECT_EQ(read->items[0].title.text, L"OK");
    // Writing must give the same units again, the zero pad included. The header ends after 17
    // units, or 34 bytes, and one pad unit brings the item to byte 36.
    EXPECT_EQ(tresk::ui::WriteDialogTemplate(*read), units);
}

}  // namespace
