// OBJ records: the fields of the three record forms, escapes, scaling,
// booleans, colour bytes, saturating integers, malformed field counts and
// records written and read back.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <memory>
#include <string>

#include <tresk/platform/base/CodePage.h>
#include <tresk/platform/base/Exceptions.h>
#include <tresk/print/engine/PrintEngine.h>
#include <tresk/print/engine/RecordFields.h>

namespace {

// Fields of a 34-field text record: text, face, size 10, left 3, top 5,
// width 3, height 4, rotation 7, red 300, html 0, stream 2 from 4 to 9,
// border width 6 and corner size 8.
const wchar_t* const kFullRecord =
    L"OBJ(0,a<*K*>b<*R*><*N*>c,Arial,10,3,3,6,5,5,9,3,4,2,1,1,0,1,0,1,0,7,Name,300,0,0,255,255,255,0,2,4,9,6,8)";
// The oldest form of a rectangle: 28 fields, size 4, rotation 5.
const wchar_t* const kOldestRectangle = L"OBJ(2,<*E*>,<*E*>,4,10,10,20,10,10,20,10,10,0,0,0,0,0,0,0,1,5,,0,0,0,255,255,255)";

// Splits a line and parses it as a mask or page file reader would, without a translation module.
// The caller owns the object; the tests put it into a unique_ptr at once.
PRINTOBJ* Read(const CString& line, double scale = 1.0) {
    CString tag;
    CStringArray fields;
    EXPECT_TRUE(tresk::print::SplitRecordLine(line, tag, fields));
    auto* object = new PRINTOBJ;
    CPrintEngine::ParseObjectRecord(*object, tag, fields, scale, nullptr);
    return object;
}

// The record lines a FILE* received, from UTF-16 little-endian bytes.
std::wstring Written(FILE* file) {
    // The file position right after writing gives the length, so this must be called before the
    // file is moved. Counting from there instead of from the file's end lets a test rewind and
    // write a shorter record: the rest of the longer one is not read.
    std::string bytes(static_cast<std::size_t>(std::ftell(file)), '\0');
    std::rewind(file);
    EXPECT_EQ(std::fread(bytes.data(), 1, bytes.size(), file), bytes.size());
    std::u16string units;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        // The low byte comes first. Going through unsigned char keeps a byte of 0x80 or more from
        // turning negative and setting the high bits of the unit.
        units.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                              static_cast<unsigned char>(bytes[i + 1]) << 8));
    }
    return tresk::codepage::FromUtf16(units);
}

TEST(ObjectRecord, FullFormReadsEveryField) {
    const std::unique_ptr<PRINTOBJ> object(Read(kFullRecord));
    // The marks stand for characters a record cannot hold as they are: <*K*> is the comma, <*R*>
    // and <*N*> are carriage return and line feed. They are resolved after the line is split, or
    // the comma would start a new field.
    EXPECT_EQ(object->text, L"a,b\r\nc");
    EXPECT_EQ(object->face, L"Arial");
    // Right and bottom are left plus width and top plus height: 3 + 3 = 6 and 5 + 4 = 9.
    EXPECT_TRUE(object->rect == CRect(3, 5, 6, 9));
    EXPECT_TRUE(object->ptStart == CPoint(3, 5) && object->ptEnd == CPoint(6, 9));
    EXPECT_EQ(object->align, 2);
    EXPECT_TRUE(object->centred && !object->autoSize && object->bold && !object->italic && object->underline);
    EXPECT_EQ(object->fitMode, 1);
    EXPECT_EQ(object->rotation, 7);
    EXPECT_EQ(object->variable, L"Name");
    // A colour part keeps its low byte: 300 - 256 = 44.
    EXPECT_EQ(object->textColor, RGB(44, 0, 0));
    EXPECT_EQ(object->backColor, RGB(255, 255, 255));
    EXPECT_FALSE(object->html);
    EXPECT_EQ(object->rtfStream, 2);
    EXPECT_EQ(object->rtfFirst, 4);
    EXPECT_EQ(object->rtfEnd, 9);
    EXPECT_EQ(object->frameWidth, 6);
    EXPECT_EQ(object->cornerSize, 8);
}

