// The current page rendered on a device context: directly on a screen
// context, through a recording in memory when an output size is given, the
// page's proportions kept unless stretched, the recording's bounds kept as
// the next render's size, and the recorded page drawn as the direct one.
#include <gtest/gtest.h>

#include <QImage>

#include <memory>

#include <tresk/print/engine/PrintEngine.h>
#include <tresk/print/fonts/DynamicFont.h>

#include "support/Canvas.h"
#include "support/Pictures.h"
#include "support/ReferencePictures.h"

namespace {

constexpr QRgb kBlackPixel = 0xFF000000;
constexpr QRgb kWhitePixel = 0xFFFFFFFF;

class PageRendering : public testing::Test {
protected:
    void TearDown() override { CDynamicFont::FreeTempFonts(); }

    // A black rectangle over the whole page (a rectangle takes in its right
    // and bottom edges).
    void FillPage(CSize page) {
        engine->m_sizePaper = page;
        auto* object = new PRINTOBJ;
        object->type = PRINTOBJ_RECTANGLE;
        object->rect = CRect(0, 0, page.cx - 1, page.cy - 1);
        object->backColor = RGB(0, 0, 0);
        engine->m_page.objects.AddTail(object);
    }

    std::unique_ptr<CPrintEngine> engine{CPrintEngine::newInstance(nullptr)};
};

TEST_F(PageRendering, AScreenContextDrawsDirectlyAndAnOutputSizeRecords) {
    tresk::testing::Canvas canvas(60, 60);
    FillPage(CSize(20, 10));
    engine->m_sizeCustom = CSize(-5, -5);
    engine->DoRenderPage(&canvas.DC(), 0, 0, nullptr);
    EXPECT_EQ(tresk::testing::InkIn(canvas.Picture(), QRect(0, 0, 60, 60)), QRect(0, 0, 20, 10)) << "in page units";
    EXPECT_EQ(engine->m_sizeCustom, CSize(-5, -5)) << "nothing was recorded";

    tresk::testing::Canvas recorded(60, 60);
    const CSize size(42, 60);
    engine->DoRenderPage(&recorded.DC(), 0, 1, &size);
    EXPECT_EQ(tresk::testing::InkIn(recorded.Picture(), QRect(0, 0, 60, 60)), QRect(0, 0, 42, 60))
        << "stretched into the output size";
    EXPECT_EQ(engine->m_sizeCustom, CSize(20, 10)) << "the recording's bounds";
}

TEST_F(PageRendering, AnA4PageOnASquareTargetKeepsItsProportions) {
    struct Case {
        int stretch;
        QRgb insideNarrowWidth;
        QRgb beyondIt;
    } const cases[] = {{0, kBlackPixel, kWhitePixel}, {1, kBlackPixel, kBlackPixel}};
    for (const Case& c : cases) {
        engine->m_page.RemoveObjects();
        FillPage(CSize(2100, 2970));
        tresk::testing::Canvas canvas(4000, 4000);
        const CSize target(4000, 4000);
        engine->DoRenderPage(&canvas.DC(), 0, c.stretch, &target);
        const QImage picture = canvas.Picture();
        // 2100 / (2970 / 4000) = 2828.28: the page is 2828 by 4000.
        EXPECT_EQ(picture.pixel(2827, 3999), c.insideNarrowWidth) << "stretch " << c.stretch;
        EXPECT_EQ(picture.pixel(2829, 2000), c.beyondIt) << "stretch " << c.stretch;
        EXPECT_EQ(picture.pixel(3999, 3999), c.beyondIt) << "stretch " << c.stretch;
    }
}

TEST_F(PageRendering, ACustomOutputSizeGivesWayToTheFirstRecordingsBounds) {
    FillPage(CSize(30, 20));
    engine->SetCustomOutputSize(CSize(90, 90));
    tresk::testing::Canvas first(100, 100);
    engine->SetEngineDC(&first.DC());
    engine->RenderPage(1, 0);
    EXPECT_EQ(tresk::testing::InkIn(first.Picture(), QRect(0, 0, 100, 100)), QRect(0, 0, 90, 90));
    EXPECT_EQ(engine->m_sizeCustom, CSize(30, 20));

    tresk::testing::Canvas second(100, 100);
    engine->SetEngineDC(&second.DC());
    engine->RenderPage(1, 3);
    EXPECT_EQ(tresk::testing::InkIn(second.Picture(), QRect(0, 0, 100, 100)), QRect(0, 0, 30, 20));
    EXPECT_EQ(engine->m_nPageOffset, 3);
    engine->SetEngineDC(nullptr);
}

}  // namespace
