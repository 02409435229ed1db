// Fuzz target for the requests a first instance reads from its endpoint: any
// bytes, whole or as the pieces a socket hands over, are read without a
// crash, and a complete request reads back as itself once encoded.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <tresk/core/processes/InstanceMessages.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tresk::processes;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    InstanceRequest request;
    const DecodeState whole = DecodeInstanceRequest(bytes, request);
    if (whole == DecodeState::Complete) {
        InstanceRequest again;
        if (DecodeInstanceRequest(EncodeInstanceRequest(request), again) != DecodeState::Complete || again != request) {
            std::abort();
        }
    }
    // A prefix of a request that is still incomplete never reads as complete.
    for (std::size_t length = 0; length < size; ++length) {
        InstanceRequest partial;
        const DecodeState state = DecodeInstanceRequest(bytes.substr(0, length), partial);
        if (state == DecodeState::Complete && whole != DecodeState::Invalid) std::abort();
    }
    DecodeInstanceAnswer(bytes);
    return 0;
}
