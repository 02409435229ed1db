// Tests of the separated-field record writer and reader.
#include <tresk/core/strings/SubStr.h>

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

// Writes fields into records joined by a separator and reads them back, checking escapes, number
// conversion and the flag that tells whether another field follows. A writer goes through AddInit,
// its Add calls and AddEnd, which stores the record in a CString. A reader goes through GetInit
// and then takes one field per Get, keeping its position between calls. The switch for raw reading
// is static and so shared by the readers, which is why the fixture resets it after each test.
CString WriteRecord(wchar_t separator, const std::vector<const wchar_t*>& fields) {
    CKovSubStr writer;
    writer.AddInit(separator);
    for (const wchar_t* field : fields) writer.Add(field);
    CString record;
    writer.AddEnd(record);
    return record;
}

// One result of a text read. The defaulted comparison lets a test compare whole vectors of reads
// with a single EXPECT_EQ.
struct ReadField {
    CString text;
    // Return value of Get: true when a separator ended the field, so it is also true before an
    // empty last field, as after "b" in "a:b:".
    bool more;

    bool operator==(const ReadField&) const = default;
};

// GoogleTest finds this function by argument-dependent lookup and uses it in failure messages, so
// it must stay in the namespace of ReadField.
void PrintTo(const ReadField& field, std::ostream* out) {
    *out << testing::PrintToString(field.text.Str()) << (field.more ? " more" : " last");
}

// Makes a fixed number of calls instead of stopping at the first false, so that tests can also
// check what Get gives after the last field.
std::vector<ReadField> ReadAll(CKovSubStr& reader, int calls) {
    std::vector<ReadField> fields;
    for (int i = 0; i < calls; ++i) {
        CString field;
        const bool more = reader.Get(field);
        fields.push_back({field, more});
    }
    return fields;
}

// Restores the raw switch whatever a test does with it.
class SubStrTest : public testing::Test {
protected:
    // GoogleTest calls this even after a failed ASSERT, so a switch left on cannot change how
    // later tests read a leading U+2248.
    void TearDown() override { CKovSubStr::setSubstrReadRawTrData(false); }
};

// A ':' inside a field becomes U+00AE even when the separator is '=', and CR and LF become "&r"
// and "&n". A null field counts as an empty one: two of them give ":", while one gives the same
// empty record as no field at all.
TEST_F(SubStrTest, WritesFieldsWithEscapesAndWithoutTheLastSeparator) {
    struct Case {
        wchar_t separator;
        std::vector<const wchar_t*> fields;
        const wchar_t* record;
    } cases[] = {
        {L':', {L"a", L"b", L"c"}, L"a:b:c"},
        {L':', {L"a", L"", L"c"}, L"a::c"},
        {L'=', {L"C:\\x", L"a"}, L"C\u00AE\\x=a"},
        {L':', {L"line1\r\nline2"}, L"line1&r&nline2"},
        {L':', {L"&rest"}, L"&rest"},
        {L':', {}, L""},
        {L':', {nullptr}, L""},
        {L':', {nullptr, nullptr}, L":"},
    };
    for (const Case& c : cases) EXPECT_EQ(WriteRecord(c.separator, c.fields), c.record) << c.record;
}

TEST_F(SubStrTest, ReadsFieldsAndTellsWhetherAnotherFollows) {
    CKovSubStr reader;
    ASSERT_TRUE(reader.GetInit(L"a:b:c", L':'));
    auto fields = ReadAll(reader, 4);
    EXPECT_EQ(fields[0].text, L"a");
    EXPECT_TRUE(fields[0].more);
    EXPECT_EQ(fields[1].text, L"b");
    EXPECT_TRUE(fields[1].more);
    EXPECT_EQ(fields[2].text, L"c");
    EXPECT_FALSE(fields[2].more);
    EXPECT_EQ(fields[3].text, L"");
    EXPECT_FALSE(fields[3].more);

    // A separator at the end announces one more field: the third read gives an empty text and
    // false.
    ASSERT_TRUE(reader.GetInit(L"a:b:", L':'));
    fields = ReadAll(reader, 3);
    EXPECT_TRUE(fields[1].more);
    EXPECT_EQ(fields[2].text, L"");
    EXPECT_FALSE(fields[2].more);
}

