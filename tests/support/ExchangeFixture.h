// The common ground of fixtures that run a dialog's data exchange: the fixture
// holds a dialog with an `exchange` member that its DoDataExchange runs, loads
// and saves through it, and records the message boxes the exchange shows.
// The derived fixture names itself as `Fixture` and holds the `dialog`, so its
// own members may be built before the dialog and outlive it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include <tresk/platform/system/MessageSink.h>
#include <tresk/platform/ui/dialogs/DataExchange.h>
#include <tresk/platform/ui/dialogs/MessageBox.h>

namespace tresk::testing {

template <class Fixture>
class ExchangeFixture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(Dialog().m_hWnd, nullptr); }
    BOOL Load(std::function<void(CDataExchange*)> exchange) {
        Dialog().exchange = std::move(exchange);
        return Dialog().UpdateData(FALSE);
    }
    BOOL Save(std::function<void(CDataExchange*)> exchange) {
        Dialog().exchange = std::move(exchange);
        return Dialog().UpdateData(TRUE);
    }
    std::vector<CString> Messages() const {
        std::vector<CString> texts;
        for (const auto& message : captured.Messages()) texts.push_back(message.text);
        return texts;
    }

    ui::ScopedMessageBoxTarget toSink{ui::MessageBoxTarget::Sink};
    messages::CapturedMessages captured;

private:
    auto& Dialog() { return static_cast<Fixture*>(this)->dialog; }
};

}  // namespace tresk::testing
