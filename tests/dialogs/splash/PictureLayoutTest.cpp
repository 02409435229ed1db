// The layout files beside pictures: numbers, rectangles and colours as a
// host writes them, and what bad values give.
#include <tresk/dialogs/splash/PictureLayout.h>

#include <gtest/gtest.h>

#include <QImage>

#include <memory>
#include <string>

#include <tresk/platform/system/MessageSink.h>
#include <tresk/platform/ui/dialogs/MessageBox.h>
#include <tresk/treefiles/TreeItems.h>

#include "support/ScratchFolder.h"
#include "support/TestImages.h"

namespace {

using tresk::dialogs::ReadLayoutColor;
using tresk::dialogs::ReadLayoutNumber;
using tresk::dialogs::ReadLayoutRect;

// Layout parses a text into a node tree that the caller owns, and the tests ask the readers for
// numbers, rectangles and colours in it; later tests read layouts and pictures by path from a
// scratch folder. A reader returns whether it could use the entry and otherwise leaves the
// caller's variable alone, which is why the tests fill it beforehand. A malformed layout file also
// reports a message, while an absent picture is silent.
std::unique_ptr<CNode> Layout(const char* text) {
    return std::unique_ptr<CNode>(TreeItems::ReadFromString(CString(text)));
}

TEST(PictureLayout, ReadsNumbersAndRectanglesByExactName) {
    const auto layout = Layout("[Layout]\nShowCaption:0\nshowcaption:7\nWidth:12px\nName:Rohr\nHuge:99999999999\n"
                               "[TextAreaRect]\nleft:15\ntop:20\nright:485\n[ENDE_TextAreaRect]\n[ENDE_Layout]\n");
    ASSERT_TRUE(layout);
    int value = -1;
    ASSERT_TRUE(ReadLayoutNumber(*layout, L"ShowCaption", value));
    // The text also holds "showcaption:7", so 0 proves that names are matched with their case.
    EXPECT_EQ(value, 0);
    ASSERT_TRUE(ReadLayoutNumber(*layout, L"Width", value));
    EXPECT_EQ(value, 12);
    ASSERT_TRUE(ReadLayoutNumber(*layout, L"Name", value));
    // Text without leading digits reads as 0 and still counts as found, just as "12px" gives 12.
    EXPECT_EQ(value, 0);
    ASSERT_TRUE(ReadLayoutNumber(*layout, L"Huge", value));
    // 99999999999 does not fit an int and is held at the largest value instead of wrapping.
    EXPECT_EQ(value, 2147483647);
    value = 5;
    EXPECT_FALSE(ReadLayoutNumber(*layout, L"DrawBorder", value));
    EXPECT_EQ(value, 5);
    // A rectangle without "bottom" keeps the bottom it had.
    RECT rect{1, 2, 3, 250};
    ASSERT_TRUE(ReadLayoutRect(*layout, L"TextAreaRect", rect));
    EXPECT_EQ(rect.left, 15);
    EXPECT_EQ(rect.top, 20);
    EXPECT_EQ(rect.right, 485);
    EXPECT_EQ(rect.bottom, 250);
    EXPECT_FALSE(ReadLayoutRect(*layout, L"textarearect", rect));
}

TEST(PictureLayout, AColourNeedsThreeNumbersFrom0To255) {
    // color matters only where read is true. 4294967297 is 2^32 + 1 and would become a valid 1 if
    // cut to 32 bits, so the range has to be checked on the full number.
    const struct {
        const char* value;
        bool read;
        COLORREF color;
    } cases[] = {
        {"255,128,0", true, RGB(255, 128, 0)},
        {"0,0,0", true, 0},
        {"10,20", false, 0},
        {"256,0,0", false, 0},
        {"-1,0,0", false, 0},
        {"1,,3", false, 0},
        {"4294967297,0,0", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const auto layout = Layout((std::string("[L]\nTextColor:") + c.value + "\n[ENDE_L]\n").c_str());
        ASSERT_TRUE(layout);
        // A value that no case yields, so an untouched colour can be told from black, which
        // "0,0,0" reads validly.
        COLORREF color = 0x123456;
        EXPECT_EQ(ReadLayoutColor(*layout, L"TextColor", color), c.read);
        EXPECT_EQ(color, c.read ? c.color : 0x123456u);
    }
}

TEST(PictureLayout, IsReadBesideAnExistingPictureOnly) {
    tresk::testing::ScratchFolder folder;
    // The content is no real image: reading a layout needs the picture file to exist, not to be
    // loadable.
    folder.Write("logo.png", "png");
    folder.Write("logo.png.inf", "[L]\nDrawBorder:0\n[ENDE_L]\n");
    folder.Write("gone.png.inf", "[L]\nDrawBorder:0\n[ENDE_L]\n");
    folder.Write("bad.png", "png");
    // A node that is never closed.
    folder.Write("bad.png.inf", "[L]\n[Rect]\nleft:1\n[ENDE_L]\n");
    EXPECT_TRUE(tresk::dialogs::ReadPictureLayout(folder.Path("logo.png")));
    // Set before the failing reads, so that a report goes to the capture below rather than to a
    // message box that would hold up the test.
    const tresk::ui::ScopedMessageBoxTarget toSink{tresk::ui::MessageBoxTarget::Sink};
    tresk::messages::CapturedMessages messages;
    EXPECT_FALSE(tresk::dialogs::ReadPictureLayout(folder.Path("gone.png")));
    EXPECT_FALSE(tresk::dialogs::ReadPictureLayout(folder.Path("none.png")));
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_FALSE(tresk::dialogs::ReadPictureLayout(folder.Path("bad.png")));
    // The one message comes from bad.png, whose picture exists but whose layout cannot be parsed;
    // the two earlier reads left the list empty.
    EXPECT_EQ(messages.Messages().size(), 1u);
}

TEST(PictureLayout, LoadsPngByNameAndOtherFilesOnlyAsBmp) {
    tresk::testing::ScratchFolder folder;
    // The pixels are never set, because only the size is checked after loading.
    const QImage image(30, 20, QImage::Format_RGB32);
    folder.Write("a.png", tresk::testing::EncodedImage(image, "PNG"));
    // Holds valid PNG data, but the upper-case ending does not count as PNG, so it is tried as a
    // BMP and fails.
    folder.Write("A.PNG", tresk::testing::EncodedImage(image, "PNG"));
    folder.Write("a.bmp", tresk::testing::EncodedImage(image, "BMP"));
    folder.Write("a.txt", "not a picture");
    const struct {
        const char* name;
        bool loads;
    } cases[] = {{"a.png", true}, {"A.PNG", false}, {"a.bmp", true}, {"a.txt", false}, {"missing.bmp", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CImage picture;
        EXPECT_EQ(tresk::dialogs::LoadPictureFile(folder.Path(c.name), picture), c.loads);
        // A failed load must leave the image empty, not half filled.
        EXPECT_EQ(picture.IsNull(), !c.loads);
        if (c.loads) {
            EXPECT_EQ(picture.GetWidth(), 30);
        }
    }
}

}  // namespace