TEST_F(SubStrTest, ReadingUndoesTheEscapes) {
    CKovSubStr reader;
    ASSERT_TRUE(reader.GetInit(L"C\u00AE\\x=a", L'='));
    auto fields = ReadAll(reader, 2);
    EXPECT_EQ(fields[0].text, L"C:\\x");
    EXPECT_EQ(fields[1].text, L"a");

    // U+00AE cannot be told from an escaped ':'; '&' escapes only r and n.
    const CString record = WriteRecord(L':', {L"a\u00AEb", L"x&y&", L"&rest", L"1\r\n2"});
    reader.GetInit(record, L':');
    fields = ReadAll(reader, 4);
    EXPECT_EQ(fields[0].text, L"a:b");
    EXPECT_EQ(fields[1].text, L"x&y&");
    // The writer leaves '&' as it is, so "&rest" is stored unchanged and the reader takes its "&r"
    // for a carriage return.
    EXPECT_EQ(fields[2].text, L"\rest");
    EXPECT_EQ(fields[3].text, L"1\r\n2");
}

// With ':' as separator every field survives writing and reading unchanged,
// as long as it holds no U+00AE and no '&' before 'r' or 'n'.
TEST_F(SubStrTest, RandomFieldsSurviveARoundTrip) {
    // Holds the separator, both line break characters, '&' and U+2248, but no 'r', 'n' or U+00AE,
    // since those could form texts that do not survive the round trip.
    const wchar_t alphabet[] = {L'a', L':', L'\r', L'\n', L'&', L'x', L' ', L'\u00E4', L'\u2248'};
    // The fixed seed gives the same records in every run, so a failure can be repeated from its
    // record number.
    std::mt19937 random(7);
    for (int record = 0; record < 500; ++record) {
        // One to five fields of zero to seven characters, so empty fields and empty records occur
        // too.
        std::vector<std::wstring> fields(1 + random() % 5);
        for (auto& field : fields) {
            for (unsigned int i = random() % 8; i > 0; --i) field += alphabet[random() % std::size(alphabet)];
            // A leading U+2248 is dropped on reading by design.
            if (!field.empty() && field[0] == L'\u2248') field[0] = L'b';
        }
        CKovSubStr writer;
        writer.AddInit(L':');
        for (const auto& field : fields) writer.Add(field.c_str());
        CString text;
        writer.AddEnd(text);

        CKovSubStr reader;
        // The result is not asserted: a single empty field makes an empty record, which GetInit
        // refuses, and the Get that follows still has to give an empty text and false.
        reader.GetInit(text, L':');
        for (std::size_t i = 0; i < fields.size(); ++i) {
            CString field;
            const bool more = reader.Get(field);
            EXPECT_EQ(field, fields[i].c_str()) << "record " << record << " field " << i;
            EXPECT_EQ(more, i + 1 < fields.size());
        }
    }
}

// In "a<b>c<>d" the single '<' and '>' belong to the first field; only the two together end it.
TEST_F(SubStrTest, SeparatorStringEndsAFieldOnlyWhenComplete) {
    CKovSubStr reader;
    ASSERT_TRUE(reader.GetInit(L"a<b>c<>d", L"<>"));
    auto fields = ReadAll(reader, 2);
    EXPECT_EQ(fields[0].text, L"a<b>c");
    EXPECT_TRUE(fields[0].more);
    EXPECT_EQ(fields[1].text, L"d");
    EXPECT_FALSE(fields[1].more);

    // The text ends inside a possible separator.
    reader.GetInit(L"x<", L"<>");
    fields = ReadAll(reader, 1);
    EXPECT_EQ(fields[0].text, L"x<");

    CKovSubStr writer;
    writer.AddInit(L"<>");
    writer.Add(L"a");
    writer.Add(L"b:c");
    CString record;
    writer.AddEnd(record);
    // The ':' is escaped here as well, although the separator is a string that does not contain
    // it.
    EXPECT_EQ(record, L"a<>b\u00AEc");
    // With a separator string in use, the single separator character is reported as zero.
    EXPECT_EQ(writer.getSeparatorChar(), L'\0');
    EXPECT_STREQ(writer.getSeparatorString(), L"<>");
}

