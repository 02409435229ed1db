// CDesktopButton and CSwitchButton as a user sees them: buttons subclassed
// on a window, drawn in each state and compared with reference pictures,
// with the colours of face, border and caption checked pixel by pixel;
// mouse presses, hovering and the waiting look driven through the window
// layer's input and timers.
#include <tresk/controls/buttons/DesktopButton.h>
#include <tresk/controls/buttons/SwitchButton.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <tresk/platform/system/Resources.h>
#include <tresk/platform/ui/gdi/Font.h>
#include <tresk/platform/ui/gdi/GdiObjects.h>
#include <tresk/platform/ui/gdi/Image.h>
#include <tresk/platform/ui/gdi/ImageList.h>
#include <tresk/platform/ui/gdi/WindowImage.h>
#include <tresk/platform/ui/window/Timers.h>
#include <tresk/platform/ui/window/WindowWidget.h>
#include <tresk/platform/ui/window/Wnd.h>

#include "support/ReferencePictures.h"
#include "support/ScratchFolder.h"
#include "support/TestImages.h"

namespace {

// Exercises both button classes on real windows. ButtonTest shows a fresh parent for each test,
// Add creates and subclasses buttons on it, and Picture grabs the parent so that FaceOf and
// BorderOf can read single pixels and compare them with the colours here. Hovering comes from the
// cursor's position, presses from events sent by Mouse, and the waiting tests move time with a
// VirtualClock. The main window belongs to a global environment and is shared by all tests, so a
// test that disables it has to enable it again.
constexpr COLORREF kNormalFace = RGB(225, 225, 225);
constexpr COLORREF kNormalBorder = RGB(173, 173, 173);
constexpr COLORREF kPressedFace = RGB(204, 228, 247);
constexpr COLORREF kPressedBorder = RGB(0, 84, 153);
constexpr COLORREF kHotFace = RGB(229, 241, 251);
constexpr COLORREF kHotBorder = RGB(0, 120, 215);
constexpr COLORREF kDisabledFace = RGB(204, 204, 204);
constexpr COLORREF kDisabledBorder = RGB(191, 191, 191);

// QRgb and COLORREF hold red and blue in opposite order, so the channels are taken apart and put
// together again; alpha is dropped.
COLORREF ColorOf(QRgb pixel) { return RGB(qRed(pixel), qGreen(pixel), qBlue(pixel)); }

// The window that plays the application's main window, made before the
// first button so that every button remembers it.
class MainWindowEnvironment : public testing::Environment {
public:
    void SetUp() override {
        window = std::make_unique<CWnd>();
        ASSERT_TRUE(window->CreateEx(0, nullptr, L"Main", WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0));
        tresk::ui::SetMainWindow(window.get());
    }
    void TearDown() override {
        // The pointer is withdrawn before the window goes, so the window layer does not keep one
        // to a destroyed object.
        tresk::ui::SetMainWindow(nullptr);
        window.reset();
    }
    // Static, because the test of the main window's waiting reaches it without the environment
    // object.
    static inline std::unique_ptr<CWnd> window;
};

// Initializing this constant registers the environment before the tests run. GoogleTest takes
// ownership of the object, so it must not be deleted here.
[[maybe_unused]] const testing::Environment* const kMainWindow =
    testing::AddGlobalTestEnvironment(new MainWindowEnvironment);

// A window that notes the commands its buttons send.
class ButtonParent : public CWnd {
public:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        // The low word is the control's id and the high word the notification, which the click
        // test takes apart.
        commands.push_back(wParam);
        return CWnd::OnCommand(wParam, lParam);
    }
    std::vector<WPARAM> commands;
};

