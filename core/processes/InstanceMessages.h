// What a later instance of a program sends the first instance over the
// instance endpoint, and the first instance's answer. A request is a header
// of 24 bytes (little-endian): "TINS", the kind, the caller's number, the
// exit code and the length of the command line in bytes; then the command
// line as UTF-16 with its terminating zero (none: length 0). An answer is one
// byte (1: delivered) and the first instance's main window as 8 bytes.
// Internal to the library.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/Types.h>

namespace tresk::processes {

inline constexpr std::size_t kInstanceHeaderBytes = 24;
// A command line of the original platform holds at most 32767 characters.
inline constexpr std::size_t kMaxCommandLineBytes = 2 * 32768;
inline constexpr std::size_t kInstanceAnswerBytes = 9;

enum class InstanceRequestKind : DWORD { Activate = 1, Quit = 2 };

struct InstanceRequest {
    InstanceRequestKind kind = InstanceRequestKind::Activate;
    ULONGLONG data = 0;
    int exitCode = 0;
    std::optional<std::wstring> commandLine;

    bool operator==(const InstanceRequest&) const = default;
};

struct InstanceAnswer {
    bool delivered = false;
    ULONGLONG window = 0;
};

enum class DecodeState { Incomplete, Invalid, Complete };

// The bytes of a request; a command line too long for the endpoint is cut.
TRESK_TESTABLE std::string EncodeInstanceRequest(const InstanceRequest& request);
// Reads the bytes received so far: Incomplete while more are needed, Invalid
// for a wrong header, a length beyond kMaxCommandLineBytes or not even, a
// command line without its terminating zero, or bytes after the request.
TRESK_TESTABLE DecodeState DecodeInstanceRequest(std::string_view received, InstanceRequest& request);

TRESK_TESTABLE std::string EncodeInstanceAnswer(const InstanceAnswer& answer);
// None unless the bytes are exactly one answer.
TRESK_TESTABLE std::optional<InstanceAnswer> DecodeInstanceAnswer(std::string_view received);

}  // namespace tresk::processes