// A text that is null, empty or begins with CR or LF has no first field, so GetInit returns false.
TEST_F(SubStrTest, GetInitRejectsEmptyTextsAndLineBreaks) {
    CKovSubStr reader;
    for (const wchar_t* text : {static_cast<const wchar_t*>(nullptr), L"", L"\rx", L"\nx"}) {
        EXPECT_FALSE(reader.GetInit(text, L':'));
    }
    EXPECT_FALSE(reader.GetInit(nullptr, L':'));
    CString field = L"kept";
    // The second argument decides what an empty result does to the target: false leaves "kept"
    // alone, true clears it. The return value is false both times.
    EXPECT_FALSE(reader.Get(field, false));
    EXPECT_EQ(field, L"kept");
    EXPECT_FALSE(reader.Get(field, true));
    EXPECT_EQ(field, L"");
}

// An unescaped line break ends the record. The field "b" is reported as the last one, and further
// reads stay at the break, so "c:d" is never reached.
TEST_F(SubStrTest, RawLineBreakEndsTheReading) {
    CKovSubStr reader;
    ASSERT_TRUE(reader.GetInit(L"a:b\r\nc:d", L':'));
    const auto fields = ReadAll(reader, 3);
    EXPECT_EQ(fields[0].text, L"a");
    EXPECT_TRUE(fields[0].more);
    EXPECT_EQ(fields[1].text, L"b");
    EXPECT_FALSE(fields[1].more);
    EXPECT_EQ(fields[2].text, L"");
    EXPECT_FALSE(fields[2].more);
}

// One U+2248 is dropped at the start of a field and nowhere else: two of them before "x" leave
// one, and the one after "a" stays.
TEST_F(SubStrTest, LeadingTranslationMarkerIsDroppedUnlessRawIsSet) {
    CKovSubStr reader;
    reader.GetInit(L"\u2248Text:\u2248\u2248x:a\u2248", L':');
    auto fields = ReadAll(reader, 3);
    EXPECT_EQ(fields[0].text, L"Text");
    EXPECT_EQ(fields[1].text, L"\u2248x");
    EXPECT_EQ(fields[2].text, L"a\u2248");

    // With the raw switch on, the marker remains part of the field.
    CKovSubStr::setSubstrReadRawTrData(true);
    reader.GetInit(L"\u2248Text", L':');
    fields = ReadAll(reader, 1);
    EXPECT_EQ(fields[0].text, L"\u2248Text");
}

// The same CString is the source of the reading and the target of Get. Because the leading marker
// is dropped, the result starts one character further into the source, so an overlap in the
// copying would show.
TEST_F(SubStrTest, ReadsAFieldIntoTheTextBeingRead) {
    CString text = L"\u2248abc:def";
    CKovSubStr reader;
    reader.GetInit(text, L':');
    EXPECT_TRUE(reader.Get(text));
    EXPECT_EQ(text, L"abc");
}

TEST_F(SubStrTest, WritesNumbers) {
    CKovSubStr writer;
    writer.AddInit(L';');
    writer.Add(-42);
    // Unsigned values are written as signed 32-bit numbers, so 4294967295 becomes -1.
    writer.Add(4294967295u);
    const long negative = -7;
    // Exceeds the largest int: 3000000000 - 4294967296 gives the -1294967296 in the record.
    const unsigned long beyondInt = 3000000000UL;
    writer.Add(negative);
    writer.Add(beyondInt);
    writer.Add(0.0);
    writer.Add(-0.0);
    writer.Add(1000000.0);
    writer.Add(0.1f);
    writer.Add(DBL_MAX);
    writer.Add(std::numeric_limits<int>::min());
    CString record;
    writer.AddEnd(record);
    // Floating-point values have six significant digits, which turns 1000000.0 into "1e+06" and
    // shortens DBL_MAX. Negative zero loses its sign.
    EXPECT_EQ(record, L"-42;-1;-7;-1294967296;0;0;1e+06;0.1;1.79769e+308;-2147483648");
}

