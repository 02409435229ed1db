// The CRC-32 of IEEE 802.3 (reflected polynomial 0xEDB88320, initial value
// and final complement 0xFFFFFFFF) over bytes in memory. Internal to the
// library.
#pragma once

#include <cstddef>
#include <cstdint>

#include <tresk/platform/base/Export.h>

namespace tresk::codecs {

// The CRC-32 of the bytes that gave `crc` followed by `data` (start with 0),
// as zlib's crc32 counts it. Folds with carry-less multiplication where the
// processor has it, else eight table lookups per eight bytes.
TRESK_TESTABLE std::uint32_t Crc32(std::uint32_t crc, const void* data, std::size_t size);
// The same with the tables only, whatever the processor offers.
TRESK_TESTABLE std::uint32_t Crc32WithTables(std::uint32_t crc, const void* data, std::size_t size);

}  // namespace tresk::codecs