TEST(ObjectRecord, OldestFormTakesBorderFromSizeAndCornersFromRotationScaled) {
    const std::unique_ptr<PRINTOBJ> object(Read(kOldestRectangle, 1.5));
    // <*E*> marks an empty field. The record ends after the colours, so the html and stream fields
    // tested next come from defaults: no html, stream 0 and a range of -1 to -1.
    EXPECT_TRUE(object->text.IsEmpty() && object->face.IsEmpty());
    EXPECT_FALSE(object->html);
    EXPECT_EQ(object->rtfStream, 0);
    EXPECT_EQ(object->rtfFirst, -1);
    EXPECT_EQ(object->rtfEnd, -1);
    EXPECT_EQ(object->size, 6);
    // This form has no border fields. The border takes the scaled size, 4 × 1.5 = 6, and the
    // corners the rotation, 5 × 1.5 = 7.5, cut to 7.
    EXPECT_EQ(object->frameWidth, 6);
    EXPECT_EQ(object->cornerSize, 7);
    // left 10 → 15; right = (10 + 10) × 1.5 = 30.
    EXPECT_TRUE(object->rect == CRect(15, 15, 30, 30));
}

TEST(ObjectRecord, ScaleTruncatesTowardZero) {
    const std::unique_ptr<PRINTOBJ> object(Read(kFullRecord, 1.5));
    EXPECT_EQ(object->rect.left, 4);
    // The sum is scaled, not its parts: (3 + 3) × 1.5 = 9, while 4.5 cut to 4 and added twice
    // would give 8. The left edge alone is 4.5, cut to 4.
    EXPECT_EQ(object->rect.right, 9);
    EXPECT_EQ(object->size, 15);
    // Rotation is an angle here and alignment a choice, so neither is scaled.
    EXPECT_EQ(object->rotation, 7);
    EXPECT_EQ(object->align, 2);
}

TEST(ObjectRecord, OlderTextRecordRestoresEuroSigns) {
    const std::unique_ptr<PRINTOBJ> object(
        Read(L"OBJ(0,5 \x2018 und x\x2018,Arial,10,0,0,0,0,0,0,1,1,0,0,0,0,0,0,0,0,0,,0,0,0,0,0,0,1)"));
    // The record has 29 fields, the form that ends with html. The quote mark standing apart
    // between blanks becomes a euro sign, while the one directly behind the x stays a quote mark.
    EXPECT_EQ(object->text, L"5 \x20AC und x\x2018");
    EXPECT_TRUE(object->html);
}

TEST(ObjectRecord, FieldCountsOutsideTheThreeFormsAreMalformed) {
    // The accepted forms have 28, 29, and 34 or more fields. The refused counts lie just outside
    // them, and every field is a valid "1", so the count alone can be the reason for the
    // exception.
    for (const int count : {0, 1, 27, 30, 33}) {
        CStringArray fields;
        for (int i = 0; i < count; ++i) fields.Add(L"1");
        PRINTOBJ object;
        EXPECT_THROW(CPrintEngine::ParseObjectRecord(object, L"OBJ", fields, 1.0, nullptr), CInvalidArgException*)
            << count;
    }
    // With 40 fields the record is still accepted, so extra fields behind the known 34 are no
    // error.
    for (const int count : {28, 29, 34, 40}) {
        CStringArray fields;
        for (int i = 0; i < count; ++i) fields.Add(L"1");
        PRINTOBJ object;
        EXPECT_NO_THROW(CPrintEngine::ParseObjectRecord(object, L"OBJ", fields, 1.0, nullptr)) << count;
    }
}

TEST(ObjectRecord, AnotherTagLeavesTheObjectAlone) {
    CString tag;
    CStringArray fields;
    ASSERT_TRUE(tresk::print::SplitRecordLine(kFullRecord, tag, fields));
    PRINTOBJ object;
    object.text = L"kept";
    // The fields would make a valid OBJ record, but the tag is checked first: the object keeps its
    // text and no exception is raised.
    CPrintEngine::ParseObjectRecord(object, L"FRM", fields, 1.0, nullptr);
    EXPECT_EQ(object.text, L"kept");
}

TEST(ObjectRecord, IntegersAndScaledCoordinatesSaturate) {
    const std::unique_ptr<PRINTOBJ> object(Read(
        L"OBJ(0,x,Arial,99999999999,-99999999999,0,0,2147483647,0,0,2147483647,2147483647,0,0,0,0,0,0,0,0,0,,"
        L"0,0,0,0,0,0,0,0,0,0,0,0)",
        1e300));
    // Values beyond the range of int stop at its limits instead of wrapping round, both when the
    // digits are read and after scaling by 1e300.
    EXPECT_EQ(object->size, INT_MAX);
    EXPECT_EQ(object->rect.left, INT_MIN);
    EXPECT_EQ(object->rect.top, INT_MAX);
    // Top and height are both 2147483647. Their sum does not fit an int, so the limit has to be
    // applied to the sum as well.
    EXPECT_EQ(object->rect.bottom, INT_MAX);
}

struct BoolCase {
    const wchar_t* text;
    bool expected;
};

