/*
 * Feeds texts to FindAutoConfigProxy and compares the host and port it cuts out of each.
 */
#include <tresk/online/connection/AutoConfigProxy.h>

#include <gtest/gtest.h>

namespace {

TEST(AutoConfigProxy, TakesTheHostBeforeTheFirstPort) {
    struct Case {
        const wchar_t* script;
        const wchar_t* proxy;
    };
    // Only port 8080 counts: host:3128 gives nothing, and neither does a port with no host before
    // it.
    const Case cases[] = {
        {L"return \"PROXY proxy.firm-1.de:8080; DIRECT\";", L"proxy.firm-1.de:8080"},
        {L"x a:8080 b:8080", L"a:8080"},
        // The run may not reach the first character of the text.
        {L"proxy:8080", L""},
        {L":8080", L""},
        {L"PROXY \":8080", L""},
        {L"PROXY host:3128", L""},
        {L"", L""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tresk::connection::FindAutoConfigProxy(c.script), CString(c.proxy)) << CString(c.script).GetString();
    }
}

}  // namespace
