// The about box as a host shows it: its picture with the text list and the
// buttons the layout places, without caption; the default size and places
// without a picture; a text of CR LF lines; OK by Enter; the system
// information its "Systeminfo" button opens.
#include <tresk/dialogs/about/DynAboutBox.h>

#include <gtest/gtest.h>

#include <QImage>

#include <string>
#include <vector>

#include <tresk/core/registry/RegistryUtils.h>
#include <tresk/dialogs/sysinfo/ModuleSource.h>
#include <tresk/platform/ui/controls/ControlMessages.h>
#include <tresk/platform/ui/gdi/WindowImage.h>
#include <tresk/platform/ui/window/Timers.h>
#include <tresk/platform/ui/window/WindowFunctions.h>
#include <tresk/platform/ui/window/WindowStyles.h>

#include "support/ModalActions.h"
#include "support/ReferencePictures.h"
#include "support/ScratchFolder.h"
#include "support/ScratchRegistry.h"
#include "support/TestImages.h"

namespace {

using tresk::testing::WhenModal;

struct Shown {
    CRect client;
    CRect ok;
    CRect sysInfo;
    bool caption = false;
    std::vector<std::wstring> lines;
};

CRect ChildRect(HWND dialog, int id) {
    CRect rect;
    ::GetWindowRect(::GetDlgItem(dialog, id), &rect);
    ::ScreenToClient(dialog, reinterpret_cast<POINT*>(&rect.left));
    ::ScreenToClient(dialog, reinterpret_cast<POINT*>(&rect.right));
    return rect;
}

Shown Show(CDynAboutBox& box, const char* reference) {
    Shown shown;
    WhenModal([&](HWND dialog) {
        ::GetClientRect(dialog, &shown.client);
        shown.ok = ChildRect(dialog, IDOK);
        shown.sysInfo = ChildRect(dialog, CDynAboutBox::kSysInfoButton);
        shown.caption = (::GetWindowLongW(dialog, GWL_STYLE) & WS_CAPTION) == WS_CAPTION;
        if (const HWND list = ::GetDlgItem(dialog, 0)) {
            const int count = static_cast<int>(::SendMessageW(list, LB_GETCOUNT, 0, 0));
            for (int i = 0; i < count; ++i) {
                wchar_t text[128] = {};
                ::SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
                shown.lines.emplace_back(text);
            }
        }
        EXPECT_TRUE(tresk::testing::MatchesReferencePicture(
            tresk::ui::GrabWindowImage(dialog), tresk::testing::ReferencePictures("dialogs/about") / reference));
        ::SetFocus(::GetDlgItem(dialog, IDOK));
        tresk::testing::PressKey(VK_RETURN);
    });
    EXPECT_EQ(box.DoModal(), IDOK);
    return shown;
}

// First: the button places a layout sets stay for the process.
TEST(DynAboutBox, WithoutAPictureAndWithTextTypeNone) {
    tresk::ui::VirtualClock clock;
    tresk::testing::ScratchFolder folder;
    CDynAboutBox box;
    // A PNG named in capitals loads as a BMP file and fails.
    folder.Write("ABOUT.PNG", tresk::testing::EncodedImage(QImage(40, 40, QImage::Format_RGB32), "PNG"));
    box.SetBitmapFile(folder.Path("ABOUT.PNG"));
    box.SetText(L"Rohrnetz 2027", CDynAboutBox::eTextNone);
    Shown shown = Show(box, "about-default.png");
    EXPECT_TRUE(shown.caption);
    EXPECT_EQ(shown.client, CRect(0, 0, 500, 300));
    EXPECT_TRUE(shown.lines.empty());
    // The default places: Systeminfo 15 pixels from the corner, OK beside it.
    EXPECT_EQ(shown.sysInfo, CRect(395, 261, 485, 285));
    EXPECT_EQ(shown.ok, CRect(331, 261, 391, 285));
}

TEST(DynAboutBox, ShowsThePictureWithTheTextAndButtonsTheLayoutPlaces) {
    tresk::ui::VirtualClock clock;
    tresk::testing::ScratchFolder folder;
    QImage picture(360, 220, QImage::Format_RGB32);
    picture.fill(qRgb(30, 60, 110));
    for (int y = 150; y < 220; ++y) {
        for (int x = 0; x < 360; ++x) picture.setPixel(x, y, qRgb(230, 230, 235));
    }
    folder.Write("about.png", tresk::testing::EncodedImage(picture, "PNG"));
    folder.Write("about.png.inf",
                 "[About]\r\nShowCaption:0\r\n[TextAreaRect]\r\nleft:15\r\ntop:20\r\nright:200\r\nbottom:140\r\n"
                 "[ENDE_TextAreaRect]\r\n[SysButtonRect]\r\nleft:250\r\ntop:180\r\nright:345\r\nbottom:204\r\n"
                 "[ENDE_SysButtonRect]\r\n[ENDE_About]\r\n");
    CDynAboutBox box;
    box.SetBitmapFile(folder.Path("about.png"));
    box.SetText(L"Rohrnetz 2027\r\nVersion 12.3\r\n", CDynAboutBox::eTextListBox);
    Shown shown = Show(box, "about-layout.png");
    EXPECT_FALSE(shown.caption);
    EXPECT_EQ(shown.client, CRect(0, 0, 360, 220));
    EXPECT_EQ(shown.sysInfo, CRect(250, 180, 345, 204));
    // OK sits left of the Systeminfo button.
    EXPECT_EQ(shown.ok, CRect(186, 180, 246, 204));
    EXPECT_EQ(shown.lines, (std::vector<std::wstring>{L"Rohrnetz 2027", L"Version 12.3"}));
}

int NoModules(CArray<tModuleInfo, const tModuleInfo&>& list) {
    list.RemoveAll();
    return 0;
}

TEST(DynAboutBox, SysteminfoOpensTheSystemInformationBelowTheBoxsKey) {
    constexpr wchar_t kKey[] = L"Software\\Kovena GmbH\\Planer";
    tresk::testing::ScratchRegistry registry;
    tresk::ui::VirtualClock clock;
    const auto previous = tresk::dialogs::SetDialogModuleSource(&NoModules);
    CDynAboutBox box;
    box.SetRegistryPath(kKey, L"About_WndPos");
    HWND opened = nullptr;
    HWND openedParent = nullptr;
    WhenModal([&](HWND dialog) {
        WhenModal([&](HWND sysInfo) {
            opened = sysInfo;
            openedParent = ::GetParent(sysInfo);
            ::MoveWindow(sysInfo, 40, 30, 520, 360, TRUE);
            ::PostMessageW(sysInfo, WM_COMMAND, IDCANCEL, 0);
        });
        ::SendMessageW(::GetDlgItem(dialog, CDynAboutBox::kSysInfoButton), BM_CLICK, 0, 0);
        EXPECT_EQ(openedParent, dialog);
        ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(box.DoModal(), IDOK);
    tresk::dialogs::SetDialogModuleSource(previous);
    EXPECT_NE(opened, nullptr);
    // The dialog keeps its place under the box's key, its settings below it;
    // the box keeps no place of its own.
    EXPECT_TRUE(RegistryUtils::ValueExists(HKEY_CURRENT_USER, kKey, L"DlgSysInfo_WndPos"));
    EXPECT_TRUE(RegistryUtils::KeyExists(HKEY_CURRENT_USER, L"Software\\Kovena GmbH\\Planer\\DlgSysInfo"));
    EXPECT_FALSE(RegistryUtils::ValueExists(HKEY_CURRENT_USER, kKey, L"About_WndPos"));
}

}  // namespace