class ButtonTest : public testing::Test {
protected:
    void SetUp() override {
        // The parent starts at (200, 150), so a cursor at (0, 0) is over no button and none begins
        // in its hot look.
        QCursor::setPos(0, 0);
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"", WS_POPUP, CRect(200, 150, 200 + kWidth, 150 + kHeight), nullptr,
                                    0));
        parent.ShowWindow(SW_SHOW);
        font.CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"MS Shell Dlg");
    }

    // Creates a push button on the parent and subclasses it, as hosts do.
    template <class Button = CDesktopButton>
    Button& Add(const wchar_t* text, const CRect& rect, DWORD style = 0,
                const std::function<void(Button&)>& beforeSubclassing = {}) {
        auto button = std::make_unique<Button>();
        // Runs while the object has no window yet, for settings that subclassing itself has to
        // find in place.
        if (beforeSubclassing) beforeSubclassing(*button);
        // Ids count up from 100 in the order of creation, so a command tells which button sent it.
        const UINT id = 100 + static_cast<UINT>(buttons.size());
        const HWND handle = CreateWindowExW(0, L"Button", text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, rect.left,
                                            rect.top, rect.Width(), rect.Height(), parent.m_hWnd,
                                            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
        // Not an ASSERT, which would need a function returning void.
        EXPECT_TRUE(button->SubclassWindow(handle));
        button->SetFont(&font);
        // Taken before the pointer moves into the vector. The button stays where it is on the
        // heap, so the reference survives when the vector grows.
        Button& added = *button;
        buttons.push_back(std::move(button));
        return added;
    }
    // The button's rectangle in the parent's picture.
    CRect PlaceOf(const CWnd& button) const {
        CRect rect;
        button.GetWindowRect(&rect);
        // The window rectangle is in screen coordinates; the pictures show the parent, so its
        // client coordinates are the ones to use.
        parent.ScreenToClient(&rect);
        return rect;
    }
    QImage Picture() const { return tresk::ui::GrabWindowImage(parent.m_hWnd); }
    // Face and left border of a button in a picture, away from its caption.
    COLORREF FaceOf(const QImage& picture, const CWnd& button) const {
        const CRect rect = PlaceOf(button);
        // Four pixels in from the corner lies inside the border and clear of a centred caption.
        return ColorOf(picture.pixel(rect.left + 4, rect.top + 4));
    }
    COLORREF BorderOf(const QImage& picture, const CWnd& button) const {
        const CRect rect = PlaceOf(button);
        // Half-way down the left edge, so that round corners do not matter.
        return ColorOf(picture.pixel(rect.left, rect.top + rect.Height() / 2));
    }
    void MoveCursorOnto(const CWnd& button) {
        CRect rect;
        button.GetWindowRect(&rect);
        QCursor::setPos(rect.CenterPoint().x, rect.CenterPoint().y);
    }
    // A press (and release) of the left mouse button in the button's middle.
    void Mouse(const CWnd& button, QEvent::Type type) {
        QWidget* widget = tresk::ui::WidgetOfWindow(button.m_hWnd);
        const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
        // Qt reports the buttons still held after the event, so a release carries NoButton while a
        // press carries the left button.
        QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        // Delivered before the call returns, so a test can check the effect on its next line. The
        // cursor does not move; a test that depends on its position sets it itself.
        QApplication::sendEvent(widget, &event);
    }

    static constexpr int kWidth = 320;
    static constexpr int kHeight = 150;
    // Members are destroyed in reverse order: the buttons first, then the font they were given,
    // and last the parent they sit on.
    ButtonParent parent;
    CFont font;
    std::vector<std::unique_ptr<CDesktopButton>> buttons;
};

// Lays buttons out in a grid with gaps of 8: Cell(2, 0) spans x 216 to 312 and y 8 to 31, inside
// the parent's 320 by 150. Row 3 starts at y 107, so even a height of 30 ends at 137.
CRect Cell(int column, int row, int width = 96, int height = 23) {
    const int x = 8 + column * (width + 8);
    const int y = 8 + row * 33;
    return CRect(x, y, x + width, y + height);
}

