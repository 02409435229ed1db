// Walking a tree control item by item and searching its texts forward, on
// a real tree in a dialog.
#include <gtest/gtest.h>

#include <QImage>

#include <map>
#include <string>

#include <tresk/dialogs/utilities/WndUtil.h>
#include <tresk/platform/ui/controls/TreeCtrl.h>
#include <tresk/platform/ui/dialogs/Dialog.h>
#include <tresk/platform/ui/gdi/WindowImage.h>

#include "support/DialogTemplates.h"
#include "support/Pictures.h"

namespace {

// A fresh tree of nine items is built on a real dialog before each fixture test, and a map from
// text to handle lets the tests name items by their texts. The step functions are driven by a
// table of start item and expected item, the search by a table of selection, pattern and expected
// selection. In both tables an empty string stands for no item: the index operator turns it into a
// null handle, and a missing selection reads back as an empty text. The last test does without the
// fixture and uses a control that has no window.
constexpr UINT kTreeDialog = 5210;

// Rohrnetz
//   Heizung
//     Vorlauf (DN 20)
//     Rücklauf
//   Lüftung
//     Zuluft
//   Sanitär
//     Speicher (500 l)
// Zweites Netz
class TreeItemsTest : public testing::Test {
protected:
    // The dialog has to exist before the tree can become its child, and a parent item has to be
    // inserted before its children, which need its handle. A failed assertion here is fatal, so no
    // test body runs on a half-built tree.
    void SetUp() override {
        ASSERT_TRUE(dialog.Create(kTreeDialog));
        ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(5, 5, 215, 195), &dialog, 300));
        const HTREEITEM net = Add(L"Rohrnetz", TVI_ROOT);
        const HTREEITEM heating = Add(L"Heizung", net);
        Add(L"Vorlauf (DN 20)", heating);
        Add(L"Rücklauf", heating);
        Add(L"Zuluft", Add(L"Lüftung", net));
        Add(L"Speicher (500 l)", Add(L"Sanitär", net));
        Add(L"Zweites Netz", TVI_ROOT);
        dialog.ShowWindow(SW_SHOW);
    }

    // The text is the key of the map, so texts must stay unique: a second item of the same text
    // would replace the first one's handle. Items inserted directly into the tree are not found by
    // text.
    HTREEITEM Add(const wchar_t* text, HTREEITEM parent) {
        const HTREEITEM item = tree.InsertItem(text, parent);
        items[text] = item;
        return item;
    }
    // A text that was not added throws from at(), so a misspelt table entry fails the test instead
    // of passing as a null handle.
    HTREEITEM operator[](const std::wstring& text) const { return text.empty() ? nullptr : items.at(text); }
    std::wstring Selected() const {
        const HTREEITEM selected = tree.GetSelectedItem();
        return selected ? std::wstring(tree.GetItemText(selected).View()) : std::wstring();
    }

    // Members are built in this order and destroyed in reverse: the template is registered before
    // the dialog that uses its id, and the tree goes before its parent dialog.
    tresk::testing::RegisteredTemplates templates{{kTreeDialog, tresk::testing::PopupTemplate(L"Netz", 150, 140)}};
    CDialog dialog{kTreeDialog};
    CTreeCtrl tree;
    std::map<std::wstring, HTREEITEM> items;
};

TEST_F(TreeItemsTest, TreeAnswersItsItemsAndTexts) {
    // Two roots, three branches and four leaves.
    EXPECT_EQ(tree.GetCount(), 9u);
    EXPECT_EQ(tree.GetRootItem(), (*this)[L"Rohrnetz"]);
    EXPECT_EQ(tree.GetItemText((*this)[L"Rücklauf"]), CString(L"Rücklauf"));
    EXPECT_EQ(tree.GetParentItem((*this)[L"Zuluft"]), (*this)[L"Lüftung"]);
    EXPECT_EQ(tree.GetItemText(nullptr), CString());
    // Inserted first among the siblings.
    const HTREEITEM first = tree.InsertItem(L"Kälte", (*this)[L"Rohrnetz"], TVI_FIRST);
    EXPECT_EQ(tree.GetChildItem((*this)[L"Rohrnetz"]), first);
    EXPECT_EQ(tree.GetNextSiblingItem(first), (*this)[L"Heizung"]);
    // A text longer than the first buffer comes back whole.
    const std::wstring longText(1000, L'x');
    EXPECT_EQ(tree.GetItemText(tree.InsertItem(longText.c_str(), first)).GetLength(), 1000);
    // A handle the tree did not give out names nothing.
    EXPECT_EQ(tree.InsertItem(L"x", reinterpret_cast<HTREEITEM>(static_cast<ULONG_PTR>(4711))), nullptr);

    tree.Expand((*this)[L"Rohrnetz"], TVE_EXPAND);
    tree.Expand((*this)[L"Heizung"], TVE_EXPAND);
    // Both ancestors were opened first, so the selected row can appear in the picture.
    tree.SelectItem((*this)[L"Rücklauf"]);
    const QImage picture = tresk::ui::GrabWindowImage(dialog.m_hWnd);
    tresk::testing::KeepPicture(picture, "tree-expanded-selection");
    EXPECT_FALSE(picture.isNull());
}

struct Step {
    const char* name;
    const wchar_t* from;
    bool next;
    bool intoChildren;
    const wchar_t* expected;  // empty: null
};

