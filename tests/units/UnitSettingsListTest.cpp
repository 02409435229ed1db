// The list of registered unit settings: registration, search, listing, and
// settings leaving the list when they are destroyed.
#include <tresk/units/UnitSettingsList.h>

#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <tresk/units/SavedUnitSettings.h>
#include <tresk/units/UnitSetting.h>

namespace {

using kovUnits::addUnitSetting;
using kovUnits::findUnitSetting;

// Settings are held on the heap so that their addresses stay fixed while the list refers to them.
// With registered set, construction alone puts the setting into the list.
std::unique_ptr<kovUnitSetting> MakeSetting(const wchar_t* name, bool registered) {
    return std::make_unique<kovUnitSetting>(name, nullptr, eUnitMeter, eUnitMillimeter, eUnitFormatDecimal, eUnitPrec1,
                                            nullptr, nullptr, registered);
}

std::vector<kovUnitSetting*> Registered() {
    CTypedPtrArray<CPtrArray, kovUnitSetting*> settings;
    // The null entry must be gone after the query, which shows that the array is replaced and not
    // extended.
    settings.Add(nullptr);
    kovUnits::getUnitSettingsArray(settings);
    std::vector<kovUnitSetting*> list;
    for (INT_PTR i = 0; i < settings.GetSize(); ++i) list.push_back(settings[i]);
    return list;
}

TEST(UnitSettingsList, RegisteredSettingsAreFoundAndListedInOrder) {
    const auto first = MakeSetting(L"length", true);
    const auto unregistered = MakeSetting(L"unregistered", false);
    const auto second = MakeSetting(L"flow", true);
    const auto sameName = MakeSetting(L"length", true);
    // The order is that of registration. Both settings named "length" are listed, while a search
    // by that name returns the earlier one.
    EXPECT_EQ(Registered(), (std::vector<kovUnitSetting*>{first.get(), second.get(), sameName.get()}));
    EXPECT_EQ(findUnitSetting(L"length"), first.get());
    EXPECT_EQ(findUnitSetting(L"flow"), second.get());
    EXPECT_EQ(findUnitSetting(L"Length"), nullptr) << "names compare exactly";
    EXPECT_EQ(findUnitSetting(L"lengt"), nullptr);
    EXPECT_EQ(findUnitSetting(L"unregistered"), nullptr);
    EXPECT_EQ(findUnitSetting(nullptr), nullptr);
    // A setting built without registration can be added later by hand, and from then on it is
    // found like the others.
    addUnitSetting(unregistered.get());
    EXPECT_EQ(findUnitSetting(L"unregistered"), unregistered.get());
}

TEST(UnitSettingsList, NullAndRepeatedRegistrationsAreRefused) {
    const auto setting = MakeSetting(L"length", true);
    addUnitSetting(nullptr);
    // The constructor has already registered this setting, so both calls are repeats and the list
    // must still hold it once.
    addUnitSetting(setting.get());
    addUnitSetting(setting.get());
    EXPECT_EQ(Registered(), std::vector<kovUnitSetting*>{setting.get()});
}

// A destroyed setting is never found, listed or saved.
TEST(UnitSettingsList, DestroyedSettingsLeaveTheList) {
    const auto kept = MakeSetting(L"kept", true);
    auto destroyed = MakeSetting(L"destroyed", true);
    auto second = MakeSetting(L"destroyed", true);
    // Two settings share the name, and only the destroyed one may leave. Removal therefore has to
    // go by address, since by name it could drop the one still alive.
    destroyed.reset();
    EXPECT_EQ(findUnitSetting(L"destroyed"), second.get());
    second.reset();
    EXPECT_EQ(findUnitSetting(L"destroyed"), nullptr);
    EXPECT_EQ(Registered(), std::vector<kovUnitSetting*>{kept.get()});
    // The numbers after the name are the target unit, format and precision: millimetres as 1004,
    // decimal as 0, one place as 1.
    EXPECT_EQ(kovUnits::saveSettingsString(),
              L"[UNIT_SETTINGS]\r\nVERSION:1\r\nSetting:kept:1004:0:1\r\n[ENDE_UNIT_SETTINGS]\r\n");
}

// Threads that register and destroy settings while another saves and
// searches the list leave it as it was.
TEST(UnitSettingsList, ThreadsRegisterAndDestroySettingsWhileTheListIsRead) {
    const auto kept = MakeSetting(L"kept", true);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([] {
            // The returned pointer is a temporary, so each pass registers a setting and destroys
            // it in the same statement. The four threads do this 800 times in all.
            for (int i = 0; i < 200; ++i) MakeSetting(L"passing", true);
        });
    }
    for (int i = 0; i < 200; ++i) {
        EXPECT_FALSE(kovUnits::saveSettingsString().IsEmpty());
        EXPECT_EQ(findUnitSetting(L"kept"), kept.get());
    }
    // The threads must be joined before the final comparison, and destroying a joinable
    // std::thread would end the program. For that reason the loop above uses EXPECT: a failing
    // ASSERT would return before this line.
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(Registered(), std::vector<kovUnitSetting*>{kept.get()});
}

}  // namespace
