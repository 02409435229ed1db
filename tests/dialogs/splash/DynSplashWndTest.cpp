// The splash window as a host shows it: its picture with the text placed by
// the layout file (white on a dark picture, the layout's colour, without
// border), the minimum time, the wait for the CAD program's splash, Escape,
// a second show and no window to show on.
#include <tresk/dialogs/splash/DynSplashWnd.h>

#include <gtest/gtest.h>

#include <QColor>
#include <QApplication>
#include <QWidget>
#include <QImage>
#include <QKeyEvent>

#include <string>

#include <tresk/dialogs/utilities/WndUtil.h>
#include <tresk/platform/ui/gdi/WindowImage.h>
#include <tresk/platform/ui/window/MessageQueue.h>
#include <tresk/platform/ui/window/Timers.h>
#include <tresk/platform/ui/window/WindowFunctions.h>
#include <tresk/platform/ui/window/WindowStyles.h>
#include <tresk/platform/ui/window/WindowWidget.h>

#include "support/ReferencePictures.h"
#include "support/ScratchFolder.h"
#include "support/TestImages.h"

namespace {

class Owner : public CWnd {
public:
    explicit Owner(const wchar_t* className = L"#32770") {
        CreateEx(0, className, L"Programm", WS_POPUP | WS_CAPTION | WS_VISIBLE, CRect(0, 0, 500, 400), nullptr, 0);
    }
};

// A picture of two halves, dark on the left and light on the right.
std::string Picture(const char* format) {
    QImage image(240, 120, QImage::Format_RGB32);
    for (int x = 0; x < 240; ++x) {
        for (int y = 0; y < 120; ++y) image.setPixel(x, y, x < 120 ? qRgb(20, 40, 90) : qRgb(235, 225, 200));
    }
    return tresk::testing::EncodedImage(image, format);
}

struct Splash {
    tresk::testing::ScratchFolder folder;
    CString picture;

    explicit Splash(const char* layout, const char* name = "splash.png") {
        const std::string file(name);
        folder.Write(file, Picture(file.ends_with(".bmp") ? "BMP" : "PNG"));
        if (layout) folder.Write(file + ".inf", layout);
        picture = folder.Path(file);
    }
    CDynSplashWnd* Show(CWnd& owner, const wchar_t* text = L"Version 2027.1") {
        CDynSplashWnd* splash = CDynSplashWnd::GetInstance();
        splash->SetImageFile(picture);
        splash->SetText(text);
        splash->Show(1, &owner);
        return splash;
    }
};

HWND SplashWindow() {
    return ::FindWindowW(nullptr, L"DynSplashWnd");
}

// A key typed on the splash window, through the layer's input.
void Type(HWND window, Qt::Key key, const char* text) {
    QWidget* widget = tresk::ui::WidgetOfWindow(window);
    // Keys reach the window layer through Qt's focus widget.
    widget->activateWindow();
    widget->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), widget);
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, key, Qt::NoModifier, QString::fromLatin1(text));
        QApplication::sendEvent(widget, &event);
    }
    tresk::ui::PumpMessages();
}

void CloseWithEscape() {
    if (const HWND window = SplashWindow()) Type(window, Qt::Key_Escape, "\x1b");
}

