// The on/off button: a press switches it on, a press and release on a
// button that is on switches it off, every release tells the parent; its
// sounds and its pictures with text and with a bitmap, off and on.
#include <gtest/gtest.h>

#include <tresk/dialogs/rollup/DialogSounds.h>
#include <tresk/dialogs/rollup/OnOffButton.h>
#include <tresk/platform/ui/gdi/WindowImage.h>
#include <tresk/platform/ui/window/MessageQueue.h>

#include <string>
#include <vector>

#include "RollupDialogs.h"
#include "support/ReferencePictures.h"

namespace {

using namespace rolluptest;

// The tests create a dialog from an in-memory template, send mouse events to its two owner-drawn
// buttons and check the resulting state, commands, sounds and pixels. The fixture registers the
// template first, then SetUp creates the dialog, whose OnInitDialog attaches the COnOffButton
// members to the controls. Commands are compared only after the message queue has been pumped, so
// those still queued are counted too.
constexpr UINT kSwitchTemplate = 3010;
constexpr int kTextSwitch = 201;
constexpr int kPictureSwitch = 202;

tresk::ui::DialogTemplate SwitchTemplate() {
    tresk::ui::DialogTemplate dialog = tresk::testing::PopupTemplate(L"Schalter", 90, 24);
    dialog.items.push_back(ControlItem(kButtonAtom, L"Raster", kTextSwitch, BS_OWNERDRAW, 4, 4, 50, 16));
    dialog.items.push_back(ControlItem(kButtonAtom, L"", kPictureSwitch, BS_OWNERDRAW, 60, 4, 16, 16));
    return dialog;
}

class SwitchDialog : public CDialog {
public:
    SwitchDialog() : CDialog(kSwitchTemplate) {}
    BOOL OnInitDialog() override {
        // The control windows exist only once the dialog has been created, so attaching them has
        // to wait until here.
        text.SubclassDlgItem(kTextSwitch, this);
        picture.SubclassDlgItem(kPictureSwitch, this);
        picture.m_nBitmapId = 1029;
        return CDialog::OnInitDialog();
    }
    BOOL OnCommand(WPARAM wParam, LPARAM) override {
        // The low word is the control id; the notification code in the high word is dropped.
        commands.push_back(LOWORD(wParam));
        return TRUE;
    }
    COnOffButton text;
    COnOffButton picture;
    std::vector<int> commands;
};

class OnOffButtonTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dialog.Create(kSwitchTemplate));
        dialog.ShowWindow(SW_SHOW);
    }
    // Declared before the dialog, so it is set up first and, as members go in reverse order,
    // outlives it.
    tresk::testing::RegisteredTemplates templates{{kSwitchTemplate, SwitchTemplate()}};
    SwitchDialog dialog;
};

TEST_F(OnOffButtonTest, APressSwitchesOnAndAPressOnAButtonThatIsOnSwitchesOffOnRelease) {
    std::vector<std::wstring> played;
    const auto previous =
        tresk::dialogs::SetDialogSoundPlayer([&played](const wchar_t* name) { played.emplace_back(name); });
    dialog.text.m_bSound = 1;
    const HWND button = dialog.text.m_hWnd;
    Press(button, QPoint(5, 5));
    EXPECT_TRUE(dialog.text.IsOn());
    Release(button, QPoint(5, 5));
    EXPECT_TRUE(dialog.text.IsOn());
    Press(button, QPoint(5, 5));
    EXPECT_TRUE(dialog.text.IsOn());
    Release(button, QPoint(5, 5));
    EXPECT_FALSE(dialog.text.IsOn());
    // The player writes to the local vector by reference, so the previous one is put back before
    // that vector goes out of scope.
    tresk::dialogs::SetDialogSoundPlayer(previous);
    tresk::ui::PumpMessages();
    EXPECT_EQ(dialog.commands, (std::vector<int>{kTextSwitch, kTextSwitch}));
    // Four mouse events give two sounds: the first press plays on.wav and the second release
    // off.wav, the two moments at which the state changes.
    EXPECT_EQ(played, (std::vector<std::wstring>{L"on.wav", L"off.wav"}));
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

TEST_F(OnOffButtonTest, Pictures) {
    const auto matches = [&](const char* name) {
        return tresk::testing::MatchesReferencePicture(
            tresk::ui::GrabWindowImage(dialog.m_hWnd), tresk::testing::ReferencePictures("dialogs/rollup") / name);
    };
    EXPECT_TRUE(matches("onoff-off.png"));
    dialog.text.SetOn(TRUE);
    dialog.picture.SetOn(TRUE);
    EXPECT_TRUE(matches("onoff-on.png"));
    // The button is already on, so this captures the held look of a lit button; the release
    // afterwards ends the press.
    Press(dialog.text.m_hWnd, QPoint(5, 5));
    EXPECT_TRUE(matches("onoff-pressed.png"));
    Release(dialog.text.m_hWnd, QPoint(5, 5));
}

}  // namespace
