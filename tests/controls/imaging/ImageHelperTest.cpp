// CImageHelper: which sources make it valid, loading on first use from a
// file or a bitmap resource, retrying after a failure, and sharing the
// loaded image between copies.
#include <tresk/controls/imaging/ImageHelper.h>

#include <gtest/gtest.h>

#include <QImage>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <tresk/platform/system/Resources.h>
#include <tresk/platform/ui/gdi/Image.h>
#include <tresk/platform/ui/gdi/ImageList.h>

#include "support/ScratchFolder.h"
#include "support/TestImages.h"

namespace {

// A PNG of `width` by 2 pixels, orange at half alpha.
std::string TranslucentPng(int width = 4) {
    // ARGB32 holds colours that are not yet multiplied by alpha. This lets the tests see that
    // loading does the multiplication.
    QImage image(width, 2, QImage::Format_ARGB32);
    image.fill(qRgba(200, 100, 50, 128));
    return tresk::testing::EncodedImage(image, "PNG");
}

TEST(ImageHelper, IsValidWithAnySource) {
    CImageList list;
    ASSERT_TRUE(list.Create(8, 8, ILC_COLOR32, 0, 1));
    CImageHelper none;
    EXPECT_FALSE(none.IsValid());
    CImageHelper path;
    // The file does not exist: IsValid only tells that a source is named, not that it can be
    // loaded.
    path.m_path = L"/nowhere/a.png";
    EXPECT_TRUE(path.IsValid());
    CImageHelper listWithoutIndex;
    listWithoutIndex.m_pImageList = &list;
    // A list alone is not enough, since the default index counts as unset. Index 0 is a real
    // entry, so it must not be mistaken for "none".
    EXPECT_FALSE(listWithoutIndex.IsValid());
    CImageHelper listEntry = listWithoutIndex;
    listEntry.m_nImageIndex = 0;
    EXPECT_TRUE(listEntry.IsValid());
    CImageHelper resource;
    resource.m_nResourceId = 5;
    EXPECT_TRUE(resource.IsValid());
}

TEST(ImageHelper, PostLoadOfAnImageListLoadsNothing) {
    CImageList list;
    ASSERT_TRUE(list.Create(8, 8, ILC_COLOR32, 0, 1));
    CImageHelper helper;
    helper.m_pImageList = &list;
    helper.m_nImageIndex = 0;
    EXPECT_TRUE(helper.PostLoad());
    // Success does not promise an image: with a list as source PostLoad returns true while
    // GetImage stays null. A helper without any source fails instead.
    EXPECT_EQ(helper.GetImage(), nullptr);
    EXPECT_FALSE(CImageHelper().PostLoad());
}

TEST(ImageHelper, LoadsAFileOnceAndTriesAgainAfterAFailure) {
    const tresk::testing::ScratchFolder folder;
    CImageHelper helper;
    // The failed call still stores the path. That is why PostLoad, which takes no path, finds the
    // file once it has been written.
    EXPECT_FALSE(helper.Load(folder.Path("a.png")));
    EXPECT_EQ(helper.GetImage(), nullptr);
    folder.Write("a.png", TranslucentPng());
    ASSERT_TRUE(helper.PostLoad());
    CImage* loaded = helper.GetImage();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetWidth(), 4);
    EXPECT_EQ(loaded->GetBPP(), 32);
    // Loaded once: the same path keeps the image, another one drops it.
    EXPECT_TRUE(helper.Load(folder.Path("a.png")));
    // The same pointer as before shows that the second call did not load the file again.
    EXPECT_EQ(helper.GetImage(), loaded);
    // The width of 7 instead of 4 tells the new image from the old one, where comparing pointers
    // could mislead if memory were reused.
    folder.Write("b.png", TranslucentPng(7));
    EXPECT_TRUE(helper.Load(folder.Path("b.png")));
    ASSERT_NE(helper.GetImage(), nullptr);
    EXPECT_EQ(helper.GetImage()->GetWidth(), 7);
}

TEST(ImageHelper, PngPixelsArePremultipliedOnce) {
    const tresk::testing::ScratchFolder folder;
    folder.Write("a.png", TranslucentPng());
    CImageHelper helper;
    ASSERT_TRUE(helper.Load(folder.Path("a.png")));
    const auto* pixel = static_cast<const std::uint8_t*>(helper.GetImage()->GetBits());
    // Blue, green, red of (200, 100, 50) at alpha 128: 25, 50, 100. A
    // second premultiplication would give about 13, 25, 50.
    EXPECT_NEAR(pixel[0], 25, 1);
    EXPECT_NEAR(pixel[1], 50, 1);
    EXPECT_NEAR(pixel[2], 100, 1);
    EXPECT_EQ(pixel[3], 128);
}

TEST(ImageHelper, LoadsABitmapResourceOfItsModule) {
    QImage square(6, 3, QImage::Format_RGB32);
    square.fill(QColor(255, 0, 255));
    // Static, because the registration below receives a pointer into this buffer. The bytes must
    // stay alive should that pointer be used after the test has ended.
    static const std::string bytes = tresk::testing::EncodedImage(square, "BMP");
    // No module is loaded for this handle; only the registration connects it with bitmap 301.
    const HINSTANCE module = reinterpret_cast<HINSTANCE>(0x5EED1000);
    const BitmapResource bitmaps[] = {{301, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()}};
    tresk::resources::RegisterBitmaps(module, bitmaps);
    CImageHelper helper;
    helper.m_nResourceId = 301;
    helper.m_hResourceModule = module;
    ASSERT_TRUE(helper.PostLoad());
    ASSERT_NE(helper.GetImage(), nullptr);
    EXPECT_EQ(helper.GetImage()->GetWidth(), 6);
    CImageHelper missing;
    // Same module but an id that was never registered, so the failure comes from the missing
    // bitmap and not from an unknown module.
    missing.m_nResourceId = 302;
    missing.m_hResourceModule = module;
    EXPECT_FALSE(missing.PostLoad());
}

TEST(ImageHelper, CopiesShareTheImageAndAMoveHandsItOver) {
    const tresk::testing::ScratchFolder folder;
    folder.Write("a.png", TranslucentPng());
    CImageHelper helper;
    ASSERT_TRUE(helper.Load(folder.Path("a.png")));
    const CImageHelper copy = helper;
    // Equal pointers mean that copying neither duplicates the pixels nor loads the file again.
    EXPECT_EQ(copy.GetImage(), helper.GetImage());
    // The pointer is noted before the move, since the source returns null afterwards.
    CImage* image = helper.GetImage();
    CImageHelper moved = std::move(helper);
    EXPECT_EQ(moved.GetImage(), image);
    EXPECT_EQ(helper.GetImage(), nullptr);  // NOLINT(bugprone-use-after-move): a move leaves the other fields
    // Only the image changes hands. The source keeps its path and so still names something to
    // load.
    EXPECT_EQ(helper.m_path, folder.Path("a.png"));
    EXPECT_EQ(moved.m_path, folder.Path("a.png"));
}

}  // namespace
