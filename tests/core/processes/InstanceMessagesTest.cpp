// The requests and answers of the instance endpoint: what a sender writes,
// what a receiver accepts piece by piece, and what it refuses.
#include <tresk/core/processes/InstanceMessages.h>

#include <gtest/gtest.h>

#include <string>

#include "support/ParameterNames.h"

namespace {

using namespace tresk::processes;

// The header written out by hand: "TINS", kind, data, exit code, length.
std::string Header(DWORD kind, ULONGLONG data, DWORD exitCode, DWORD length) {
    // The header takes 24 bytes: 4 for the magic, 4 for the kind, 8 for the data, 4 for the exit
    // code and 4 for the length. The magic goes in without a terminating zero.
    std::string bytes = "TINS";
    // Appends the low `count` bytes of the value, least significant first, so the expected bytes
    // do not depend on the byte order of the machine. A length of 30 becomes 1E 00 00 00.
    const auto put = [&bytes](ULONGLONG value, int count) {
        for (int i = 0; i < count; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    put(kind, 4);
    put(data, 8);
    put(exitCode, 4);
    put(length, 4);
    return bytes;
}

// Each unit goes out low byte first, and a character beyond the 16-bit range arrives here as two
// surrogate units. No terminator is added; a test that needs one appends two zero bytes.
std::string Utf16(std::u16string_view units) {
    std::string bytes;
    for (const char16_t unit : units) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

TEST(InstanceMessages, ARequestIsItsHeaderAndItsTerminatedUtf16CommandLine) {
    InstanceRequest request;
    request.data = 0x0102030405060708ULL;
    request.commandLine = L"C:\\Haus.pri \U0001F600";
    // The length counts bytes including the terminator: 12 units up to the space, 2 for the
    // surrogate pair and 1 zero unit make 15 units, or 30 bytes.
    const std::string expected =
        Header(1, 0x0102030405060708ULL, 0, 30) + Utf16(u"C:\\Haus.pri \U0001F600") + std::string(2, '\0');
    EXPECT_EQ(EncodeInstanceRequest(request), expected);
    InstanceRequest read;
    EXPECT_EQ(DecodeInstanceRequest(expected, read), DecodeState::Complete);
    EXPECT_EQ(read, request);
}

TEST(InstanceMessages, AMissingCommandLineDiffersFromAnEmptyOne) {
    InstanceRequest quit;
    quit.kind = InstanceRequestKind::Quit;
    quit.exitCode = -3;
    // Without a command line the length is 0 and nothing follows the header. The exit code travels
    // as its 32-bit pattern, so -3 is written as 0xFFFFFFFD.
    EXPECT_EQ(EncodeInstanceRequest(quit), Header(2, 0, 0xFFFFFFFD, 0));
    InstanceRequest read;
    // A request object may be reused, so decoding has to clear a command line left from before and
    // not just skip the field.
    read.commandLine = L"stale";
    EXPECT_EQ(DecodeInstanceRequest(Header(2, 0, 0xFFFFFFFD, 0), read), DecodeState::Complete);
    EXPECT_EQ(read, quit);
    // A length of 2 holds only the terminator, which makes the command line present but empty.
    EXPECT_EQ(DecodeInstanceRequest(Header(1, 0, 0, 2) + std::string(2, '\0'), read), DecodeState::Complete);
    EXPECT_EQ(read.commandLine, std::wstring());
}

TEST(InstanceMessages, ATooLongCommandLineIsCutToTheLimit) {
    InstanceRequest request;
    request.commandLine = std::wstring(40000, L'x');
    const std::string bytes = EncodeInstanceRequest(request);
    // The terminator counts towards the limit and survives the cut: 32767 characters and one zero
    // unit are 65536 bytes. Cutting the terminator off would make the receiver refuse the request.
    EXPECT_EQ(bytes.size(), kInstanceHeaderBytes + kMaxCommandLineBytes);
    InstanceRequest read;
    ASSERT_EQ(DecodeInstanceRequest(bytes, read), DecodeState::Complete);
    EXPECT_EQ(read.commandLine, std::wstring(32767, L'x'));
}

TEST(InstanceMessages, PiecesOfARequestAreIncompleteUntilItsLastByte) {
    InstanceRequest request;
    request.commandLine = L"abc";
    const std::string bytes = EncodeInstanceRequest(request);
    InstanceRequest read;
    // Runs from no bytes at all up to one byte short of the full 32. An empty or partly read magic
    // must count as incomplete, or a receiver would drop a sender whose bytes arrive slowly.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        EXPECT_EQ(DecodeInstanceRequest(bytes.substr(0, length), read), DecodeState::Incomplete) << length;
    }
}

// The bytes are a std::string because headers contain zero bytes, at which a plain C string would
// end.
struct InvalidCase {
    const wchar_t* name;
    std::string bytes;
};

class InvalidRequests : public testing::TestWithParam<InvalidCase> {};

TEST_P(InvalidRequests, AreRefused) {
    InstanceRequest read;
    EXPECT_EQ(DecodeInstanceRequest(GetParam().bytes, read), DecodeState::Invalid);
}

// The first case has only 16 bytes, fewer than a header, so a wrong magic is refused before the
// header is complete. The two oversized lengths come without any payload and must be refused from
// the header alone, not waited for. 0xFFFFFFFE is even, so the check for odd lengths does not
// catch it.
INSTANTIATE_TEST_SUITE_P(
    Cases, InvalidRequests,
    testing::Values(InvalidCase{L"WrongMagicAtOnce", "GET / HTTP/1.1\r\n"},
                    InvalidCase{L"UnknownKind", Header(3, 0, 0, 0)},
                    InvalidCase{L"OddLength", Header(1, 0, 0, 3) + "abc"},
                    InvalidCase{L"LengthBeyondTheLimit", Header(1, 0, 0, kMaxCommandLineBytes + 2)},
                    InvalidCase{L"HugeLength", Header(1, 0, 0, 0xFFFFFFFE)},
                    InvalidCase{L"NoTerminator", Header(1, 0, 0, 4) + Utf16(u"ab")},
                    InvalidCase{L"BytesAfterTheRequest", Header(2, 0, 0, 0) + "x"}),
    [](const auto& paramInfo) { return tresk::testing::ParameterName(paramInfo.index, paramInfo.param.name); });

TEST(InstanceMessages, AnAnswerIsOneFlagByteAndTheWindow) {
    const std::string bytes = EncodeInstanceAnswer(InstanceAnswer{true, 0x1122334455667788ULL});
    EXPECT_EQ(bytes, std::string("\x01\x88\x77\x66\x55\x44\x33\x22\x11", 9));
    const auto answer = DecodeInstanceAnswer(bytes);
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->delivered);
    EXPECT_EQ(answer->window, 0x1122334455667788ULL);
    // An answer has exactly 9 bytes, so one byte less or more is refused, and so is a flag byte of
    // 2.
    EXPECT_FALSE(DecodeInstanceAnswer(bytes.substr(0, 8)));
    EXPECT_FALSE(DecodeInstanceAnswer(bytes + "x"));
    EXPECT_FALSE(DecodeInstanceAnswer(std::string("\x02", 1) + bytes.substr(1)));
}

}  // namespace