TEST_F(ButtonTest, DrawsEachStateInItsColours) {
    CDesktopButton& normal = Add(L"Normal", Cell(0, 0));
    CDesktopButton& hot = Add(L"Hot", Cell(1, 0));
    CDesktopButton& pressed = Add(L"Pressed", Cell(2, 0));
    CDesktopButton& disabled = Add(L"Disabled", Cell(0, 1));
    disabled.EnableWindow(FALSE);
    CDesktopButton& waiting = Add(L"Waiting", Cell(1, 1));
    CDesktopButton& byDefault = Add(L"Default", Cell(2, 1), BS_DEFPUSHBUTTON);
    CDesktopButton& colored = Add(L"Colours", Cell(0, 2));
    colored.SetColor(CDesktopButton::eNormalFace, RGB(255, 230, 180));
    colored.SetColor(CDesktopButton::eNormalBorder, RGB(200, 120, 0));
    colored.SetColor(CDesktopButton::eText, RGB(150, 40, 0));
    CDesktopButton& round = Add(L"Round", Cell(1, 2));
    round.SetGradientColor(CDesktopButton::eNormalFace, RGB(240, 240, 240), RGB(190, 190, 190));
    round.SetDrawRoundCorners(true);
    CDesktopButton& hoverOnly = Add(L"Hover only", Cell(2, 2));
    hoverOnly.SetDrawOnlyByHovering(true, true);
    auto& off = Add<CSwitchButton>(L"Off", Cell(0, 3));
    auto& on = Add<CSwitchButton>(L"On", Cell(1, 3));
    on.SetSwitchStatus(true, true);
    CDesktopButton& locked = Add(L"Locked", Cell(2, 3));
    locked.m_bClickLock = true;

    // The parent is enabled, so the look would end when the timer first checks after 250 ms; the
    // picture has to be taken before that.
    waiting.WaitForModalDialog(true, 250);
    // No release follows until the checks are done, so the button is still held down in the
    // picture. The locked button gets the same press and has to keep its normal look.
    Mouse(pressed, QEvent::MouseButtonPress);
    Mouse(locked, QEvent::MouseButtonPress);
    // Only one button can be hot at a time, because the look follows the single cursor.
    MoveCursorOnto(hot);
    const QImage picture = Picture();
    EXPECT_TRUE(tresk::testing::MatchesReferencePicture(
        picture, tresk::testing::ReferencePictures("controls/buttons") / "states.png"));

    struct Expected {
        const char* name;
        const CWnd& button;
        COLORREF face;
        COLORREF border;
    };
    const Expected expected[] = {
        {"normal", normal, kNormalFace, kNormalBorder},
        {"hot", hot, kHotFace, kHotBorder},
        {"pressed", pressed, kPressedFace, kPressedBorder},
        {"disabled", disabled, kDisabledFace, kDisabledBorder},
        {"waiting", waiting, kPressedFace, kPressedBorder},
        {"default", byDefault, kNormalFace, kNormalBorder},
        {"colours", colored, RGB(255, 230, 180), RGB(200, 120, 0)},
        {"round", round, RGB(240, 240, 240), kNormalBorder},
        // Idle, it shows its face alone: no border.
        {"hover only", hoverOnly, kNormalFace, kNormalFace},
        {"switch off", off, kNormalFace, kNormalBorder},
        {"switch on", on, kPressedFace, kNormalBorder},
        {"locked", locked, kNormalFace, kNormalBorder},
    };
    // All states are read from the one picture, and the name in the message tells which button
    // failed.
    for (const Expected& e : expected) {
        EXPECT_EQ(FaceOf(picture, e.button), e.face) << e.name;
        EXPECT_EQ(BorderOf(picture, e.button), e.border) << e.name;
    }
    // The caption is drawn in its colour: some pixel near the text colour.
    const auto hasInk = [&](const CWnd& button, COLORREF color) {
        const CRect rect = PlaceOf(button);
        for (int y = rect.top + 2; y < rect.bottom - 2; ++y) {
            for (int x = rect.left + 2; x < rect.right - 2; ++x) {
                const QRgb pixel = picture.pixel(x, y);
                // Smoothed glyph edges mix text and face colours, so a tolerance of 20 per channel
                // is allowed. The scan leaves out two pixels on each side to keep the border from
                // counting as ink.
                if (std::abs(qRed(pixel) - GetRValue(color)) < 20 && std::abs(qGreen(pixel) - GetGValue(color)) < 20 &&
                    std::abs(qBlue(pixel) - GetBValue(color)) < 20) {
                    return true;
                }
            }
        }
        return false;
    };
    EXPECT_TRUE(hasInk(normal, RGB(0, 0, 0)));
    EXPECT_TRUE(hasInk(colored, RGB(150, 40, 0)));
    EXPECT_TRUE(hasInk(disabled, RGB(161, 161, 146)));
    // The grey alone would not prove that the caption is not drawn in black as well.
    EXPECT_FALSE(hasInk(disabled, RGB(0, 0, 0)));
    // Round corners: the corner pixel is the background, the bottom corners
    // shade towards the second face colour.
    const CRect corner = PlaceOf(round);
    // The pixel left of the corner lies outside the button, so equal colours mean that the corner
    // was left unpainted.
    EXPECT_EQ(ColorOf(picture.pixel(corner.left, corner.top)), ColorOf(picture.pixel(corner.left - 1, corner.top)));
    EXPECT_NE(ColorOf(picture.pixel(corner.left + 1, corner.top + 1)),
              ColorOf(picture.pixel(corner.left + 1, corner.bottom - 2)));
    // Ends both presses before the fixture destroys the buttons.
    Mouse(pressed, QEvent::MouseButtonRelease);
    Mouse(locked, QEvent::MouseButtonRelease);
}

