/*
 * Checks which addresses bypass the proxy: a list is split at its semicolons into patterns, and an
 * address is compared with them regardless of case, once whole and once without its first seven
 * characters.
 */
#include <tresk/online/http/NoProxyList.h>

#include <gtest/gtest.h>

namespace {

using tresk::http::IsNoProxyUrl;
using tresk::http::NoProxyPatterns;

TEST(NoProxyList, EntriesBecomePatternsEndingInAStar) {
    struct Case {
        const wchar_t* list;
        std::vector<CString> patterns;
    };
    // A leading or doubled semicolon leaves an empty entry, which turns into a bare star and so
    // exempts every address; a trailing one adds nothing.
    const Case cases[] = {
        {L"intra.de;*.local", {L"intra.de*", L"*.local*"}},
        {L"a;", {L"a*"}},
        {L";a", {L"*", L"a*"}},
        {L"a;;b", {L"a*", L"*", L"b*"}},
        {L"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(NoProxyPatterns(c.list), c.patterns) << CString(c.list).GetString();
}

TEST(NoProxyList, AddressesMatchThemselvesOrWithoutTheirFirstSevenCharacters) {
    const std::vector<CString> patterns = NoProxyPatterns(L"intra.de;*.LOCAL");
    EXPECT_TRUE(IsNoProxyUrl(L"http://intra.de/file", patterns));
    EXPECT_TRUE(IsNoProxyUrl(L"INTRA.DE/file", patterns));
    EXPECT_TRUE(IsNoProxyUrl(L"https://srv.local/x", patterns));
    // Only a four-letter scheme is cut off whole.
    EXPECT_FALSE(IsNoProxyUrl(L"https://intra.de/file", patterns));
    EXPECT_FALSE(IsNoProxyUrl(L"http://extern.de/intra.de", patterns));
    EXPECT_TRUE(IsNoProxyUrl(L"http://anything", NoProxyPatterns(L";x")));
    EXPECT_FALSE(IsNoProxyUrl(L"http://anything", {}));
}

}  // namespace