TEST(ParseBoolField, ReadsWordsThenIntegers) {
    // The word is compared without regard to case and only at the beginning, so "TRUEish" is true
    // and "false1" false despite its digit. Anything else is read as an integer that is true
    // unless 0: " -1" is true, while "x" and "tru" hold no number and give false.
    const BoolCase cases[] = {{L"true", true},  {L"TRUEish", true}, {L"FALSE", false}, {L"false1", false},
                              {L"2", true},     {L"x", false},      {L"", false},      {L" -1", true},
                              {L"0", false},    {L"tru", false}};
    for (const BoolCase& c : cases) EXPECT_EQ(ParseBoolField(c.text), c.expected) << CStringA(c.text).GetString();
}

TEST(ObjectRecord, WrittenRecordReadsBackMovedByTheOffsets) {
    const std::unique_ptr<PRINTOBJ> original(Read(kFullRecord));
    original->text = L"a,b\r\nc";
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::tmpfile(), std::fclose);
    ASSERT_TRUE(file);
    std::unique_ptr<CPrintEngine> engine(CPrintEngine::newInstance(nullptr));
    // The last two arguments move the object across and down. With 0 and 100 the vertical fields
    // 5, 5, 9 become 105, 105, 109, while width and height stay 3 and 4.
    engine->WriteObjectRecord(file.get(), *original, 0, 100);
    const std::wstring line = Written(file.get());
    // Red is written as 44, not 300, because the object holds the byte left after parsing. The
    // rest equals the source record, marks included.
    EXPECT_EQ(line,
              L"OBJ(0,a<*K*>b<*R*><*N*>c,Arial,10,3,3,6,105,105,109,3,4,2,1,1,0,1,0,1,0,7,Name,44,0,0,255,255,255,"
              L"0,2,4,9,6,8)\r\n");
    // The closing CR LF is cut off, as the splitter expects a line without its end.
    const std::unique_ptr<PRINTOBJ> back(Read(CString(line.substr(0, line.size() - 2).c_str())));
    EXPECT_EQ(back->text, L"a,b\r\nc");
    EXPECT_TRUE(back->rect == CRect(3, 105, 6, 109));

    // A descrambled mask line can give a face or a variable a line end or a
    // comma; the page file keeps them without breaking the record.
    original->face = L"Ari\ral";
    original->variable = L"SUM(a,b)\nPAG";
    // The file is used again from its beginning. The rewind also separates the reading done by
    // Written from the next write, which a C stream requires.
    std::rewind(file.get());
    engine->WriteObjectRecord(file.get(), *original, 0, 0);
    const std::wstring marked = Written(file.get());
    // The first line end found must be the one that closes the record, two characters before the
    // end; an unmarked one in face or variable would split the record into two lines.
    ASSERT_EQ(marked.find_first_of(L"\r\n"), marked.size() - 2);
    const std::unique_ptr<PRINTOBJ> kept(Read(CString(marked.substr(0, marked.size() - 2).c_str())));
    EXPECT_EQ(kept->face, L"Ari\ral");
    EXPECT_EQ(kept->variable, L"SUM(a,b)\nPAG");
    // The last field of the record: it is right only if the comma inside the variable did not
    // shift the fields behind it.
    EXPECT_EQ(kept->cornerSize, 8);

    PRINTOBJ empty;
    std::rewind(file.get());
    engine->WriteObjectRecord(file.get(), empty, 0, 0);
    // Empty text is written as its mark, so the field is not left blank.
    EXPECT_EQ(Written(file.get()).substr(0, 12), L"OBJ(0,<*E*>,");
}

TEST(SplitRecordLine, SkipsCommentsAndShortLines) {
    CString tag;
    CStringArray fields;
    // False means there is no record to parse, which is how a reader passes over comments and a
    // bare tag without fields.
    EXPECT_FALSE(tresk::print::SplitRecordLine(L"; Kopf", tag, fields));
    EXPECT_FALSE(tresk::print::SplitRecordLine(L"VER", tag, fields));
    ASSERT_TRUE(tresk::print::SplitRecordLine(L"PAG(a,,b", tag, fields));
    EXPECT_EQ(tag, L"PAG");
    // Two commas in a row keep their empty field, so later fields stay at their index. This line
    // has no closing bracket, and its last field comes back empty rather than as "b".
    ASSERT_EQ(fields.GetSize(), 3);
    EXPECT_EQ(fields[2], L"");
    ASSERT_TRUE(tresk::print::SplitRecordLine(L"OBJ(", tag, fields));
    // A tag with nothing behind its bracket is still a record, with no fields at all. Refusing it
    // is left to the parser, which rejects a count of 0 for OBJ.
    EXPECT_EQ(fields.GetSize(), 0);
}

}  // namespace