TEST_F(TreeItemsTest, NextAndPreviousItemsFollowTheTreesOrder) {
    // From Speicher the climb passes Sanitär and ends at Rohrnetz with null, although a second
    // root follows; that root is reached only by starting at Rohrnetz itself. Backwards from
    // Sanitär the result is Zuluft, the last item under Lüftung, when children are entered, and
    // Lüftung itself when they are not.
    const Step steps[] = {
        {"NextGoesIntoChildren", L"Heizung", true, true, L"Vorlauf (DN 20)"},
        {"NextPassesOverChildren", L"Heizung", true, false, L"Lüftung"},
        {"NextGoesToSibling", L"Vorlauf (DN 20)", true, true, L"Rücklauf"},
        {"NextClimbsToAncestorsSibling", L"Rücklauf", true, true, L"Lüftung"},
        {"NextClimbStopsAtFirstRoot", L"Speicher (500 l)", true, true, L""},
        {"NextOfFirstRootIsSecondRoot", L"Rohrnetz", true, false, L"Zweites Netz"},
        {"NextAtEndIsNull", L"Zweites Netz", true, true, L""},
        {"PrevIntoChildrenIsLastDescendant", L"Sanitär", false, true, L"Zuluft"},
        {"PrevIsPreviousSibling", L"Sanitär", false, false, L"Lüftung"},
        {"PrevOfDeepSubtreeIsItsLastItem", L"Lüftung", false, true, L"Rücklauf"},
        {"PrevOfFirstChildIsParent", L"Vorlauf (DN 20)", false, true, L"Heizung"},
        {"PrevOfFirstRootIsNull", L"Rohrnetz", false, true, L""},
        {"PrevOfSecondRootIsFirstTreesLastItem", L"Zweites Netz", false, true, L"Speicher (500 l)"},
    };
    // Children are walked whether their parent is shown expanded or not.
    for (const UINT expansion : {TVE_COLLAPSE, TVE_EXPAND}) {
        // One round runs with the whole tree collapsed and one with it expanded; the same table
        // must hold in both.
        for (const auto& [text, item] : items) tree.Expand(item, expansion);
        for (const Step& step : steps) {
            SCOPED_TRACE(step.name);
            const HTREEITEM found = step.next ? GetNextTreeItem(&tree, (*this)[step.from], step.intoChildren)
                                              : GetPrevTreeItem(&tree, (*this)[step.from], step.intoChildren);
            EXPECT_EQ(found, (*this)[step.expected]);
        }
    }
    // A missing tree or a missing start item gives null.
    EXPECT_EQ(GetNextTreeItem(nullptr, (*this)[L"Heizung"], true), nullptr);
    EXPECT_EQ(GetPrevTreeItem(&tree, nullptr, true), nullptr);
}

struct Search {
    const char* name;
    const wchar_t* selected;  // empty: no selection
    std::wstring pattern;
    const wchar_t* expected;  // empty: nothing selected
};

TEST_F(TreeItemsTest, SearchSelectsTheNextMatchRoundTheTree) {
    // The search starts behind the selection: "^s" from Sanitär finds Speicher, although Sanitär
    // begins with s too. A lone "(" is no valid expression and is looked for literally, so from
    // Heizung it stops at "Vorlauf (DN 20)" and from there at "Speicher (500 l)".
    const Search searches[] = {
        {"WithoutSelectionTheRootIsFirst", L"", L"netz", L"Rohrnetz"},
        {"AfterTheSelection", L"Rohrnetz", L"netz", L"Zweites Netz"},
        {"WrapsFromTheLastItem", L"Zweites Netz", L"netz", L"Rohrnetz"},
        {"StopsAtTheSelectionWithoutOtherMatch", L"Zuluft", L"zuluft", L"Zuluft"},
        {"LeavesTheSubtreeForLaterItems", L"Vorlauf (DN 20)", L"sanit", L"Sanitär"},
        {"ReachesTheSecondRootFromInsideTheFirst", L"Zuluft", L"zweites", L"Zweites Netz"},
        {"WithoutSelectionAndMatchNothingIsSelected", L"", L"xyz", L""},
        {"ExpressionWithWildcard", L"", L"r.cklauf", L"Rücklauf"},
        {"ExpressionWithAnchor", L"Sanitär", L"^s", L"Speicher (500 l)"},
        {"CaseIsIgnoredBeyondAscii", L"", L"RÜCK", L"Rücklauf"},
        {"LoneParenthesisIsPlainText", L"Heizung", L"(", L"Vorlauf (DN 20)"},
        {"LoneParenthesisFindsTheNextOne", L"Vorlauf (DN 20)", L"(", L"Speicher (500 l)"},
        {"DeepNestingIsPlainTextWithoutMatch", L"Lüftung", std::wstring(100000, L'('), L"Lüftung"},
        {"NestedRepetitionsAreExpressions", L"", L"(l*)*(u*)*ft", L"Lüftung"},
    };
    for (const Search& search : searches) {
        SCOPED_TRACE(search.name);
        // Every row sets its own selection, or clears it with a null handle, so rows do not depend
        // on each other. The assertion makes sure the start is right before the search result is
        // judged.
        tree.SelectItem((*this)[search.selected]);
        ASSERT_EQ(Selected(), search.selected);
        SearchTreeForward(tree, CString(search.pattern.c_str()));
        EXPECT_EQ(Selected(), search.expected);
    }
}

TEST(TreeItems, EmptyTreeAndMissingWindowAreLeftAlone) {
    // The object was never created as a control, so neither call has a window to ask.
    CTreeCtrl unattached;
    SearchTreeForward(unattached, CString(L"x"));
    EXPECT_EQ(GetNextTreeItem(&unattached, nullptr, true), nullptr);
}

}  // namespace
