// The lines of a mask file as the mask readers see them: read in code page
// 1252 unless a byte-order mark decides otherwise, descrambled line by line
// when asked, and kept per path, size and modification time, so that a print
// job reading the same mask for every page section reads and decodes it
// once. The scrambling is obfuscation of the stored masks, no protection.
// Internal to the library.
#pragma once

#include <memory>
#include <vector>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/Types.h>

// Scrambles (direction 1) or descrambles (direction 0) one mask line in place.
TRESK_TESTABLE void ScrambleMaskLine(CString& line, BYTE direction);

namespace tresk::print {

using MaskLineList = std::vector<CString>;

// Null when the file cannot be read.
TRESK_TESTABLE std::shared_ptr<const MaskLineList> ReadMaskLines(const CString& path, bool scrambled);

// Whether the path's last four characters are ".prx" without regard to case.
TRESK_TESTABLE bool IsScrambledMaskPath(const CString& path);

}  // namespace tresk::print
