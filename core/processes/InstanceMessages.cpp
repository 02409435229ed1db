// The instance endpoint's requests and answers.
#include <tresk/core/processes/InstanceMessages.h>

#include <tresk/platform/base/CodePage.h>

namespace tresk::processes {
namespace {

// Turns instance requests and answers into bytes and back. A request is the mark, the kind, data,
// the exit code and the text length in bytes, followed by the command line in UTF-16; an answer is
// a flag byte and the window. Numbers go lowest byte first whatever the machine's own order. The
// request decoder works on all bytes received so far and can be called again as more arrive.
constexpr std::string_view kMagic = "TINS";

void AppendNumber(std::string& out, ULONGLONG value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Reads from the highest byte down, undoing AppendNumber: 34 12 gives 0x1234. The caller must have
// checked that the bytes exist. The unsigned cast keeps bytes from 0x80 up from being
// sign-extended.
ULONGLONG NumberAt(std::string_view bytes, std::size_t offset, int count) {
    ULONGLONG value = 0;
    for (int i = count - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[offset + i]);
    return value;
}

std::u16string CommandLineUnits(const std::wstring& commandLine) {
    std::u16string units = codepage::ToUtf16(commandLine);
    // Cuts an overlong command line and leaves room for the terminator, so the decoder's length
    // limit still holds.
    units.resize(std::min(units.size(), kMaxCommandLineBytes / 2 - 1));
    units += u'\0';
    return units;
}

}  // namespace

std::string EncodeInstanceRequest(const InstanceRequest& request) {
    // No command line gives length 0, while an empty one gives a lone terminator and length 2, so
    // the decoder can tell them apart.
    const std::u16string units = request.commandLine ? CommandLineUnits(*request.commandLine) : std::u16string();
    std::string out(kMagic);
    AppendNumber(out, static_cast<DWORD>(request.kind), 4);
    AppendNumber(out, request.data, 8);
    AppendNumber(out, static_cast<DWORD>(request.exitCode), 4);
    AppendNumber(out, units.size() * 2, 4);
    for (const char16_t unit : units) AppendNumber(out, unit, 2);
    return out;
}

DecodeState DecodeInstanceRequest(std::string_view received, InstanceRequest& request) {
    // Compares only as many bytes as have come: "TI" passes and is incomplete, "TX" is refused at
    // once.
    if (received.substr(0, kMagic.size()) != kMagic.substr(0, received.size())) return DecodeState::Invalid;
    if (received.size() < kInstanceHeaderBytes) return DecodeState::Incomplete;
    const auto kind = static_cast<DWORD>(NumberAt(received, 4, 4));
    const std::size_t length = NumberAt(received, 20, 4);
    // Checked before waiting for the text, so a bad length is refused from the header alone. An
    // odd length would make the loop below read past the end.
    if ((kind != static_cast<DWORD>(InstanceRequestKind::Activate) && kind != static_cast<DWORD>(InstanceRequestKind::Quit)) ||
        length > kMaxCommandLineBytes || length % 2 != 0) {
        return DecodeState::Invalid;
    }
    if (received.size() < kInstanceHeaderBytes + length) return DecodeState::Incomplete;
    if (received.size() > kInstanceHeaderBytes + length) return DecodeState::Invalid;
    std::u16string units;
    for (std::size_t offset = kInstanceHeaderBytes; offset < received.size(); offset += 2) {
        units += static_cast<char16_t>(NumberAt(received, offset, 2));
    }
    if (!units.empty() && units.back() != u'\0') return DecodeState::Invalid;
    // The caller's request is written only from here on, after every check has passed.
    request.kind = static_cast<InstanceRequestKind>(kind);
    request.data = NumberAt(received, 8, 8);
    request.exitCode = static_cast<int>(static_cast<DWORD>(NumberAt(received, 16, 4)));
    request.commandLine.reset();
    if (!units.empty()) {
        units.pop_back();
        request.commandLine = codepage::FromUtf16(units);
    }
    return DecodeState::Complete;
}

std::string EncodeInstanceAnswer(const InstanceAnswer& answer) {
    std::string out(1, answer.delivered ? '\1' : '\0');
    AppendNumber(out, answer.window, 8);
    return out;
}

std::optional<InstanceAnswer> DecodeInstanceAnswer(std::string_view received) {
    // The size test comes first, so received[0] exists when it is read.
    if (received.size() != kInstanceAnswerBytes || static_cast<unsigned char>(received[0]) > 1) return std::nullopt;
    return InstanceAnswer{received[0] == '\1', NumberAt(received, 1, 8)};
}

}  // namespace tresk::processes