// Image files made for the image cases.
struct ImageFiles {
    ImageFiles() {
        // 16 by 16: an opaque red square with a transparent margin of 2.
        QImage icon(16, 16, QImage::Format_ARGB32);
        icon.fill(Qt::transparent);
        // The temporary painter ends with this statement, so the image is complete before it is
        // encoded.
        QPainter(&icon).fillRect(2, 2, 12, 12, QColor(255, 0, 0));
        folder.Write("icon.png", tresk::testing::EncodedImage(icon, "PNG"));
        // The same picture under another name: any difference between the two disabled buttons
        // that use these files comes from "-inaktiv-" in the name.
        folder.Write("icon-inaktiv-.png", tresk::testing::EncodedImage(icon, "PNG"));
        folder.Write("square.bmp", tresk::testing::EncodedImage(SquareOnMagenta(QColor(40, 160, 60)), "BMP"));
        // 40 by 40 without alpha: the top half green, the bottom half blue.
        QImage tall(40, 40, QImage::Format_RGB32);
        tall.fill(QColor(0, 0, 255));
        QPainter(&tall).fillRect(0, 0, 40, 20, QColor(0, 200, 0));
        folder.Write("tall.png", tresk::testing::EncodedImage(tall, "PNG"));
    }
    // 16 by 16 magenta, the transparent colour, with a square of `color`.
    static QImage SquareOnMagenta(QColor color) {
        // A format without alpha, so only the colour magenta can mark what is transparent. The
        // square covers pixels 3 to 12 in both directions.
        QImage image(16, 16, QImage::Format_RGB32);
        image.fill(QColor(255, 0, 255));
        QPainter(&image).fillRect(3, 3, 10, 10, color);
        return image;
    }
    CFilePath Path(const char* name) const { return CFilePath(folder.Path(name)); }
    tresk::testing::ScratchFolder folder;
};