TEST_F(SubStrTest, ReadsNumbers) {
    CKovSubStr reader;
    // The fields cover a decimal comma, more decimals than are kept, a leading space with a letter
    // after the digits, and negative numbers meant for unsigned targets.
    reader.GetInit(L"1,5;0.12345678901234; 17x;-1;-1294967296;0;3", L';');
    double a = 0, b = 0;
    int c = 0;
    unsigned int d = 0;
    unsigned long e = 0;
    bool f = true, g = false;
    EXPECT_TRUE(reader.Get(a, false));
    EXPECT_TRUE(reader.Get(b, false));
    EXPECT_TRUE(reader.Get(c, false));
    EXPECT_TRUE(reader.Get(d, false));
    EXPECT_TRUE(reader.Get(e, false));
    EXPECT_TRUE(reader.Get(f, false));
    EXPECT_FALSE(reader.Get(g, false));
    EXPECT_EQ(a, 1.5);
    // Rounding to ten decimals turns 0.12345678901234 into 0.1234567890.
    EXPECT_EQ(b, 0.123456789);
    EXPECT_EQ(c, 17);
    EXPECT_EQ(d, 4294967295u);
    // Undoes the signed form used in writing: -1294967296 + 4294967296 = 3000000000. The result
    // has to be the same where unsigned long has 64 bits.
    EXPECT_EQ(e, 3000000000UL);
    EXPECT_FALSE(f);
    EXPECT_TRUE(g);
}

TEST_F(SubStrTest, NumbersEndAtSeparatorsThatNumbersUse) {
    struct Case {
        const wchar_t* text;
        wchar_t separator;
        double first;
        double second;
    } cases[] = {
        {L"3-4", L'-', 3, 4},   {L"2.5", L'.', 2, 5},     {L"1e5e7", L'e', 1, 5},
        {L"1,5,2", L',', 1, 5}, {L"7\r\n8", L':', 7, -1}, {L"1\u00AE2:3", L':', 1, 3},
    };
    for (const Case& c : cases) {
        CKovSubStr reader;
        reader.GetInit(c.text, c.separator);
        // The -1 shows whether a value was stored. After "7\r\n8" the second read finds nothing
        // and, being called with false, leaves it.
        double first = -1, second = -1;
        reader.Get(first, true);
        reader.Get(second, false);
        EXPECT_EQ(first, c.first) << c.text;
        EXPECT_EQ(second, c.second) << c.text;
    }
    CKovSubStr reader;
    reader.GetInit(L"12<>34", L"<>");
    int first = 0, second = 0;
    EXPECT_TRUE(reader.Get(first, true));
    EXPECT_FALSE(reader.Get(second, true));
    EXPECT_EQ(first, 12);
    EXPECT_EQ(second, 34);
}

// A line break ends a field even where the separator is CR or LF, and the
// reading stays on it: every typed read gives the number of the field that
// the text read gives, and the same "more" flag.
TEST_F(SubStrTest, TypedReadsEndAtALineBreakAsTheTextReadDoes) {
    struct Case {
        const wchar_t* text;
        wchar_t separator;
        std::vector<ReadField> fields;  // what three text reads give
    };
    // A lone CR still separates fields when it is the separator, as in "1\r2". A CR LF pair or an
    // LF ends the reading even if the separator is one of these characters.
    const Case cases[] = {
        {L"4\n5", L'\n', {{L"4", false}, {L"", false}, {L"", false}}},
        {L"1\r\n2", L'\r', {{L"1", false}, {L"", false}, {L"", false}}},
        {L"1\r2\r\n3", L'\r', {{L"1", true}, {L"2", false}, {L"", false}}},
        {L"1\n\n2", L'\n', {{L"1", false}, {L"", false}, {L"", false}}},
        {L"6:7\r\n8", L':', {{L"6", true}, {L"7", false}, {L"", false}}},
        {L"9\r", L'\r', {{L"9", true}, {L"", false}, {L"", false}}},
    };
    for (const Case& c : cases) {
        CKovSubStr text;
        text.GetInit(c.text, c.separator);
        EXPECT_EQ(ReadAll(text, 3), c.fields) << c.text;

        // Each reader keeps its own position, so the three types pass through the same record
        // independently.
        CKovSubStr integers, decimals, flags;
        integers.GetInit(c.text, c.separator);
        decimals.GetInit(c.text, c.separator);
        flags.GetInit(c.text, c.separator);
        for (const ReadField& field : c.fields) {
            int integer = -1;
            double decimal = -1;
            bool flag = false;
            EXPECT_EQ(integers.Get(integer, true), field.more) << c.text;
            EXPECT_EQ(decimals.Get(decimal, true), field.more) << c.text;
            EXPECT_EQ(flags.Get(flag, true), field.more) << c.text;
            // The fields hold one digit at most, so the first character gives the expected number.
            // An empty field gives 0 because the reads ask for it to be stored.
            EXPECT_EQ(integer, field.text.IsEmpty() ? 0 : field.text[0] - L'0') << c.text;
            EXPECT_EQ(decimal, integer) << c.text;
            EXPECT_EQ(flag, integer != 0) << c.text;
        }
    }
}

