// Three-state check boxes on a tree made by the window layer's tree class:
// the state read back after setting it, the click cycle with and without
// the third state, and the tree as the user sees it.
#include <tresk/controls/lists/TreeCtrlHelper.h>

#include <QPainter>

#include <tresk/platform/system/ModuleState.h>
#include <tresk/platform/system/Resources.h>

#include "ListTestWindow.h"
#include "support/ReferencePictures.h"
#include "support/TestImages.h"

namespace {

constexpr int kCheckBoxBitmap = 710;

// Three 14 by 14 boxes on white (the mask colour): empty, ticked, filled.
void RegisterCheckBoxBitmap() {
    QImage strip(42, 14, QImage::Format_RGB32);
    strip.fill(Qt::white);
    QPainter painter(&strip);
    for (int i = 0; i < 3; ++i) {
        painter.setPen(QColor(40, 40, 40));
        painter.drawRect(i * 14 + 1, 1, 11, 11);
    }
    painter.setPen(QPen(QColor(0, 120, 0), 2));
    painter.drawPolyline(QPolygon({QPoint(17, 7), QPoint(20, 10), QPoint(25, 4)}));
    painter.fillRect(31, 4, 6, 6, QColor(120, 120, 120));
    painter.end();
    static const std::string bytes = tresk::testing::EncodedImage(strip, "BMP");
    const HINSTANCE module = reinterpret_cast<HINSTANCE>(0x5EED7100);
    const BitmapResource bitmaps[] = {{kCheckBoxBitmap, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()}};
    tresk::resources::RegisterBitmaps(module, bitmaps);
    AfxAddResourceModule(AfxGetModuleState(), module);
}

class TreeCtrlHelperTest : public tresk::testing::ListTestWindow {
protected:
    void SetUp() override {
        Open(160, 90);
        Add(tree, L"SysTreeView32", WS_BORDER | TVS_CHECKBOXES, CRect(5, 5, 155, 85), 700);
        item = tree.InsertItem(L"Pipe");
    }
    CTreeCtrl tree;
    HTREEITEM item = nullptr;
};

TEST_F(TreeCtrlHelperTest, StatesReadBackAsSet) {
    using namespace TreeCtrlHelper;
    for (const ECheck state : {eChecked, eThirdState, eUnchecked}) {
        SetCheck(tree, item, state);
        EXPECT_EQ(GetCheck(tree, item), state);
        EXPECT_EQ(tree.GetCheck(item), state != eUnchecked);
    }
    // The tree's own check box decides "unchecked", whatever the image.
    SetCheck(tree, item, eThirdState);
    tree.SetCheck(item, FALSE);
    EXPECT_EQ(GetCheck(tree, item), eUnchecked);
    // A checked box with an image other than 2 reads as checked.
    tree.SetCheck(item, TRUE);
    tree.SetItemImage(item, 0, 0);
    EXPECT_EQ(GetCheck(tree, item), eChecked);
}

TEST_F(TreeCtrlHelperTest, ClicksCycleThroughTheStates) {
    using namespace TreeCtrlHelper;
    struct Case {
        int threeStates;
        ECheck expected[4];
    };
    const Case cases[] = {
        {1, {eChecked, eThirdState, eUnchecked, eChecked}},
        {0, {eChecked, eUnchecked, eChecked, eUnchecked}},
    };
    for (const Case& c : cases) {
        SetCheck(tree, item, eUnchecked);
        ECheck state = eUnchecked;
        for (const ECheck expected : c.expected) {
            OnCheckClicked(tree, item, c.threeStates, state);
            EXPECT_EQ(state, expected) << "three states " << c.threeStates;
            EXPECT_EQ(GetCheck(tree, item), expected);
        }
    }
    // An undetermined state starts over at unchecked, whatever the item shows.
    SetCheck(tree, item, eThirdState);
    ECheck state = eUndetermined;
    OnCheckClicked(tree, item, 1, state);
    EXPECT_EQ(state, eChecked);
    EXPECT_EQ(GetCheck(tree, item), eChecked);
}

TEST_F(TreeCtrlHelperTest, ShowsTheThreeStatesFromTheCheckBoxImages) {
    using namespace TreeCtrlHelper;
    RegisterCheckBoxBitmap();
    CImageList* images = LoadCheckBoxImageList(kCheckBoxBitmap);
    ASSERT_NE(images, nullptr);
    EXPECT_EQ(images->GetImageCount(), 3);
    EXPECT_EQ(LoadCheckBoxImageList(kCheckBoxBitmap + 1), images);
    tree.SetImageList(images, TVSIL_NORMAL);
    const HTREEITEM checked = tree.InsertItem(L"Valve");
    const HTREEITEM third = tree.InsertItem(L"Pump");
    SetCheck(tree, item, eUnchecked);
    SetCheck(tree, checked, eChecked);
    SetCheck(tree, third, eThirdState);

    // Each item shows the tree's check box and, beside it, the box of its
    // state: empty, ticked, filled.
    EXPECT_TRUE(tresk::testing::MatchesReferencePicture(
        Picture(), tresk::testing::ReferencePictures("controls/lists") / "three-state-tree.png"));
}

}  // namespace