TEST_F(ButtonTest, PlacesImagesAndCaptions) {
    const ImageFiles files;
    // Static, so that the pointer in the registered resource stays valid after this test has
    // ended.
    static const std::string resourceBytes =
        tresk::testing::EncodedImage(ImageFiles::SquareOnMagenta(QColor(30, 90, 200)), "BMP");
    // An invented handle that only has to be the same in the registration and in the helper below.
    const HINSTANCE module = reinterpret_cast<HINSTANCE>(0x5EED2000);
    const BitmapResource bitmaps[] = {
        {401, reinterpret_cast<const unsigned char*>(resourceBytes.data()), resourceBytes.size()}};
    tresk::resources::RegisterBitmaps(module, bitmaps);
    // Two images of 16 by 16 with magenta as their mask: orange, purple.
    QImage strip(32, 16, QImage::Format_RGB32);
    strip.fill(QColor(255, 0, 255));
    QPainter painter(&strip);
    painter.fillRect(3, 3, 10, 10, QColor(250, 150, 0));
    painter.fillRect(19, 3, 10, 10, QColor(130, 40, 160));
    // Painting has to be finished before the strip is encoded.
    painter.end();
    CImage stripImage;
    const std::string stripBytes = tresk::testing::EncodedImage(strip, "BMP");
    files.folder.Write("strip.bmp", stripBytes);
    ASSERT_EQ(stripImage.Load(files.Path("strip.bmp")), S_OK);
    CImageList list;
    ASSERT_TRUE(list.Create(16, 16, ILC_COLOR24 | ILC_MASK, 0, 1));
    // Add returns the index of the first new image. The strip of 32 pixels splits into two images,
    // 0 orange and 1 purple.
    ASSERT_EQ(list.Add(stripImage, RGB(255, 0, 255)), 0);

    CDesktopButton& left = Add(L"Left", Cell(0, 0));
    left.SetBitmapFile(files.Path("icon.png"), BS_LEFT);
    CDesktopButton& right = Add(L"Right", Cell(1, 0), BS_RIGHT);
    right.SetBitmapFile(files.Path("icon.png"), BS_RIGHT | BS_VCENTER);
    CDesktopButton& faded = Add(L"", Cell(2, 0));
    faded.SetBitmapFile(files.Path("icon.png"), 0);
    faded.EnableWindow(FALSE);
    CDesktopButton& inactive = Add(L"", Cell(0, 1));
    inactive.SetBitmapFile(files.Path("icon-inaktiv-.png"), 0);
    inactive.EnableWindow(FALSE);
    CDesktopButton& bitmapFile = Add(L"", Cell(1, 1));
    bitmapFile.SetBitmapFile(files.Path("square.bmp"), 0);
    CDesktopButton& resource = Add(L"", Cell(2, 1));
    // A helper whose file is missing gives its resource.
    CImageHelper missingFile;
    missingFile.m_path = files.Path("missing.png");
    // The id matches the registered bitmap, and the path above leads nowhere, so the blue square
    // can only come from the resource.
    missingFile.m_nResourceId = 401;
    missingFile.m_hResourceModule = module;
    resource.SetImage(missingFile, 0);
    CDesktopButton& listEntry = Add(L"", Cell(0, 2));
    listEntry.SetBitmapImageList(&list, 0);
    // Picks the second image; had the index no effect, the check below would find orange.
    listEntry.SetBitmapImageIndex(1);
    CDesktopButton& cut = Add(L"", Cell(1, 2));
    cut.SetBitmapFile(files.Path("tall.png"), 0);
    CDesktopButton& ampersands = Add(L"Save && &Close", Cell(2, 2));
    CDesktopButton& twoLines = Add(L"Two\nlines", Cell(0, 3, 96, 30), BS_MULTILINE);
    // The window's left alignment reaches a centred image at subclassing.
    CDesktopButton& styled = Add(L"Styled", Cell(1, 3), BS_LEFT, std::function<void(CDesktopButton&)>(
        [&](CDesktopButton& button) { button.SetBitmapFile(files.Path("icon.png"), 0); }));
    CDesktopButton& bounded = Add(L"Bounded", Cell(2, 3), BS_RIGHT);
    bounded.SetBitmapFile(files.Path("icon.png"), 0);
    bounded.SetBitmapBoundary(CRect(0, 0, 30, 23));

    const QImage picture = Picture();
    EXPECT_TRUE(tresk::testing::MatchesReferencePicture(
        picture, tresk::testing::ReferencePictures("controls/buttons") / "images.png"));
    // The colour at a point of a button's client area.
    const auto at = [&](const CWnd& button, int x, int y) {
        const CRect rect = PlaceOf(button);
        return ColorOf(picture.pixel(rect.left + x, rect.top + y));
    };
    // A 16-pixel image centred in 96 by 23 lies at (40, 3); its middle is (48, 11).
    EXPECT_EQ(at(left, 10, 11), RGB(255, 0, 0));
    // The image starts at (3, 3), so this point falls into its transparent margin and shows the
    // face.
    EXPECT_EQ(at(left, 3, 4), kNormalFace);
    // Right-aligned: 96 - 16 - 3 = 77.
    EXPECT_EQ(at(right, 85, 11), RGB(255, 0, 0));
    // Disabled, the image is blended at 76 of 255 over the disabled face.
    const COLORREF fadedRed = at(faded, 48, 11);
    // Red is 204 + (255 - 204) * 76 / 255, about 219; green is 204 - 204 * 76 / 255, about 143.
    // The 2 allows for rounding.
    EXPECT_NEAR(GetRValue(fadedRed), 219, 2);
    EXPECT_NEAR(GetGValue(fadedRed), 143, 2);
    // Full red on a disabled button: an image file with "-inaktiv-" in its name is drawn without
    // blending.
    EXPECT_EQ(at(inactive, 48, 11), RGB(255, 0, 0));
    // Magenta is transparent in bitmap files and resources.
    EXPECT_EQ(at(bitmapFile, 48, 11), RGB(40, 160, 60));
    // Point (41, 4) is pixel (1, 1) of the centred image, outside the square and therefore magenta
    // in the file.
    EXPECT_EQ(at(bitmapFile, 41, 4), kNormalFace);
    EXPECT_EQ(at(resource, 48, 11), RGB(30, 90, 200));
    EXPECT_EQ(at(resource, 41, 4), kNormalFace);
    EXPECT_EQ(at(listEntry, 48, 11), RGB(130, 40, 160));
    EXPECT_EQ(at(listEntry, 41, 4), kNormalFace);
    // 40 by 40 at (28, -8) is cut at the boundary's bottom - 1, not scaled:
    // rows 0 to 11 show its green rows 8 to 19, rows 12 to 21 blue ones.
    const QRgb background = picture.pixel(2, 2);
    // Client row 11 is image row 11 + 8 = 19, the last green one, and row 12 is image row 20, the
    // first blue one.
    EXPECT_EQ(at(cut, 48, 11), RGB(0, 200, 0));
    EXPECT_EQ(at(cut, 48, 12), RGB(0, 0, 255));
    EXPECT_EQ(at(cut, 48, 21), RGB(0, 0, 255));
    // The bottom row of a 23-pixel button with an image belongs to the background.
    EXPECT_EQ(at(cut, 48, 22), ColorOf(background));
    // The image spans x 28 to 67, so 67 is its last column and 68 shows the face again.
    EXPECT_EQ(at(cut, 67, 15), RGB(0, 0, 255));
    EXPECT_EQ(at(cut, 68, 15), kNormalFace);
    // Centred, the image would start at x 40 and this point would show the face; red proves that
    // the window's style was taken over.
    EXPECT_EQ(at(styled, 10, 11), RGB(255, 0, 0));
    // Centred in a boundary of 30: (30 - 16) / 2 = 7.
    EXPECT_EQ(at(bounded, 15, 11), RGB(255, 0, 0));
    // A button of 23 pixels with an image leaves its top and bottom rows to
    // the background; one without an image does not.
    EXPECT_EQ(at(left, 40, 0), ColorOf(background));
    EXPECT_EQ(at(left, 40, 1), kNormalBorder);
    EXPECT_EQ(at(ampersands, 40, 0), kNormalBorder);
    // An image counts whether it comes from a file or from an image list.
    for (CDesktopButton* button : {&left, &faded, &bitmapFile, &listEntry}) EXPECT_TRUE(button->HasBitmap());
    EXPECT_FALSE(ampersands.HasBitmap());
    EXPECT_FALSE(twoLines.HasBitmap());
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            // No button may let the mask colour through. ASSERT stops at the first such pixel
            // instead of reporting up to 48000 of them.
            ASSERT_NE(ColorOf(picture.pixel(x, y)), RGB(255, 0, 255)) << x << "," << y;
        }
    }
}

