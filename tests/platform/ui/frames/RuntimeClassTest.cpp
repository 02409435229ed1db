// Class records: objects made by their class, and the walk to the bases.
#include <gtest/gtest.h>

#include <memory>

#include <tresk/platform/ui/frames/FrameWnd.h>
#include <tresk/platform/ui/frames/PreviewView.h>

namespace {

// Makes a preview view from its class record alone, owned by a unique_ptr, and checks that
// IsDerivedFrom accepts a class as its own base but finds no relation between view and frame in
// either direction.
TEST(RuntimeClass, MakesObjectsOfItsClassAndKnowsItsBases) {
    const std::unique_ptr<CObject> made(RUNTIME_CLASS(CPreviewView)->CreateObject());
    EXPECT_NE(dynamic_cast<CPreviewView*>(made.get()), nullptr);
    EXPECT_STREQ(RUNTIME_CLASS(CPreviewView)->m_lpszClassName, "CPreviewView");
    EXPECT_TRUE(RUNTIME_CLASS(CPreviewView)->IsDerivedFrom(RUNTIME_CLASS(CPreviewView)));
    EXPECT_FALSE(RUNTIME_CLASS(CPreviewView)->IsDerivedFrom(RUNTIME_CLASS(CFrameWnd)));
    EXPECT_FALSE(RUNTIME_CLASS(CFrameWnd)->IsDerivedFrom(RUNTIME_CLASS(CPreviewView)));
}

}  // namespace
