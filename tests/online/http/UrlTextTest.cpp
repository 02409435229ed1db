#include <tresk/online/http/UrlText.h>

#include <gtest/gtest.h>

namespace {

using tresk::http::PrepareHeaderLine;
using tresk::http::PrepareUrl;
using tresk::http::RedactedUrl;

TEST(UrlText, BlanksAndUmlautsAreEscapedAndNothingElse) {
    struct Case {
        const wchar_t* url;
        const char* sent;
    };
    const Case cases[] = {
        {L"http://h/a b", "http://h/a%20b"},
        {L"http://h/ÄÖÜäöü", "http://h/%C3%84%C3%96%C3%9C%C3%A4%C3%B6%C3%BC"},
        // ß passes as its code-page byte; a character outside the code page becomes '?'.
        {L"http://h/Straße", "http://h/Stra\xDF" "e"},
        {L"http://h/\u0416?q=%41", "http://h/??q=%41"},
    };
    for (const Case& c : cases) EXPECT_EQ(PrepareUrl(c.url), std::string(c.sent)) << CString(c.url).GetString();
}

TEST(UrlText, LineBreaksAreRefused) {
    for (const wchar_t* text : {L"http://h/\r\nHost: x", L"http://h/\n", L"http://h/\r"}) {
        EXPECT_FALSE(PrepareUrl(text));
        EXPECT_FALSE(PrepareHeaderLine(text));
    }
    EXPECT_FALSE(PrepareUrl(CString(std::wstring(L"http://h/\0x", 10))));
    EXPECT_EQ(PrepareHeaderLine(L"X-Name: Wert ä"), std::string("X-Name: Wert \xE4"));
}

TEST(UrlText, LoggedAddressesCarryNoSecrets) {
    struct Case {
        const wchar_t* url;
        const wchar_t* logged;
    };
    const Case cases[] = {
        {L"https://user:pw@host/path?a=1", L"https://host/path?a=1"},
        {L"http://host/x@y", L"http://host/x@y"},
        {L"http://h/p?token=abc&x=1&Password=p#frag", L"http://h/p?token=***&x=1&Password=***#frag"},
        {L"host/p?key=1", L"host/p?key=***"},
        {L"http://h/p", L"http://h/p"},
        // A query that starts before the scheme and whose secret's value
        // holds the authority's end: the login behind it is still taken out.
        {L"x?a=1://h&token=a?b&user:pw@host/p", L"x?a=1://host/p"},
    };
    for (const Case& c : cases) EXPECT_EQ(RedactedUrl(c.url), CString(c.logged)) << CString(c.url).GetString();
}

}  // namespace