TEST_F(ButtonTest, AClickLockSwallowsPressesAndClicks) {
    CDesktopButton& locked = Add(L"Locked", Cell(0, 0));
    locked.m_bClickLock = true;
    CDesktopButton& free = Add(L"Free", Cell(1, 0));
    for (CDesktopButton* button : {&locked, &free}) {
        Mouse(*button, QEvent::MouseButtonPress);
        Mouse(*button, QEvent::MouseButtonRelease);
    }
    // An ASSERT, because the next lines read the first entry. Both buttons got the same press and
    // release, so a single command means that the locked one sent none.
    ASSERT_EQ(parent.commands.size(), 1u);
    EXPECT_EQ(LOWORD(parent.commands[0]), free.GetDlgCtrlID());
    EXPECT_EQ(HIWORD(parent.commands[0]), BN_CLICKED);
}

TEST_F(ButtonTest, APressTakesTheDefaultStyleOnlyWhenAsked) {
    CDesktopButton& keeps = Add(L"Keeps", Cell(0, 0), BS_DEFPUSHBUTTON);
    CDesktopButton& drops = Add(L"Drops", Cell(1, 0), BS_DEFPUSHBUTTON);
    drops.SetNoDefaultButton(true);
    for (CDesktopButton* button : {&keeps, &drops}) {
        Mouse(*button, QEvent::MouseButtonPress);
        Mouse(*button, QEvent::MouseButtonRelease);
    }
    // BS_TYPEMASK leaves only the kind of button, so other style bits do not disturb the
    // comparison.
    EXPECT_EQ(keeps.GetStyle() & BS_TYPEMASK, BS_DEFPUSHBUTTON);
    EXPECT_EQ(drops.GetStyle() & BS_TYPEMASK, BS_PUSHBUTTON);
}