TEST(DynSplashWnd, ShowsThePictureWithTheTextTheLayoutPlaces) {
    const struct {
        const char* picture;
        const char* layout;
        const char* reference;
    } cases[] = {
        // Automatic colour: white on the dark half.
        {"splash.png", "[Splash]\n[TextAreaRect]\nleft:0\ntop:80\nright:120\nbottom:110\n[ENDE_TextAreaRect]\n[ENDE_Splash]\n", "splash-dark.png"},
        // Automatic colour on the light half stays black.
        {"splash.bmp", "[Splash]\n[TextAreaRect]\nleft:120\ntop:80\nright:240\nbottom:110\n[ENDE_TextAreaRect]\n[ENDE_Splash]\n", "splash-light.png"},
        // The layout's colour, without border; three zeros would be automatic.
        {"splash.png",
         "[Splash]\nDrawBorder:0\nTextColor:200,0,0\n[TextAreaRect]\nleft:120\ntop:10\nright:240\nbottom:40\n[ENDE_TextAreaRect]\n[ENDE_Splash]\n",
         "splash-red-no-border.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reference);
        Owner owner;
        Splash files(c.layout, c.picture);
        CDynSplashWnd* splash = files.Show(owner);
        ASSERT_TRUE(splash->m_hWnd);
        EXPECT_TRUE(splash->IsWindowVisible());
        EXPECT_EQ(::GetFocus(), splash->m_hWnd);
        EXPECT_TRUE(tresk::testing::MatchesReferencePicture(
            tresk::ui::GrabWindowImage(splash->m_hWnd),
            tresk::testing::ReferencePictures("dialogs/splash") / c.reference));
        CloseWithEscape();
        EXPECT_FALSE(SplashWindow());
    }
}

TEST(DynSplashWnd, IsCentredOnTheOwnerWithAOnePixelBorder) {
    Owner owner;
    Splash files(nullptr);
    CDynSplashWnd* splash = files.Show(owner);
    CRect client;
    owner.GetClientRect(&client);
    owner.ClientToScreen(&client);
    CRect window;
    splash->GetWindowRect(&window);
    EXPECT_EQ(window.Width(), 242);
    EXPECT_EQ(window.Height(), 122);
    EXPECT_EQ(window.CenterPoint(), client.CenterPoint());
    // A second show while it is visible does nothing.
    const HWND first = splash->m_hWnd;
    files.Show(owner);
    EXPECT_EQ(CDynSplashWnd::GetInstance()->m_hWnd, first);
    CloseWithEscape();
}

TEST(DynSplashWnd, StaysForTheMinimumTimeAndWaitsForTheCadSplash) {
    const struct {
        const char* name;
        DWORD hideAfter;
        bool cadSplash;
        DWORD stillThereAfter;
        DWORD goneAfter;
    } cases[] = {
        // Asked to go after one second of the three: two more seconds.
        {"minimum time", 1000, false, 1990, 2000},
        // Asked after the minimum time while the CAD program shows its splash.
        {"cad splash", 3500, true, 1490, 1520},
        // Asked after the minimum time: at once.
        {"at once", 3000, false, 0, 0},
    };
    WNDCLASSW cadClass{};
    cadClass.lpfnWndProc = ::DefWindowProcW;
    cadClass.lpszClassName = CDynSplashWnd::kCadSplashClass;
    ::RegisterClassW(&cadClass);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tresk::ui::VirtualClock clock(100000);
        Owner owner;
        std::unique_ptr<Owner> cad;
        if (c.cadSplash) cad = std::make_unique<Owner>(CDynSplashWnd::kCadSplashClass);
        Splash files(nullptr);
        files.Show(owner);
        clock.Advance(c.hideAfter);
        CDynSplashWnd::GetInstance()->Show(0, nullptr);
        if (c.goneAfter == 0) {
            EXPECT_FALSE(SplashWindow());
            continue;
        }
        clock.Advance(c.stillThereAfter);
        EXPECT_TRUE(SplashWindow());
        clock.Advance(c.goneAfter - c.stillThereAfter);
        EXPECT_FALSE(SplashWindow());
    }
}

TEST(DynSplashWnd, EscapeAndSpaceRemoveItAtOnce) {
    for (const auto& [key, text] : {std::pair{Qt::Key_Escape, "\x1b"}, std::pair{Qt::Key_Space, " "}}) {
        tresk::ui::VirtualClock clock;
        Owner owner;
        Splash files(nullptr);
        files.Show(owner);
        ASSERT_EQ(::GetFocus(), CDynSplashWnd::GetInstance()->m_hWnd);
        Type(CDynSplashWnd::GetInstance()->m_hWnd, key, text);
        EXPECT_FALSE(SplashWindow());
    }
}

TEST(DynSplashWnd, WithoutAnOwnerOrAPictureAndAfterAHide) {
    Splash files(nullptr);
    // No owner and no main window: nothing shows.
    CDynSplashWnd* splash = CDynSplashWnd::GetInstance();
    splash->SetImageFile(files.picture);
    splash->Show(1, nullptr);
    EXPECT_FALSE(splash->m_hWnd);
    // A hide request without a window does nothing.
    splash->Show(0, nullptr);
    EXPECT_EQ(CDynSplashWnd::GetInstance(), splash);
    // A picture that cannot be loaded: 2 x 2 pixels with the border.
    tresk::ui::VirtualClock clock;
    Owner owner;
    splash->SetImageFile(files.folder.Path("missing.png"));
    splash->Show(1, &owner);
    ASSERT_TRUE(splash->m_hWnd);
    CRect window;
    splash->GetWindowRect(&window);
    EXPECT_EQ(window.Size(), CSize(2, 2));
    clock.Advance(3000);
    splash->Show(0, nullptr);
    EXPECT_FALSE(SplashWindow());
    // After a hide the next instance starts from the defaults.
    EXPECT_TRUE(CDynSplashWnd::GetInstance()->m_hWnd == nullptr);
}

}  // namespace
