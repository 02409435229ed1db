// Tests of the library's case mapping, case fold and character classes.
#include <tresk/platform/base/Characters.h>

#include <gtest/gtest.h>

namespace tresk::text {
namespace {

// Tests the library's own character tables: case mapping, case fold, comparison without regard to
// case and character classes, for wide characters and for narrow ones read as code page 1252. The
// fold ties these together, since CompareNoCase must treat as equal the texts whose characters
// fold alike, even where upper and lower case don't map back to each other. Most tests run over
// tables of code points chosen at the edges of ranges, where a mapping by offset or by odd and
// even numbers changes its rule.
struct CasePair {
    wchar_t upper;
    wchar_t lower;
};

// The distance differs by block: 0x0410 to 0x0430 is 0x20, but 0x0400 to 0x0450 is 0x50. In paired
// runs the capital is even at 0x0136 and odd at 0x0139. 0x0178 and 0x00FF lie in different blocks
// altogether.
constexpr CasePair kCasePairs[] = {
    {L'A', L'a'},       {L'Z', L'z'},       {0x00C0, 0x00E0}, {0x00D6, 0x00F6}, {0x00D8, 0x00F8},
    {0x00DE, 0x00FE},   {0x0178, 0x00FF},   {0x0100, 0x0101}, {0x0136, 0x0137}, {0x0139, 0x013A},
    {0x0147, 0x0148},   {0x014A, 0x014B},   {0x0176, 0x0177}, {0x0179, 0x017A}, {0x017D, 0x017E},
    {0x0391, 0x03B1},   {0x03A3, 0x03C3},   {0x03A9, 0x03C9}, {0x0386, 0x03AC}, {0x0388, 0x03AD},
    {0x038A, 0x03AF},   {0x038C, 0x03CC},   {0x038E, 0x03CD}, {0x038F, 0x03CE}, {0x0400, 0x0450},
    {0x040F, 0x045F},   {0x0410, 0x0430},   {0x042F, 0x044F}, {0x0460, 0x0461}, {0x0480, 0x0481},
    {0x048A, 0x048B},   {0x04BE, 0x04BF},   {0x04C0, 0x04CF}, {0x04C1, 0x04C2}, {0x04CD, 0x04CE},
    {0x04D0, 0x04D1},   {0x052E, 0x052F},
};

TEST(Characters, MapsCasePairsBothWays) {
    for (const CasePair& pair : kCasePairs) {
        SCOPED_TRACE(testing::Message() << std::hex << static_cast<int>(pair.upper));
        EXPECT_EQ(ToLower(pair.upper), pair.lower);
        EXPECT_EQ(ToUpper(pair.lower), pair.upper);
        // A character already in the wanted case must stay put, which a blindly added offset would
        // break.
        EXPECT_EQ(ToUpper(pair.upper), pair.upper);
        EXPECT_EQ(ToLower(pair.lower), pair.lower);
        EXPECT_TRUE(IsUpper(pair.upper));
        EXPECT_TRUE(IsLower(pair.lower));
    }
}

TEST(Characters, LeavesCharactersWithoutSingleCasePartnerAlone) {
    // Sharp s, the signs between the Latin-1 letters, micro, kra, U+0149, the
    // unassigned U+03A2, and everything from U+0530 on.
    for (const wchar_t c : {L'\x00DF', L'\x00D7', L'\x00F7', L'\x00B5', L'\x0138', L'\x0149', L'\x03A2',
                            L'\x0530', L'\x1E9E', L'\x20AC', L'1', static_cast<wchar_t>(-1),
                            static_cast<wchar_t>(0x10FFFF), static_cast<wchar_t>(0x7FFFFFFF)}) {
        EXPECT_EQ(ToUpper(c), c) << std::hex << static_cast<long>(c);
        EXPECT_EQ(ToLower(c), c) << std::hex << static_cast<long>(c);
    }
}

TEST(Characters, MapsOneWayLetters) {
    EXPECT_EQ(ToUpper(L'\x03C2'), L'\x03A3');  // final sigma
    // Final sigma is already lower case, so it stays, although its capital maps back to the other
    // small sigma.
    EXPECT_EQ(ToLower(L'\x03C2'), L'\x03C2');
    EXPECT_EQ(ToLower(L'\x0130'), L'i');  // dotted capital I
    EXPECT_EQ(ToUpper(L'\x0131'), L'I');  // dotless small i
    EXPECT_EQ(ToUpper(L'\x017F'), L'S');  // long s
    // Upper and lower mapping alone would keep these letters apart. The fold brings each into the
    // class of its plain partner, so dotted and dotless i both equal i.
    EXPECT_EQ(FoldCase(L'\x03C2'), FoldCase(L'\x03A3'));
    EXPECT_EQ(FoldCase(L'\x0130'), FoldCase(L'I'));
    EXPECT_EQ(FoldCase(L'\x0131'), FoldCase(L'i'));
    EXPECT_EQ(FoldCase(L'\x017F'), L's');
}

// Folding must be an equivalence: one fold per character, kept by both mappings.
TEST(Characters, FoldIsStableUnderBothMappings) {
    // The range goes past U+052F, the last mapped pair in the table above, and so takes in the
    // one-way letters too.
    for (wchar_t c = 0; c < 0x600; ++c) {
        const wchar_t fold = FoldCase(c);
        // A second fold must change nothing, otherwise equal texts could compare as different
        // depending on how often they were folded.
        ASSERT_EQ(FoldCase(fold), fold) << std::hex << static_cast<int>(c);
        ASSERT_EQ(FoldCase(ToUpper(c)), fold) << std::hex << static_cast<int>(c);
        ASSERT_EQ(FoldCase(ToLower(c)), fold) << std::hex << static_cast<int>(c);
    }
}

TEST(Characters, MapsNarrowCaseThroughCodePage1252) {
    // The distance is 0x20 for A and 0xC4, 0x10 for 0x8A, and 0x60 for 0x9F, whose partner is
    // 0xFF. These bytes are negative where char is signed.
    const struct {
        char upper;
        char lower;
    } pairs[] = {{'A', 'a'}, {'\xC4', '\xE4'}, {'\xDE', '\xFE'}, {'\x8A', '\x9A'},
                 {'\x8C', '\x9C'}, {'\x8E', '\x9E'}, {'\x9F', '\xFF'}};
    for (const auto& pair : pairs) {
        EXPECT_EQ(ToUpper(pair.lower), pair.upper);
        EXPECT_EQ(ToLower(pair.upper), pair.lower);
        EXPECT_EQ(FoldCase(pair.upper), FoldCase(pair.lower));
    }
    // These have no partner within the code page: sharp s, micro, the multiplication and division
    // signs, the euro sign, and 0x81, which is unassigned.
    for (const char c : {'\xDF', '\xB5', '\xD7', '\xF7', '\x80', '\x81', '1'}) {
        EXPECT_EQ(ToUpper(c), c);
        EXPECT_EQ(ToLower(c), c);
    }
}

TEST(Characters, ComparesWideTextsWithoutRegardToCase) {
    // Sharp s is not expanded to ss: it is compared as one character, and 0xDF is greater than s.
    // Z sorts after a because both are folded first; by raw code Z would come before. Where one
    // text begins the other, the shorter comes first. The literal with 0x00DF is split because the
    // following e would otherwise be read as part of the hexadecimal escape.
    const struct {
        const wchar_t* a;
        const wchar_t* b;
        int sign;
    } cases[] = {
        {L"", L"", 0},
        {L"Heizung", L"HEIZUNG", 0},
        {L"\x00C4\x00D6\x00DC\x0178", L"\x00E4\x00F6\x00FC\x00FF", 0},
        {L"\x0160\x0141\x017D", L"\x0161\x0142\x017E", 0},
        {L"\x039F\x0394\x039F\x03A3", L"\x03BF\x03B4\x03BF\x03C2", 0},
        {L"\x0386\x038C", L"\x03AC\x03CC", 0},
        {L"\x041C\x041E\x0421\x041A\x0412\x0410\x0401", L"\x043C\x043E\x0441\x043A\x0432\x0430\x0451", 0},
        {L"Stra\x00DF" L"e", L"STRASSE", 1},
        {L"a", L"B", -1},
        {L"Z", L"a", 1},
        {L"ab", L"ABC", -1},
        {L"abc", L"AB", 1},
        {L"\x4E00", L"\x4E01", -1},
    };
    for (const auto& c : cases) {
        // The rows have no names, so the distance from the start of the table gives the index.
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        const int result = CompareNoCase(c.a, c.b);
        // Only the sign of a result is checked, so it is reduced to -1, 0 or 1.
        EXPECT_EQ((result > 0) - (result < 0), c.sign);
        // Swapping the texts must reverse the sign, which sorting relies on.
        const int reverse = CompareNoCase(c.b, c.a);
        EXPECT_EQ((reverse > 0) - (reverse < 0), -c.sign);
    }
}

TEST(Characters, ComparesNarrowTextsWithoutRegardToCase) {
    // Sharp s is equal only to itself here. The literals are split so that E and e don't extend
    // the escape before them.
    EXPECT_EQ(CompareNoCase("Gr\xD6\xDF" "E", "gr\xF6\xDF" "e"), 0);
    EXPECT_EQ(CompareNoCase("\x8A\x9F", "\x9A\xFF"), 0);
    EXPECT_LT(CompareNoCase("a", "B"), 0);
    EXPECT_GT(CompareNoCase("abc", "AB"), 0);
    // Bytes order as unsigned values.
    EXPECT_LT(CompareNoCase("z", "\xE4"), 0);
}

// One character with the answer expected from each class test. The flags stand in the order of the
// table's columns.
struct ClassCase {
    wchar_t c;
    bool space, digit, alpha, upper, lower, punct;
};

// Classes don't follow from one another: superscript two counts as punctuation and not as a digit,
// and U+0192 is a letter but neither upper nor lower case. The null character and the combining
// accent U+0301 belong to no class.
constexpr ClassCase kWideClasses[] = {
    {L' ', true, false, false, false, false, false},
    {L'\t', true, false, false, false, false, false},
    {L'\r', true, false, false, false, false, false},
    {L'\x0085', true, false, false, false, false, false},
    {L'\x00A0', true, false, false, false, false, false},
    {L'\x2003', true, false, false, false, false, false},
    {L'\x3000', true, false, false, false, false, false},
    {L'\0', false, false, false, false, false, false},
    {L'7', false, true, false, false, false, false},
    {L'\x00B2', false, false, false, false, false, true},
    {L'q', false, false, true, false, true, false},
    {L'Q', false, false, true, true, false, false},
    {L'\x00DF', false, false, true, false, true, false},
    {L'\x00D7', false, false, false, false, false, true},
    {L'\x0192', false, false, true, false, false, false},
    {L'\x03A9', false, false, true, true, false, false},
    {L'\x03C2', false, false, true, false, true, false},
    {L'\x042F', false, false, true, true, false, false},
    {L'!', false, false, false, false, false, true},
    {L'\x20AC', false, false, false, false, false, true},
    {L'\x2014', false, false, false, false, false, true},
    {L'\x0301', false, false, false, false, false, false},
};

TEST(Characters, ClassifiesWideCharacters) {
    for (const ClassCase& c : kWideClasses) {
        SCOPED_TRACE(testing::Message() << std::hex << static_cast<int>(c.c));
        EXPECT_EQ(IsSpace(c.c), c.space);
        EXPECT_EQ(IsDigit(c.c), c.digit);
        EXPECT_EQ(IsAlpha(c.c), c.alpha);
        // Has no column of its own, since it must be exactly the union of letters and digits.
        EXPECT_EQ(IsAlnum(c.c), c.alpha || c.digit);
        EXPECT_EQ(IsUpper(c.c), c.upper);
        EXPECT_EQ(IsLower(c.c), c.lower);
        EXPECT_EQ(IsPunct(c.c), c.punct);
    }
}

TEST(Characters, ClassifiesNarrowCharactersAsCodePage1252) {
    EXPECT_TRUE(IsSpace('\xA0'));
    EXPECT_TRUE(IsSpace('\n'));
    // As a wide character U+0085 is a space, so a narrow byte must go through the code page and
    // not simply be widened.
    EXPECT_FALSE(IsSpace('\x85'));  // the ellipsis
    EXPECT_TRUE(IsPunct('\x85'));
    EXPECT_TRUE(IsPunct('\x80'));
    EXPECT_TRUE(IsUpper('\x8A'));
    EXPECT_TRUE(IsLower('\x9A'));
    EXPECT_TRUE(IsLower('\xDF'));
    // Byte 0x83 is U+0192 in the code page, a letter in the wide table as well.
    EXPECT_TRUE(IsAlpha('\x83'));
    EXPECT_TRUE(IsAlnum('5'));
    EXPECT_TRUE(IsDigit('0'));
    // Superscript one, which like the wide superscript two is no digit.
    EXPECT_FALSE(IsDigit('\xB9'));
    // The code page assigns nothing to 0x81, so it is neither letter nor punctuation.
    EXPECT_FALSE(IsAlpha('\x81'));
    EXPECT_FALSE(IsPunct('\x81'));
}

}  // namespace
}  // namespace tresk::text