TEST_F(ButtonTest, ColorSettersKeepPairsAndDefaults) {
    CDesktopButton& button = Add(L"", Cell(0, 0));
    // 0xFFFFFFFF as the second colour means none: the first is stored twice, which gives a plain
    // face.
    button.SetGradientColor(CDesktopButton::eNormalFace, RGB(1, 2, 3), 0xFFFFFFFF);
    EXPECT_EQ(button.GetColors()[CDesktopButton::eNormalFace], (CDesktopButton::tColorPair{RGB(1, 2, 3), RGB(1, 2, 3)}));
    button.SetGradientColor(CDesktopButton::eHotFace, RGB(1, 2, 3), RGB(4, 5, 6));
    EXPECT_EQ(button.GetColors()[CDesktopButton::eHotFace], (CDesktopButton::tColorPair{RGB(1, 2, 3), RGB(4, 5, 6)}));
    button.SetColor(CDesktopButton::eText, RGB(255, 0, 0));
    EXPECT_EQ(button.GetColors()[CDesktopButton::eText].second, RGB(255, 0, 0));
    // 0 does not stand for black here but brings back the system's text colour.
    button.SetColor(CDesktopButton::eText, 0);
    EXPECT_EQ(button.GetColors()[CDesktopButton::eText].first, GetSysColor(COLOR_BTNTEXT));
    // An index outside the table changes nothing.
    const CDesktopButton::tColorsGroup before = button.GetColors();
    button.SetColor(static_cast<CDesktopButton::EColor>(9), RGB(9, 9, 9));
    EXPECT_EQ(button.GetColors(), before);
    // Has no window: the colours can be set and read before subclassing.
    CDesktopButton other;
    other.SetColors(before);
    EXPECT_EQ(other.GetColors(), before);
}

TEST_F(ButtonTest, ASwitchTogglesOnAReleaseOverIt) {
    auto& button = Add<CSwitchButton>(L"Switch", Cell(0, 0));
    // The release toggles by the cursor's real position, so the cursor has to be there in addition
    // to the events.
    MoveCursorOnto(button);
    Mouse(button, QEvent::MouseButtonPress);
    Mouse(button, QEvent::MouseButtonRelease);
    EXPECT_TRUE(button.m_bSwitchStatus);
    // On, it looks pressed; its pressed and hot faces are brighter still.
    const CDesktopButton::tColorsGroup on = button.GetColors();
    EXPECT_EQ(on[CDesktopButton::eNormalFace].first, kPressedFace);
    EXPECT_EQ(on[CDesktopButton::ePressedFace].first, RGB(210, 235, 255));
    EXPECT_GT(GetBValue(on[CDesktopButton::eHotFace].first), GetBValue(kPressedFace));
    // The events stay the same and still name the button's middle; only the cursor is elsewhere,
    // and the switch has to stay on.
    QCursor::setPos(0, 0);
    Mouse(button, QEvent::MouseButtonPress);
    Mouse(button, QEvent::MouseButtonRelease);
    EXPECT_TRUE(button.m_bSwitchStatus) << "released outside";
    button.m_bSwitchLock = true;
    // Back over the button, so that only the lock can keep the switch from toggling.
    MoveCursorOnto(button);
    Mouse(button, QEvent::MouseButtonPress);
    Mouse(button, QEvent::MouseButtonRelease);
    EXPECT_TRUE(button.m_bSwitchStatus) << "locked";
    // Switching replaces the host's colours with the defaults.
    button.SetColor(CDesktopButton::eNormalFace, RGB(255, 0, 0));
    button.SetSwitchStatus(false, true);
    EXPECT_EQ(button.GetColors(), tresk::controls::DefaultButtonColors());
    // Moved away first, since a cursor over the button would show the hot face instead.
    QCursor::setPos(0, 0);
    EXPECT_EQ(FaceOf(Picture(), button), kNormalFace);
}

