// MurmurHash3 in its x86 32-bit variant over bytes in memory. Internal to the
// library.
#pragma once

#include <cstddef>
#include <cstdint>

#include <tresk/platform/base/Export.h>

namespace tresk::codecs {

TRESK_TESTABLE std::uint32_t MurmurHash3x86_32(const void* data, std::size_t size, std::uint32_t seed);

}  // namespace tresk::codecs