// ";;" holds three empty fields. The first two reads differ only in the flag, the third meets the
// last field, and the fourth is past the end, where true still stores 0.
TEST_F(SubStrTest, EmptyNumberFieldIsStoredOnlyWhenAsked) {
    CKovSubStr reader;
    reader.GetInit(L";;", L';');
    double value = 7.5;
    int count = 3;
    EXPECT_TRUE(reader.Get(value, false));
    EXPECT_EQ(value, 7.5);
    EXPECT_TRUE(reader.Get(value, true));
    EXPECT_EQ(value, 0.0);
    EXPECT_FALSE(reader.Get(count, false));
    EXPECT_EQ(count, 3);
    EXPECT_FALSE(reader.Get(count, true));
    EXPECT_EQ(count, 0);
}

// The eleventh decimal decides: 1.23456789016 goes up to 1.2345678902, while -1.23456789014 stays
// at -1.2345678901. A value smaller than half a unit of the tenth decimal becomes zero.
TEST_F(SubStrTest, RoundsReadNumbersToTenDecimals) {
    struct Case {
        const wchar_t* text;
        double value;
    } cases[] = {
        {L"1.23456789016", 1.2345678902},
        {L"-1.23456789014", -1.2345678901},
        {L"-0.00000000004", 0.0},
        {L"2.5", 2.5},
        {L"1e+06", 1e6},
    };
    // One reader serves all cases, since GetInit starts afresh with a new text.
    CKovSubStr reader;
    for (const Case& c : cases) {
        reader.GetInit(c.text, L':');
        double value = 0;
        reader.Get(value, true);
        EXPECT_EQ(value, c.value) << c.text;
    }
}

// The "%g" image of DBL_MAX is the library's missing-value mark and must read
// back as DBL_MAX; huge values keep their value instead of overflowing.
TEST_F(SubStrTest, MissingValueMarkSurvivesWritingAndReading) {
    for (const double mark : {DBL_MAX, -DBL_MAX}) {
        CKovSubStr record;
        record.AddInit(L':');
        record.Add(mark);
        CString text;
        record.AddEnd(text);
        // The object that wrote the record now reads it; GetInit switches it over without a new
        // instance.
        record.GetInit(text, L':');
        double value = 0;
        record.Get(value, true);
        EXPECT_EQ(value, mark);
    }
    CKovSubStr reader;
    // "inf" and -1.8e308 lie outside the range of double and are held at DBL_MAX with their sign.
    // 2e298 is in range, but scaled by 1e10 for the rounding it would be 2e308, beyond DBL_MAX.
    reader.GetInit(L"1e300:inf:-1.8e308:1.7e308:1.79769e+308:-1.79769e+308:2e298", L':');
    double values[7] = {};
    for (double& value : values) reader.Get(value, true);
    EXPECT_EQ(values[0], 1e300);
    EXPECT_EQ(values[1], DBL_MAX);
    EXPECT_EQ(values[2], -DBL_MAX);
    EXPECT_EQ(values[3], 1.7e308);
    // The text of the mark itself, and values just above the magnitude whose
    // rounding to ten decimals would overflow, which keep their value.
    EXPECT_EQ(values[4], DBL_MAX);
    EXPECT_EQ(values[5], -DBL_MAX);
    EXPECT_EQ(values[6], 2e298);
    for (const double value : values) EXPECT_FALSE(std::isinf(value)) << value;
    // Beyond the range of a float the float reader gives an infinity, as
    // the conversion to float does.
    float singles[2] = {};
    // The first text is read as DBL_MAX and the second is below the lowest float, about -3.4e38,
    // so neither fits into a float.
    reader.GetInit(L"1.79769e+308:-1e39", L':');
    for (float& single : singles) reader.Get(single, true);
    EXPECT_EQ(singles[0], std::numeric_limits<float>::infinity());
    EXPECT_EQ(singles[1], -std::numeric_limits<float>::infinity());
}