TEST_F(ButtonTest, WaitingLastsWhileTheParentIsDisabled) {
    // Created before the wait starts, so that its timer runs on this clock and the test need not
    // sleep.
    tresk::ui::VirtualClock clock;
    CDesktopButton& button = Add(L"Wait", Cell(0, 0));
    parent.EnableWindow(FALSE);
    button.WaitForModalDialog(true, 250);
    // Spans four intervals of 250; at each one the parent is still disabled, so the look stays.
    clock.Advance(1000);
    EXPECT_EQ(FaceOf(Picture(), button), kPressedFace);
    parent.EnableWindow(TRUE);
    EXPECT_EQ(FaceOf(Picture(), button), kPressedFace) << "until the timer looks";
    // One more interval lets the timer see the enabled parent and end the look.
    clock.Advance(250);
    EXPECT_EQ(FaceOf(Picture(), button), kNormalFace);
}

TEST_F(ButtonTest, WaitingWatchesTheMainWindowWhenAsked) {
    tresk::ui::VirtualClock clock;
    CDesktopButton& button = Add(L"Wait", Cell(0, 0));
    // The parent stays enabled throughout this test, so only the main window can keep the look
    // alive.
    button.m_bParentOnlyWait = false;
    CWnd* mainWindow = MainWindowEnvironment::window.get();
    mainWindow->EnableWindow(FALSE);
    button.WaitForModalDialog(true, 250);
    clock.Advance(500);
    EXPECT_EQ(FaceOf(Picture(), button), kPressedFace);
    mainWindow->EnableWindow(TRUE);
    clock.Advance(250);
    EXPECT_EQ(FaceOf(Picture(), button), kNormalFace);
    // Without the flag a disabled main window does not count.
    button.m_bParentOnlyWait = true;
    mainWindow->EnableWindow(FALSE);
    button.WaitForModalDialog(true, 250);
    // One interval is enough to end the wait, because the enabled parent alone counts now.
    clock.Advance(250);
    // Enabled again before the check, since later tests share this window.
    mainWindow->EnableWindow(TRUE);
    EXPECT_EQ(FaceOf(Picture(), button), kNormalFace);
}

TEST_F(ButtonTest, HoveringWhileAModalDialogIsUpStartsWaiting) {
    tresk::ui::VirtualClock clock;
    CDesktopButton& button = Add(L"Hover", Cell(0, 0));
    MoveCursorOnto(button);
    // No mouse event was sent: the hot look follows from the cursor's position alone.
    EXPECT_EQ(FaceOf(Picture(), button), kHotFace);
    parent.EnableWindow(FALSE);
    // No call to WaitForModalDialog here; drawing a hovered button whose parent is disabled is
    // enough to start the wait.
    EXPECT_EQ(FaceOf(Picture(), button), kPressedFace);
    // With the cursor gone, the pressed look that remains can only come from the wait.
    QCursor::setPos(0, 0);
    clock.Advance(500);
    EXPECT_EQ(FaceOf(Picture(), button), kPressedFace);
    parent.EnableWindow(TRUE);
    // The wait that hovering starts checks the parent again within 100, sooner than the 250 used
    // in the other tests.
    clock.Advance(100);
    EXPECT_EQ(FaceOf(Picture(), button), kNormalFace);
    // Hovering only: the hot look shows the border again.
    button.SetDrawOnlyByHovering(true, true);
    // When idle the border pixel has the face's colour, which is how a border that is not drawn
    // shows up.
    EXPECT_EQ(BorderOf(Picture(), button), kNormalFace);
    MoveCursorOnto(button);
    EXPECT_EQ(BorderOf(Picture(), button), kHotBorder);
}

}  // namespace
