// IFC compressed GUIDs: derived from texts and made new.
#include <tresk/core/codecs/IfcGuid.h>

#include <gtest/gtest.h>

#include <set>

namespace {

bool IsCompressedGuid(const CString& text) {
    static const CString kAlphabet = L"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_$";
    if (text.GetLength() != 22 || text[0] > L'3') return false;
    for (const wchar_t c : text.View()) {
        if (kAlphabet.Find(c) < 0) return false;
    }
    return true;
}

TEST(IfcGuid, TextsGiveTheCompressedFormOfTheirDigest) {
    struct Case {
        const wchar_t* text;
        const wchar_t* guid;
    };
    // Worked out from hashlib.md5 of the UTF-16LE bytes, read as a GUID in
    // memory order and compressed by the IFC rule.
    const Case cases[] = {
        {L"a", L"2LuKH1RVIAvpOZsdDaq4yH"},
        {L"Wall-01", L"3XEGcoO6QRYP5CLC$BJ5W1"},
        {L"Gr\u00fc\u00dfe", L"0_JcFO5XdRU_cG_Mcj6SPV"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CreateIFCGuidStringFromString(c.text), CString(c.guid));
        EXPECT_EQ(CreateIFCGuidStringFromString(c.text), CString(c.guid));
    }
}

TEST(IfcGuid, NewGuidsAreCompressedAndDiffer) {
    std::set<CString> seen;
    for (int i = 0; i < 50; ++i) {
        const CString guid = i % 2 ? CreateCompressedGuidString() : CreateIFCGuidStringFromString(L"");
        EXPECT_TRUE(IsCompressedGuid(guid)) << guid.GetString();
        seen.insert(guid);
    }
    EXPECT_EQ(seen.size(), 50u);
}

}  // namespace