// AddEnd empties the writer but keeps the separator, so the second record needs no new AddInit and
// holds nothing of the first.
TEST_F(SubStrTest, AddEndLeavesTheWriterReadyForTheNextRecord) {
    CKovSubStr writer;
    writer.AddInit(L'|');
    writer.Add(L"a");
    CString first;
    writer.AddEnd(first);
    writer.Add(L"b");
    writer.Add(L"c");
    CString second;
    writer.AddEnd(second);
    EXPECT_EQ(first, L"a");
    EXPECT_EQ(second, L"b|c");
}

// Without AddInit the field is ignored, yet AddEnd still overwrites the target, so "old" does not
// remain. The separators show their initial values, ':' and a null string.
TEST_F(SubStrTest, WriterWithoutAddInitWritesNothing) {
    CKovSubStr writer;
    writer.Add(L"a");
    CString record = L"old";
    writer.AddEnd(record);
    EXPECT_EQ(record, L"");
    EXPECT_EQ(writer.getSeparatorChar(), L':');
    EXPECT_EQ(writer.getSeparatorString(), nullptr);
}

// An empty separator string matches nowhere, so ':' stays ordinary text and the first read takes
// everything up to the end.
TEST_F(SubStrTest, EmptySeparatorStringReadsTheRestAsOneField) {
    CKovSubStr reader;
    reader.GetInit(L"a:b", L"");
    CString field;
    EXPECT_FALSE(reader.Get(field));
    EXPECT_EQ(field, L"a:b");
    EXPECT_FALSE(reader.Get(field));
}

// Two fields of 700000 characters do not fit, so the record is cut at 1048574 characters and the
// later line break adds nothing. Escaping ':' replaces one character by one, which keeps the
// lengths easy to follow.
TEST_F(SubStrTest, OverlongRecordStopsAtTheBufferEnd) {
    const std::wstring colons(700000, L':');
    CKovSubStr writer;
    writer.AddInit(L',');
    writer.Add(colons.c_str());
    writer.Add(colons.c_str());
    writer.Add(L"\n");
    CString record;
    writer.AddEnd(record);
    EXPECT_EQ(record.GetLength(), 1048575 - 1);

    CKovSubStr reader;
    reader.GetInit(record, L',');
    CString field;
    EXPECT_TRUE(reader.Get(field));
    EXPECT_EQ(field.GetLength(), 700000);
    EXPECT_FALSE(reader.Get(field));
    // The first field and its separator take 700001 characters, which leaves 348573 for the cut
    // second field.
    EXPECT_EQ(field.GetLength(), 1048575 - 1 - 700001);
}

TEST_F(SubStrTest, ThreadsBuildRecordsWithoutDisturbingEachOther) {
    CKovSubStr writer;
    writer.AddInit(L':');
    writer.Add(L"main");
    CString other;
    // The other thread builds a whole record while the main one is half done. It is joined before
    // the main writer goes on, so the order is fixed and a buffer shared between threads would
    // spoil "main:end".
    std::thread([&other] {
        CKovSubStr own;
        own.AddInit(L';');
        own.Add(L"x");
        own.Add(L"y");
        own.AddEnd(other);
    }).join();
    writer.Add(L"end");
    CString record;
    writer.AddEnd(record);
    EXPECT_EQ(record, L"main:end");
    EXPECT_EQ(other, L"x;y");
}

// The static functions take no object, so the state left by one call is what the next one uses.
// Writing must be finished with AddEnd before GetInit turns the same shared instance to reading.
TEST_F(SubStrTest, SharedInstanceWorksThroughTheStaticFunctions) {
    kovSubStrUtil::AddInit(L'=');
    kovSubStrUtil::Add(L"kind");
    kovSubStrUtil::Add(12);
    kovSubStrUtil::Add(2.5);
    CString record;
    kovSubStrUtil::AddEnd(record);
    EXPECT_EQ(record, L"kind=12=2.5");
    EXPECT_EQ(kovSubStrUtil::getSeparatorChar(), L'=');

    ASSERT_TRUE(kovSubStrUtil::GetInit(record, L'='));
    CString kind;
    int number = 0;
    double value = 0;
    EXPECT_TRUE(kovSubStrUtil::Get(kind));
    EXPECT_TRUE(kovSubStrUtil::Get(number, true));
    EXPECT_FALSE(kovSubStrUtil::Get(value, true));
    EXPECT_EQ(kind, L"kind");
    EXPECT_EQ(number, 12);
    EXPECT_EQ(value, 2.5);
}

}  // namespace
