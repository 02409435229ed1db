#include <tresk/online/http/BodyText.h>

#include <gtest/gtest.h>

#include <tresk/platform/base/CodePage.h>

namespace {

using tresk::http::DecodeBody;

TEST(BodyText, OnlyAWholeByteOrderMarkMeansUtf8) {
    struct Case {
        std::string_view body;
        const wchar_t* text;
    };
    const Case cases[] = {
        {"\xEF\xBB\xBF" "a\xC3\xA4", L"a\u00E4"},
        // EF BB followed by another byte is code page 1252 text, all of it.
        {"\xEF\xBB" "a", L"\u00EF\u00BB" "a"},
        {"\xEF\xBB", L"\u00EF\u00BB"},
        {"\xE4", L"\u00E4"},
        {"", L""},
        // Bytes after a zero byte are kept.
        {std::string_view("a\0b", 3), L"a\uFFFDb"},
        {std::string_view("\xEF\xBB\xBF" "a\0\xFF" "b", 7), L"a\uFFFD\uFFFDb"},
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeBody(c.body), CString(c.text)) << c.body.size();
}

}  // namespace
