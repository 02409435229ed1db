// Messages the user switches off, in a scratch registry: the caption each
// icon gives, switching off with the check box and a button, Escape keeping
// the message on, Reset, and a host that never named a key.
#include <gtest/gtest.h>

#include <tresk/core/registry/RegistryUtils.h>
#include <tresk/dialogs/messages/OptionalMessages.h>

#include "dialogs/messages/BoxUser.h"
#include "support/KeyPresses.h"
#include "support/StringPrinting.h"
#include "support/ScratchRegistry.h"

namespace {

using tresk::testing::TextOf;

// The fixture names this key before each test, and the tests also read it directly to see what was
// stored.
constexpr wchar_t kKey[] = L"Software\\Tresk\\OptionalMessages";
// The delay of the one scripted step. The box user adds its closing step 10,000 ms after that, so
// a box that the keys fail to end returns kAbandoned and the comparison with IDOK or IDCANCEL
// fails.
constexpr DWORD kLater = 400;

// ASSERT_TRUE leaves only this helper. After a press that fails, the caller still sends its
// remaining keys.
void Press(Qt::Key key, const char* text) {
    ASSERT_TRUE(tresk::testing::PressKey(key, Qt::NoModifier, QString::fromLatin1(text)));
}

class OptionalMessagesTest : public ::testing::Test {
protected:
    // The path is set for the whole class, not per object, so the destructor clears it again. Its
    // body runs before the members are destroyed, while the scratch registry still exists.
    OptionalMessagesTest() { OptionalMessages::SetRegistryPath(kKey); }
    ~OptionalMessagesTest() override { OptionalMessages::SetRegistryPath(CString()); }

    // Shows the message; the user does `keys` once the box is armed.
    int Show(const std::function<void()>& keys, int type = MB_OK, CString* caption = nullptr) {
        // The lambdas capture by reference, which holds because Run does not return before the
        // message does. The caption is read before the keys, since the keys end the box.
        return m_user.Run({{kLater, [&](HWND box) {
                                if (caption) *caption = TextOf(box);
                                keys();
                            }}},
                          [&] { return OptionalMessages::ShowMessage(L"Die Berechnung ist veraltet.", type, L"Outdated"); });
    }
    // From the default OK button: clear the check box, go back to OK and
    // press it.
    static void ClearCheckAndPressOk() {
        // The count of Tabs follows the box's focus order: one from OK reaches the check box and
        // two more come round to OK. Another control in the box would make Return land elsewhere.
        Press(Qt::Key_Tab, "\t");
        Press(Qt::Key_Space, " ");
        Press(Qt::Key_Tab, "\t");
        Press(Qt::Key_Tab, "\t");
        Press(Qt::Key_Return, "\r");
    }

    // Members are built in this order and destroyed in reverse, so the scratch registry is there
    // before the clock and the box user and outlasts both.
    tresk::testing::ScratchRegistry m_registry;
    tresk::ui::VirtualClock m_clock;
    tresk::testing::BoxUser m_user;
};

struct CaptionCase {
    const char* name;
    int type;
    const wchar_t* caption;
};

class Captions : public OptionalMessagesTest, public ::testing::WithParamInterface<CaptionCase> {};

// Return on the default button gives IDOK whatever the icon is. The question shares its caption
// with the warning.
TEST_P(Captions, FollowTheIcon) {
    CString caption;
    EXPECT_EQ(Show([] { Press(Qt::Key_Return, "\r"); }, GetParam().type, &caption), IDOK);
    EXPECT_EQ(caption, GetParam().caption);
}

INSTANTIATE_TEST_SUITE_P(Icons, Captions,
                         ::testing::Values(CaptionCase{"Error", MB_ICONERROR, L"Fehler"},
                                           CaptionCase{"Warning", MB_ICONWARNING, L"Warnung"},
                                           CaptionCase{"Question", MB_ICONQUESTION, L"Warnung"},
                                           CaptionCase{"Information", MB_ICONINFORMATION, L"Hinweis"},
                                           CaptionCase{"None", 0, L"TreskV1"}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(OptionalMessagesTest, ClearingTheCheckBoxSwitchesTheMessageOffUntilReset) {
    EXPECT_EQ(Show(ClearCheckAndPressOk), IDOK);
    EXPECT_TRUE(OptionalMessages::IsMessageDeactivated(L"Outdated"));
    // Starting at 1 makes sure that the 0 compared below was really read from the registry.
    DWORD stored = 1;
    EXPECT_TRUE(RegistryUtils::QueryDwordValue(HKEY_CURRENT_USER, kKey, L"Outdated", stored));
    EXPECT_EQ(stored, 0u);
    // Called without Show because no box may appear: -1 comes back at once, and no step is waiting
    // to answer a box.
    EXPECT_EQ(OptionalMessages::ShowMessage(L"Die Berechnung ist veraltet.", MB_OK, L"Outdated"), -1);
    OptionalMessages::Reset();
    // Reset removes the key as a whole, not just the value, and the message then shows and returns
    // IDOK again.
    EXPECT_FALSE(RegistryUtils::KeyExists(HKEY_CURRENT_USER, kKey));
    EXPECT_EQ(Show([] { Press(Qt::Key_Return, "\r"); }), IDOK);
}

// Clearing the check box is not enough to switch the message off; a button has to end the box.
// Escape gives IDCANCEL even though the box is of type MB_OK.
TEST_F(OptionalMessagesTest, EscapeWithTheCheckBoxClearedKeepsTheMessageOn) {
    EXPECT_EQ(Show([] {
                  Press(Qt::Key_Tab, "\t");
                  Press(Qt::Key_Space, " ");
                  Press(Qt::Key_Escape, "\x1b");
              }),
              IDCANCEL);
    EXPECT_FALSE(OptionalMessages::IsMessageDeactivated(L"Outdated"));
}

TEST_F(OptionalMessagesTest, WithoutAKeyNothingIsReadWrittenOrDeleted) {
    // Undoes the path that the fixture's constructor set, so this test runs like a host that named
    // none.
    OptionalMessages::SetRegistryPath(CString());
    ASSERT_TRUE(RegistryUtils::SetDwordValue(HKEY_CURRENT_USER, L"Software\\Firm", L"Setting", 5));
    // A stored 0 under the message's name is what switched it off in the earlier test. Here it
    // must not count.
    ASSERT_TRUE(RegistryUtils::SetDwordValue(HKEY_CURRENT_USER, L"", L"Outdated", 0));
    EXPECT_FALSE(OptionalMessages::IsMessageDeactivated(L"Outdated"));
    EXPECT_EQ(Show(ClearCheckAndPressOk), IDOK);
    OptionalMessages::Reset();
    // Starts at 0, so the 5 below shows that the value outlived Reset.
    DWORD setting = 0;
    EXPECT_TRUE(RegistryUtils::QueryDwordValue(HKEY_CURRENT_USER, L"Software\\Firm", L"Setting", setting));
    EXPECT_EQ(setting, 5u);
}

}  // namespace
